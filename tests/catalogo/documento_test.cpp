// The built-in catalogue document, its reader and the catalogue message files.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "privacidade/catalogo/catalogo.hpp"
#include "privacidade/base/embutido.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace privacidade {
// Without extern this const would be local to this file instead of referring to the table defined
// elsewhere.
extern const TabelaEmbutida TEXTOS_FTL;
}

using namespace privacidade;

namespace {

const Arquivo& embutido() {
  // The document is parsed on first use and shared by the tests after that, so they must not
  // depend on changing it.
  static const Arquivo a = [] {
    auto lido = ler_catalogo(texto_do_catalogo());
    EXPECT_TRUE(lido.has_value());
    // If reading fails, the tests go on with an empty catalogue and fail at their own counts
    // instead of reading a missing value.
    return lido.value_or(Arquivo{});
  }();
  return a;
}

bool host_valido(std::string_view h) {
  if (h.empty()) return false;
  // Upper case, ports and user names are refused: "a.example:8080" fails at the colon.
  for (char c : h)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  return true;
}

// "https://" + host + a path of at least "/"; the host for further checks.
std::string host_de(std::string_view endereco) {
  if (!endereco.starts_with("https://")) return {};
  endereco.remove_prefix(8);
  const auto barra = endereco.find('/');
  // An address without a slash after the host gives empty text, which host_valido refuses, so one
  // check covers the scheme, the path and the host.
  if (barra == std::string_view::npos) return {};
  return std::string(endereco.substr(0, barra));
}

std::size_t contar(std::string_view texto, std::string_view parte) {
  std::size_t n = 0;
  // Counts matches that do not overlap. `parte` must not be empty, or the search would find the
  // same place for ever.
  for (auto i = texto.find(parte); i != std::string_view::npos; i = texto.find(parte, i + parte.size())) ++n;
  return n;
}

}  // namespace

TEST(DocumentoEmbutido, ContagensDoCatalogo) {
  const auto& a = embutido();
  EXPECT_EQ(a.conferido, "2026-10-29");
  // An assertion that stops the test, because front() and back() below need a list that is not
  // empty.
  ASSERT_EQ(a.sites.size(), 50u);

  std::map<Categoria, int> por_categoria;
  std::map<CanalDePedido, int> por_canal;
  int com_busca = 0, sem_idioma = 0, passos = 0;
  std::set<std::string> ids;
  for (const Site& s : a.sites) {
    ++por_categoria[s.categoria];
    ++por_canal[s.pedido];
    com_busca += s.busca.has_value();
    sem_idioma += !s.idioma.has_value();
    passos += static_cast<int>(s.como.size());
    EXPECT_GE(s.como.size(), 1u) << s.id;
    EXPECT_LE(s.como.size(), 3u) << s.id;
    // insert reports false when the id was already there, so a repeat is caught at its second
    // appearance.
    EXPECT_TRUE(ids.insert(s.id).second) << "repeated id " << s.id;
    // The empty test comes first, so front() and back() are never called on an empty id. Hyphens
    // may only stand singly between other characters.
    EXPECT_FALSE(s.id.empty() || s.id.front() == '-' || s.id.back() == '-' || s.id.find("--") != std::string::npos)
        << s.id;
    for (char c : s.id) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << s.id;
    EXPECT_FALSE(s.paises.empty()) << s.id;
  }
  // The counts add up to the 50 sites, as do those by channel below. Comparing whole maps also
  // catches a category that is not listed.
  EXPECT_EQ(por_categoria, (std::map<Categoria, int>{{Categoria::busca_pessoas, 18},
                                                     {Categoria::corretor, 7},
                                                     {Categoria::credito, 4},
                                                     {Categoria::telemarketing, 12},
                                                     {Categoria::buscador, 3},
                                                     {Categoria::registro_publico, 3},
                                                     {Categoria::vazamentos, 2},
                                                     {Categoria::conta, 1}}));
  EXPECT_EQ(por_canal, (std::map<CanalDePedido, int>{{CanalDePedido::formulario, 19},
                                                     {CanalDePedido::portal, 21},
                                                     {CanalDePedido::carta, 7},
                                                     {CanalDePedido::nenhum, 3}}));
  EXPECT_EQ(com_busca, 15);
  EXPECT_EQ(sem_idioma, 16);
  // These 102 steps are also part of the 165 message ids expected further down, so a new step
  // changes both numbers.
  EXPECT_EQ(passos, 102);
  EXPECT_EQ(a.sites.front().id, "google-resultados-sobre-voce");
  EXPECT_EQ(a.sites.back().id, "repep-mx");
}

TEST(DocumentoEmbutido, EnderecosNaFormaCerta) {
  // The 15 sites with a search template and the one marker each must use; a site missing here must
  // have no template.
  const std::map<std::string, std::string> marcador_por_site = {
      {"google-resultados-sobre-voce", "{q}"}, {"bing-privacidade", "{q}"}, {"escavador", "{q}"},
      {"jusbrasil", "{q}"},  {"casa-dos-dados", "{q}"},     {"cnpj-biz", "{q}"},
      {"econodata", "{q}"},  {"spokeo", "{Hifen}"},         {"whitepages", "{Hifen}"},
      {"thatsthem", "{Hifen}"}, {"fastpeoplesearch", "{hifen}"}, {"usphonebook", "{hifen}"},
      {"truepeoplesearch", "{q}"}, {"nuwber", "{q}"},        {"peekyou", "{sublinhado}"}};
  std::string busca_do_google;
  for (const Site& s : embutido().sites) {
    SCOPED_TRACE(s.id);
    const std::string host = host_de(s.remocao);
    EXPECT_TRUE(host_valido(host)) << s.remocao;
    EXPECT_TRUE(host_valido(s.dominio)) << s.dominio;
    EXPECT_TRUE(host == s.dominio || host.ends_with("." + s.dominio)) << s.dominio << " is not part of " << host;

    auto esperado = marcador_por_site.find(s.id);
    // Checks both directions, and stops the test on a mismatch because esperado->second is read
    // below.
    ASSERT_EQ(s.busca.has_value(), esperado != marcador_por_site.end());
    if (!s.busca) continue;
    const std::string& b = *s.busca;
    EXPECT_TRUE(host_valido(host_de(b))) << b;
    const std::size_t marcadores =
        contar(b, "{q}") + contar(b, "{Hifen}") + contar(b, "{hifen}") + contar(b, "{sublinhado}");
    // Exactly one marker in all, and the next check says which. The search is case-sensitive, so
    // {Hifen} and {hifen} are counted apart.
    EXPECT_EQ(marcadores, 1u) << b;
    EXPECT_EQ(contar(b, esperado->second), 1u) << b;
    // Kept for the second loop, which can run only after this one has seen the whole list.
    if (s.id == "google-resultados-sobre-voce") busca_do_google = b;
  }
  ASSERT_FALSE(busca_do_google.empty());
  // %22 is a quotation mark, so the name is searched as an exact phrase.
  EXPECT_TRUE(busca_do_google.ends_with("/search?q=%22{q}%22"));
  for (const Site& s : embutido().sites) {
    if (s.categoria == Categoria::registro_publico || s.categoria == Categoria::corretor) {
      if (s.busca) {
        // These sites are searched through the same address narrowed to their domain. For
        // "a.example" the ending is "+site%3Aa.example", where %3A is the colon.
        EXPECT_EQ(*s.busca, busca_do_google + "+site%3A" + s.dominio) << s.id;
      }
    }
  }
}

TEST(DocumentoEmbutido, ChavesNaOrdemDeclaradaEOpcionaisComoPedido) {
  // busca is written null where absent; idioma is left out where absent.
  const std::string_view texto = texto_do_catalogo();
  const std::vector<std::string_view> chaves = {"\"id\"",     "\"nome\"",   "\"dominio\"", "\"paises\"",
                                                "\"categoria\"", "\"mostra\"", "\"busca\"",   "\"remocao\"",
                                                "\"como\"",   "\"pedido\"", "\"idioma\"",  "\"reaparece\""};
  EXPECT_LT(texto.find("\"conferido\""), texto.find("\"sites\""));
  // The raw text is cut into one piece per site, from one "id" key to the next. This works because
  // id is the first key and the parsed list keeps the document's order.
  std::size_t inicio = texto.find("\"id\"");
  std::size_t vistos = 0;
  for (const Site& s : embutido().sites) {
    SCOPED_TRACE(s.id);
    const std::size_t fim = texto.find("\"id\"", inicio + 1);
    // After the last site `fim` is npos; the length is then huge and substr cuts it down to the
    // end of the text.
    const std::string_view trecho = texto.substr(inicio, fim - inicio);
    std::size_t antes = 0;
    for (auto chave : chaves) {
      const std::size_t onde = trecho.find(chave);
      // A missing idioma must leave no key at all, unlike busca, which must still be there as
      // null.
      if (chave == "\"idioma\"" && !s.idioma) {
        EXPECT_EQ(onde, std::string_view::npos);
        continue;
      }
      ASSERT_NE(onde, std::string_view::npos) << chave;
      // Each key must start no earlier than the one before it, which pins the order without fixing
      // the values between them.
      EXPECT_GE(onde, antes) << chave;
      antes = onde;
    }
    if (!s.busca) {
      EXPECT_NE(trecho.find("\"busca\": null"), std::string_view::npos);
    }
    inicio = fim;
    ++vistos;
  }
  EXPECT_EQ(vistos, 50u);
}

namespace {

// A minimal valid document around one site object, with `trocar` applied.
std::string documento(std::string_view site) {
  return std::string(R"({"conferido": "2026-01-01", "sites": [)") + std::string(site) + "]}";
}

// The smallest site the reader accepts: busca is null and idioma absent. Its last character is the
// closing brace, which the tests below replace or cut off to add keys.
constexpr std::string_view SITE =
    R"({"id": "a", "nome": "A", "dominio": "a.example", "paises": ["br"], "categoria": "corretor",)"
    R"( "mostra": "m", "busca": null, "remocao": "https://a.example/", "como": ["x"], "pedido": "carta",)"
    R"( "reaparece": true})";

}  // namespace

TEST(LerCatalogo, AceitaAsFormasPrevistas) {
  auto base = ler_catalogo(documento(SITE));
  ASSERT_TRUE(base);
  ASSERT_EQ(base->sites.size(), 1u);
  // The reference points into `base`, which must stay alive while the other forms are compared
  // with it.
  const Site& s = base->sites[0];
  EXPECT_EQ(s.categoria, Categoria::corretor);
  EXPECT_EQ(s.pedido, CanalDePedido::carta);
  EXPECT_FALSE(s.busca);
  EXPECT_FALSE(s.idioma);
  EXPECT_TRUE(s.reaparece);

  const std::string casos[] = {
      // busca absent instead of null, idioma null
      documento(R"({"id": "a", "nome": "A", "dominio": "a.example", "paises": ["br"], "categoria": "corretor",)"
                R"( "mostra": "m", "remocao": "https://a.example/", "como": ["x"], "pedido": "carta",)"
                R"( "idioma": null, "reaparece": true})"),
      // unknown keys of every JSON type are skipped
      documento(std::string(SITE.substr(0, SITE.size() - 1)) +
                R"(, "x1": {"a": [1, {"b": null}]}, "x2": [true, 2.5], "x3": "t", "x4": -1, "x5": null})"),
      // array forms of the site and of the document, code written as an object
      R"(["2026-01-01", [["a", "A", "a.example", ["br"], {"corretor": null}, "m", null,)"
      R"( "https://a.example/", ["x"], "carta", null, true]]])",
      // white space around the document
      " \t\r\n" + documento(SITE) + " \r\n\t ",
  };
  for (const auto& texto : casos) {
    auto lido = ler_catalogo(texto);
    ASSERT_TRUE(lido) << texto;
    ASSERT_EQ(lido->sites.size(), 1u);
    // Compares the whole site, so each spelling must give exactly the same values as the plain
    // form.
    EXPECT_EQ(lido->sites[0], s) << texto;
  }
  std::string com_busca(SITE);
  // The null of busca is the only one in SITE, so the first match is the right place.
  com_busca.replace(com_busca.find("null"), 4, R"("https://a.example/{q}")");
  // Swaps the closing brace for one more key and a new brace; the edit before it left the brace
  // last.
  com_busca.replace(com_busca.size() - 1, 1, R"(, "idioma": "en"})");
  auto com_extras = ler_catalogo(documento(com_busca));
  ASSERT_TRUE(com_extras);
  EXPECT_EQ(com_extras->sites[0].busca, "https://a.example/{q}");
  EXPECT_EQ(com_extras->sites[0].idioma, Idioma::en);
}

TEST(LerCatalogo, RecusaDocumentosInvalidos) {
  auto trocar = [](std::string_view de, std::string_view para) {
    std::string s(SITE);
    // Replaces the first match. `de` must occur in SITE, since replace throws when given the
    // position npos.
    s.replace(s.find(de), de.size(), para);
    return documento(s);
  };
  // The cases start from forms the reader accepts and break one thing each, so a refusal points to
  // that rule. The truncated one keeps 40 characters: 38 of the wrapper and the first two of the
  // site, which end inside a key.
  const std::pair<const char*, std::string> casos[] = {
      {"text after the document", documento(SITE) + " x"},
      {"second document", documento(SITE) + "{}"},
      {"missing remocao", trocar(R"( "remocao": "https://a.example/",)", "")},
      {"missing conferido", R"({"sites": []})"},
      {"duplicate key", trocar(R"("nome": "A",)", R"("nome": "A", "nome": "B",)")},
      {"category in other case", trocar(R"("corretor")", R"("Corretor")")},
      {"unknown channel", trocar(R"("carta")", R"("email")")},
      {"letter language in other case", trocar(R"("reaparece")", R"("idioma": "EN", "reaparece")")},
      {"reaparece as text", trocar(R"("reaparece": true)", R"("reaparece": "true")")},
      {"reaparece as number", trocar(R"("reaparece": true)", R"("reaparece": 1)")},
      {"como not a list", trocar(R"(["x"])", R"("x")")},
      {"short array form", R"(["2026-01-01", [["a", "A"]]])"},
      {"truncated", documento(SITE).substr(0, 40)},
      {"empty text", ""},
  };
  for (const auto& [nome, texto] : casos) EXPECT_FALSE(ler_catalogo(texto)) << nome;
}

namespace {

struct ArquivoFtl {
  std::string_view texto;
  // A list rather than a set, so that the order of the file and repeated ids can be checked.
  std::vector<std::string> ids;
};

ArquivoFtl catalogo_ftl(std::string_view tag) {
  ArquivoFtl a;
  a.texto = TEXTOS_FTL.texto("/" + std::string(tag) + "/privacidade-catalogo.ftl");
  std::size_t i = 0;
  while (i < a.texto.size()) {
    std::size_t fim = a.texto.find('\n', i);
    // A last line without a line break runs to the end of the text, and `i` then passes the end
    // and stops the loop.
    if (fim == std::string_view::npos) fim = a.texto.size();
    const std::string_view linha = a.texto.substr(i, fim - i);
    const auto igual = linha.find(" = ");
    // Takes the part before " = ": "site-a-nome = A" gives "site-a-nome". Comments and
    // continuation lines don't begin with "site-" and are passed over.
    if (linha.starts_with("site-") && igual != std::string_view::npos) a.ids.emplace_back(linha.substr(0, igual));
    i = fim + 1;
  }
  return a;
}

}  // namespace

TEST(MensagensDoCatalogo, MesmosIdsNasNoveLinguas) {
  // Thirteen sites whose name has a message of its own; for the rest no name message may exist.
  const std::set<std::string> com_nome = {"google-resultados-sobre-voce", "google-remocao", "bing-privacidade",
                                          "registrato", "serasa-cadastro-positivo", "boa-vista-cadastro-positivo",
                                          "quod-cadastro-positivo", "california-drop", "uk-open-register",
                                          "telefonbuch-de", "lista-robinson-es", "dncl-ca", "ppc-optout-jp"};
  std::set<std::string> esperados;
  for (const Site& s : embutido().sites) {
    if (com_nome.contains(s.id)) esperados.insert("site-" + s.id + "-nome");
    esperados.insert("site-" + s.id + "-mostra");
    for (std::size_t k = 1; k <= s.como.size(); ++k) esperados.insert("site-" + s.id + "-como-" + std::to_string(k));
  }
  // 13 names, 50 descriptions and 102 steps make 165; a smaller number would mean that two ids
  // fell together in the set.
  ASSERT_EQ(esperados.size(), 165u);

  const auto pt = catalogo_ftl("pt-BR");
  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(tag);
    const auto ftl = catalogo_ftl(tag);
    ASSERT_FALSE(ftl.texto.empty());
    // A byte order mark would come before the first comment sign.
    EXPECT_FALSE(ftl.texto.starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(ftl.texto.starts_with("# "));
    EXPECT_NE(ftl.texto.find("\r\n## "), std::string_view::npos);
    // With the next line this proves that line ends are CRLF throughout: a lone LF would raise the
    // first count, a lone CR the second.
    EXPECT_EQ(contar(ftl.texto, "\n"), contar(ftl.texto, "\r\n"));
    EXPECT_EQ(contar(ftl.texto, "\r"), contar(ftl.texto, "\r\n"));
    // Also requires the order of the Brazilian file, which the set comparison below can't see.
    EXPECT_EQ(ftl.ids, pt.ids);
    EXPECT_EQ(std::set<std::string>(ftl.ids.begin(), ftl.ids.end()), esperados);
    // The set hides repeats; with the size also at 165, each id must appear exactly once.
    EXPECT_EQ(ftl.ids.size(), 165u);
  }
}

TEST(MensagensDoCatalogo, PortuguesDoBrasilIgualAoDocumento) {
  const std::string_view texto = TEXTOS_FTL.texto("/pt-BR/privacidade-catalogo.ftl");
  auto tem = [&](const std::string& id, const std::string& valor) {
    // The line breaks on both sides tie the match to a full line, so a value that merely begins
    // the same does not pass. The first message is found too, because a comment line comes before
    // it.
    return texto.find("\r\n" + id + " = " + valor + "\r\n") != std::string_view::npos;
  };
  for (const Site& s : embutido().sites) {
    SCOPED_TRACE(s.id);
    const std::string prefixo = "site-" + s.id;
    // The name is compared only where the file has such a message; which sites must have one is
    // settled by the test above.
    if (texto.find("\r\n" + prefixo + "-nome = ") != std::string_view::npos) {
      EXPECT_TRUE(tem(prefixo + "-nome", s.nome));
    }
    EXPECT_TRUE(tem(prefixo + "-mostra", s.mostra));
    // The list counts from 0 and the message ids from 1, so s.como[0] is compared with "-como-1".
    for (std::size_t k = 0; k < s.como.size(); ++k)
      EXPECT_TRUE(tem(prefixo + "-como-" + std::to_string(k + 1), s.como[k]));
  }
}
