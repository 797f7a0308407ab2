/*
 * Checks the two ways of reading JSON into records and the exact error messages of each.
 * json::de_texto reads straight from the text and ends its messages with a line and column;
 * json::ler_valor builds a tree, from which json::de_valor fills a record and reports without a
 * position. The two differ on purpose-built cases such as repeated keys, arrays that are too long
 * and deep nesting, so each has its own table. The last tests cover the tree itself and a direct
 * reader of a single text member, which must agree with the tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros_json.hpp"

using namespace privacidade;

namespace {

// The error column counts the bytes of the line up to and including the byte where
// the error was found; `ate` names that byte as the end of its first occurrence.
std::string na_coluna(std::string_view texto, std::string_view ate) {
  // In {"nome":5} the text ":5" starts at index 7 and has 2 bytes, giving column 9. An empty ate
  // is found at index 0 and gives column 0, as the empty document needs.
  const std::size_t i = texto.find(ate);
  EXPECT_NE(i, std::string_view::npos) << ate;
  return " at line 1 column " + std::to_string(i + ate.size());
}

// Folds success and failure into one string, so that a table can hold both; the value read is not
// looked at.
template <class T>
std::string erro_de_texto(std::string_view texto) {
  auto r = json::de_texto<T>(texto);
  return r ? "ok" : r.erro();
}

// Goes through the tree. A syntax error gets its own prefix, so a badly written case cannot pass
// for an error of the conversion.
template <class T>
std::string erro_de_valor(std::string_view texto) {
  auto v = json::ler_valor(texto);
  if (!v) return "argument does not parse: " + v.erro();
  auto r = json::de_valor<T>(*v);
  return r ? "ok" : r.erro();
}

// Left open on purpose: it holds the required fields of a Pedido except estado and criado, and
// each user adds those and the closing brace.
const std::string PEDIDO_ANTES = R"({"pessoa":"p","empresa":"E","lei":"lgpd","pais":"br","tipo":"acesso","idioma":"pt",)";

std::string pedido_com_criado(std::string_view criado) {
  return PEDIDO_ANTES + R"("estado":"enviado","criado":)" + std::string(criado) + "}";
}

// One row of the tables for reading from text. Since only the first occurrence of ate counts, it
// must be long enough to be unique up to the intended byte.
struct Caso {
  const char* nome;
  std::string texto;
  std::string mensagem;  // without position; "ok" when it reads
  std::string ate;       // end of the byte where the error is reported
};

}  // namespace

// Text is read in one pass, so the first error met is reported. A missing field shows up only at
// the closing brace: {"id":"x"} lacks nome and pais, and nome is named. A repeated key fails at
// the key, so "nome":5 after a first nome is a duplicate and not a type error. Unknown keys are
// skipped and names are case sensitive. A skipped value must still be well formed JSON, although
// invalid UTF-8 inside its texts passes.
TEST(LeituraDeTexto, MensagensDaPessoa) {
  // A record may also be an array in field order. The length in the message is the position of the
  // first field that has neither value nor default: [] gives 1, since id has a default and nome
  // has none, and ["1","Ana"] gives 6, since the four lists have defaults and pais has none. A
  // country may be a text or an object with one known key and null. A wrong scalar for a text
  // field is reported at its last byte, but a number or null for a country at its first.
  const Caso casos[] = {
      {"minima", R"({"nome":"Ana","pais":"br"})", "ok", ""},
      {"falta pais", R"({"nome":"Ana"})", "missing field `pais`", "}"},
      {"falta nome vem antes", R"({"id":"x"})", "missing field `nome`", "}"},
      {"nome duas vezes", R"({"nome":"A","nome":"B","pais":"br"})", "duplicate field `nome`", R"("A","nome")"},
      {"duplicado antes de ler o valor", R"({"nome":"A","nome":5,"pais":"br"})", "duplicate field `nome`",
       R"("A","nome")"},
      {"nome numero", R"({"nome":5,"pais":"br"})", "invalid type: integer `5`, expected a string", ":5"},
      {"nome null", R"({"pais":"br","nome":null})", "invalid type: null, expected a string", "null"},
      {"lista null", R"({"nome":"A","pais":"br","emails":null})", "invalid type: null, expected a sequence", "null"},
      {"lista de numero", R"({"nome":"A","emails":["a",1],"pais":"br"})",
       "invalid type: integer `1`, expected a string", ",1"},
      {"lista como texto", R"({"nome":"A","emails":"a@b","pais":"br"})",
       "invalid type: string \"a@b\", expected a sequence", R"("a@b")"},
      {"objeto em lista", R"({"nome":"A","emails":{},"pais":"br"})", "invalid type: map, expected a sequence",
       R"("emails":)"},
      {"pais desconhecido", R"({"nome":"A","pais":"fr_ca"})", "unknown variant `fr_ca`, expected one of `br`, `pt`, "
       "`es`, `fr`, `de`, `it`, `ue`, `uk`, `us_ca`, `us`, `ca`, `jp`, `ar`, `mx`, `co`, `outro`", R"("fr_ca")"},
      {"pais na forma de mensagem", R"({"nome":"A","pais":"us-ca"})", "unknown variant `us-ca`, expected one of "
       "`br`, `pt`, `es`, `fr`, `de`, `it`, `ue`, `uk`, `us_ca`, `us`, `ca`, `jp`, `ar`, `mx`, `co`, `outro`",
       R"("us-ca")"},
      {"pais numero", R"({"nome":"A","pais":7})", "expected value", ":7"},
      {"pais null", R"({"nome":"A","pais":null})", "expected value", ":n"},
      {"pais objeto", R"({"nome":"A","pais":{"us_ca":null}})", "ok", ""},
      {"pais objeto com espacos", R"({"nome":"A","pais":{ "us" : null }})", "ok", ""},
      {"pais objeto com valor", R"({"nome":"A","pais":{"br":1}})", "invalid type: integer `1`, expected unit",
       R"("br":1)"},
      {"pais objeto vazio", R"({"nome":"A","pais":{}})", "expected value", "{}"},
      {"pais objeto com dois", R"({"nome":"A","pais":{"br":null,"pt":null}})", "expected value", R"("br":null)"},
      {"pais objeto desconhecido", R"({"nome":"A","pais":{"xx":null}})",
       "unknown variant `xx`, expected one of `br`, `pt`, `es`, `fr`, `de`, `it`, `ue`, `uk`, `us_ca`, `us`, `ca`, "
       "`jp`, `ar`, `mx`, `co`, `outro`", R"("xx")"},
      {"chave com caixa diferente e ignorada", R"({"Nome":"x","nome":"A","pais":"br"})", "ok", ""},
      {"chave desconhecida com aninhamento", R"({"x":{"a":[1,2.5e3,{"b":null}],"c":"\u00e9"},"nome":"A","pais":"br"})",
       "ok", ""},
      {"valor ignorado malformado", R"({"x":[1,],"nome":"A","pais":"br"})", "expected value", ",]"},
      {"virgula sobrando", R"({"nome":"A","pais":"br",})", "trailing comma", ",}"},
      {"chave numerica", R"({"nome":"A",1:2})", "key must be a string", ",1"},
      {"sem dois pontos", R"({"nome" "A"})", "expected `:`", R"(" ")"},
      {"sem virgula", R"({"nome":"A" "pais":"br"})", "expected `,` or `}`", R"("A" ")"},
      {"texto inacabado", R"({"nome":"A)", "EOF while parsing a string", R"("A)"},
      {"objeto inacabado", R"({"nome":"A")", "EOF while parsing an object", R"("A")"},
      {"nada", "", "EOF while parsing a value", ""},
      {"numero como registro", "12", "invalid type: integer `12`, expected struct Pessoa", "12"},
      {"texto como registro", R"("a\tb")", "invalid type: string \"a\\tb\", expected struct Pessoa", R"("a\tb")"},
      {"literal quebrado", R"({"nome":nul})", "expected ident", "nul}"},
      {"escape invalido", R"({"nome":"a\x"})", "invalid escape", R"(\x)"},
      {"hex invalido", R"({"nome":"\u12G4"})", "invalid escape", R"(\u12G4)"},
      {"surrogate sozinho", R"({"nome":"\udc00"})", "lone leading surrogate in hex escape", R"(\udc00)"},
      {"surrogate sem par", R"({"nome":"\ud800x"})", "unexpected end of hex escape", R"(\ud800x)"},
      {"surrogate com par errado", R"({"nome":"\ud800\u0041"})", "lone leading surrogate in hex escape",
       R"(\u0041)"},
      {"par de surrogates", R"({"nome":"\ud83d\ude00","pais":"br"})", "ok", ""},
      {"controle no texto", "{\"nome\":\"a\x01\"}", "control character (\\u0000-\\u001F) found while parsing a string",
       "\x01"},
      {"utf8 invalido", "{\"nome\":\"a\xff\",\"pais\":\"br\"}", "invalid unicode code point", "\xff\""},
      {"utf8 invalido em valor ignorado passa", "{\"x\":\"\xff\",\"nome\":\"A\",\"pais\":\"br\"}", "ok", ""},
      {"numero com zero a esquerda", R"({"x":01})", "invalid number", "01"},
      {"sobra depois do documento", R"({"nome":"A","pais":"br"} x)", "trailing characters", "} x"},
      {"lista de 2", R"(["1","Ana"])", "invalid length 6, expected struct Pessoa with 7 elements", "]"},
      {"lista de 1", R"(["1"])", "invalid length 1, expected struct Pessoa with 7 elements", "]"},
      {"lista vazia", R"([])", "invalid length 1, expected struct Pessoa with 7 elements", "]"},
      {"lista completa", R"(["1","Ana",["B"],[],[],[],"br"])", "ok", ""},
      {"lista longa", R"(["1","Ana",[],[],[],[],"br",1])", "trailing characters", R"("br",1)"},
      {"lista longa por virgula", R"(["1","Ana",[],[],[],[],"br",])", "trailing comma", R"("br",])"},
      {"lista com virgula no fim antes da hora", R"(["1","Ana",])", "trailing comma", R"(,])"},
  };
  for (const Caso& c : casos) {
    // A case that reads has no position, so na_coluna is called only for the failures.
    const std::string esperado = c.mensagem == "ok" ? "ok" : c.mensagem + na_coluna(c.texto, c.ate);
    EXPECT_EQ(erro_de_texto<Pessoa>(c.texto), esperado) << c.nome;
  }
}

TEST(LeituraDeTexto, DiaSoComoInteiroDe64Bits) {
  // Only integers within signed 64 bits pass. A fraction or an exponent makes a floating point
  // number even when the value is whole, and so does -0. An integer above the signed range is
  // still named as an integer while it fits in unsigned 64 bits; beyond that, or below the signed
  // minimum, it is described as floating point. A huge exponent is harmless when the result is
  // zero: 0.0e99999999999 and 5e-99999999999 both read as 0.0 and fail only on the type.
  const Caso casos[] = {
      {"negativo", "-3", "ok", ""},
      {"minimo", "-9223372036854775808", "ok", ""},
      {"maximo", "9223372036854775807", "ok", ""},
      {"fracao inteira", "3.0", "invalid type: floating point `3.0`, expected i64", ""},
      {"cinco ponto zero", "5.0", "invalid type: floating point `5.0`, expected i64", ""},
      {"expoente", "1e2", "invalid type: floating point `100.0`, expected i64", ""},
      {"menos zero", "-0", "invalid type: floating point `-0.0`, expected i64", ""},
      {"acima de i64", "9223372036854775808", "invalid value: integer `9223372036854775808`, expected i64", ""},
      {"acima de u64", "18446744073709551616", "invalid type: floating point `1.8446744073709552e19`, expected i64",
       ""},
      {"abaixo de i64", "-9223372036854775809", "invalid type: floating point `-9.223372036854776e18`, expected i64",
       ""},
      {"pequeno", "0.0001", "invalid type: floating point `0.0001`, expected i64", ""},
      {"texto", "\"3\"", "invalid type: string \"3\", expected i64", ""},
      {"texto com controles", R"("a\tb\u0001\u007f\"")",
       R"(invalid type: string "a\tb\u{1}\u{7f}\"", expected i64)", ""},
      {"booleano", "true", "invalid type: boolean `true`, expected i64", ""},
      {"nulo", "null", "invalid type: null, expected i64", ""},
      {"fora do alcance", "1e999", "number out of range", ""},
      // An exponent past a signed 32-bit value is out of range at the digit that overflows it.
      {"expoente alem de 32 bits", "1e2147483648000", "number out of range", "1e2147483648"},
      {"expoente com sinal alem de 32 bits", "-1.5e+30000000000", "number out of range", "-1.5e+3000000000"},
      {"expoente no limite de 32 bits", "1e2147483647", "number out of range", ""},
      {"zero com expoente enorme", "0.0e99999999999", "invalid type: floating point `0.0`, expected i64", ""},
      {"expoente negativo enorme", "5e-99999999999", "invalid type: floating point `0.0`, expected i64", ""},
      {"ponto sem digitos", "1.}", "invalid number", ""},
      {"menos sozinho", "-}", "invalid number", ""},
  };
  for (const Caso& c : casos) {
    // The number is followed by the closing brace of the record, so its last byte is never the end
    // of the input.
    const std::string texto = pedido_com_criado(c.texto);
    std::string esperado = "ok";
    if (c.mensagem != "ok") {
      // Found values are reported after their last byte, a malformed number at its
      // first bad byte, which each case ends with unless it names another end.
      esperado = c.mensagem + na_coluna(texto, c.ate.empty() ? c.texto : c.ate);
    }
    EXPECT_EQ(erro_de_texto<Pedido>(texto), esperado) << c.nome;
  }
  auto p = pedido_de_json(pedido_com_criado("-3"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->criado, -3);
}

TEST(LeituraDeTexto, PedidoOpcionaisENulos) {
  // The keys come in the opposite order to the fields, and the omitted id and lists take their
  // empty defaults.
  auto minima = pessoa_de_json(R"({"pais":"br","nome":"Ana"})");
  ASSERT_TRUE(minima) << minima.erro();
  EXPECT_EQ(*minima, (Pessoa{"", "Ana", {}, {}, {}, {}, Pais::br}));

  auto sem = pedido_de_json(pedido_com_criado("10"));
  ASSERT_TRUE(sem) << sem.erro();
  EXPECT_FALSE(sem->site.has_value());
  EXPECT_FALSE(sem->enviado.has_value());
  EXPECT_FALSE(sem->cobrado.has_value());
  EXPECT_FALSE(sem->encerrado.has_value());
  EXPECT_EQ(sem->para, "");

  // An empty text is a value and stays distinct from an absent site, while an explicit null in
  // enviado means the same as leaving it out.
  auto vazio = pedido_de_json(PEDIDO_ANTES + R"("estado":"enviado","criado":1,"site":"","enviado":null,"cobrado":4})");
  ASSERT_TRUE(vazio) << vazio.erro();
  EXPECT_EQ(vazio->site, std::optional<std::string>(""));
  EXPECT_EQ(vazio->cobrado, std::optional<Dia>(4));

  const std::string sem_criado = PEDIDO_ANTES + R"("estado":"enviado"})";
  EXPECT_EQ(erro_de_texto<Pedido>(sem_criado), "missing field `criado`" + na_coluna(sem_criado, "}"));

  // A default covers only absence: pagina may be missing, but null is a wrong type because the
  // field is a plain text and not an optional.
  const std::string marca = R"({"pessoa":"p","site":"s","estado":"removido","quando":1,"pagina":null})";
  EXPECT_EQ(erro_de_texto<Marca>(marca), "invalid type: null, expected a string" + na_coluna(marca, "null"));
  auto sem_pagina = marca_de_json(R"({"pessoa":"p","site":"s","estado":"removido","quando":1})");
  ASSERT_TRUE(sem_pagina);
  EXPECT_EQ(sem_pagina->pagina, "");

  // The array form gives missing optionals their default.
  const std::string curto = R"(["", "p", null, "E", "", "lgpd", "br", "acesso", "en", 5])";
  // Ten values fill positions 0 to 9. enviado at 10 may be missing, but estado at 11 may not,
  // hence length 11.
  EXPECT_EQ(erro_de_texto<Pedido>(curto),
            "invalid length 11, expected struct Pedido with 16 elements" + na_coluna(curto, "5]"));
}

TEST(LeituraDeTexto, IdiomaDesconhecido) {
  // The 14 bytes cut off are the idioma field with its comma. Leaving them in would give a
  // duplicate field error instead of the unknown variant.
  const std::string texto = PEDIDO_ANTES.substr(0, PEDIDO_ANTES.size() - 14) + R"("idioma":"fr","estado":"enviado","criado":1})";
  EXPECT_EQ(erro_de_texto<Pedido>(texto),
            "unknown variant `fr`, expected one of `pt`, `en`, `es`" + na_coluna(texto, R"("fr")"));
}

TEST(LeituraDeTexto, PosicaoEmVariasLinhas) {
  // The column restarts on each line: two spaces, the quoted key of 6 bytes, the colon, a space
  // and the digit make 11.
  EXPECT_EQ(erro_de_texto<Pessoa>("{\n  \"nome\": 5,\n  \"pais\": \"br\"\n}"),
            "invalid type: integer `5`, expected a string at line 2 column 11");
  EXPECT_EQ(erro_de_texto<Pessoa>("{\n  \"nome\": \"a\nb\"}"),
            "control character (\\u0000-\\u001F) found while parsing a string at line 3 column 0");
  // The column is that of the closing quote of the second key: the repeat is found before its
  // value is read.
  EXPECT_EQ(erro_de_texto<Dados>("{\n  \"pessoas\": [],\n  \"pessoas\": []\n}"),
            "duplicate field `pessoas` at line 3 column 11");
  EXPECT_EQ(erro_de_texto<Dados>("{}\n\n  x"), "trailing characters at line 3 column 3");
}

TEST(LeituraDeTexto, DadosFormasAceitas) {
  // All three lists have defaults, so an empty object and an empty array both give empty data.
  // White space around the document is accepted.
  for (const char* ok : {"{}", "[]", " \t\r\n{} \n", "[[],[],[]]", R"({"pedidos":[],"outra":{"x":[]}})"}) {
    auto d = dados_de_json(ok);
    ASSERT_TRUE(d) << ok << ": " << d.erro();
    EXPECT_EQ(*d, Dados{});
  }
  // A byte order mark is not skipped; its first byte already fails.
  EXPECT_EQ(erro_de_texto<Dados>("\xEF\xBB\xBF{}"), "expected value at line 1 column 1");
  // The explicit length keeps the zero byte in the view. It does not end the input and counts as
  // text after the document.
  EXPECT_EQ(erro_de_texto<Dados>(std::string_view("{}\0", 3)), "trailing characters at line 1 column 3");
  EXPECT_EQ(erro_de_texto<Dados>("5"), "invalid type: integer `5`, expected struct Dados at line 1 column 1");
  EXPECT_EQ(erro_de_texto<Dados>(R"({"pessoas":null})"),
            "invalid type: null, expected a sequence at line 1 column 15");
  EXPECT_EQ(erro_de_texto<Dados>("[[],[],[],[]]"), "trailing characters at line 1 column 11");
  // An error inside a nested record keeps its position in the whole text, here the closing quote
  // of "zz" at byte 35.
  EXPECT_EQ(erro_de_texto<Dados>(R"({"pessoas":[{"nome":"A","pais":"zz"}]})"),
            "unknown variant `zz`, expected one of `br`, `pt`, `es`, `fr`, `de`, `it`, `ue`, `uk`, `us_ca`, `us`, "
            "`ca`, `jp`, `ar`, `mx`, `co`, `outro` at line 1 column 35");
}

TEST(LeituraDeTexto, ChaveIgnoradaMuitoAninhadaNaoEstouraAPilha) {
  // A reader that used a stack frame per level would be likely to crash at this depth. Skipping an
  // unknown value has no nesting limit, unlike ler_valor, which stops at 128 levels.
  const std::size_t n = 1'000'000;
  std::string fundo = R"({"x":)" + std::string(n, '[') + std::string(n, ']') + R"(,"nome":"A","pais":"br"})";
  EXPECT_EQ(erro_de_texto<Pessoa>(fundo), "ok");
  std::string objetos = R"({"x":)";
  // Objects are tried as well as lists, since each level also brings a key to skip; this gives
  // 125,000 levels.
  for (std::size_t i = 0; i < n / 8; ++i) objetos += R"({"a":)";
  objetos += "1" + std::string(n / 8, '}') + R"(,"nome":"A","pais":"br"})";
  EXPECT_EQ(erro_de_texto<Pessoa>(objetos), "ok");
  // The lists are never closed. The 5 bytes of {"x": plus the n brackets give the column n + 5 at
  // the end of the input.
  std::string aberto = R"({"x":)" + std::string(n, '[');
  EXPECT_EQ(erro_de_texto<Pessoa>(aberto), "EOF while parsing a list at line 1 column " + std::to_string(n + 5));
}

TEST(LeituraDeValor, RegrasDosArgumentos) {
  // The tree has already dropped the earlier of two equal keys, so a repeated nome is no error
  // here. Wrong countries get messages that name the accepted shapes, where the text reader says
  // only "expected value". An array that is too long is rejected with its real length, 8, while
  // one that is too short names the position of the first field without a default, as in the text
  // reader.
  const std::pair<std::string, std::string> pessoas[] = {
      {R"({"nome":"A","nome":"B","pais":"br"})", "ok"},
      // Members are read in key order, so "nome" fails before "pais".
      {R"({"pais":"xx","nome":5})", "invalid type: integer `5`, expected a string"},
      {R"({"nome":"A"})", "missing field `pais`"},
      {R"({"nome":"A","pais":5})", "invalid type: integer `5`, expected string or map"},
      {R"({"nome":"A","pais":null})", "invalid type: null, expected string or map"},
      {R"({"nome":"A","pais":{}})", "invalid value: map, expected map with a single key"},
      {R"({"nome":"A","pais":{"br":null,"pt":null}})", "invalid value: map, expected map with a single key"},
      {R"({"nome":"A","pais":{"br":1}})", "invalid type: integer `1`, expected unit"},
      {R"({"nome":"A","pais":{"zz":1}})", "unknown variant `zz`, expected one of `br`, `pt`, `es`, `fr`, `de`, `it`, "
                                          "`ue`, `uk`, `us_ca`, `us`, `ca`, `jp`, `ar`, `mx`, `co`, `outro`"},
      {R"(["1","A"])", "invalid length 6, expected struct Pessoa with 7 elements"},
      {R"(["1","A",[],[],[],[],"br",null])", "invalid length 8, expected fewer elements in array"},
      {R"({"nome":"A","pais":"br","emails":["a",["b"]]})", "invalid type: sequence, expected a string"},
      {R"({"nome":"A","pais":"br","x":[[[[{"y":null}]]]]})", "ok"},
      {R"("Ana")", "invalid type: string \"Ana\", expected struct Pessoa"},
      {R"(-1.5)", "invalid type: floating point `-1.5`, expected struct Pessoa"},
  };
  for (const auto& [texto, esperado] : pessoas) EXPECT_EQ(erro_de_valor<Pessoa>(texto), esperado) << texto;

  auto v = json::ler_valor(R"({"nome":"A","nome":"B","pais":"br"})");
  ASSERT_TRUE(v);
  // Shows which of the repeated values survives in the tree: the last.
  EXPECT_EQ(pessoa_de_json(*v)->nome, "B");

  // pagina and nota have defaults, so four elements are enough; with three, quando at position 3
  // is missing. Days follow the same number rules as in the text reader, including the refusal of
  // 5.0 and -0.
  const std::pair<std::string, std::string> marcas[] = {
      {R"(["p","s","removido",1,"","",7])", "invalid length 7, expected fewer elements in array"},
      {R"(["p","s","removido",1])", "ok"},
      {R"(["p","s","removido"])", "invalid length 3, expected struct Marca with 6 elements"},
      {R"({"pessoa":"p","site":"s","estado":"removido","quando":5.0})", "invalid type: floating point `5.0`, expected i64"},
      {R"({"pessoa":"p","site":"s","estado":"removido","quando":-0})", "invalid type: floating point `-0.0`, expected i64"},
      {R"({"pessoa":"p","site":"s","estado":"removido","quando":1e2})", "invalid type: floating point `100.0`, expected i64"},
      {R"({"pessoa":"p","site":"s","estado":"removido","quando":9223372036854775808})",
       "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"pessoa":"p","site":"s","estado":"removido","quando":-9223372036854775808})", "ok"},
      {R"({"pessoa":"p","site":"s","estado":"removido","quando":"1"})", "invalid type: string \"1\", expected i64"},
      {R"({"pessoa":"p","site":"s","estado":"removido","quando":1,"pagina":null})",
       "invalid type: null, expected a string"},
  };
  for (const auto& [texto, esperado] : marcas) EXPECT_EQ(erro_de_valor<Marca>(texto), esperado) << texto;
}

TEST(Valor, ArvoreDeArgumentos) {
  auto v = json::ler_valor(R"({"b":1,"a":[true,null,-0,5.0,-7,"x\u00e9"],"b":{"z":1,"y":2},"":0})");
  ASSERT_TRUE(v) << v.erro();
  // Members come out in byte order of their keys, the empty key first, and the second "b" has
  // replaced the first. The -0 has become the floating point -0.0, and the escaped letter is
  // written as plain UTF-8.
  EXPECT_EQ(json::para_json(*v), R"({"":0,"a":[true,null,-0.0,5.0,-7,"xé"],"b":{"y":2,"z":1}})");
  ASSERT_NE(v->membro("a"), nullptr);
  EXPECT_EQ(v->membro("a")->como_lista()->size(), 6u);
  // A missing member gives a null pointer, so callers must test it before use.
  EXPECT_EQ(v->membro("c"), nullptr);

  const std::pair<std::string, std::string> descricoes[] = {
      {"null", "null"},
      {"true", "boolean `true`"},
      {"false", "boolean `false`"},
      {"5", "integer `5`"},
      {"-5", "integer `-5`"},
      {"18446744073709551615", "integer `18446744073709551615`"},
      {"5.0", "floating point `5.0`"},
      {"1e16", "floating point `1e16`"},
      {"1.5e-7", "floating point `1.5e-7`"},
      {"0.001", "floating point `0.001`"},
      {"123456.75", "floating point `123456.75`"},
      {R"("a\"b\\c\n\r\t\u0000\u001b\u007f\u0085é")", R"(string "a\"b\\c\n\r\t\0\u{1b}\u{7f}\u{85}é")"},
      {"[1]", "sequence"},
      {"{}", "map"},
  };
  for (const auto& [texto, esperado] : descricoes) {
    // The text is parsed first, so the escapes in the table are decoded before descrever writes
    // its own.
    auto x = json::ler_valor(texto);
    ASSERT_TRUE(x) << texto << ": " << x.erro();
    EXPECT_EQ(json::descrever(*x), esperado) << texto;
  }
  EXPECT_EQ(json::de_valor<std::string>(*json::ler_valor("5")).erro(), "invalid type: integer `5`, expected a string");
}

// Valor::objeto keeps the members sorted by the bytes of the key and without repeats, the last
// value winning. A list that already meets both conditions is taken over as it is.
TEST(Valor, ObjetoOrdenaSoQuandoPrecisa) {
  using Membros = std::vector<std::pair<std::string, json::Valor>>;
  auto n = [](std::uint64_t x) { return json::Valor::natural(x); };
  struct Caso {
    const char* nome;
    Membros membros;
    std::string esperado;
    bool mantida;  // the caller's list itself became the object, untouched
  };
  // Order is by byte and not by alphabet: "B" comes before "a", and the accented letter, which
  // starts with byte C3, comes after "z". Two equal keys side by side are in order but still need
  // work, so that list is not kept.
  const Caso casos[] = {
      {"vazio", {}, "{}", true},
      {"um", {{"a", n(1)}}, R"({"a":1})", true},
      {"em ordem de bytes", {{"B", n(1)}, {"a", n(2)}, {"ab", n(3)}, {"z", n(4)}, {"\xC3\xA9", n(5)}},
       R"({"B":1,"a":2,"ab":3,"z":4,"é":5})", true},
      {"fora de ordem", {{"b", n(1)}, {"a", n(2)}}, R"({"a":2,"b":1})", false},
      {"repetida em seguida", {{"a", n(1)}, {"a", n(2)}, {"b", n(3)}}, R"({"a":2,"b":3})", false},
      {"repetida longe", {{"a", n(1)}, {"b", n(2)}, {"a", n(3)}}, R"({"a":3,"b":2})", false},
  };
  for (const auto& c : casos) {
    // The table is const, so a copy is made that can be moved from.
    Membros membros = c.membros;
    // Moving a vector hands over its buffer, so an equal address afterwards shows that the
    // elements were neither copied nor rebuilt.
    const auto* antes = membros.data();
    auto v = json::Valor::objeto(std::move(membros));
    EXPECT_EQ(json::para_json(v), c.esperado) << c.nome;
    // An empty vector may have a null buffer, and then there is no address to compare. For lists
    // that need sorting, the address is not checked at all.
    if (c.mantida && antes) {
      EXPECT_EQ(v.como_objeto()->data(), antes) << c.nome;
    }
  }
}

// What the value tree says of the member `senha`: the same as ler_texto_do_membro
// must say, in its own words.
std::string membro_pela_arvore(std::string_view texto) {
  auto v = json::ler_valor(texto);
  if (!v) return "erro: " + v.erro();
  const json::Valor* m = v->membro("senha");
  if (!m) return "ausente";
  // como_texto gives null for a value of any other kind, which sends it to the description below.
  if (const std::string* t = m->como_texto()) return "texto: " + *t;
  return "outro: " + json::descrever(*m);
}

// Puts the result of the direct reader into the same words as membro_pela_arvore. destino is used
// only when a text was found; its content in the other outcomes is not examined.
std::string membro_direto(std::string_view texto, std::string& destino) {
  auto r = json::ler_texto_do_membro(texto, "senha", destino);
  if (!r) return "erro: " + r.erro();
  switch (r->achado) {
    case json::MembroDeTexto::Achado::texto: return "texto: " + destino;
    case json::MembroDeTexto::Achado::ausente: return "ausente";
    // Leaves the switch for the return below, so a path without a return inside the switch still
    // ends in one.
    case json::MembroDeTexto::Achado::outro: break;
  }
  return "outro: " + r->descricao;
}

TEST(Valor, MembroDeTextoLidoDiretoDizOQueAArvoreDiria) {
  // The last occurrence decides, even when the kind changes: 5 followed by "b" gives the text b.
  // Keys are compared after decoding, so an escaped h still matches. Only members of the outermost
  // object count; a nested senha, or a document that is not an object, gives ausente. An error
  // anywhere in the document is reported even if the member was already read. In the last case the
  // object is level 1, so the 127th bracket is level 128 and fails at byte 5 + 127 = 132.
  const std::pair<std::string, std::string> casos[] = {
      {R"({"senha":"abc"})", "texto: abc"},
      {R"(  {"a":1, "senha" : "x\"y\\z\u00e9\ud83d\ude00\/" , "b":[{"c":null}]}  )", "texto: x\"y\\z\xC3\xA9\xF0\x9F\x98\x80/"},
      {R"({"senha":""})", "texto: "},
      {R"({"senha":"a","senha":"bc"})", "texto: bc"},
      {R"({"senha":"a","senha":5})", "outro: integer `5`"},
      {R"({"senha":5,"senha":"b"})", "texto: b"},
      {R"({"sen\u0068a":"a"})", "texto: a"},
      {R"({"senha":null})", "outro: null"},
      {R"({"senha":{"senha":"a"}})", "outro: map"},
      {R"({"senha":["a"]})", "outro: sequence"},
      {R"({"senha":-1.5})", "outro: floating point `-1.5`"},
      {"{}", "ausente"},
      {R"({"Senha":"a","x":{"senha":"b"}})", "ausente"},
      {"[]", "ausente"},
      {R"(["senha","a"])", "ausente"},
      {R"("senha")", "ausente"},
      {"5", "ausente"},
      {"", "erro: EOF while parsing a value at line 1 column 0"},
      {R"({"senha":"a",})", "erro: trailing comma at line 1 column 14"},
      {R"({"senha":"a"} x)", "erro: trailing characters at line 1 column 15"},
      {R"({"senha":"a)", "erro: EOF while parsing a string at line 1 column 11"},
      {R"({"senha":"a")", "erro: EOF while parsing an object at line 1 column 12"},
      {R"({"senha":"\x"})", "erro: invalid escape at line 1 column 12"},
      {R"({"senha":"\ud83d"})", "erro: unexpected end of hex escape at line 1 column 17"},
      {"{\"senha\":\"a\tb\"}", "erro: control character (\\u0000-\\u001F) found while parsing a string at line 1 column 12"},
      {"{\"senha\":\"\xFF\"}", "erro: invalid unicode code point at line 1 column 12"},
      {R"({"x":1e400,"senha":"a"})", "erro: number out of range at line 1 column 10"},
      {R"({"senha" "a"})", "erro: expected `:` at line 1 column 10"},
      {R"({senha:"a"})", "erro: key must be a string at line 1 column 2"},
      {R"({"x":)" + std::string(130, '[') + R"(,"senha":"a"})", "erro: recursion limit exceeded at line 1 column 132"},
  };
  for (const auto& [texto, esperado] : casos) {
    // The expected text is checked against the tree too, so a wrong entry in the table cannot make
    // both readers look right.
    EXPECT_EQ(membro_pela_arvore(texto), esperado) << texto;
    std::string destino;
    // Decoding never lengthens a text: an escape of 6 bytes becomes at most 3, and a surrogate
    // pair of 12 becomes 4. The size of the whole document is therefore always enough room.
    destino.reserve(std::max<std::size_t>(texto.size(), 16));
    const char* buffer = destino.data();
    EXPECT_EQ(membro_direto(texto, destino), esperado) << texto;
    // With enough room reserved, destino must keep its buffer in every outcome, errors included:
    // no growth, and no swap with another string.
    EXPECT_EQ(destino.data(), buffer) << "reallocated: " << texto;
  }
}

TEST(Valor, LimiteDeAninhamento) {
  // 127 levels are the most accepted; the 128th opening bracket fails at once, which is why the
  // column equals the depth.
  EXPECT_TRUE(json::ler_valor(std::string(127, '[') + std::string(127, ']')));
  auto fundo = json::ler_valor(std::string(128, '[') + std::string(128, ']'));
  ASSERT_FALSE(fundo);
  EXPECT_EQ(fundo.erro(), "recursion limit exceeded at line 1 column 128");
  // The second brace stands where a key must come, so this fails at column 2, long before the
  // depth matters.
  auto enorme = json::ler_valor(std::string(1'000'000, '{'));
  ASSERT_FALSE(enorme);
  EXPECT_EQ(enorme.erro(), "key must be a string at line 1 column 2");
  // The result does not depend on how much follows: reading stops at bracket 128, before the
  // missing closing brackets could be noticed.
  auto objetos = json::ler_valor(std::string(200'000, '[') );
  EXPECT_EQ(objetos.erro(), "recursion limit exceeded at line 1 column 128");
}
