/*
 * Checks a Fluent parser and message bundle from source text to final string. Most tests pass text
 * through ler, move the parsed result into a Pacote created for a language tag, look a message up
 * by id and compare the formatted output byte for byte. The refusal tests stop earlier and read
 * the error list from ler, the message from adicionar or the failed result of criar. Tests share
 * constants and helpers but no mutable state, since each builds its own bundles.
 */
#include "privacidade/idioma/fluent.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace privacidade::fluent {
namespace {

// Uses EXPECT rather than ASSERT because GoogleTest's ASSERT macros return void and cannot sit in
// a function that returns a value. The tag must be one that criar accepts, as the bundle is taken
// out of the result at the end either way.
Pacote pacote_com(std::string_view tag, std::string_view texto) {
  auto p = Pacote::criar(tag);
  EXPECT_TRUE(p.ok());
  auto r = ler(texto);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : descrever(r.erro()));
  // After a failed parse the bundle is returned without messages, so the caller's comparison fails
  // too, on the marker text from formatar.
  if (r.ok()) {
    EXPECT_TRUE(p->adicionar(std::move(r).valor()).ok());
  }
  return std::move(p).valor();
}

// An unknown id yields a visible marker instead of a null dereference, so the failed comparison
// shows which message was absent.
std::string formatar(const Pacote& p, std::string_view id, std::vector<Argumento> args = {}) {
  const Padrao* m = p.mensagem(id);
  if (!m) return "<no message " + std::string(id) + ">";
  return p.formatar(*m, args);
}

TEST(Fluent, LeValoresDeUmaEDeVariasLinhas) {
  struct Caso {
    const char* nome;
    std::string_view fonte;
    std::string esperado;
  };
  // Block values lose the indent shared by their lines: with indents of 4, 6 and 4, four spaces go
  // and "second" keeps two. The blank line does not count towards that minimum, while a placeable
  // at column 0 does and leaves "  y" untouched. CR LF becomes a single LF, but a CR on its own
  // stays in the text.
  const Caso casos[] = {
      {"inline", "a = Hello\n", "Hello"},
      {"spaces around = and at the end", "a   =    Hello  world   \n", "Hello  world"},
      {"no final line end", "a = Hello", "Hello"},
      {"CR LF continuation", "a = one\r\n    two\r\n", "one\ntwo"},
      {"block with deeper line and a blank line",
       "a =\n    first\n      second\n\n    third\n", "first\n  second\n\nthird"},
      {"first block line deeper than the rest", "a =\n      six\n    four\n", "  six\nfour"},
      {"blank lines before the value", "a =\r\n\r\n   x\r\n", "x"},
      {"lone CR is text", "a = x\ry\n", "x\ry"},
      {"comments of every level are skipped", "# c\n## group\n###\n### r\na = x\n# after\n", "x"},
      {"brackets and stars inside a line", "a = [x] *y* .z\n", "[x] *y* .z"},
      {"string and escapes", "a = { \"{\" }b{ \"\\\"\\\\\" }{ \"\\u0041\\U01F600\" }\n", "{b\"\\A\xF0\x9F\x98\x80"},
      {"surrogate escape becomes U+FFFD", "a = { \"\\uD800\" }\n", "\xEF\xBF\xBD"},
      {"number literals keep their fraction digits", "a = { 1.50 } { -3 } { 007 } { 1.0 }\n", "1.50 -3 7 1.0"},
      {"nested placeable", "a = <{ { \"in\" } }>\n", "<in>"},
      {"placeable at column 0 makes the common indent zero", "a =\n{ \"x\" }\n  y\n", "x\n  y"},
      {"placeable only value", "a = { \"only\" }\n", "only"},
  };
  for (const auto& c : casos) {
    // Names the case in failures raised inside pacote_com as well, where the loop variable is not
    // visible.
    SCOPED_TRACE(c.nome);
    const Pacote p = pacote_com("en", c.fonte);
    EXPECT_EQ(formatar(p, "a"), c.esperado);
  }
}

// Values go in without Unicode isolation marks and without digit grouping. A variable that was not
// passed is written as its own name in braces, so formatting still produces a full string.
TEST(Fluent, VariaveisSemIsolamentoEAusentesComoNome) {
  const Pacote p = pacote_com("en", "a = Hi { $who }, { $n } items, { $faltou }!\n");
  EXPECT_EQ(formatar(p, "a", {{"who", "Ana"}, {"n", 1234567}}), "Hi Ana, 1234567 items, {$faltou}!");
  EXPECT_EQ(formatar(p, "a"), "Hi {$who}, {$n} items, {$faltou}!");
}

TEST(Fluent, EscreveNumerosComoORuntimeDoFluent) {
  struct Caso {
    double valor;
    // Minimum count of fraction digits: it pads 2 to "2.00" but does not round, so 1.25 with 1
    // stays "1.25".
    int casas;
    const char* esperado;
  };
  const Caso casos[] = {
      {0, 0, "0"},
      {-0.0, 0, "-0"},
      {1, 0, "1"},
      {1.5, 0, "1.5"},
      {0.1, 0, "0.1"},
      {1000000, 0, "1000000"},
      {123456789012, 0, "123456789012"},
      {1e21, 0, "1000000000000000000000"},
      {1e-7, 0, "0.0000001"},
      {2, 2, "2.00"},
      {1.5, 1, "1.5"},
      {1.25, 1, "1.25"},
      {std::numeric_limits<double>::quiet_NaN(), 0, "NaN"},
      {std::numeric_limits<double>::infinity(), 0, "inf"},
      {-std::numeric_limits<double>::infinity(), 0, "-inf"},
  };
  for (const auto& c : casos) EXPECT_EQ(escrever_numero(c.valor, c.casas), c.esperado) << c.valor << " " << c.casas;
  // The largest finite double has 309 integer digits, so this catches output cut short by a buffer
  // that is too small.
  EXPECT_EQ(escrever_numero(1.7976931348623157e308).size(), 309u);
}

// In "a", the value 1 in English fits both [1] and [one], so the chosen text reveals which match
// won. The few and other branches repeat the number to show that the selector's variable is also
// usable inside a variant.
constexpr std::string_view SELECAO =
    "a = { $n ->\n"
    "    [1] exactly one\n"
    "    [one] category one\n"
    "    [two] category two\n"
    "    [few] few { $n }\n"
    "   *[other] other { $n }\n"
    "}\n"
    "g = { $g ->\n"
    "    [f] she\n"
    "    [1] numeric\n"
    "   *[other] they\n"
    "}\n"
    "lit = { 1.0 ->\n"
    "    [1] numeric one\n"
    "    [one] category one\n"
    "   *[other] other\n"
    "}\n";

TEST(Fluent, SelecaoPorNumeroExatoEDepoisPorCategoria) {
  struct Caso {
    const char* tag;
    double n;
    const char* esperado;
  };
  // Arabic 0 and 11 belong to the categories zero and many, which have no variant here, so both
  // land on the default. Japanese puts every number in "other", so "exactly one" for 1 can come
  // only from the numeric key. Zero is "one" in pt-BR but "other" in pt-PT.
  const Caso casos[] = {
      {"en", 1, "exactly one"},      {"en", 0, "other 0"},          {"en", 2, "other 2"},
      {"en", 1.5, "other 1.5"},      {"pt-BR", 0, "category one"},  {"pt-PT", 0, "other 0"},
      {"ar", 0, "other 0"},          {"ar", 2, "category two"},     {"ar", 3, "few 3"},
      {"ar", 10, "few 10"},          {"ar", 11, "other 11"},        {"ar", 100, "other 100"},
      {"ar", 103, "few 103"},        {"ja", 1, "exactly one"},      {"ja", 2, "other 2"},
  };
  for (const auto& c : casos) {
    const Pacote p = pacote_com(c.tag, SELECAO);
    EXPECT_EQ(formatar(p, "a", {{"n", c.n}}), c.esperado) << c.tag << " " << c.n;
  }
  const Pacote en = pacote_com("en", SELECAO);
  // A missing selector variable falls to the default variant, and the placeable inside it still
  // prints the name.
  EXPECT_EQ(formatar(en, "a"), "other {$n}");
  EXPECT_EQ(formatar(en, "a", {{"n", "1"}}), "other 1") << "a text never matches a number key";
  EXPECT_EQ(formatar(en, "g", {{"g", "f"}}), "she");
  EXPECT_EQ(formatar(en, "g", {{"g", "x"}}), "they");
  EXPECT_EQ(formatar(en, "g", {{"g", 1}}), "numeric");
  // "1.0" has one fraction digit: it is not the key [1], and in English a
  // visible fraction digit also leaves the category "one".
  EXPECT_EQ(formatar(en, "lit"), "other");
}

TEST(Fluent, CategoriasPluraisDoCldr) {
  // Plural categories depend on the language alone, so an empty source is enough.
  const Pacote ar = pacote_com("ar", "");
  // Arabic looks at the last two digits: 3 to 10 give few and 11 to 99 give many. Hence 103
  // behaves like 3 and 111 like 11, while 100 ends in 00 and is other.
  const std::pair<double, const char*> arabe[] = {{0, "zero"},  {1, "one"},   {2, "two"},   {3, "few"},
                                                  {10, "few"},  {11, "many"}, {99, "many"}, {100, "other"},
                                                  {103, "few"}, {111, "many"}};
  for (const auto& [n, cat] : arabe) EXPECT_EQ(ar.categoria_plural(n), cat) << n;
  EXPECT_EQ(pacote_com("pt-BR", "").categoria_plural(0), "one");
  EXPECT_EQ(pacote_com("pt-PT", "").categoria_plural(0), "other");
  EXPECT_EQ(pacote_com("ja", "").categoria_plural(1), "other");
  // The second argument is the number of visible fraction digits, so this asks about "1.0", not
  // "1".
  EXPECT_EQ(pacote_com("en", "").categoria_plural(1, 1), "other");
}

TEST(Fluent, RecusaOQueOsTextosNaoPodemUsar) {
  struct Caso {
    std::string_view fonte;
    std::size_t linha;
    const char* mensagem;
  };
  // The byte order mark literal is split because a hex escape would otherwise absorb the following
  // "a" as another digit. In the last two cases, C3 lacks its continuation byte and ED A0 80
  // encodes a surrogate, which UTF-8 forbids.
  const Caso casos[] = {
      {"-marca = Sorvanta\n", 1, "terms are not supported"},
      {"a = { -marca }\n", 1, "terms are not supported"},
      {"a = x\n    .title = y\n", 2, "attributes are not supported"},
      {"a =\n  .title = y\n", 2, "attributes are not supported"},
      {"a = { b.title }\n", 1, "attributes are not supported"},
      {"a = { NUMBER($n) }\n", 1, "functions are not supported"},
      {"a = { b }\n", 1, "message references are not supported"},
      {"a =\n", 1, "has no value"},
      {"a = x }\n", 1, "unbalanced closing brace"},
      {"a = { $n ->\n  [1] x\n}\n", 3, "default variant"},
      {"a = { $n ->\n *[1] x\n *[2] y\n}\n", 3, "only one default"},
      {"a = { $n -> }\n", 1, "at least one variant"},
      {"a = { $n ->\n *[1]\n}\n", 2, "value for the variant"},
      {"a = { { $n } ->\n *[1] x\n}\n", 1, "selector"},
      {"a = { \"x }\n", 1, "unterminated string"},
      {"a = { \"\\q\" }\n", 1, "unknown escape"},
      {"a = { \"\\u12\" }\n", 1, "unicode escape"},
      {"a = { $n\n", 2, "expected '}'"},
      {"a = { $ }\n", 1, "variable name"},
      {"a = { 1. }\n", 1, "digit after '.'"},
      {"a Hello\n", 1, "expected '='"},
      {"  a = x\n", 1, "beginning of a line"},
      {"#bad\n", 1, "space after '#'"},
      {"#### x\n", 1, "one, two or three"},
      {"\xEF\xBB\xBF" "a = x\n", 1, "expected a message"},
      {"a = \xC3\n", 1, "invalid UTF-8"},
      {"a = \xED\xA0\x80\n", 1, "invalid UTF-8"},
  };
  for (const auto& c : casos) {
    const auto r = ler(c.fonte);
    ASSERT_FALSE(r.ok()) << c.fonte;
    // Exactly one error per source: a single mistake must not set off follow-up reports. ASSERT
    // also protects the index 0 reads below.
    ASSERT_EQ(r.erro().size(), 1u) << c.fonte << ": " << descrever(r.erro());
    EXPECT_EQ(r.erro()[0].linha, c.linha) << c.fonte;
    EXPECT_NE(r.erro()[0].mensagem.find(c.mensagem), std::string::npos) << c.fonte << ": " << r.erro()[0].mensagem;
  }
}

TEST(Fluent, AninhamentoProfundoEhRecusadoSemEstourarAPilha) {
  std::string fonte = "a = ";
  // Without a depth limit, a recursive parser would use up the stack here before it could report
  // anything.
  for (int i = 0; i < 100000; ++i) fonte += "{ ";
  const auto r = ler(fonte);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.erro()[0].mensagem.find("nested too deeply"), std::string::npos);
  // The limit must still admit 20 nested levels, so lowering it below that breaks this half.
  std::string raso = "a = ";
  for (int i = 0; i < 20; ++i) raso += "{ ";
  raso += "\"x\"";
  for (int i = 0; i < 20; ++i) raso += " }";
  const Pacote p = pacote_com("en", raso);
  EXPECT_EQ(formatar(p, "a"), "x");
}

TEST(Fluent, ListaTodosOsErrosESegueParaAProximaEntrada) {
  const auto r = ler("a = {\nb = ok\nc = }\r\nd = fine\n");
  ASSERT_FALSE(r.ok());
  ASSERT_EQ(r.erro().size(), 2u) << descrever(r.erro());
  EXPECT_EQ(r.erro()[0].linha, 2u);
  EXPECT_EQ(r.erro()[1].linha, 3u);
  EXPECT_EQ(r.erro()[1].coluna, 5u);
  EXPECT_EQ(descrever(r.erro()).substr(0, 5), "2:1: ");
}

TEST(Fluent, IdRepetidoRecusaORecursoInteiro) {
  auto p = Pacote::criar("en");
  ASSERT_TRUE(p.ok());
  ASSERT_TRUE(p->adicionar(std::move(ler("a = 1\nb = 2\n")).valor()).ok());
  const auto mesmo_recurso = p->adicionar(std::move(ler("c = 3\nc = 4\n")).valor());
  ASSERT_FALSE(mesmo_recurso.ok());
  EXPECT_NE(mesmo_recurso.erro().find("\"c\""), std::string::npos);
  // Even the first "c" is absent: a resource is added whole or not at all.
  EXPECT_EQ(p->mensagem("c"), nullptr);
  const auto outro_recurso = p->adicionar(std::move(ler("d = 5\nb = 6\n")).valor());
  ASSERT_FALSE(outro_recurso.ok());
  EXPECT_NE(outro_recurso.erro().find("\"b\""), std::string::npos);
  // "d" precedes the clashing "b" in its resource, so this fails if entries are stored before all
  // ids have been checked. The earlier "b" keeps its value 2.
  EXPECT_EQ(p->mensagem("d"), nullptr);
  EXPECT_EQ(formatar(*p, "b"), "2");
}

TEST(Fluent, TagInvalidaEhRecusada) {
  EXPECT_FALSE(Pacote::criar("").ok());
  EXPECT_FALSE(Pacote::criar("not a tag!").ok());
  // Shows that the two refusals above do not come from criar rejecting every tag.
  EXPECT_TRUE(Pacote::criar("pt-BR").ok());
}

}  // namespace
}  // namespace privacidade::fluent
