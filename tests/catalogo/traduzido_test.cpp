// The catalogue in the current language, the sites of each country and the
// address test, all on the built-in document.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "privacidade/catalogo/busca.hpp"
#include "privacidade/catalogo/catalogo.hpp"
#include "privacidade/idioma/idioma.hpp"

using namespace privacidade;

namespace {

// The language set by mudar_idioma outlives the call, so a test that left "en" behind would change
// what catalogo_traduzido gives to later tests. Going back to pt-BR matters for the plain TEST
// cases below, which set no language themselves.
class ComIdioma : public ::testing::Test {
 protected:
  void TearDown() override { mudar_idioma("pt-BR"); }
};

// The result points into `sites`, so the vector must outlive it; callers keep the catalogue in a
// local for that reason. An id that is not there gives null, which they assert on before use.
const Site* achar(const std::vector<Site>& sites, std::string_view id) {
  auto it = std::find_if(sites.begin(), sites.end(), [&](const Site& s) { return s.id == id; });
  return it == sites.end() ? nullptr : &*it;
}

}  // namespace

TEST_F(ComIdioma, EmPortuguesDoBrasilOsTextosSaoOsDoDocumento) {
  mudar_idioma("pt-BR");
  const auto documento = ler_catalogo(texto_do_catalogo());
  ASSERT_TRUE(documento);
  EXPECT_EQ(catalogo_traduzido(), documento->sites);
}

TEST_F(ComIdioma, EmInglesSoOsNomesComMensagemMudam) {
  const auto documento = ler_catalogo(texto_do_catalogo());
  ASSERT_TRUE(documento);
  mudar_idioma("en");
  const auto sites = catalogo_traduzido();
  ASSERT_EQ(sites.size(), documento->sites.size());

  const Site* google = achar(sites, "google-remocao");
  const Site* hibp = achar(sites, "have-i-been-pwned");
  ASSERT_TRUE(google && hibp);
  EXPECT_EQ(google->nome, "Google: request to remove personal information");
  EXPECT_EQ(hibp->nome, "Have I Been Pwned");
  EXPECT_EQ(hibp->mostra, "Which known data breaches your email or phone number appeared in.");
  ASSERT_EQ(hibp->como.size(), 3u);
  EXPECT_EQ(hibp->como[0], "Type your email on the home page and see the list of breaches it appears in.");

  // Sites are paired by position, which the sizes asserted equal above allow and the id check
  // confirms. `mostra` must differ from the document for every site; `nome` is left out, since a
  // name without a message stays the same, as "Have I Been Pwned" does.
  for (std::size_t i = 0; i < sites.size(); ++i) {
    const Site& t = sites[i];
    const Site& d = documento->sites[i];
    SCOPED_TRACE(d.id);
    EXPECT_EQ(t.id, d.id);
    EXPECT_EQ(t.como.size(), d.como.size());
    EXPECT_NE(t.mostra, d.mostra);
    for (const auto& passo : t.como) EXPECT_FALSE(passo.starts_with("site-")) << passo;
    EXPECT_EQ(t.remocao, d.remocao);
    EXPECT_EQ(t.busca, d.busca);
    EXPECT_EQ(t.paises, d.paises);
  }
}

TEST_F(ComIdioma, CadaLinguaTemTodosOsTextos) {
  for (std::string_view tag : IDIOMAS) {
    mudar_idioma(tag);
    const auto sites = catalogo_traduzido();
    // The total is fixed here, so adding or removing a site means changing this number. ASSERT
    // ends the test at the first language with another count.
    ASSERT_EQ(sites.size(), 50u) << tag;
    for (const Site& s : sites) {
      EXPECT_FALSE(s.mostra.empty() || s.mostra.starts_with("site-")) << tag << " " << s.id;
      for (const auto& passo : s.como) EXPECT_FALSE(passo.empty() || passo.starts_with("site-")) << tag << " " << s.id;
    }
  }
}

TEST(SitesDoPais, QuantidadesPorPais) {
  // The counts include the sites that hold for every country. Those four are all that `outro`
  // gets, so the 14 of `br` are the same four plus ten more.
  const std::map<Pais, std::size_t> esperado = {
      {Pais::br, 14}, {Pais::pt, 5}, {Pais::es, 6},     {Pais::fr, 7},  {Pais::de, 7}, {Pais::it, 6},
      {Pais::ue, 5},  {Pais::uk, 9}, {Pais::us_ca, 25}, {Pais::us, 24}, {Pais::ca, 5}, {Pais::jp, 5},
      {Pais::ar, 5},  {Pais::mx, 5}, {Pais::co, 4},     {Pais::outro, 4}};
  const auto todos_os_sites = catalogo_traduzido();
  for (const auto& [pais, n] : esperado) {
    const auto sites = sites_do_pais(pais);
    EXPECT_EQ(sites.size(), n) << codigo(pais);
    // Catalogue order is kept.
    auto it = todos_os_sites.begin();
    for (const Site& s : sites) {
      // Each search starts at the previous match, not at the beginning. A site that comes earlier
      // in the catalogue than the one before it is therefore not found, and the iterator reaches
      // the end.
      it = std::find(it, todos_os_sites.end(), s);
      EXPECT_NE(it, todos_os_sites.end()) << s.id;
    }
  }
}

TEST(SitesDoPais, CodigosComparadosExatamente) {
  auto ids = [](Pais p) {
    std::vector<std::string> r;
    for (const Site& s : sites_do_pais(p)) r.push_back(s.id);
    return r;
  };
  auto tem = [](const std::vector<std::string>& v, std::string_view id) {
    return std::find(v.begin(), v.end(), id) != v.end();
  };
  EXPECT_FALSE(tem(ids(Pais::us), "california-drop"));
  EXPECT_TRUE(tem(ids(Pais::us_ca), "california-drop"));
  EXPECT_TRUE(tem(ids(Pais::us_ca), "spokeo"));
  EXPECT_TRUE(tem(ids(Pais::uk), "bing-privacidade"));
  EXPECT_TRUE(tem(ids(Pais::pt), "bing-privacidade"));
  EXPECT_EQ(ids(Pais::outro), ids(Pais::co));
  EXPECT_EQ(ids(Pais::outro), (std::vector<std::string>{"google-resultados-sobre-voce", "google-remocao",
                                                        "have-i-been-pwned", "mozilla-monitor"}));

  Site s;
  // Nothing is trimmed and case is not folded: " br" and "Br" fit no country. Neither does
  // "us_ca", although the commands use that spelling for the country in their JSON.
  for (const char* codigo : {"US", "us_ca", "Br", " br", "**", ""}) {
    s.paises = {codigo};
    for (Pais p : todos<Pais>()) EXPECT_FALSE(site_vale_no_pais(s, p)) << codigo;
  }
  s.paises = {"*"};
  for (Pais p : todos<Pais>()) EXPECT_TRUE(site_vale_no_pais(s, p));
}

TEST(EnderecoDeSite, SoHostsDoCatalogo) {
  const std::pair<const char*, bool> casos[] = {
      {"https://www.spokeo.com/optout", true},
      {"https://WWW.SPOKEO.COM/Ana-Silva", true},
      {"https://www.spokeo.com", true},
      {"https://www.spokeo.com?x=1", true},
      {"https://www.spokeo.com#topo", true},
      {"https://www.google.com/search?q=x", true},
      {"https://myactivity.google.com/results-about-you", true},
      {"https://nuwber.com/removal/link", true},
      {"https://suporte.jusbrasil.com.br/qualquer", true},
      {"HTTPS://www.spokeo.com/", false},
      {"http://www.spokeo.com/", false},
      {"ftp://www.spokeo.com/", false},
      {"javascript:alert(1)", false},
      {"https://www.spokeo.com:443/", false},
      {"https://www.spokeo.com:8080", false},
      {"https://user@www.spokeo.com/", false},
      {"https://www.spokeo.com@evil.example/", false},
      {"https://evil.example/www.spokeo.com", false},
      {"https://spokeo.com/", false},
      {"https://x.www.spokeo.com/", false},
      {"https://www.spokeo.com.evil.example/", false},
      {"https://", false},
      {"https:///optout", false},
      {"https://?q=1", false},
      {"https:/", false},
      {"", false},
      {"https://www.spokeo%2Ecom/", false},
  };
  for (const auto& [endereco, permitido] : casos) EXPECT_EQ(endereco_de_site(endereco), permitido) << endereco;
}

TEST(LinkDeBusca, ModelosDoCatalogo) {
  const auto sites = catalogo_traduzido();
  // The name is passed with spare spaces and is first reduced to "José da Silva". Each site's
  // model then shapes it: spokeo drops the accent and joins capitalised words with hyphens,
  // peekyou uses small letters and underscores, and nuwber keeps the accent as UTF-8 percent
  // escapes, é becoming %C3%A9.
  const std::map<std::string, std::string> esperado = {
      {"spokeo", "https://www.spokeo.com/Jose-Da-Silva"},
      {"fastpeoplesearch", "https://www.fastpeoplesearch.com/name/jose-da-silva"},
      {"peekyou", "https://www.peekyou.com/jose_da_silva"},
      {"nuwber", "https://nuwber.com/search?name=Jos%C3%A9%20da%20Silva"},
      {"escavador", "https://www.google.com/search?q=%22Jos%C3%A9%20da%20Silva%22+site%3Aescavador.com"},
  };
  for (const auto& [id, link] : esperado) {
    const Site* s = achar(sites, id);
    ASSERT_TRUE(s) << id;
    EXPECT_EQ(link_de_busca(*s, " José  da Silva "), link);
    EXPECT_TRUE(endereco_de_site(link)) << link;
  }
  // A site without a search model gives no link at all, not an empty one.
  const Site* sem = achar(sites, "acxiom");
  ASSERT_TRUE(sem);
  EXPECT_EQ(link_de_busca(*sem, "José"), std::nullopt);
}
