/*
 * Exercises the functions that change a Dados value in memory: cleaning text, storing people,
 * requests and marks, and making ids. A registering call returns a result that holds either the
 * stored record or an ErroComando, and the tests compare Dados with an earlier copy to show that a
 * refused call changes nothing. registrar_pedido also reaches into the marks: depending on the
 * state of the request, it replaces the mark for that person and site. The current day is passed
 * in as an argument, so every expected date is reproducible.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "privacidade/registros/atualizacoes.hpp"

using namespace privacidade;

namespace {

constexpr Dia HOJE = 20000;

// registrar_pedido and registrar_marca refuse a person who is not in the list, so the tests of
// both start from this one.
Dados com_ana() {
  Dados d;
  d.pessoas.push_back(Pessoa{"ana", "Ana", {}, {}, {}, {}, Pais::br});
  return d;
}

// The id is left unset, so each call registers a new request. With no sent day, dates derived from
// it fall back to criado, which is 19990.
Pedido pedido(EstadoPedido estado, std::optional<std::string> site = "s1") {
  Pedido p;
  p.pessoa = "ana";
  p.site = std::move(site);
  p.empresa = "Empresa";
  p.criado = HOJE - 10;
  p.estado = estado;
  return p;
}

}  // namespace

TEST(Limpeza, NomesEListas) {
  // The tab, the double space with U+00A0 and the line break are all white space: runs inside
  // become one space and those at the ends vanish.
  EXPECT_EQ(juntar_palavras("\tAna  \xC2\xA0Maria\n"), "Ana Maria");
  EXPECT_EQ(juntar_palavras("\xE3\x80\x80" "a\xE2\x80\xA8" "b\xC2\x85"), "a b");
  EXPECT_EQ(aparar("\xE2\x80\x8A x y \xE2\x81\x9F"), "x y");
  EXPECT_EQ(aparar("\xE2\x80\x8B" "x"), "\xE2\x80\x8B" "x");  // U+200B is not White_Space
  // Entries are trimmed, blank ones dropped and repeats removed, the first spelling winning. Only
  // ASCII case is ignored, so the two forms of the accented letter both stay, and inner spaces are
  // not collapsed.
  EXPECT_EQ(limpar_lista({" a@x.com", "A@X.COM", "", "  \t", "b  c", "\xC3\x89", "\xC3\xA9", "a@x.com "}),
            (std::vector<std::string>{"a@x.com", "b  c", "\xC3\x89", "\xC3\xA9"}));
}

TEST(RegistrarPessoa, NovaSubstituiEFalhas) {
  Dados d;
  Pessoa p{"", "  Ana \t Maria ", {"Aninha", "aninha"}, {" a@x "}, {""}, {"Rua  1"}, Pais::pt};
  auto r = registrar_pessoa(d, p);
  ASSERT_TRUE(r);
  // An empty id asks for a new record, and the call fills in the id.
  EXPECT_FALSE(r->id.empty());
  EXPECT_EQ(r->nome, "Ana Maria");
  EXPECT_EQ(r->outros_nomes, std::vector<std::string>{"Aninha"});
  EXPECT_EQ(r->emails, std::vector<std::string>{"a@x"});
  EXPECT_TRUE(r->telefones.empty());
  // List entries are only trimmed, so the double space survives here although the one in nome was
  // collapsed.
  EXPECT_EQ(r->enderecos, std::vector<std::string>{"Rua  1"});
  ASSERT_EQ(d.pessoas.size(), 1u);
  EXPECT_EQ(d.pessoas[0], *r);

  // A second person makes the position visible: the replacement below must leave Ana at index 0
  // and not move her to the end.
  registrar_pessoa(d, Pessoa{"", "Bia", {}, {}, {}, {}, Pais::br});
  Pessoa nova = *r;
  nova.nome = "Ana M.";
  auto r2 = registrar_pessoa(d, nova);
  ASSERT_TRUE(r2);
  ASSERT_EQ(d.pessoas.size(), 2u);
  EXPECT_EQ(d.pessoas[0].nome, "Ana M.");
  EXPECT_EQ(d.pessoas[1].nome, "Bia");

  const Dados antes = d;
  // Both the id and the name are bad here, and vazio comes back, so the name is checked before the
  // id is looked up.
  EXPECT_EQ(registrar_pessoa(d, Pessoa{"nao-ha", " \xC2\xA0\n", {}, {}, {}, {}, Pais::br}).erro(), ErroComando::vazio());
  // An id that is given but not found is an error; it never creates a record under that id.
  EXPECT_EQ(registrar_pessoa(d, Pessoa{"nao-ha", "X", {}, {}, {}, {}, Pais::br}).erro(),
            ErroComando::nao_existe("nao-ha"));
  // Ids are compared exactly: no trimming, no case folding.
  EXPECT_EQ(registrar_pessoa(d, Pessoa{" " + r->id, "X", {}, {}, {}, {}, Pais::br}).erro(),
            ErroComando::nao_existe(" " + r->id));
  EXPECT_EQ(d, antes);
}

TEST(RegistrarPedido, OrdemDasFalhas) {
  Dados d = com_ana();
  const Dados antes = d;
  // The person is unknown and the company is blank, so the answer shows that the person is checked
  // first.
  Pedido sem_pessoa = pedido(EstadoPedido::enviado);
  sem_pessoa.pessoa = "ninguem";
  sem_pessoa.empresa = "  ";
  EXPECT_EQ(registrar_pedido(d, sem_pessoa, HOJE).erro(), ErroComando::nao_existe("ninguem"));
  Pedido sem_empresa = pedido(EstadoPedido::enviado);
  sem_empresa.empresa = "\xE3\x80\x80";
  EXPECT_EQ(registrar_pedido(d, sem_empresa, HOJE).erro(), ErroComando::vazio());
  Pedido id_errado = pedido(EstadoPedido::atendido);
  id_errado.id = "q-nao-ha";
  EXPECT_EQ(registrar_pedido(d, id_errado, HOJE).erro(), ErroComando::nao_existe("q-nao-ha"));
  EXPECT_EQ(d, antes);
}

TEST(RegistrarPedido, TextosDatasEMarca) {
  Dados d = com_ana();
  d.marcas.push_back(Marca{"ana", "s1", EstadoSite::removido, 1, "http://pagina", "nota"});
  d.marcas.push_back(Marca{"ana", "outro", EstadoSite::encontrado, 2, "", ""});

  Pedido p = pedido(EstadoPedido::rascunho);
  p.empresa = " Empresa ";
  p.para = " dpo@x ";
  p.protocolo = "\t123 ";
  p.notas = "  como digitado ";
  p.enviado = HOJE - 1;
  p.cobrado = HOJE - 2;
  auto r = registrar_pedido(d, p, HOJE);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->empresa, "Empresa");
  EXPECT_EQ(r->para, "dpo@x");
  EXPECT_EQ(r->protocolo, "123");
  EXPECT_EQ(r->notas, "  como digitado ");
  // A draft counts as not sent, so the day given in enviado is dropped, while cobrado is kept as
  // it came.
  EXPECT_FALSE(r->enviado.has_value());
  EXPECT_EQ(r->cobrado, HOJE - 2);
  EXPECT_EQ(d.marcas.size(), 2u);  // a draft leaves the marks alone
  EXPECT_EQ(d.pedidos.back(), *r);

  // The copy carries the id assigned above, so this call replaces the stored request and the list
  // stays at one entry.
  Pedido enviado = *r;
  enviado.estado = EstadoPedido::enviado;
  enviado.enviado = HOJE - 3;
  auto r2 = registrar_pedido(d, enviado, HOJE);
  ASSERT_TRUE(r2);
  ASSERT_EQ(d.pedidos.size(), 1u);
  ASSERT_EQ(d.marcas.size(), 2u);
  // The old s1 mark was at index 0. It is removed and written again at the end, which moves
  // "outro" to the front.
  EXPECT_EQ(d.marcas[0].site, "outro");
  // The mark takes the sent day, 19997, as its date and inherits page and note from the mark it
  // replaces.
  EXPECT_EQ(d.marcas[1], (Marca{"ana", "s1", EstadoSite::pedido_feito, HOJE - 3, "http://pagina", "nota"}));

  Pedido recusado = *r2;
  recusado.estado = EstadoPedido::recusado;
  auto r3 = registrar_pedido(d, recusado, HOJE);
  EXPECT_EQ(r3->encerrado, HOJE);
  EXPECT_EQ(d.marcas[1].estado, EstadoSite::pedido_feito);  // a refusal writes no mark

  Pedido atendido = *r3;
  atendido.estado = EstadoPedido::atendido;
  auto r4 = registrar_pedido(d, atendido, HOJE + 5);
  EXPECT_EQ(r4->encerrado, HOJE);  // a set closing day is kept
  // Today is 20005 in this call, yet the mark is dated 20000, because it follows the closing day
  // kept from the refusal.
  EXPECT_EQ(d.marcas.back(), (Marca{"ana", "s1", EstadoSite::removido, HOJE, "http://pagina", "nota"}));

  Pedido de_volta = *r4;
  de_volta.estado = EstadoPedido::em_andamento;
  // Reopening a request does not erase the closing day.
  EXPECT_EQ(registrar_pedido(d, de_volta, HOJE)->encerrado, HOJE);
}

TEST(RegistrarPedido, DiaDeEncerramento) {
  struct Caso {
    std::optional<Dia> enviado;
    Dia criado;
    Dia esperado;
  };
  // The closing day is today unless the sent day, or the creation day when nothing was sent, lies
  // later: sent on 20004 with today at 20000 closes on 20004.
  for (const Caso& c : {Caso{HOJE - 1, HOJE - 9, HOJE}, Caso{HOJE + 4, HOJE - 9, HOJE + 4},
                        Caso{std::nullopt, HOJE + 2, HOJE + 2}, Caso{std::nullopt, HOJE - 2, HOJE}}) {
    Dados d = com_ana();
    Pedido p = pedido(EstadoPedido::recusado);
    p.enviado = c.enviado;
    p.criado = c.criado;
    EXPECT_EQ(registrar_pedido(d, p, HOJE)->encerrado, c.esperado);
  }
}

TEST(RegistrarPedido, MarcaDeCadaEstado) {
  struct Caso {
    EstadoPedido estado;
    std::optional<std::string> site;
    std::optional<Marca> marca;
  };
  // An empty site is still a site and gets a mark; only a missing one gets none. Without a sent
  // day the mark of an open request is dated by criado, 19990, and that of a fulfilled one by its
  // closing day.
  const Caso casos[] = {
      {EstadoPedido::enviado, "s1", Marca{"ana", "s1", EstadoSite::pedido_feito, HOJE - 10, "", ""}},
      {EstadoPedido::em_andamento, "", Marca{"ana", "", EstadoSite::pedido_feito, HOJE - 10, "", ""}},
      {EstadoPedido::atendido, "s1", Marca{"ana", "s1", EstadoSite::removido, HOJE, "", ""}},
      {EstadoPedido::enviado, std::nullopt, std::nullopt},
      {EstadoPedido::rascunho, "s1", std::nullopt},
      {EstadoPedido::recusado, "s1", std::nullopt},
  };
  for (const Caso& c : casos) {
    Dados d = com_ana();
    ASSERT_TRUE(registrar_pedido(d, pedido(c.estado, c.site), HOJE));
    if (c.marca) {
      ASSERT_EQ(d.marcas.size(), 1u);
      EXPECT_EQ(d.marcas[0], *c.marca);
    } else {
      EXPECT_TRUE(d.marcas.empty());
    }
  }
}

TEST(RegistrarMarca, SubstituiTodasEVaiParaOFim) {
  Dados d = com_ana();
  d.marcas = {Marca{"ana", "s", EstadoSite::encontrado, 1, "", ""}, Marca{"ana", "t", EstadoSite::encontrado, 1, "", ""},
              Marca{"ana", "s", EstadoSite::removido, 2, "", ""}, Marca{"bia", "s", EstadoSite::removido, 2, "", ""}};
  ASSERT_TRUE(registrar_marca(d, Marca{"ana", "s", EstadoSite::nao_encontrado, 3, " http://p ", " n "}));
  // Four marks minus the two for ana and "s", plus the new one, leave three. The mark of bia for
  // the same site is untouched.
  ASSERT_EQ(d.marcas.size(), 3u);
  EXPECT_EQ(d.marcas[0].site, "t");
  EXPECT_EQ(d.marcas[1].pessoa, "bia");
  EXPECT_EQ(d.marcas[2], (Marca{"ana", "s", EstadoSite::nao_encontrado, 3, "http://p", "n"}));
  const Dados antes = d;
  // Having a mark is not enough: bia is absent from the list of people, so the call is refused.
  EXPECT_EQ(registrar_marca(d, Marca{"bia", "s", EstadoSite::removido, 1, "", ""}).erro(), ErroComando::nao_existe("bia"));
  EXPECT_EQ(d, antes);
}

TEST(Ids, FormatoEContador) {
  // 2025-01-01T00:00:00 UTC in microseconds.
  EXPECT_EQ(id_de(1735689600000000u, 0), "62a99ba0c60000");
  // The id is the time in hexadecimal followed directly by the counter in hexadecimal, without
  // padding: 26 adds "1a" where 0 added "0".
  EXPECT_EQ(id_de(1735689600000000u, 26), "62a99ba0c60001a");
  std::set<std::string> ids;
  std::vector<std::thread> threads;
  // Each thread fills its own list, so the only state they share is whatever novo_id keeps. The
  // outer vector has its final size before the references are captured.
  std::vector<std::vector<std::string>> por_thread(4);
  for (auto& lista : por_thread)
    threads.emplace_back([&lista] {
      for (int i = 0; i < 1000; ++i) lista.push_back(novo_id());
    });
  for (auto& t : threads) t.join();
  for (const auto& lista : por_thread)
    for (const auto& id : lista) {
      // insert reports false for an id already seen, so this covers repeats within one thread and
      // between threads.
      EXPECT_TRUE(ids.insert(id).second) << id;
      EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
}

TEST(PessoaPorId, PrimeiraComOIdExato) {
  // Two people share an id on purpose: the search must stop at the first.
  std::vector<Pessoa> v{{"a", "1", {}, {}, {}, {}, Pais::br}, {"a", "2", {}, {}, {}, {}, Pais::br}};
  EXPECT_EQ(pessoa_por_id(v, "a")->nome, "1");
  EXPECT_EQ(pessoa_por_id(v, "A"), nullptr);
  EXPECT_EQ(pessoa_por_id(std::vector<Pessoa>{}, "a"), nullptr);
}
