#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "privacidade/embutido.hpp"
#include "privacidade/fluent.hpp"
#include "privacidade/idioma.hpp"

namespace privacidade {
extern const TabelaEmbutida TEXTOS_FTL;

namespace {

using fluent::Expressao;
using fluent::Padrao;

constexpr std::string_view FAMILIAS[] = {"pais-",     "autoridade-",   "lei-",   "tipo-",  "prazo-", "categoria-",
                                         "estado-site-", "estado-pedido-", "aviso-", "senha-", "erro-",  "relatorio-"};

std::string_view texto_do_motor(std::string_view tag) {
  return TEXTOS_FTL.texto("/" + std::string(tag) + "/privacidade.ftl");
}

fluent::Recurso ler_motor(std::string_view tag) {
  auto r = fluent::ler(texto_do_motor(tag));
  EXPECT_TRUE(r.ok()) << tag << ": " << (r.ok() ? "" : fluent::descrever(r.erro()));
  return r.ok() ? std::move(r).valor() : fluent::Recurso{};
}

// The 107 ids, in file order.
std::vector<std::string> ids_esperados() {
  std::vector<std::string> ids;
  const char* paises[] = {"br", "pt", "es", "fr", "de", "it", "ue", "uk", "us-ca", "us", "ca", "jp", "ar", "mx", "co", "outro"};
  for (const char* p : paises) ids.push_back(std::string("pais-") + p);
  for (const char* p : paises) ids.push_back(std::string("autoridade-") + p);
  for (const char* lei : {"lgpd", "gdpr", "uk-gdpr", "ccpa", "eua", "pipeda", "appi", "argentina", "mexico", "colombia", "generica"}) {
    const std::string l(lei);
    if (l == "eua" || l == "argentina" || l == "colombia" || l == "generica") ids.push_back("lei-" + l + "-sigla");
    ids.push_back("lei-" + l + "-nome");
    ids.push_back("lei-" + l + "-nota");
  }
  for (const char* t : {"exclusao", "acesso", "oposicao"}) ids.push_back(std::string("tipo-") + t);
  for (const char* t : {"corridos", "uteis", "meses"}) ids.push_back(std::string("prazo-") + t);
  for (const char* c : {"busca-pessoas", "corretor", "credito", "telemarketing", "buscador", "registro-publico", "vazamentos", "conta"})
    ids.push_back(std::string("categoria-") + c);
  for (const char* e : {"a-conferir", "encontrado", "nao-encontrado", "pedido-feito", "removido"})
    ids.push_back(std::string("estado-site-") + e);
  for (const char* e : {"rascunho", "enviado", "em-andamento", "atendido", "recusado"})
    ids.push_back(std::string("estado-pedido-") + e);
  for (const char* a : {"aviso-prazo-vencido", "aviso-vence-logo", "aviso-reconferir", "senha-conselho-limpa",
                        "senha-conselho-vazou", "erro-nao-e-relatorio", "erro-copia-invalida", "relatorio-titulo",
                        "relatorio-h1", "relatorio-gerado", "relatorio-lei", "relatorio-pedidos", "relatorio-nenhum",
                        "relatorio-col-empresa", "relatorio-col-pedido", "relatorio-col-enviado", "relatorio-col-prazo",
                        "relatorio-col-situacao", "relatorio-col-protocolo", "relatorio-vencido", "relatorio-sites",
                        "relatorio-col-site", "relatorio-col-data", "relatorio-col-pagina", "relatorio-rodape"})
    ids.push_back(a);
  return ids;
}

template <class F>
void visitar(const Padrao& p, F&& f) {
  for (std::size_t i = 0; i < p.elementos.size(); ++i) {
    const auto& el = p.elementos[i];
    if (!el.expressao) continue;
    f(p, i, *el.expressao);
    const Expressao* e = el.expressao.get();
    while (e->tipo == Expressao::Tipo::grupo) e = e->seletor.get();
    for (const auto& v : e->variantes) visitar(v.valor, f);
  }
}

std::set<std::string> variaveis(const Padrao& p) {
  std::set<std::string> nomes;
  visitar(p, [&](const Padrao&, std::size_t, const Expressao& e) {
    if (e.tipo == Expressao::Tipo::variavel) nomes.insert(e.texto);
    if (e.tipo == Expressao::Tipo::selecao && e.seletor->tipo == Expressao::Tipo::variavel) nomes.insert(e.seletor->texto);
  });
  return nomes;
}

// Keys of every select expression of a message, "*" marking the default.
std::vector<std::set<std::string>> chaves(const Padrao& p) {
  std::vector<std::set<std::string>> todas;
  visitar(p, [&](const Padrao&, std::size_t, const Expressao& e) {
    if (e.tipo != Expressao::Tipo::selecao) return;
    std::set<std::string> ks;
    for (std::size_t i = 0; i < e.variantes.size(); ++i) {
      const auto& k = e.variantes[i].chave;
      ks.insert((i == e.padrao ? "*" : "") + (k.numerica ? fluent::escrever_numero(k.numero, k.casas) : k.nome));
    }
    todas.push_back(ks);
  });
  return todas;
}

TEST(Textos, FormaDosArquivos) {
  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(std::string(tag));
    const std::string_view t = texto_do_motor(tag);
    ASSERT_FALSE(t.empty());
    EXPECT_FALSE(t.starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(t.starts_with("# "));
    EXPECT_TRUE(t.ends_with("\r\n"));
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '\n') {
        EXPECT_TRUE(i > 0 && t[i - 1] == '\r') << "bare LF at byte " << i;
      }
      if (t[i] == '\r') {
        EXPECT_TRUE(i + 1 < t.size() && t[i + 1] == '\n') << "bare CR at byte " << i;
      }
    }
    // Each family of messages opens with a group comment.
    std::string_view familia_anterior;
    std::string_view linha_anterior;
    for (std::size_t inicio = 0; inicio < t.size();) {
      const std::size_t fim = t.find("\r\n", inicio);
      const std::string_view linha = t.substr(inicio, fim - inicio);
      inicio = fim + 2;
      if (linha.empty() || !std::isalpha(static_cast<unsigned char>(linha[0]))) {
        if (!linha.empty()) linha_anterior = linha;
        continue;
      }
      const auto* f = std::find_if(std::begin(FAMILIAS), std::end(FAMILIAS), [&](std::string_view p) { return linha.starts_with(p); });
      ASSERT_NE(f, std::end(FAMILIAS)) << linha;
      if (*f != familia_anterior) {
        EXPECT_TRUE(linha_anterior.starts_with("## ")) << "no group comment before " << linha;
      }
      familia_anterior = *f;
      linha_anterior = linha;
    }
  }
}

TEST(Textos, CadaIdiomaMontaSeuPacoteSemErro) {
  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(std::string(tag));
    auto pacote = fluent::Pacote::criar(tag);
    ASSERT_TRUE(pacote.ok());
    for (const char* arquivo : {"privacidade.ftl", "privacidade-catalogo.ftl"}) {
      auto r = fluent::ler(TEXTOS_FTL.texto("/" + std::string(tag) + "/" + arquivo));
      ASSERT_TRUE(r.ok()) << arquivo << ": " << fluent::descrever(r.erro());
      const auto adicionado = pacote->adicionar(std::move(r).valor());
      EXPECT_TRUE(adicionado.ok()) << arquivo << ": " << adicionado.erro();
    }
  }
}

TEST(Textos, MesmosIdsNaMesmaOrdemComAsMesmasVariaveis) {
  const fluent::Recurso padrao = ler_motor("pt-BR");
  std::vector<std::string> ids;
  for (const auto& m : padrao.mensagens) ids.push_back(m.id);
  EXPECT_EQ(ids, ids_esperados());

  const std::pair<const char*, std::set<std::string>> com_variaveis[] = {
      {"prazo-corridos", {"n"}},          {"prazo-uteis", {"n"}},           {"prazo-meses", {"n"}},
      {"aviso-prazo-vencido", {"empresa", "data"}}, {"aviso-vence-logo", {"empresa", "data"}},
      {"aviso-reconferir", {"site", "dias"}}, {"erro-nao-e-relatorio", {"caminho"}},
      {"erro-copia-invalida", {"mensagem"}}, {"relatorio-titulo", {"nome", "data"}},
      {"relatorio-h1", {"nome"}},         {"relatorio-gerado", {"app", "data", "pais"}},
      {"relatorio-lei", {"lei", "autoridade"}},
  };
  for (const auto& m : padrao.mensagens) {
    std::set<std::string> esperadas;
    for (const auto& [id, vs] : com_variaveis)
      if (m.id == id) esperadas = vs;
    EXPECT_EQ(variaveis(m.valor), esperadas) << m.id;
  }

  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(std::string(tag));
    const fluent::Recurso r = ler_motor(tag);
    ASSERT_EQ(r.mensagens.size(), padrao.mensagens.size());
    for (std::size_t i = 0; i < r.mensagens.size(); ++i) {
      EXPECT_EQ(r.mensagens[i].id, padrao.mensagens[i].id);
      EXPECT_EQ(variaveis(r.mensagens[i].valor), variaveis(padrao.mensagens[i].valor)) << r.mensagens[i].id;
    }
  }
}

TEST(Textos, SeletoresDeCadaIdioma) {
  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(std::string(tag));
    std::vector<std::set<std::string>> esperado;
    if (tag == "ar") esperado = {{"one", "two", "few", "*other"}};
    else if (tag != "ja") esperado = {{"1", "*other"}};
    for (const auto& m : ler_motor(tag).mensagens) {
      if (m.id.starts_with("prazo-")) {
        EXPECT_EQ(chaves(m.valor), esperado) << m.id;
      } else {
        EXPECT_TRUE(chaves(m.valor).empty()) << m.id;
      }
    }
  }
}

TEST(Textos, MarcasDeIsolamentoSoNoArabeEEmVoltaDeCadaVariavel) {
  constexpr std::string_view ABRE = "\u2068";
  constexpr std::string_view FECHA = "\u2069";
  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(std::string(tag));
    const std::string_view t = texto_do_motor(tag);
    std::size_t marcas = 0;
    for (std::size_t p = t.find(ABRE); p != std::string_view::npos; p = t.find(ABRE, p + 1)) ++marcas;
    std::size_t fechos = 0;
    for (std::size_t p = t.find(FECHA); p != std::string_view::npos; p = t.find(FECHA, p + 1)) ++fechos;
    std::size_t escritas = 0;
    for (const auto& m : ler_motor(tag).mensagens) {
      visitar(m.valor, [&](const Padrao& p, std::size_t i, const Expressao& e) {
        if (e.tipo != Expressao::Tipo::variavel) return;
        ++escritas;
        if (tag != "ar") return;
        const bool antes = i > 0 && !p.elementos[i - 1].expressao && p.elementos[i - 1].texto.ends_with(ABRE);
        const bool depois = i + 1 < p.elementos.size() && !p.elementos[i + 1].expressao && p.elementos[i + 1].texto.starts_with(FECHA);
        EXPECT_TRUE(antes && depois) << m.id << ": $" << e.texto;
      });
    }
    EXPECT_EQ(marcas, tag == "ar" ? escritas : 0u);
    EXPECT_EQ(fechos, marcas);
  }
}

TEST(Textos, PortuguesEInglesPalavraPorPalavra) {
  EXPECT_EQ(traduzir("pt-BR", "autoridade-br"),
            "ANPD, a Autoridade Nacional de Proteção de Dados (e, contra empresas, o consumidor.gov.br)");
  EXPECT_EQ(traduzir("en", "autoridade-br"),
            "ANPD, Brazil's National Data Protection Authority (and, against companies, consumidor.gov.br)");
  EXPECT_EQ(traduzir("pt-BR", "lei-lgpd-nome"), "Lei Geral de Proteção de Dados (Lei nº 13.709/2018)");
  EXPECT_EQ(traduzir("en", "lei-gdpr-nota"),
            "The company has 1 month to answer (Art. 12(3)), extendable by 2 more months in complex cases, with "
            "notice within the first month. The request is free. For direct marketing, an objection (Art. 21(3)) "
            "cannot be refused.");
  EXPECT_EQ(traduzir("pt-BR", "relatorio-gerado", {{"app", "Sorvanta"}, {"data", "1 de maio"}, {"pais", "Brasil"}}),
            "Sorvanta · gerado em 1 de maio · Brasil");
  EXPECT_EQ(traduzir("en", "erro-copia-invalida", {{"mensagem", "x"}}), "the file isn't a Sorvanta copy (x)");
  EXPECT_EQ(traduzir("en", "prazo-uteis", {{"n", 1}}), "1 working day");
  EXPECT_EQ(traduzir("en", "prazo-meses", {{"n", 0}}), "0 months");
}

TEST(Textos, PluraisDoPrazoEmPortuguesArabeEJapones) {
  const std::string I = "\u2068";
  const std::string F = "\u2069";
  struct Caso {
    int n;
    std::string pt_br, ar, ja;
  };
  const Caso casos[] = {
      {0, "0 dias", I + "0" + F + " يومًا", "0 日"},
      {1, "1 dia", "يوم واحد", "1 日"},
      {2, "2 dias", "يومان", "2 日"},
      {3, "3 dias", I + "3" + F + " أيام", "3 日"},
      {10, "10 dias", I + "10" + F + " أيام", "10 日"},
      {11, "11 dias", I + "11" + F + " يومًا", "11 日"},
      {100, "100 dias", I + "100" + F + " يومًا", "100 日"},
      {103, "103 dias", I + "103" + F + " أيام", "103 日"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(traduzir("pt-BR", "prazo-corridos", {{"n", c.n}}), c.pt_br) << c.n;
    EXPECT_EQ(traduzir("ar", "prazo-corridos", {{"n", c.n}}), c.ar) << c.n;
    EXPECT_EQ(traduzir("ja", "prazo-corridos", {{"n", c.n}}), c.ja) << c.n;
  }
  // Only the number 1 takes "[1]": 0 takes the default in every such language.
  for (std::string_view tag : {"pt-PT", "es", "fr", "de", "it"})
    EXPECT_NE(traduzir(tag, "prazo-meses", {{"n", 0}}), traduzir(tag, "prazo-meses", {{"n", 1}})) << tag;
}

TEST(Textos, CadaIdiomaFormataNoProprioIdiomaComAsMarcasSoNoArabe) {
  EXPECT_EQ(traduzir("fr", "pais-de"), "Allemagne");
  EXPECT_EQ(traduzir("de", "pais-de"), "Deutschland");
  EXPECT_EQ(traduzir("ja", "pais-de"), "ドイツ");
  EXPECT_EQ(traduzir("fr", "aviso-vence-logo", {{"empresa", "Acme"}, {"data", "3 mai 2026"}}),
            "Acme\u00A0: le délai de réponse expire le 3 mai 2026.");
  EXPECT_EQ(traduzir("ar", "aviso-vence-logo", {{"empresa", "Acme"}, {"data", "3 مايو 2026"}}),
            "\u2068Acme\u2069: تنتهي مهلة الرد في \u20683 مايو 2026\u2069.");
  for (std::string_view tag : IDIOMAS) {
    for (const char* id : {"autoridade-br", "relatorio-rodape", "lei-lgpd-nota"}) {
      const std::string texto = traduzir(tag, id);
      EXPECT_FALSE(texto.empty());
      EXPECT_TRUE(tag == "pt-BR" || texto != traduzir("pt-BR", id) || std::string_view(id) == "autoridade-br") << tag << " " << id;
    }
    EXPECT_NE(traduzir(tag, "autoridade-br").find("consumidor.gov.br"), std::string::npos) << tag;
  }
}

}  // namespace
}  // namespace privacidade
