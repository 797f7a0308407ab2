/*
 * Checks the notices computed from stored requests and site marks against a given day: which
 * records produce one, its due day, its text and its place in the list. Each case builds a `Dados`
 * with the two helpers and passes it to `calcular_avisos` with a chosen `hoje`, so nothing depends
 * on the real clock. Texts follow the current language, which is shared state outside `Dados`, so
 * the fixture sets it around each test.
 */
#include "privacidade/regras/avisos.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "privacidade/idioma/idioma.hpp"
#include "privacidade/regras/prazos.hpp"

namespace privacidade {
namespace {

constexpr Dia MAX = std::numeric_limits<Dia>::max();
constexpr Dia MIN = std::numeric_limits<Dia>::min();

class Avisos : public ::testing::Test {
 protected:
  // The language outlives a test object, and one test below leaves it on Arabic. Setting it on
  // both sides keeps the Portuguese texts expected elsewhere independent of test order.
  void SetUp() override { mudar_idioma("pt-BR"); }
  void TearDown() override { mudar_idioma("pt-BR"); }
};

// A sent LGPD request (15 calendar days) whose deadline ends on `vence`.
Pedido pedido_que_vence(std::string id, Dia vence, EstadoPedido estado = EstadoPedido::enviado) {
  Pedido p;
  p.id = std::move(id);
  p.pessoa = "p1";
  p.site = "spokeo";
  p.empresa = "Acme";
  p.lei = Lei::lgpd;
  p.estado = estado;
  p.enviado = somar_dias(vence, -15);
  return p;
}

// `quando` is the day of removal, not the day the notice is due: the tests expect that 90 days
// later.
Marca removida(std::string site, Dia quando) {
  return Marca{"p1", std::move(site), EstadoSite::removido, quando, "", ""};
}

TEST_F(Avisos, PrazoDosPedidos) {
  const Dia hoje = dia_da_data(2026, 1, 20);
  struct Caso {
    const char* caso;
    Pedido pedido;
    std::optional<TipoAviso> tipo;
  };
  // The state still says sent, but with no sending day there is nothing to count 15 days from, so
  // no notice is expected.
  Pedido sem_data = pedido_que_vence("x", hoje);
  sem_data.enviado.reset();
  // Due five days ago, with both later dates filled in while the state stays `enviado`. The notice
  // must still appear: those dates alone do not silence it.
  Pedido cobrado = pedido_que_vence("x", hoje - 5);
  cobrado.cobrado = hoje - 1;
  cobrado.encerrado = hoje - 1;
  // The window for `vence_logo` runs from 0 to 3 days ahead, both ends included; day 4 gives
  // nothing and day -1 is already overdue. Only the states `enviado` and `em_andamento` give
  // notices here.
  const std::vector<Caso> casos = {
      {"venceu ontem", pedido_que_vence("x", hoje - 1), TipoAviso::prazo_vencido},
      {"vence hoje", pedido_que_vence("x", hoje), TipoAviso::vence_logo},
      {"vence amanha", pedido_que_vence("x", hoje + 1), TipoAviso::vence_logo},
      {"vence em 3 dias", pedido_que_vence("x", hoje + 3), TipoAviso::vence_logo},
      {"vence em 4 dias", pedido_que_vence("x", hoje + 4), std::nullopt},
      {"em andamento", pedido_que_vence("x", hoje - 1, EstadoPedido::em_andamento), TipoAviso::prazo_vencido},
      {"rascunho", pedido_que_vence("x", hoje - 1, EstadoPedido::rascunho), std::nullopt},
      {"atendido", pedido_que_vence("x", hoje - 1, EstadoPedido::atendido), std::nullopt},
      {"recusado", pedido_que_vence("x", hoje, EstadoPedido::recusado), std::nullopt},
      {"enviado sem dia", sem_data, std::nullopt},
      {"cobrado e encerrado", cobrado, TipoAviso::prazo_vencido},
  };
  for (const auto& c : casos) {
    Dados dados;
    dados.pedidos.push_back(c.pedido);
    const auto avisos = calcular_avisos(dados, hoje);
    ASSERT_EQ(avisos.size(), c.tipo ? 1u : 0u) << c.caso;
    if (!c.tipo) continue;
    EXPECT_EQ(avisos[0].tipo, *c.tipo) << c.caso;
    EXPECT_EQ(avisos[0].pessoa, "p1");
    EXPECT_EQ(avisos[0].pedido, std::optional<std::string>("x"));
    EXPECT_EQ(avisos[0].site, std::optional<std::string>("spokeo"));
    // Reading `enviado` is valid here because the case without a date expects no notice and has
    // already left through `continue`.
    EXPECT_EQ(avisos[0].dia, *c.pedido.enviado + 15);
  }
}

TEST_F(Avisos, TextosNoIdiomaAtualComEmpresaComoGuardada) {
  const Dia hoje = dia_da_data(2026, 1, 20);
  Dados dados;
  dados.pedidos.push_back(pedido_que_vence("a", dia_da_data(2026, 1, 5)));
  dados.pedidos.push_back(pedido_que_vence("b", dia_da_data(2026, 1, 22)));
  dados.pedidos[1].empresa = "<b>R&D</b>";
  // A request without a site must give a notice without one, not an empty string.
  dados.pedidos[1].site.reset();
  auto avisos = calcular_avisos(dados, hoje);
  ASSERT_EQ(avisos.size(), 2u);
  EXPECT_EQ(avisos[0].texto,
            "Acme: o prazo terminou em 05/01/2026 sem solução. Mande a cobrança ou reclame na autoridade.");
  // The company name goes into the text exactly as stored, with `<`, `>` and `&` unescaped.
  EXPECT_EQ(avisos[1].texto, "<b>R&D</b>: o prazo de resposta termina em 22/01/2026.");
  EXPECT_EQ(avisos[1].site, std::nullopt);

  mudar_idioma("en");
  // The text is fixed when the notice is computed, so a language change shows only after computing
  // again from the same data.
  avisos = calcular_avisos(dados, hoje);
  ASSERT_EQ(avisos.size(), 2u);
  EXPECT_EQ(avisos[1].texto, "<b>R&D</b>: the deadline to answer ends on 01/22/2026.");

  // The Arabic text isolates each value with the marks of its own message, and only those.
  mudar_idioma("ar");
  avisos = calcular_avisos(dados, hoje);
  ASSERT_EQ(avisos.size(), 2u);
  // U+2068 and U+2069 open and close a directional isolate, which keeps the left-to-right name and
  // date from reordering the Arabic around them.
  EXPECT_EQ(avisos[1].texto, "\u2068<b>R&D</b>\u2069: تنتهي مهلة الرد في \u206822/01/2026\u2069.");
}

TEST_F(Avisos, ReconferirSitesQueRepublicam) {
  const Dia hoje = 30000;
  struct Caso {
    const char* caso;
    Marca marca;
    bool aviso;
  };
  // At 200 days it is well past the 90-day limit, so the state is the only thing that can hold the
  // notice back.
  Marca encontrada = removida("spokeo", hoje - 200);
  encontrada.estado = EstadoSite::encontrado;
  const std::vector<Caso> casos = {
      {"removida ha 90 dias", removida("spokeo", hoje - 90), true},
      {"removida ha 89 dias", removida("spokeo", hoje - 89), false},
      {"marcada no futuro", removida("spokeo", hoje + 5), false},
      {"site que nao republica", removida("acxiom", hoje - 400), false},
      {"site fora do catalogo", removida("nao-existe", hoje - 400), false},
      {"ainda encontrada", encontrada, false},
  };
  for (const auto& c : casos) {
    Dados dados;
    dados.marcas.push_back(c.marca);
    const auto avisos = calcular_avisos(dados, hoje);
    ASSERT_EQ(avisos.size(), c.aviso ? 1u : 0u) << c.caso;
    if (!c.aviso) continue;
    EXPECT_EQ(avisos[0].tipo, TipoAviso::reconferir);
    EXPECT_EQ(avisos[0].pedido, std::nullopt);
    EXPECT_EQ(avisos[0].site, std::optional<std::string>("spokeo"));
    // The due day is the removal day plus 90, which equals `hoje` only because the one positive
    // case was removed exactly 90 days before.
    EXPECT_EQ(avisos[0].dia, hoje);
    EXPECT_EQ(avisos[0].texto,
              "Spokeo: faz 90 dias que os dados saíram. Sites assim costumam publicar de novo; confira.");
  }
}

TEST_F(Avisos, OrdemVencidosPrimeiroDepoisPorDiaEmpatesNaOrdemDeCriacao) {
  // Small day numbers make the sums easy to follow, and negative days are valid: -70 + 90 = 20.
  // `vence-20` and `spokeo` then tie on day 20, and the request comes first.
  const Dia hoje = 20;
  Dados dados;
  dados.pedidos.push_back(pedido_que_vence("vence-10", 10));
  dados.pedidos.push_back(pedido_que_vence("vence-5", 5));
  dados.pedidos.push_back(pedido_que_vence("vence-21", 21));
  dados.pedidos.push_back(pedido_que_vence("vence-20", 20));
  dados.marcas.push_back(removida("spokeo", -70));   // due on day 20
  dados.marcas.push_back(removida("escavador", -71));  // due on day 19
  const auto avisos = calcular_avisos(dados, hoje);
  std::vector<std::string> ordem;
  // `value_or` evaluates its argument even when `pedido` is present, so every notice in this test
  // needs a site; the helper supplies one.
  for (const auto& a : avisos) ordem.push_back(a.pedido.value_or(*a.site));
  EXPECT_EQ(ordem, (std::vector<std::string>{"vence-5", "vence-10", "escavador", "vence-20", "spokeo", "vence-21"}));
}

TEST_F(Avisos, OrdenarMantemEmpates) {
  std::vector<Aviso> avisos = {
      {TipoAviso::reconferir, "a", std::nullopt, "s", 7, "1"},
      {TipoAviso::vence_logo, "b", "x", std::nullopt, 7, "2"},
      {TipoAviso::prazo_vencido, "c", "y", std::nullopt, 9, "3"},
      {TipoAviso::prazo_vencido, "d", "z", std::nullopt, 9, "4"},
      {TipoAviso::vence_logo, "e", "w", std::nullopt, 6, "5"},
  };
  // Overdue notices lead even with a later day (9 before 6), then the rest go by day. Items 1 and
  // 2 share day 7 and keep their input order despite different types, so the type breaks no ties
  // and the sort must be stable.
  ordenar_avisos(avisos);
  std::string ordem;
  for (const auto& a : avisos) ordem += a.texto;
  EXPECT_EQ(ordem, "34512");
}

TEST_F(Avisos, DiasArmazenadosNosExtremos) {
  Dados dados;
  dados.pedidos.push_back(pedido_que_vence("enviado-no-fim", MAX));
  // Replaces the helper's date so that adding 15 days would pass the largest `Dia`. The due day is
  // expected to stop at `MAX`, which is 0 days away and therefore `vence_logo`.
  dados.pedidos.back().enviado = MAX;
  dados.pedidos.push_back(pedido_que_vence("enviado-no-inicio", MIN));
  dados.pedidos.back().enviado = MIN;
  dados.marcas.push_back(removida("spokeo", MIN));
  dados.marcas.push_back(removida("spokeo", MAX));
  const auto avisos = calcular_avisos(dados, MAX);
  // Four records give three notices. The mark made on `MAX` has 0 days elapsed and must stay
  // silent, although its due day capped at `MAX` would equal `hoje`; comparing capped due days
  // alone would wrongly include it.
  ASSERT_EQ(avisos.size(), 3u);
  EXPECT_EQ(avisos[0].pedido, std::optional<std::string>("enviado-no-inicio"));
  EXPECT_EQ(avisos[0].tipo, TipoAviso::prazo_vencido);
  EXPECT_EQ(avisos[1].tipo, TipoAviso::reconferir);
  EXPECT_EQ(avisos[1].dia, MIN + 90);
  EXPECT_EQ(avisos[2].pedido, std::optional<std::string>("enviado-no-fim"));
  EXPECT_EQ(avisos[2].tipo, TipoAviso::vence_logo);
  EXPECT_EQ(avisos[2].dia, MAX);
  // Seen from `MIN`, the nearest deadline is 15 days off and no removal is 90 days old. The
  // distance from `MIN` to `MAX` does not fit in a `Dia`, so a plain subtraction would overflow
  // here.
  EXPECT_TRUE(calcular_avisos(dados, MIN).empty());
}

TEST(CodigoDoAviso, Codigos) {
  EXPECT_EQ(codigo(TipoAviso::prazo_vencido), "prazo_vencido");
  EXPECT_EQ(codigo(TipoAviso::vence_logo), "vence_logo");
  EXPECT_EQ(codigo(TipoAviso::reconferir), "reconferir");
}

}  // namespace
}  // namespace privacidade
