#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "privacidade/registros/registros.hpp"

namespace privacidade {

// An answer deadline: `dias` calendar days, `dias` business days (Monday to
// Friday, no holidays) or `dias` calendar months.
struct Prazo {
  TipoPrazo tipo = TipoPrazo::corridos;
  std::uint32_t dias = 0;
  bool operator==(const Prazo&) const = default;
};

Prazo prazo_da_lei(Lei lei, TipoPedido tipo);

// The day a deadline ends when counted from `inicio` (which itself never counts).
// Every day arithmetic here saturates at the ends of the `Dia` range: a stored day
// may be any 64-bit value.
Dia fim_do_prazo(Prazo prazo, Dia inicio);
Dia vencimento(Lei lei, TipoPedido tipo, Dia enviado);
Dia somar_um_mes(Dia d);
Dia somar_dias(Dia d, std::int64_t n);
Dia somar_dias_uteis(Dia d, std::uint32_t n);

// 0 for Sunday, 1 for Monday ... 6 for Saturday.
int dia_da_semana(Dia d);

// Proleptic Gregorian date; year 0 is 1 BC. Every `Dia` has one.
struct DataCivil {
  std::int64_t ano = 1970;
  unsigned mes = 1;  // 1..12
  unsigned dia = 1;  // 1..31
  bool operator==(const DataCivil&) const = default;
};
DataCivil data_civil(Dia d);
// The day of a date; saturates when the date lies beyond the `Dia` range.
// The day of the month must exist in that month.
Dia dia_da_data(std::int64_t ano, unsigned mes, unsigned dia);
unsigned dias_do_mes(std::int64_t ano, unsigned mes);

// The UTC day of an instant: whole days since 1970-01-01 00:00 UTC, rounded
// down; any instant before that gives 0.
Dia dia_utc(std::chrono::system_clock::time_point instante);
// Today as the UTC day, from the system clock.
Dia hoje();

// The date in an interface language: "de" dd.mm.yyyy, "en" mm/dd/yyyy,
// "ja" yyyy/mm/dd, any other tag dd/mm/yyyy. ASCII digits always.
std::string formatar_data(std::string_view tag, Dia d);

}  // namespace privacidade
