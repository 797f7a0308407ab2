#include <gtest/gtest.h>

#include <set>

#include "privacidade/registros/registros.hpp"

using namespace privacidade;

namespace {

// com_hifen grows across calls, so one set can cover several enumerations, while vistos starts
// empty each time: two types may share a code.
template <class E>
void confere_ida_e_volta(std::size_t quantos, std::set<std::string>& com_hifen) {
  // A failed ASSERT leaves only this helper, which must return void for it; the calling test goes
  // on.
  ASSERT_EQ(todos<E>().size(), quantos);
  std::set<std::string_view> vistos;
  for (E e : todos<E>()) {
    EXPECT_EQ(do_codigo<E>(codigo(e)), e) << codigo(e);
    EXPECT_TRUE(vistos.insert(codigo(e)).second) << "repeated code " << codigo(e);
    if (codigo_de_mensagem(e) != codigo(e)) com_hifen.insert(codigo_de_mensagem(e));
  }
}

}  // namespace

TEST(Enumeracoes, CodigoEDoCodigoIdaEVolta) {
  std::set<std::string> com_hifen;
  confere_ida_e_volta<Lei>(11, com_hifen);
  confere_ida_e_volta<Pais>(16, com_hifen);
  confere_ida_e_volta<TipoPedido>(3, com_hifen);
  confere_ida_e_volta<Idioma>(3, com_hifen);
  confere_ida_e_volta<EstadoPedido>(5, com_hifen);
  confere_ida_e_volta<EstadoSite>(5, com_hifen);
  // Full equality works both ways: a new code whose message form differs must be added here, and
  // one listed here must really differ.
  EXPECT_EQ(com_hifen,
            (std::set<std::string>{"uk-gdpr", "us-ca", "em-andamento", "a-conferir", "nao-encontrado", "pedido-feito"}));
  std::set<std::string> do_catalogo;
  confere_ida_e_volta<Categoria>(8, do_catalogo);
  confere_ida_e_volta<CanalDePedido>(4, do_catalogo);
  confere_ida_e_volta<TipoPrazo>(3, do_catalogo);
  EXPECT_EQ(do_catalogo, (std::set<std::string>{"busca-pessoas", "registro-publico"}));
}

TEST(Enumeracoes, OrdemDeDeclaracao) {
  EXPECT_EQ(codigo(todos<Pais>().front()), "br");
  EXPECT_EQ(codigo(todos<Pais>()[8]), "us_ca");
  EXPECT_EQ(codigo(todos<Pais>().back()), "outro");
  EXPECT_EQ(codigo(todos<Lei>().back()), "generica");
}

TEST(Enumeracoes, DoCodigoExato) {
  // The match is exact: "us-ca" is the message form and is refused, as are changed case and
  // surrounding spaces.
  for (std::string_view texto : {"US_CA", "us-ca", " br", "br ", "", "Lgpd", "ue "}) {
    EXPECT_FALSE(do_codigo<Pais>(texto).has_value()) << texto;
    EXPECT_FALSE(do_codigo<Lei>(texto).has_value()) << texto;
  }
  EXPECT_EQ(do_codigo<Pais>("us"), Pais::us);
  EXPECT_EQ(do_codigo<Pais>("us_ca"), Pais::us_ca);
  EXPECT_EQ(do_codigo<Pais>("ue"), Pais::ue);
  EXPECT_FALSE(do_codigo<Lei>("ue").has_value());
}
