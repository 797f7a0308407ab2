/*
 * Checks the JSON reading and writing of letter requests, identifications and letters, and the
 * JSON writing of deadlines, laws and notices. Input text is first parsed into a `json::Valor` and
 * then converted, and a failed conversion carries an exact message that the tests compare word for
 * word. Readers accept an object or a positional list, while writers give compact objects with a
 * fixed key order.
 */
#include "privacidade/regras/cartas_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "privacidade/regras/regras_json.hpp"

namespace privacidade {
namespace {

// GoogleTest's `ASSERT_*` macros need a function returning void, so this one records the failure
// with `EXPECT_TRUE` and hands back a default value for the caller to go on with.
json::Valor valor(std::string_view texto) {
  auto v = json::ler_valor(texto);
  EXPECT_TRUE(v.ok()) << texto;
  return v.ok() ? v.valor() : json::Valor();
}

TEST(CartasJson, LePedidoDeCartaNasDuasFormas) {
  PedidoDeCarta esperado;
  esperado.lei = Lei::uk_gdpr;
  esperado.pais = Pais::us_ca;
  esperado.tipo = TipoPedido::oposicao;
  esperado.idioma = Idioma::es;
  esperado.empresa = "Acme";
  esperado.identificacao = {"Ana", {"a@b"}, {}, {}, {"https://x"}, "o"};

  // The first form has its keys in reverse order and an unknown nested `extra`, which must be
  // skipped. The second goes by position. The third mixes both: a list outside, an object inside,
  // and enum values written as a one-key object holding null.
  const char* formas[] = {
      R"({"identificacao":{"nome":"Ana","emails":["a@b"],"paginas":["https://x"],"outro":"o","extra":{"a":[1,{}]}},)"
      R"("empresa":"Acme","idioma":"es","tipo":"oposicao","pais":"us_ca","lei":"uk_gdpr"})",
      R"(["uk_gdpr","us_ca","oposicao","es","Acme",["Ana",["a@b"],[],[],["https://x"],"o"]])",
      R"([{"uk_gdpr":null},"us_ca","oposicao",{"es":null},"Acme",{"outro":"o","nome":"Ana","emails":["a@b"],"paginas":["https://x"]}])",
  };
  for (const char* texto : formas) {
    const auto r = pedido_de_carta_de_json(valor(texto));
    ASSERT_TRUE(r.ok()) << texto << ": " << r.erro();
    EXPECT_EQ(r.valor(), esperado) << texto;
  }
}

TEST(CartasJson, IdentificacaoComCamposOmitidos) {
  struct Caso {
    const char* texto;
    Identificacao esperada;
  };
  // Only `nome` is given in every case: other keys may be missing and a list may stop early,
  // leaving those fields empty. A repeated key is not an error and the last value wins, so `A`
  // then `B` gives `B`.
  const std::vector<Caso> casos = {
      {R"({"nome":"Ana"})", {"Ana", {}, {}, {}, {}, ""}},
      {R"(["Ana"])", {"Ana", {}, {}, {}, {}, ""}},
      {R"(["Ana",["e"],["t"]])", {"Ana", {"e"}, {"t"}, {}, {}, ""}},
      {R"({"nome":"A","nome":"B"})", {"B", {}, {}, {}, {}, ""}},
  };
  for (const auto& c : casos) {
    const auto r = identificacao_de_json(valor(c.texto));
    ASSERT_TRUE(r.ok()) << c.texto << ": " << r.erro();
    EXPECT_EQ(r.valor(), c.esperada) << c.texto;
  }
}

TEST(CartasJson, MensagensDeErro) {
  struct Caso {
    const char* texto;
    const char* mensagem;
  };
  // An empty `empresa` counts as present, so the second case gets as far as the missing `nome`.
  // Errors from the inner identification come out without a path to the field. Lists that are too
  // short and too long have different messages, and null does not stand for an omitted list.
  const std::vector<Caso> pedidos = {
      {R"({"lei":"lgpd","pais":"br","tipo":"acesso","idioma":"pt","identificacao":{"nome":"A"}})",
       "missing field `empresa`"},
      {R"({"lei":"lgpd","pais":"br","tipo":"acesso","idioma":"pt","empresa":"","identificacao":{"emails":[]}})",
       "missing field `nome`"},
      {R"({"lei":"lgpd","pais":"br","tipo":"acesso","idioma":"fr","empresa":"","identificacao":["A"]})",
       "unknown variant `fr`, expected one of `pt`, `en`, `es`"},
      {R"(["lgpd","br","acesso","pt",""])", "invalid length 5, expected struct PedidoDeCarta with 6 elements"},
      {R"(["lgpd","br","acesso","pt","",["A"],1])", "invalid length 7, expected fewer elements in array"},
      {R"("carta")", "invalid type: string \"carta\", expected struct PedidoDeCarta"},
      {R"(["lgpd","br","acesso","pt","",["A",null]])", "invalid type: null, expected a sequence"},
      {R"(["lgpd","br","acesso",5,"",["A"]])", "invalid type: integer `5`, expected string or map"},
      {R"(["lgpd","br","acesso","pt","",["A",[],[],[],[],"",0]])", "invalid length 7, expected fewer elements in array"},
  };
  for (const auto& c : pedidos) {
    const auto r = pedido_de_carta_de_json(valor(c.texto));
    // Stops the test here on an unexpected success, since the next line reads the error.
    ASSERT_FALSE(r.ok()) << c.texto;
    EXPECT_EQ(r.erro(), c.mensagem) << c.texto;
  }
  // Unlike the identification, a letter needs all three fields, so a list of two is refused
  // instead of being filled with defaults.
  const std::vector<Caso> cartas = {
      {R"({"assunto":"a","corpo":"b"})", "missing field `idioma`"},
      {R"(["a","b"])", "invalid length 2, expected struct Carta with 3 elements"},
      {R"(true)", "invalid type: boolean `true`, expected struct Carta"},
      {R"({"assunto":"a","corpo":null,"idioma":"pt"})", "invalid type: null, expected a string"},
  };
  for (const auto& c : cartas) {
    const auto r = carta_de_json(valor(c.texto));
    ASSERT_FALSE(r.ok()) << c.texto;
    EXPECT_EQ(r.erro(), c.mensagem) << c.texto;
  }
}

TEST(CartasJson, CartaCompactaEIdaEVolta) {
  const Carta c{"Pedido \"x\" é", "linha\n\tdois\\\n", Idioma::es};
  std::string s;
  carta_para_json(s, c);
  // Quotes, backslashes, newlines and tabs are escaped, while `é` stays as plain UTF-8. Inside the
  // raw string each `\n` is two characters, as in the JSON itself.
  EXPECT_EQ(s, R"({"assunto":"Pedido \"x\" é","corpo":"linha\n\tdois\\\n","idioma":"es"})");
  const auto lida = carta_de_json(valor(s));
  ASSERT_TRUE(lida.ok()) << lida.erro();
  EXPECT_EQ(lida.valor(), c);
  const auto em_lista = carta_de_json(valor(R"(["a","b\n","en"])"));
  ASSERT_TRUE(em_lista.ok());
  EXPECT_EQ(em_lista.valor(), (Carta{"a", "b\n", Idioma::en}));
}

TEST(RegrasJson, PrazoLeiEAviso) {
  std::string s;
  json::Escritor e(s);
  e.abrir_lista();
  json::escrever(e, Prazo{TipoPrazo::uteis, 15});
  json::escrever(e, DadosDaLei{Lei::uk_gdpr, "UK GDPR", "N\"", "x"});
  // The writer supplies the brackets and the comma between the two objects, so the text is
  // complete only after this call.
  e.fechar_lista();
  EXPECT_EQ(s, R"([{"tipo":"uteis","dias":15},{"lei":"uk_gdpr","sigla":"UK GDPR","nome":"N\"","nota":"x"}])");

  std::string a;
  aviso_para_json(a, Aviso{TipoAviso::reconferir, "p", std::nullopt, "s", -3, "t"});
  // An absent `pedido` or `site` is written as null and its key is kept, so the set of keys stays
  // the same for each notice.
  EXPECT_EQ(a, R"({"tipo":"reconferir","pessoa":"p","pedido":null,"site":"s","dia":-3,"texto":"t"})");
  a.clear();
  // The largest signed 64-bit value must keep every digit. Passing through a double would round it
  // up to 9223372036854775808.
  aviso_para_json(a, Aviso{TipoAviso::vence_logo, "p", "r", std::nullopt, 9223372036854775807, ""});
  EXPECT_EQ(a, R"({"tipo":"vence_logo","pessoa":"p","pedido":"r","site":null,"dia":9223372036854775807,"texto":""})");
}

}  // namespace
}  // namespace privacidade
