/*
 * Fixes the exact bytes that the JSON writers produce, both compact and indented, and reads some
 * of them back to show that nothing is lost. The record writers append to a string supplied by the
 * caller, and json::Escritor is the general writer, exercised directly at the end. Comparing whole
 * strings also pins field order, spacing and escapes, so any change of layout fails here.
 */
#include <gtest/gtest.h>

#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros_json.hpp"

using namespace privacidade;

namespace {

// The values sit on the edges of the format: an absent site beside an empty one, a negative day, a
// closing day of 0 that must not turn into null, and texts with quotes, a backslash and control
// bytes.
Dados exemplo() {
  Dados d;
  d.pessoas.push_back(Pessoa{"p1", "Ana\tLé", {}, {"ana@x.com"}, {}, {"Rua \"A\", 1", "C:\\casa"}, Pais::us_ca});
  d.pedidos.push_back(Pedido{"q1", "p1", std::nullopt, "Empresa/Ltda", "", Lei::ccpa, Pais::us_ca, TipoPedido::oposicao,
                             Idioma::en, -1, std::nullopt, EstadoPedido::rascunho, "", "linha\x01", std::nullopt, 0});
  d.marcas.push_back(Marca{"p1", "", EstadoSite::nao_encontrado, 20000, "", ""});
  return d;
}

}  // namespace

TEST(Escrita, DadosVaziosSao52Bytes) {
  const std::string t = dados_para_json_indentado(Dados{});
  EXPECT_EQ(t, "{\n  \"pessoas\": [],\n  \"pedidos\": [],\n  \"marcas\": []\n}");
  // 2 bytes for the opening line, 17 each for pessoas and pedidos, 15 for marcas and 1 for the
  // brace make 52, so there is no line break at the end.
  EXPECT_EQ(t.size(), 52u);
  std::string compacto;
  dados_para_json(compacto, Dados{});
  EXPECT_EQ(compacto, R"({"pessoas":[],"pedidos":[],"marcas":[]})");
}

TEST(Escrita, LayoutIndentadoCompleto) {
  // Empty lists stay on one line, filled ones take a line per element, and unset optionals are
  // written as null, not left out.
  const std::string esperado =
      "{\n"
      "  \"pessoas\": [\n"
      "    {\n"
      "      \"id\": \"p1\",\n"
      "      \"nome\": \"Ana\\tLé\",\n"
      "      \"outros_nomes\": [],\n"
      "      \"emails\": [\n"
      "        \"ana@x.com\"\n"
      "      ],\n"
      "      \"telefones\": [],\n"
      "      \"enderecos\": [\n"
      "        \"Rua \\\"A\\\", 1\",\n"
      "        \"C:\\\\casa\"\n"
      "      ],\n"
      "      \"pais\": \"us_ca\"\n"
      "    }\n"
      "  ],\n"
      "  \"pedidos\": [\n"
      "    {\n"
      "      \"id\": \"q1\",\n"
      "      \"pessoa\": \"p1\",\n"
      "      \"site\": null,\n"
      "      \"empresa\": \"Empresa/Ltda\",\n"
      "      \"para\": \"\",\n"
      "      \"lei\": \"ccpa\",\n"
      "      \"pais\": \"us_ca\",\n"
      "      \"tipo\": \"oposicao\",\n"
      "      \"idioma\": \"en\",\n"
      "      \"criado\": -1,\n"
      "      \"enviado\": null,\n"
      "      \"estado\": \"rascunho\",\n"
      "      \"protocolo\": \"\",\n"
      "      \"notas\": \"linha\\u0001\",\n"
      "      \"cobrado\": null,\n"
      "      \"encerrado\": 0\n"
      "    }\n"
      "  ],\n"
      "  \"marcas\": [\n"
      "    {\n"
      "      \"pessoa\": \"p1\",\n"
      "      \"site\": \"\",\n"
      "      \"estado\": \"nao_encontrado\",\n"
      "      \"quando\": 20000,\n"
      "      \"pagina\": \"\",\n"
      "      \"nota\": \"\"\n"
      "    }\n"
      "  ]\n"
      "}";
  EXPECT_EQ(dados_para_json_indentado(exemplo()), esperado);
  // The reader must accept the indented form and give back an equal value, including the
  // difference between null and an empty text.
  auto lido = dados_de_json(esperado);
  ASSERT_TRUE(lido) << lido.erro();
  EXPECT_EQ(*lido, exemplo());
}

TEST(Escrita, DoisRegistrosSeguidos) {
  Dados d;
  d.marcas = {Marca{"a", "s", EstadoSite::removido, 1, "", ""}, Marca{"b", "t", EstadoSite::encontrado, 2, "", ""}};
  const std::string t = dados_para_json_indentado(d);
  // Every other list of records in these tests has at most one, so only this case shows the comma
  // and line break between two.
  EXPECT_NE(t.find("      \"nota\": \"\"\n    },\n    {\n      \"pessoa\": \"b\""), std::string::npos) << t;
}

TEST(Escrita, CompactoEEscapes) {
  std::string s;
  pessoa_para_json(s, Pessoa{"", "\t\"\\/é\x01\x08\x0c\r\n\x1f\x7f", {}, {}, {}, {}, Pais::br});
  EXPECT_EQ(s, "{\"id\":\"\",\"nome\":\"\\t\\\"\\\\/é\\u0001\\b\\f\\r\\n\\u001f\x7f\",\"outros_nomes\":[],"
               "\"emails\":[],\"telefones\":[],\"enderecos\":[],\"pais\":\"br\"}");
  // The writers append, so without this the next text would follow the previous one.
  s.clear();
  marca_para_json(s, Marca{"p", "s", EstadoSite::pedido_feito, -5, "http://x/", "n"});
  EXPECT_EQ(s, R"({"pessoa":"p","site":"s","estado":"pedido_feito","quando":-5,"pagina":"http://x/","nota":"n"})");
  s.clear();
  // The site is present but empty and must be written as "", while the unset optionals at the end
  // become null.
  Pedido p{"", "p", std::string(""), "E", "", Lei::uk_gdpr, Pais::uk, TipoPedido::exclusao, Idioma::pt,
           0, 3, EstadoPedido::em_andamento, "", "", std::nullopt, std::nullopt};
  pedido_para_json(s, p);
  EXPECT_EQ(s, R"({"id":"","pessoa":"p","site":"","empresa":"E","para":"","lei":"uk_gdpr","pais":"uk",)"
               R"("tipo":"exclusao","idioma":"pt","criado":0,"enviado":3,"estado":"em_andamento","protocolo":"",)"
               R"("notas":"","cobrado":null,"encerrado":null})");
  auto volta = pedido_de_json(s);
  ASSERT_TRUE(volta) << volta.erro();
  EXPECT_EQ(*volta, p);
}

TEST(Escrita, EscritorGenerico) {
  std::string s;
  json::Escritor e(s);
  // The number is the largest unsigned 64-bit value, which a signed path would spoil, and 1.0
  // keeps its fraction so that it reads back as a floating point number.
  e.abrir_objeto().campo("vezes", std::uint64_t{18446744073709551615u}).campo("conselho", "ok").campo("x", 1.0);
  // chave writes only the name; the next call supplies the value, here a list. Each opened level
  // is closed in reverse order.
  e.chave("l").abrir_lista().abrir_objeto().fechar_objeto().fechar_lista().fechar_objeto();
  EXPECT_EQ(s, R"({"vezes":18446744073709551615,"conselho":"ok","x":1.0,"l":[{}]})");
  std::string t;
  json::Escritor i(t, json::Escritor::Forma::indentada);
  // An empty object stays as {} even in the indented form, and the comma comes from the writer.
  i.abrir_lista().abrir_objeto().fechar_objeto().inteiro(-2).fechar_lista();
  EXPECT_EQ(t, "[\n  {},\n  -2\n]");
}
