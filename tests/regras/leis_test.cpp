/*
 * Checks the tables that link a country to its law, letter language and data protection authority,
 * and the translated names shown for them. The names follow the interface language, a setting
 * shared by the whole process, so the fixture resets it around each test and tests switch it
 * before reading. Expected texts are partly written out and partly fetched from the message
 * catalogue by identifier, with further checks that the translation differs from the Portuguese.
 */
#include "privacidade/regras/leis.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "privacidade/idioma/idioma.hpp"

namespace privacidade {
namespace {

// Puts the language back to Brazilian Portuguese before and after each test. Without the second
// reset, a test that ends in English or Japanese would change the results of whatever runs next in
// the same process.
class Leis : public ::testing::Test {
 protected:
  void SetUp() override { mudar_idioma("pt-BR"); }
  void TearDown() override { mudar_idioma("pt-BR"); }
};

// One row per country. The letter language is the country's own where the letters support it, and
// English otherwise, as for France or Japan.
TEST_F(Leis, TabelaDosPaises) {
  struct Caso {
    Pais pais;
    Lei lei;
    Idioma idioma;
  };
  const std::vector<Caso> casos = {
      {Pais::br, Lei::lgpd, Idioma::pt},         {Pais::pt, Lei::gdpr, Idioma::pt},
      {Pais::es, Lei::gdpr, Idioma::es},         {Pais::fr, Lei::gdpr, Idioma::en},
      {Pais::de, Lei::gdpr, Idioma::en},         {Pais::it, Lei::gdpr, Idioma::en},
      {Pais::ue, Lei::gdpr, Idioma::en},         {Pais::uk, Lei::uk_gdpr, Idioma::en},
      {Pais::us_ca, Lei::ccpa, Idioma::en},      {Pais::us, Lei::eua, Idioma::en},
      {Pais::ca, Lei::pipeda, Idioma::en},       {Pais::jp, Lei::appi, Idioma::en},
      {Pais::ar, Lei::argentina, Idioma::es},    {Pais::mx, Lei::mexico, Idioma::es},
      {Pais::co, Lei::colombia, Idioma::es},     {Pais::outro, Lei::generica, Idioma::en},
  };
  std::vector<std::string_view> enderecos;
  for (const auto& c : casos) {
    EXPECT_EQ(lei_do_pais(c.pais), c.lei);
    EXPECT_EQ(idioma_do_pais(c.pais), c.idioma);
    const std::string_view url = endereco_de_reclamacao(c.pais);
    // The catch-all country has no authority of its own, so its address is empty and the checks on
    // the form of an address do not apply.
    if (c.pais == Pais::outro) {
      EXPECT_TRUE(url.empty());
      continue;
    }
    EXPECT_TRUE(url.starts_with("https://")) << url;
    // Spaces, quotes and angle brackets would cut the address short or break it when placed in a
    // command or in markup.
    EXPECT_EQ(url.find_first_of(" \t\n\"<>"), std::string_view::npos) << url;
    // An address handed out by the table must also be accepted by the check that recognises
    // authority addresses, or the two would disagree.
    EXPECT_TRUE(endereco_de_autoridade(url)) << url;
    enderecos.push_back(url);
  }
  // Sixteen rows less the catch-all leave 15. The count shows that the skip above was taken once.
  EXPECT_EQ(enderecos.size(), 15u);
}

// Recognition is by exact text, with no normalising. Variants that a browser might treat as equal
// are refused as well.
TEST_F(Leis, EnderecoDeAutoridadeSoExato) {
  const std::string url(endereco_de_reclamacao(Pais::uk));
  // The variants below rely on this final slash: one removes it and another doubles it.
  ASSERT_TRUE(url.ends_with("/"));
  std::string maiusculo = url;
  maiusculo[8] = static_cast<char>(maiusculo[8] - 'a' + 'A');
  for (const std::string& outro : {std::string(), url.substr(0, url.size() - 1), url + "/", " " + url, url + " ",
                                   maiusculo, url + "?x=1", std::string("http://") + url.substr(8)})
    EXPECT_FALSE(endereco_de_autoridade(outro)) << outro;
  // The opposite case: this address is stored without a final slash, so adding one must also make
  // it unknown.
  const std::string sem_barra(endereco_de_reclamacao(Pais::us_ca));
  ASSERT_FALSE(sem_barra.ends_with("/"));
  EXPECT_FALSE(endereco_de_autoridade(sem_barra + "/"));
}

// Most short names stay the same in the languages tried, while those that are ordinary words
// change: Lei 25.326 becomes Law 25,326 in English. The "ar" in the table is the language Arabic,
// not the country.
TEST_F(Leis, SiglasPorIdioma) {
  struct Caso {
    const char* idioma;
    Lei lei;
    const char* sigla;
  };
  const std::vector<Caso> casos = {
      {"pt-BR", Lei::lgpd, "LGPD"},          {"en", Lei::lgpd, "LGPD"},
      {"ja", Lei::lgpd, "LGPD"},             {"ar", Lei::uk_gdpr, "UK GDPR"},
      {"pt-BR", Lei::eua, "Leis estaduais dos EUA"}, {"en", Lei::eua, "US state laws"},
      {"en", Lei::argentina, "Law 25,326"},  {"pt-BR", Lei::argentina, "Lei 25.326"},
      {"en", Lei::colombia, "Law 1581"},     {"pt-BR", Lei::generica, "Lei local"},
      {"fr", Lei::ccpa, "CCPA/CPRA"},
  };
  for (const auto& c : casos) {
    mudar_idioma(c.idioma);
    const DadosDaLei d = dados_da_lei(c.lei);
    EXPECT_EQ(d.lei, c.lei);
    EXPECT_EQ(d.sigla, c.sigla) << c.idioma;
  }
}

TEST_F(Leis, NomesENotasNoIdiomaAtual) {
  const DadosDaLei pt = dados_da_lei(Lei::lgpd);
  EXPECT_EQ(pt.nome, "Lei Geral de Proteção de Dados (Lei nº 13.709/2018)");
  EXPECT_TRUE(pt.nota.starts_with("A LGPD fixa 15 dias"));
  mudar_idioma("en");
  EXPECT_EQ(dados_da_lei(Lei::lgpd).nome, "Brazilian General Data Protection Law (Law No. 13,709/2018)");

  for (const char* idioma : {"en", "ja"}) {
    mudar_idioma(idioma);
    for (const Lei lei : {Lei::lgpd, Lei::gdpr, Lei::ccpa, Lei::generica}) {
      const DadosDaLei d = dados_da_lei(lei);
      // Catalogue identifiers are built from the law's code, so Lei::gdpr gives "lei-gdpr-nome"
      // and "lei-gdpr-nota".
      const std::string id = "lei-" + codigo_de_mensagem(lei);
      EXPECT_EQ(d.nome, traduzir(idioma, id + "-nome"));
      EXPECT_EQ(d.nota, traduzir(idioma, id + "-nota"));
    }
    for (const Pais p : {Pais::br, Pais::de, Pais::outro})
      EXPECT_EQ(autoridade_do_pais(p).nome, traduzir(idioma, "autoridade-" + codigo_de_mensagem(p)));
  }
  mudar_idioma("en");
  // The loop above would also pass if both sides fell back to the same Portuguese text, so this
  // makes sure that the English note is really a different one.
  EXPECT_NE(dados_da_lei(Lei::gdpr).nota, traduzir("pt-BR", "lei-gdpr-nota"));
}

TEST_F(Leis, EmJaponesCadaLeiEAutoridadeTemTextoProprio) {
  mudar_idioma("pt-BR");
  std::vector<DadosDaLei> em_portugues;
  for (const Lei lei : todos<Lei>()) em_portugues.push_back(dados_da_lei(lei));
  std::vector<std::string> autoridades;
  for (const Pais p : todos<Pais>()) autoridades.push_back(autoridade_do_pais(p).nome);

  mudar_idioma("ja");
  std::size_t i = 0;
  for (const Lei lei : todos<Lei>()) {
    const DadosDaLei d = dados_da_lei(lei);
    const std::string id = "lei-" + codigo_de_mensagem(lei);
    EXPECT_EQ(d.nome, traduzir("ja", id + "-nome"));
    EXPECT_NE(d.nome, em_portugues[i].nome) << id;
    EXPECT_NE(d.nota, em_portugues[i].nota) << id;
    // A law without a short-name message in the catalogue uses the one built into the code.
    if (!tem_frase_padrao(id + "-sigla")) {
      EXPECT_EQ(d.sigla, sigla_embutida(lei)) << id;
    }
    ++i;
  }
  EXPECT_EQ(dados_da_lei(Lei::lgpd).sigla, "LGPD");
  EXPECT_EQ(dados_da_lei(Lei::argentina).sigla, traduzir("ja", "lei-argentina-sigla"));
  i = 0;
  for (const Pais p : todos<Pais>()) {
    EXPECT_NE(autoridade_do_pais(p).nome, autoridades[i]) << codigo(p);
    ++i;
  }
}

// The catch-all country still gets a name, a general description that fits in a sentence, but no
// address. The Portuguese texts rely on the language set by the fixture.
TEST_F(Leis, Autoridades) {
  const Autoridade outro = autoridade_do_pais(Pais::outro);
  EXPECT_TRUE(outro.url.empty());
  EXPECT_EQ(outro.nome, "a autoridade de proteção de dados ou de defesa do consumidor do seu país");
  const Autoridade ca = autoridade_do_pais(Pais::us_ca);
  EXPECT_EQ(ca.nome, "CPPA, a California Privacy Protection Agency");
  EXPECT_EQ(ca.url, endereco_de_reclamacao(Pais::us_ca));
  mudar_idioma("en");
  EXPECT_EQ(autoridade_do_pais(Pais::uk).nome, "ICO, the Information Commissioner's Office");
}

}  // namespace
}  // namespace privacidade
