#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "privacidade/registros/registros.hpp"

namespace privacidade {

enum class TipoAviso { prazo_vencido, vence_logo, reconferir };
constexpr std::string_view codigo(TipoAviso tipo) {
  switch (tipo) {
    case TipoAviso::prazo_vencido: return "prazo_vencido";
    case TipoAviso::vence_logo: return "vence_logo";
    case TipoAviso::reconferir: return "reconferir";
  }
  return "prazo_vencido";
}

// A reminder shown on the home screen; recomputed on every call, never stored.
struct Aviso {
  TipoAviso tipo = TipoAviso::prazo_vencido;
  std::string pessoa;
  std::optional<std::string> pedido;
  std::optional<std::string> site;
  Dia dia = 0;
  std::string texto;  // in the current interface language
  bool operator==(const Aviso&) const = default;
};

// A deadline ends soon when it ends today or within this many days.
inline constexpr int DIAS_PARA_VENCER_LOGO = 3;
// A removed listing that tends to come back is checked again after this many days.
inline constexpr int DIAS_PARA_RECONFERIR = 90;

// Overdue and soon-due sent requests, and removed listings due for another look,
// sorted by `ordenar_avisos`.
std::vector<Aviso> calcular_avisos(const Dados& dados, Dia hoje);

// Overdue reminders first, then the rest, each group by day; ties keep their order.
void ordenar_avisos(std::vector<Aviso>& avisos);

}  // namespace privacidade
