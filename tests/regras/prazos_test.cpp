#include "privacidade/regras/prazos.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace privacidade {
namespace {

constexpr Dia MAX = std::numeric_limits<Dia>::max();
constexpr Dia MIN = std::numeric_limits<Dia>::min();

Dia d(std::int64_t a, unsigned m, unsigned dd) { return dia_da_data(a, m, dd); }

// The reference of business-day counting: one day at a time.
Dia uteis_um_a_um(Dia inicio, std::uint32_t n) {
  Dia dia = inicio;
  for (std::uint32_t contados = 0; contados < n;) {
    ++dia;
    const int s = dia_da_semana(dia);
    if (s >= 1 && s <= 5) ++contados;
  }
  return dia;
}

TEST(Datas, ConversaoIdaEVoltaEmTodoOIntervalo) {
  struct Caso {
    Dia dia;
    DataCivil data;
  };
  const std::vector<Caso> casos = {
      {0, {1970, 1, 1}},
      {-1, {1969, 12, 31}},
      {d(2000, 2, 29), {2000, 2, 29}},
      {d(2100, 3, 1) - 1, {2100, 2, 28}},
      {-719468, {0, 3, 1}},
      {-719469, {0, 2, 29}},  // year 0 is a leap year
      {-719529, {-1, 12, 31}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(data_civil(c.dia), c.data) << c.dia;
    EXPECT_EQ(dia_da_data(c.data.ano, c.data.mes, c.data.dia), c.dia) << c.dia;
  }
  for (const Dia extremo : {MAX, MAX - 1, MIN, MIN + 1}) {
    const DataCivil c = data_civil(extremo);
    EXPECT_GE(c.mes, 1u);
    EXPECT_LE(c.mes, 12u);
    EXPECT_GE(c.dia, 1u);
    EXPECT_LE(c.dia, dias_do_mes(c.ano, c.mes));
    EXPECT_EQ(dia_da_data(c.ano, c.mes, c.dia), extremo);
  }
  EXPECT_EQ(dia_da_data(std::numeric_limits<std::int64_t>::max(), 12, 31), MAX);
  EXPECT_EQ(dia_da_data(std::numeric_limits<std::int64_t>::min(), 1, 1), MIN);
}

TEST(Datas, DiaDaSemana) {
  EXPECT_EQ(dia_da_semana(0), 4);  // Thursday
  EXPECT_EQ(dia_da_semana(-1), 3);
  EXPECT_EQ(dia_da_semana(d(2025, 1, 5)), 0);
  EXPECT_EQ(dia_da_semana(d(2025, 1, 6)), 1);
  EXPECT_EQ(dia_da_semana(d(2025, 1, 4)), 6);
  for (const Dia extremo : {MAX, MIN}) {
    EXPECT_GE(dia_da_semana(extremo), 0);
    EXPECT_LE(dia_da_semana(extremo), 6);
  }
}

TEST(Prazos, TabelaDasLeis) {
  using enum TipoPrazo;
  struct Caso {
    Lei lei;
    Prazo exclusao, acesso, oposicao;
  };
  const std::vector<Caso> casos = {
      {Lei::lgpd, {corridos, 15}, {corridos, 15}, {corridos, 15}},
      {Lei::gdpr, {meses, 1}, {meses, 1}, {meses, 1}},
      {Lei::uk_gdpr, {meses, 1}, {meses, 1}, {meses, 1}},
      {Lei::ccpa, {corridos, 45}, {corridos, 45}, {uteis, 15}},
      {Lei::eua, {corridos, 45}, {corridos, 45}, {corridos, 45}},
      {Lei::pipeda, {corridos, 30}, {corridos, 30}, {corridos, 30}},
      {Lei::appi, {corridos, 14}, {corridos, 14}, {corridos, 14}},
      {Lei::argentina, {uteis, 5}, {corridos, 10}, {uteis, 5}},
      {Lei::mexico, {corridos, 20}, {corridos, 20}, {corridos, 20}},
      {Lei::colombia, {uteis, 15}, {uteis, 10}, {uteis, 15}},
      {Lei::generica, {corridos, 30}, {corridos, 30}, {corridos, 30}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(prazo_da_lei(c.lei, TipoPedido::exclusao), c.exclusao) << static_cast<int>(c.lei);
    EXPECT_EQ(prazo_da_lei(c.lei, TipoPedido::acesso), c.acesso) << static_cast<int>(c.lei);
    EXPECT_EQ(prazo_da_lei(c.lei, TipoPedido::oposicao), c.oposicao) << static_cast<int>(c.lei);
  }
}

TEST(Prazos, VencimentoEmFinsDeSemanaFinsDeMesEAnosBissextos) {
  struct Caso {
    Lei lei;
    TipoPedido tipo;
    Dia enviado;
    Dia esperado;
  };
  const auto ex = TipoPedido::exclusao;
  const auto op = TipoPedido::oposicao;
  const std::vector<Caso> casos = {
      // 5 business days from Friday, Saturday and Sunday end on the same Friday.
      {Lei::argentina, ex, d(2025, 1, 3), d(2025, 1, 10)},
      {Lei::argentina, ex, d(2025, 1, 4), d(2025, 1, 10)},
      {Lei::argentina, ex, d(2025, 1, 5), d(2025, 1, 10)},
      {Lei::colombia, ex, d(2025, 1, 6), d(2025, 1, 27)},
      {Lei::colombia, TipoPedido::acesso, d(2026, 1, 5), d(2026, 1, 19)},
      {Lei::ccpa, op, d(2026, 1, 9), d(2026, 1, 30)},
      {Lei::ccpa, ex, d(2026, 1, 9), d(2026, 2, 23)},
      // New Year's Day is a business day.
      {Lei::argentina, ex, d(2024, 12, 31), d(2025, 1, 7)},
      {Lei::lgpd, ex, d(2024, 1, 31), d(2024, 2, 15)},
      {Lei::gdpr, ex, d(2024, 1, 31), d(2024, 2, 29)},
      {Lei::gdpr, ex, d(2023, 1, 31), d(2023, 2, 28)},
      {Lei::uk_gdpr, ex, d(2024, 12, 31), d(2025, 1, 31)},
      {Lei::gdpr, ex, d(2025, 10, 31), d(2025, 11, 30)},
      {Lei::gdpr, ex, d(2025, 3, 31), d(2025, 4, 30)},
      {Lei::gdpr, ex, d(2100, 1, 31), d(2100, 2, 28)},
      {Lei::gdpr, ex, d(2000, 1, 31), d(2000, 2, 29)},
      {Lei::gdpr, ex, d(2025, 12, 15), d(2026, 1, 15)},
  };
  for (const auto& c : casos)
    EXPECT_EQ(vencimento(c.lei, c.tipo, c.enviado), c.esperado) << formatar_data("pt-BR", c.enviado);
}

TEST(Prazos, DiasUteisEmFormaFechadaIguaisAContagemDiaADia) {
  for (Dia inicio = d(2025, 12, 20); inicio < d(2026, 1, 20); ++inicio)
    for (std::uint32_t n = 0; n <= 23; ++n)
      ASSERT_EQ(somar_dias_uteis(inicio, n), uteis_um_a_um(inicio, n)) << inicio << " + " << n;
  for (Dia inicio = -20; inicio < 0; ++inicio)
    EXPECT_EQ(somar_dias_uteis(inicio, 7), uteis_um_a_um(inicio, 7)) << inicio;
}

TEST(Prazos, ValoresNosExtremosSaturamSemEstourar) {
  for (const Lei lei : {Lei::lgpd, Lei::gdpr, Lei::argentina, Lei::colombia})
    for (const TipoPedido tipo : {TipoPedido::exclusao, TipoPedido::acesso, TipoPedido::oposicao}) {
      EXPECT_EQ(vencimento(lei, tipo, MAX), MAX);
      EXPECT_EQ(vencimento(lei, tipo, MAX - 3), MAX);
      EXPECT_GT(vencimento(lei, tipo, MIN), MIN);
    }
  EXPECT_EQ(somar_um_mes(MAX), MAX);
  EXPECT_EQ(somar_dias(MAX, 90), MAX);
  EXPECT_EQ(somar_dias(MIN, -1), MIN);
  EXPECT_EQ(somar_dias_uteis(MAX - 2, 5), MAX);
  EXPECT_EQ(somar_dias_uteis(MIN, 1), uteis_um_a_um(MIN, 1));
  EXPECT_EQ(somar_dias_uteis(0, std::numeric_limits<std::uint32_t>::max()),
            static_cast<Dia>(std::numeric_limits<std::uint32_t>::max() / 5) * 7);
  EXPECT_EQ(fim_do_prazo({TipoPrazo::meses, 12}, d(2024, 2, 29)), d(2025, 2, 28));
  EXPECT_EQ(fim_do_prazo({TipoPrazo::meses, std::numeric_limits<std::uint32_t>::max()}, MAX - 40), MAX);
}

TEST(Datas, FormatarDataPorIdioma) {
  const Dia marco = d(2026, 3, 7);
  struct Caso {
    const char* tag;
    Dia dia;
    const char* texto;
  };
  const std::vector<Caso> casos = {
      {"de", marco, "07.03.2026"},     {"en", marco, "03/07/2026"},     {"ja", marco, "2026/03/07"},
      {"pt-BR", marco, "07/03/2026"},  {"pt-PT", marco, "07/03/2026"},  {"es", marco, "07/03/2026"},
      {"fr", marco, "07/03/2026"},     {"it", marco, "07/03/2026"},     {"ar", marco, "07/03/2026"},
      {"en-US", marco, "07/03/2026"},  {"DE", marco, "07/03/2026"},     {"", marco, "07/03/2026"},
      {"pt-BR", 0, "01/01/1970"},      {"de", 0, "01.01.1970"},         {"en", 0, "01/01/1970"},
      {"ja", 0, "1970/01/01"},         {"pt-BR", -1, "31/12/1969"},     {"en", -1, "12/31/1969"},
      {"ja", -1, "1969/12/31"},        {"de", -1, "31.12.1969"},        {"pt-BR", -719529, "31/12/-1"},
      {"ja", d(33, 7, 4), "33/07/04"}, {"pt-BR", d(12345, 11, 2), "02/11/12345"},
  };
  for (const auto& c : casos) EXPECT_EQ(formatar_data(c.tag, c.dia), c.texto) << c.tag << " " << c.dia;
  const DataCivil topo = data_civil(MAX);
  EXPECT_EQ(formatar_data("ja", MAX).substr(0, std::to_string(topo.ano).size()), std::to_string(topo.ano));
  EXPECT_EQ(formatar_data("pt-BR", MIN).find("/-"), 5u);
}

TEST(Datas, DiaUtcDeUmInstante) {
  using namespace std::chrono;
  const auto em = [](int a, unsigned m, unsigned dd, hours h, minutes min = minutes(0), seconds s = seconds(0)) {
    return system_clock::time_point(sys_days(year(a) / month(m) / day(dd)).time_since_epoch() + h + min + s);
  };
  struct Caso {
    const char* caso;
    system_clock::time_point instante;
    Dia dia;
  };
  const std::vector<Caso> casos = {
      // 23:30 of 1 March in UTC-3 is already 2 March in UTC.
      {"23:30 em UTC-3", em(2025, 3, 1, hours(23) + hours(3), minutes(30)), d(2025, 3, 2)},
      {"ultimo segundo do dia", em(2025, 3, 1, hours(23), minutes(59), seconds(59)), d(2025, 3, 1)},
      {"meia-noite", em(2025, 3, 2, hours(0)), d(2025, 3, 2)},
      {"epoca", system_clock::time_point(), 0},
      {"um instante antes de 1970", system_clock::time_point() - microseconds(1), 0},
      {"1700", em(1700, 1, 1, hours(0)), 0},
  };
  for (const auto& c : casos) EXPECT_EQ(dia_utc(c.instante), c.dia) << c.caso;
}

TEST(Datas, HojeEODiaUtc) {
  const auto antes = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count() / 86400;
  const Dia h = hoje();
  const auto depois = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count() / 86400;
  EXPECT_GE(h, antes);
  EXPECT_LE(h, depois);
}

}  // namespace
}  // namespace privacidade
