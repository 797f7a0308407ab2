/*
 * Works out legal deadlines and the calendar arithmetic behind them. A Dia is a signed count of
 * days from 1 January 1970, and vencimento turns a law and a request type into a Prazo, then lets
 * fim_do_prazo add it as calendar days, business days or months. Sums are done in 128 bits and
 * clamped by saturar, so extreme dates stop at the limits of Dia instead of overflowing.
 */
#include "privacidade/regras/prazos.hpp"

#include <chrono>
#include <limits>

namespace privacidade {

namespace {

// Wide enough for every intermediate value of day arithmetic on 64-bit days.
__extension__ using Largo = __int128;

constexpr Dia MAXIMO = std::numeric_limits<Dia>::max();
constexpr Dia MINIMO = std::numeric_limits<Dia>::min();

Dia saturar(Largo v) {
  if (v > MAXIMO) return MAXIMO;
  if (v < MINIMO) return MINIMO;
  return static_cast<Dia>(v);
}

// C++ division rounds toward zero, which would put dates before year 0 in the wrong cycle. Here -1
// / 400 gives -1, not 0, and the remainder computed from it is never negative for a positive
// divisor.
Largo dividir_para_baixo(Largo a, Largo b) {
  Largo q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

bool bissexto(std::int64_t ano) { return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0; }

// Days-from-civil and civil-from-days over 400-year cycles of 146,097 days.
Largo dias_desde_a_epoca(Largo ano, unsigned mes, unsigned dia) {
  // Years are counted from March, so that the leap day comes last and does not shift the months
  // after it. January and February thus belong to the previous year.
  if (mes <= 2) ano -= 1;
  const Largo era = dividir_para_baixo(ano, 400);
  const Largo ano_da_era = ano - era * 400;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31 for
  // April, 61 for May.
  const Largo dia_do_ano = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5 + dia - 1;
  const Largo dia_da_era = ano_da_era * 365 + ano_da_era / 4 - ano_da_era / 100 + dia_do_ano;
  // 719468 is the number of days from 1 March of year 0 to 1 January 1970, so that date yields 0.
  return era * 146097 + dia_da_era - 719468;
}

void escrever_dois_digitos(std::string& s, unsigned v) {
  s += static_cast<char>('0' + v / 10 % 10);
  s += static_cast<char>('0' + v % 10);
}

}  // namespace

// The number in a Prazo has no meaning without its type: {meses, 1} is one month, not one day. The
// request type matters just for ccpa, argentina and colombia. The return after the switch covers
// values outside the enumerators.
Prazo prazo_da_lei(Lei lei, TipoPedido tipo) {
  using enum TipoPrazo;
  const bool oposicao = tipo == TipoPedido::oposicao;
  const bool acesso = tipo == TipoPedido::acesso;
  switch (lei) {
    case Lei::lgpd: return {corridos, 15};
    case Lei::gdpr:
    case Lei::uk_gdpr: return {meses, 1};
    case Lei::ccpa: return oposicao ? Prazo{uteis, 15} : Prazo{corridos, 45};
    case Lei::eua: return {corridos, 45};
    case Lei::pipeda: return {corridos, 30};
    case Lei::appi: return {corridos, 14};
    case Lei::argentina: return acesso ? Prazo{corridos, 10} : Prazo{uteis, 5};
    case Lei::mexico: return {corridos, 20};
    case Lei::colombia: return acesso ? Prazo{uteis, 10} : Prazo{uteis, 15};
    case Lei::generica: return {corridos, 30};
  }
  return {corridos, 30};
}

Dia somar_dias(Dia d, std::int64_t n) { return saturar(static_cast<Largo>(d) + n); }

// Sunday is 0 and Saturday is 6. Day 0 gives 11 % 7 = 4, a Thursday; adding 11 also keeps the sum
// positive when d % 7 is negative, as in -5, which gives 6.
int dia_da_semana(Dia d) { return static_cast<int>((d % 7 + 11) % 7); }

Dia somar_dias_uteis(Dia d, std::uint32_t n) {
  // Zero days leaves a weekend start where it is instead of moving it to Friday.
  if (n == 0) return d;
  // A weekend start counts like the Friday before it: the next business day is
  // Monday either way. From a weekday, whole weeks add seven days each, and the
  // remaining days jump the weekend when they run past Friday.
  Largo inicio = d;
  const int semana = dia_da_semana(d);
  if (semana == 6) inicio -= 1;
  if (semana == 0) inicio -= 2;
  const int dia_util = semana == 0 || semana == 6 ? 5 : semana;
  const Largo semanas = n / 5;
  const unsigned resto = n % 5;
  Largo fim = inicio + semanas * 7 + resto;
  // From Thursday, day 0, two business days give 4 + 2 > 5, so the result moves from day 2 to day
  // 4, a Monday. Holidays are not taken into account.
  if (resto != 0 && dia_util + static_cast<int>(resto) > 5) fim += 2;
  return saturar(fim);
}

unsigned dias_do_mes(std::int64_t ano, unsigned mes) {
  static constexpr unsigned DIAS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes == 2 && bissexto(ano)) return 29;
  return DIAS[(mes - 1) % 12];
}

DataCivil data_civil(Dia d) {
  const Largo z = static_cast<Largo>(d) + 719468;
  const Largo era = dividir_para_baixo(z, 146097);
  const Largo dia_da_era = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the final day of a
  // cycle, 146096, which would otherwise count as year 400 instead of 399.
  const Largo ano_da_era = (dia_da_era - dia_da_era / 1460 + dia_da_era / 36524 - dia_da_era / 146096) / 365;
  const Largo dia_do_ano = dia_da_era - (365 * ano_da_era + ano_da_era / 4 - ano_da_era / 100);
  const Largo mp = (5 * dia_do_ano + 2) / 153;
  DataCivil c;
  c.dia = static_cast<unsigned>(dia_do_ano - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so 0 to 9 are March to December, while 10 and 11 are January and
  // February of the next calendar year.
  c.mes = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  c.ano = static_cast<std::int64_t>(ano_da_era + era * 400 + (c.mes <= 2 ? 1 : 0));
  return c;
}

Dia dia_da_data(std::int64_t ano, unsigned mes, unsigned dia) { return saturar(dias_desde_a_epoca(ano, mes, dia)); }

// Keeps the day of the month where possible and otherwise takes the last day: 31 January goes to
// 28 or 29 February.
Dia somar_um_mes(Dia d) {
  const DataCivil c = data_civil(d);
  Largo ano = c.ano;
  unsigned mes = c.mes + 1;
  if (mes == 13) {
    mes = 1;
    ano += 1;
  }
  // The year of any `Dia` plus one still fits 64 bits (|year| < 2^55).
  const unsigned ultimo = dias_do_mes(static_cast<std::int64_t>(ano), mes);
  return saturar(dias_desde_a_epoca(ano, mes, c.dia < ultimo ? c.dia : ultimo));
}

Dia fim_do_prazo(Prazo prazo, Dia inicio) {
  switch (prazo.tipo) {
    case TipoPrazo::corridos: return somar_dias(inicio, prazo.dias);
    case TipoPrazo::uteis: return somar_dias_uteis(inicio, prazo.dias);
    case TipoPrazo::meses: {
      Dia d = inicio;
      // Each step starts from the previous result, so a day shortened by February stays shortened.
      // Once the limit is reached further months change nothing, and the loop ends early.
      for (std::uint32_t i = 0; i < prazo.dias && d != MAXIMO; ++i) d = somar_um_mes(d);
      return d;
    }
  }
  return inicio;
}

Dia vencimento(Lei lei, TipoPedido tipo, Dia enviado) { return fim_do_prazo(prazo_da_lei(lei, tipo), enviado); }

Dia dia_utc(std::chrono::system_clock::time_point instante) {
  const auto desde = instante.time_since_epoch();
  // Instants before 1970 are reported as day 0. Later ones are cut to whole UTC days: second 86399
  // is still day 0 and second 86400 is day 1.
  if (desde.count() < 0) return 0;
  return static_cast<Dia>(std::chrono::duration_cast<std::chrono::seconds>(desde).count() / 86400);
}

Dia hoje() { return dia_utc(std::chrono::system_clock::now()); }

// The tag is compared whole. 5 March 2024 gives "2024/03/05" for ja, "03/05/2024" for en,
// "05.03.2024" for de and "05/03/2024" for other tags.
std::string formatar_data(std::string_view tag, Dia d) {
  const DataCivil c = data_civil(d);
  const std::string ano = std::to_string(c.ano);
  std::string s;
  s.reserve(ano.size() + 6);
  if (tag == "ja") {
    s += ano;
    s += '/';
    escrever_dois_digitos(s, c.mes);
    s += '/';
    escrever_dois_digitos(s, c.dia);
    return s;
  }
  const bool ingles = tag == "en";
  const char separador = tag == "de" ? '.' : '/';
  escrever_dois_digitos(s, ingles ? c.mes : c.dia);
  s += separador;
  escrever_dois_digitos(s, ingles ? c.dia : c.mes);
  s += separador;
  s += ano;
  return s;
}

}  // namespace privacidade
