/*
 * Holds the embedded engine texts to the same shape in every language, then to their exact wording
 * where it is fixed. The first tests work on the source: the raw bytes are fetched from the
 * embedded table, parsed, and walked placeable by placeable to collect variables and selection
 * keys. pt-BR is the reference: its ids are compared with a list written by hand, and the other
 * languages with pt-BR. The later tests ask traduzir for finished text, naming the tag in each
 * call, so nothing here depends on the current language or on the order of the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "privacidade/base/embutido.hpp"
#include "privacidade/idioma/fluent.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace privacidade {
// Stays outside the unnamed namespace: declared inside it, the name would mean another object,
// private to this file, and the link would fail. The extern is needed as well, since a const at
// namespace scope is otherwise local to its file.
extern const TabelaEmbutida TEXTOS_FTL;

namespace {

using fluent::Expressao;
using fluent::Padrao;

// Prefixes that sort message ids into groups for FormaDosArquivos. No entry is the start of
// another, so an id matches one at most and the order here doesn't matter. A message of a new
// family needs its prefix added, or that test stops at its line.
constexpr std::string_view FAMILIAS[] = {"pais-",     "autoridade-",   "lei-",   "tipo-",  "prazo-", "categoria-",
                                         "estado-site-", "estado-pedido-", "aviso-", "senha-", "erro-",  "relatorio-",
                                         "inicio-"};

// Callers keep the returned view after the call, so it has to point into the table's own bytes;
// the path built here is a temporary that is gone on return.
std::string_view texto_do_motor(std::string_view tag) {
  return TEXTOS_FTL.texto("/" + std::string(tag) + "/privacidade.ftl");
}

// A text that doesn't parse is recorded as a failure here and comes back as an empty Recurso, so
// the caller goes on. A loop over its messages then runs zero times, and the failure recorded here
// is what shows the cause. ASSERT_TRUE can't be used, because it returns without a value and this
// function has one to return.
fluent::Recurso ler_motor(std::string_view tag) {
  auto r = fluent::ler(texto_do_motor(tag));
  EXPECT_TRUE(r.ok()) << tag << ": " << (r.ok() ? "" : fluent::descrever(r.erro()));
  return r.ok() ? std::move(r).valor() : fluent::Recurso{};
}

// The 109 ids, in file order.
std::vector<std::string> ids_esperados() {
  // The groups add up as 16 countries, 16 authorities, 26 law texts, 3 request types, 3 deadlines,
  // 8 categories, 5 site states, 5 request states and 27 single ids: 109. The list is compared as
  // a whole vector, so moving a message in the file means moving it here too.
  std::vector<std::string> ids;
  // Serves both the country names and the authorities, so a new country needs two messages, each
  // at the same place within its own group.
  const char* paises[] = {"br", "pt", "es", "fr", "de", "it", "ue", "uk", "us-ca", "us", "ca", "jp", "ar", "mx", "co", "outro"};
  for (const char* p : paises) ids.push_back(std::string("pais-") + p);
  for (const char* p : paises) ids.push_back(std::string("autoridade-") + p);
  for (const char* lei : {"lgpd", "gdpr", "uk-gdpr", "ccpa", "eua", "pipeda", "appi", "argentina", "mexico", "colombia", "generica"}) {
    const std::string l(lei);
    // Only these four laws have a short name among the messages. The 11 laws give a name and a
    // note each, 22 ids, and these add 4, which makes 26. The short name comes before the other
    // two, as in the file.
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
                        "senha-conselho-vazou", "erro-nao-e-relatorio", "erro-copia-invalida", "erro-dados-mudando",
                        "relatorio-titulo",
                        "relatorio-h1", "relatorio-gerado", "relatorio-lei", "relatorio-pedidos", "relatorio-nenhum",
                        "relatorio-col-empresa", "relatorio-col-pedido", "relatorio-col-enviado", "relatorio-col-prazo",
                        "relatorio-col-situacao", "relatorio-col-protocolo", "relatorio-vencido", "relatorio-sites",
                        "relatorio-col-site", "relatorio-col-data", "relatorio-col-pagina", "relatorio-rodape",
                        "inicio-sem-resposta"})
    ids.push_back(a);
  return ids;
}

// Calls f for each placeable of a pattern, in reading order, and for an outer one before those
// inside its variants. f also gets the pattern and the index, so that a caller can look at the
// neighbouring elements. The selector of a selection is not visited on its own: a caller that
// needs it reads it from the selection.
template <class F>
void visitar(const Padrao& p, F&& f) {
  for (std::size_t i = 0; i < p.elementos.size(); ++i) {
    const auto& el = p.elementos[i];
    // An element without an expression is plain text and has nothing to visit.
    if (!el.expressao) continue;
    f(p, i, *el.expressao);
    // f has received the expression as written; the groups are peeled off only for the descent, so
    // the variants of a selection inside extra braces are still reached.
    const Expressao* e = el.expressao.get();
    while (e->tipo == Expressao::Tipo::grupo) e = e->seletor.get();
    // f is passed on as an lvalue, not forwarded, because the same callable is used again for the
    // next variant and the next element. Whatever it collects by reference builds up over the
    // whole walk.
    for (const auto& v : e->variantes) visitar(v.valor, f);
  }
}

// Collects the names a message depends on, each of them once however often it is written. A
// deadline that selects on $n and writes it in a variant gives just {"n"}.
std::set<std::string> variaveis(const Padrao& p) {
  std::set<std::string> nomes;
  visitar(p, [&](const Padrao&, std::size_t, const Expressao& e) {
    if (e.tipo == Expressao::Tipo::variavel) nomes.insert(e.texto);
    // visitar doesn't report selectors, so the name is taken from the selection here. Without
    // this, a message that only chooses by a variable and never prints it would seem to have none.
    if (e.tipo == Expressao::Tipo::selecao && e.seletor->tipo == Expressao::Tipo::variavel) nomes.insert(e.seletor->texto);
  });
  return nomes;
}

// Keys of every select expression of a message, "*" marking the default.
std::vector<std::set<std::string>> chaves(const Padrao& p) {
  std::vector<std::set<std::string>> todas;
  // One set is added per selection, so the size of the result tells how many selections a message
  // has, and an empty result means it has none. An outer selection comes before those nested in
  // its variants.
  visitar(p, [&](const Padrao&, std::size_t, const Expressao& e) {
    if (e.tipo != Expressao::Tipo::selecao) return;
    std::set<std::string> ks;
    for (std::size_t i = 0; i < e.variantes.size(); ++i) {
      const auto& k = e.variantes[i].chave;
      // The star is part of the stored key, so two selections with the same keys but a different
      // default compare as different. A numeric key is turned back into text, which lets [1] and
      // [other] share one set: {"1", "*other"}.
      ks.insert((i == e.padrao ? "*" : "") + (k.numerica ? fluent::escrever_numero(k.numero, k.casas) : k.nome));
    }
    todas.push_back(ks);
  });
  return todas;
}

// Works on the raw bytes, because line endings, a byte order mark and comments say nothing about
// the parsed messages and have to be checked before parsing.
TEST(Textos, FormaDosArquivos) {
  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(std::string(tag));
    const std::string_view t = texto_do_motor(tag);
    // Fatal, since the checks below would say nothing useful about a text that isn't in the table.
    ASSERT_FALSE(t.empty());
    // A byte order mark would also fail the next check, but this one names the cause.
    EXPECT_FALSE(t.starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(t.starts_with("# "));
    EXPECT_TRUE(t.ends_with("\r\n"));
    // The two checks complete each other: every LF needs a CR before it and every CR an LF after
    // it. In "\r\r\n" the LF passes, and only the second check catches the extra CR. The bounds
    // are tested first, so neither end of the text is read past.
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
    // Holds the last line that wasn't blank, whether comment, message or continuation. Blank lines
    // between a group comment and its first message therefore don't break the link between them.
    std::string_view linha_anterior;
    for (std::size_t inicio = 0; inicio < t.size();) {
      const std::size_t fim = t.find("\r\n", inicio);
      const std::string_view linha = t.substr(inicio, fim - inicio);
      inicio = fim + 2;
      // A message starts with a letter in the first column; comments, indented variants and
      // closing braces don't, and are only remembered as the previous line. The cast matters
      // because isalpha is undefined for a negative char, which a UTF-8 byte can be.
      if (linha.empty() || !std::isalpha(static_cast<unsigned char>(linha[0]))) {
        if (!linha.empty()) linha_anterior = linha;
        continue;
      }
      const auto* f = std::find_if(std::begin(FAMILIAS), std::end(FAMILIAS), [&](std::string_view p) { return linha.starts_with(p); });
      ASSERT_NE(f, std::end(FAMILIAS)) << linha;
      // Only a change of family asks for a group comment. The previous family starts out empty, so
      // the first message needs one too, and so does a family that comes back after another:
      // pais-, lei-, pais- takes three comments.
      if (*f != familia_anterior) {
        EXPECT_TRUE(linha_anterior.starts_with("## ")) << "no group comment before " << linha;
      }
      familia_anterior = *f;
      linha_anterior = linha;
    }
  }
}

// Both files of a language go into the same Pacote, engine first, so whatever adicionar refuses
// fails the test under the name of its file and language.
TEST(Textos, CadaIdiomaMontaSeuPacoteSemErro) {
  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(std::string(tag));
    auto pacote = fluent::Pacote::criar(tag);
    ASSERT_TRUE(pacote.ok());
    for (const char* arquivo : {"privacidade.ftl", "privacidade-catalogo.ftl"}) {
      auto r = fluent::ler(TEXTOS_FTL.texto("/" + std::string(tag) + "/" + arquivo));
      // Fatal, because the next line takes the value out of the result and a failed parse has
      // none. A refusal by adicionar is not fatal: the other file is still tried.
      ASSERT_TRUE(r.ok()) << arquivo << ": " << fluent::descrever(r.erro());
      const auto adicionado = pacote->adicionar(std::move(r).valor());
      EXPECT_TRUE(adicionado.ok()) << arquivo << ": " << adicionado.erro();
    }
  }
}

// Goes in two steps: pt-BR is held to the lists written here, then every language to pt-BR. Adding
// a message therefore means changing ids_esperados, the table below if it has variables, and every
// language's file, at the same position.
TEST(Textos, MesmosIdsNaMesmaOrdemComAsMesmasVariaveis) {
  const fluent::Recurso padrao = ler_motor("pt-BR");
  std::vector<std::string> ids;
  for (const auto& m : padrao.mensagens) ids.push_back(m.id);
  EXPECT_EQ(ids, ids_esperados());

  // Only messages with variables are listed. The names are the ones callers must pass, so renaming
  // one in the files breaks the code that fills it in.
  const std::pair<const char*, std::set<std::string>> com_variaveis[] = {
      {"prazo-corridos", {"n"}},          {"prazo-uteis", {"n"}},           {"prazo-meses", {"n"}},
      {"aviso-prazo-vencido", {"empresa", "data"}}, {"aviso-vence-logo", {"empresa", "data"}},
      {"aviso-reconferir", {"site", "dias"}}, {"erro-nao-e-relatorio", {"caminho"}},
      {"erro-copia-invalida", {"mensagem"}}, {"relatorio-titulo", {"nome", "data"}},
      {"relatorio-h1", {"nome"}},         {"relatorio-gerado", {"app", "data", "pais"}},
      {"relatorio-lei", {"lei", "autoridade"}},
  };
  for (const auto& m : padrao.mensagens) {
    // Stays empty for an id that isn't in the table, so a variable slipped into any other message,
    // such as a country name, fails the comparison.
    std::set<std::string> esperadas;
    for (const auto& [id, vs] : com_variaveis)
      if (m.id == id) esperadas = vs;
    EXPECT_EQ(variaveis(m.valor), esperadas) << m.id;
  }

  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(std::string(tag));
    const fluent::Recurso r = ler_motor(tag);
    // Fatal, because the loop uses one index for both lists and a longer translation would read
    // past the end of the pt-BR one. An empty Recurso from a failed parse also stops here.
    ASSERT_EQ(r.mensagens.size(), padrao.mensagens.size());
    for (std::size_t i = 0; i < r.mensagens.size(); ++i) {
      EXPECT_EQ(r.mensagens[i].id, padrao.mensagens[i].id);
      // A variable without a value is printed by its name in braces, so a translation can't add or
      // rename one. It can't drop one either, or the reader would lose a date or a company name.
      // Order and repetition are free, since the sets ignore both.
      EXPECT_EQ(variaveis(r.mensagens[i].valor), variaveis(padrao.mensagens[i].valor)) << r.mensagens[i].id;
    }
  }
}

// Most languages here select on the number 1 and not on the plural category "one", because in
// French and Brazilian Portuguese that category also takes 0. Arabic needs real categories, as its
// noun changes with the number, and Japanese has no plural to choose.
TEST(Textos, SeletoresDeCadaIdioma) {
  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(std::string(tag));
    // Left empty for Japanese, which must have no selection at all. For the others it holds a
    // single set, so each deadline has exactly one selection, with these keys and this default.
    std::vector<std::set<std::string>> esperado;
    if (tag == "ar") esperado = {{"one", "two", "few", "*other"}};
    else if (tag != "ja") esperado = {{"1", "*other"}};
    for (const auto& m : ler_motor(tag).mensagens) {
      if (m.id.starts_with("prazo-")) {
        EXPECT_EQ(chaves(m.valor), esperado) << m.id;
      } else {
        // Only deadlines may select; a selection in any other message fails here in every
        // language.
        EXPECT_TRUE(chaves(m.valor).empty()) << m.id;
      }
    }
  }
}

// U+2068 and U+2069 isolate a value from the direction of the text around it. Without them a Latin
// company name or a date inside an Arabic sentence can pull nearby punctuation and digits out of
// place. The other languages here run left to right and carry no marks.
TEST(Textos, MarcasDeIsolamentoSoNoArabeEEmVoltaDeCadaVariavel) {
  constexpr std::string_view ABRE = "\u2068";
  constexpr std::string_view FECHA = "\u2069";
  for (std::string_view tag : IDIOMAS) {
    SCOPED_TRACE(std::string(tag));
    const std::string_view t = texto_do_motor(tag);
    // Counted over the raw file, comments included, so a mark far from any variable is found too:
    // it makes the total differ from the number of written variables.
    std::size_t marcas = 0;
    for (std::size_t p = t.find(ABRE); p != std::string_view::npos; p = t.find(ABRE, p + 1)) ++marcas;
    std::size_t fechos = 0;
    for (std::size_t p = t.find(FECHA); p != std::string_view::npos; p = t.find(FECHA, p + 1)) ++fechos;
    std::size_t escritas = 0;
    for (const auto& m : ler_motor(tag).mensagens) {
      visitar(m.valor, [&](const Padrao& p, std::size_t i, const Expressao& e) {
        // Counts variables that are printed. One used only as a selector shows nothing on screen,
        // isn't passed by visitar on its own, and needs no marks.
        if (e.tipo != Expressao::Tipo::variavel) return;
        ++escritas;
        if (tag != "ar") return;
        // The marks have to touch the variable: the element before it must be text ending in the
        // opening mark, and the one after must be text starting with the closing mark. A space in
        // between fails. The index is tested first, so a variable at either edge of its pattern
        // fails without reading outside it.
        const bool antes = i > 0 && !p.elementos[i - 1].expressao && p.elementos[i - 1].texto.ends_with(ABRE);
        const bool depois = i + 1 < p.elementos.size() && !p.elementos[i + 1].expressao && p.elementos[i + 1].texto.starts_with(FECHA);
        EXPECT_TRUE(antes && depois) << m.id << ": $" << e.texto;
      });
    }
    // The check above proves that each Arabic variable has its pair, and these totals prove that
    // there are no others. With 5 written variables, a sixth opening mark fails the first line and
    // a missing closing mark the second.
    EXPECT_EQ(marcas, tag == "ar" ? escritas : 0u);
    EXPECT_EQ(fechos, marcas);
  }
}

// Uses values like those of real use, to show them inserted as they are, with no marks around them
// in these two languages. It also covers autoridade-br, which the full table in the next test
// leaves out, and the English plural for 0.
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

// Every Brazilian Portuguese and English engine text, character for character.
// Each variable is given its own placeable as text, so a text reads back as written.
TEST(Textos, TodasAsMensagensEmPortuguesDoBrasilEEmIngles) {
  struct Caso {
    const char* id;
    const char* pt_br;
    const char* en;
  };
  // Holds 105 of the 109 ids. autoridade-br is checked in the test above, and the three deadlines
  // have a table of their own below, because their text depends on a number. A change of wording
  // in either language has to be made here as well.
  const Caso casos[] = {
      {"pais-br", "Brasil", "Brazil"},
      {"pais-pt", "Portugal", "Portugal"},
      {"pais-es", "Espanha", "Spain"},
      {"pais-fr", "França", "France"},
      {"pais-de", "Alemanha", "Germany"},
      {"pais-it", "Itália", "Italy"},
      {"pais-ue", "Outro país da União Europeia", "Another European Union country"},
      {"pais-uk", "Reino Unido", "United Kingdom"},
      {"pais-us-ca", "Estados Unidos (Califórnia)", "United States (California)"},
      {"pais-us", "Estados Unidos (outros estados)", "United States (other states)"},
      {"pais-ca", "Canadá", "Canada"},
      {"pais-jp", "Japão", "Japan"},
      {"pais-ar", "Argentina", "Argentina"},
      {"pais-mx", "México", "Mexico"},
      {"pais-co", "Colômbia", "Colombia"},
      {"pais-outro", "Outro país", "Another country"},
      {"autoridade-pt",
       "CNPD, a Comissão Nacional de Proteção de Dados",
       "CNPD, Portugal's National Data Protection Commission"},
      {"autoridade-es", "AEPD, a Agencia Española de Protección de Datos", "AEPD, the Spanish Data Protection Agency"},
      {"autoridade-fr",
       "CNIL, a Commission nationale de l'informatique et des libertés",
       "CNIL, the Commission nationale de l'informatique et des libertés"},
      {"autoridade-de",
       "a autoridade de proteção de dados do seu estado (ou o BfDI, a autoridade federal)",
       "your state's data protection authority (or the BfDI, the federal authority)"},
      {"autoridade-it", "Garante per la protezione dei dati personali", "Garante per la protezione dei dati personali"},
      {"autoridade-ue",
       "a autoridade de proteção de dados do seu país (lista no site do Comitê Europeu de Proteção de "
       "Dados)",
       "your country's data protection authority (listed on the European Data Protection Board website)"},
      {"autoridade-uk", "ICO, o Information Commissioner's Office", "ICO, the Information Commissioner's Office"},
      {"autoridade-us-ca",
       "CPPA, a California Privacy Protection Agency",
       "CPPA, the California Privacy Protection Agency"},
      {"autoridade-us", "a procuradoria-geral (Attorney General) do seu estado", "your state's Attorney General"},
      {"autoridade-ca",
       "OPC, o Office of the Privacy Commissioner of Canada (no Quebec, a Commission d'accès à "
       "l'information)",
       "OPC, the Office of the Privacy Commissioner of Canada (in Quebec, the Commission d'accès à "
       "l'information)"},
      {"autoridade-jp",
       "PPC, a Comissão de Proteção de Informações Pessoais (個人情報保護委員会)",
       "PPC, the Personal Information Protection Commission (個人情報保護委員会)"},
      {"autoridade-ar",
       "AAIP, a Agencia de Acceso a la Información Pública",
       "AAIP, the Agencia de Acceso a la Información Pública"},
      {"autoridade-mx",
       "a Secretaría Anticorrupción y Buen Gobierno (que assumiu as funções do antigo INAI)",
       "the Secretaría Anticorrupción y Buen Gobierno (which took over the duties of the former INAI)"},
      {"autoridade-co",
       "SIC, a Superintendencia de Industria y Comercio",
       "SIC, the Superintendencia de Industria y Comercio"},
      {"autoridade-outro",
       "a autoridade de proteção de dados ou de defesa do consumidor do seu país",
       "your country's data protection or consumer protection authority"},
      {"lei-lgpd-nome",
       "Lei Geral de Proteção de Dados (Lei nº 13.709/2018)",
       "Brazilian General Data Protection Law (Law No. 13,709/2018)"},
      {"lei-lgpd-nota",
       "A LGPD fixa 15 dias para a resposta completa a um pedido de acesso (art. 19, II). Para apagar "
       "ou parar de usar, pede resposta imediata ou a explicação do motivo (art. 18, § 4º); o app usa "
       "os mesmos 15 dias para lembrar você de cobrar. Pedir é grátis (art. 18, § 5º). Dados que a "
       "empresa é obrigada a guardar por lei podem ficar, mas ela tem de dizer quais.",
       "The LGPD sets 15 days for a full answer to an access request (Art. 19, II). For deletion or "
       "stopping use, it requires an immediate answer or an explanation of the reason (Art. 18, § 4); "
       "the app uses the same 15 days to remind you to follow up. Asking is free (Art. 18, § 5). Data "
       "the company is legally required to keep may stay, but it has to say which."},
      {"lei-gdpr-nome",
       "Regulamento Geral sobre a Proteção de Dados da União Europeia (RGPD/GDPR)",
       "General Data Protection Regulation of the European Union (GDPR)"},
      {"lei-gdpr-nota",
       "A empresa tem 1 mês para responder (art. 12.3), prorrogável por mais 2 meses em casos "
       "complexos, com aviso dentro do primeiro mês. O pedido é grátis. Para propaganda direta, a "
       "oposição (art. 21.3) não admite recusa.",
       "The company has 1 month to answer (Art. 12(3)), extendable by 2 more months in complex cases, "
       "with notice within the first month. The request is free. For direct marketing, an objection "
       "(Art. 21(3)) cannot be refused."},
      {"lei-uk-gdpr-nome",
       "UK GDPR e Data Protection Act 2018 (Reino Unido)",
       "UK GDPR and Data Protection Act 2018 (United Kingdom)"},
      {"lei-uk-gdpr-nota",
       "Mesmas regras do GDPR: 1 mês para responder, prorrogável por mais 2 em casos complexos. O "
       "pedido é grátis.",
       "Same rules as the GDPR: 1 month to answer, extendable by 2 more in complex cases. The request "
       "is free."},
      {"lei-ccpa-nome",
       "California Consumer Privacy Act, alterada pela CPRA",
       "California Consumer Privacy Act, as amended by the CPRA"},
      {"lei-ccpa-nota",
       "45 dias para apagar ou informar, prorrogáveis uma vez por mais 45 com aviso; o pedido para não "
       "vender ou compartilhar deve ser atendido em até 15 dias úteis. Corretores de dados registrados "
       "também atendem pela plataforma DROP do governo da Califórnia, que manda um único pedido para "
       "todos.",
       "45 days to delete or disclose, extendable once by another 45 with notice; a request not to "
       "sell or share must be honoured within 15 business days. Registered data brokers also respond "
       "through the California government's DROP platform, which sends a single request to all of them."},
      {"lei-eua-sigla", "Leis estaduais dos EUA", "US state laws"},
      {"lei-eua-nome",
       "Leis de privacidade dos estados americanos e políticas de remoção dos próprios sites",
       "US state privacy laws and the sites' own removal policies"},
      {"lei-eua-nota",
       "Fora da Califórnia, vários estados (como Virgínia, Colorado, Connecticut e Texas) dão o "
       "direito de apagar e de não ter os dados vendidos, com 45 dias para responder. Mesmo onde não "
       "há lei, os sites de busca de pessoas costumam ter um formulário de remoção para qualquer "
       "pessoa.",
       "Outside California, several states (such as Virginia, Colorado, Connecticut and Texas) give "
       "the right to delete and to opt out of the sale of data, with 45 days to answer. Even where "
       "there is no law, people-search sites usually have a removal form for anyone."},
      {"lei-pipeda-nome",
       "Personal Information Protection and Electronic Documents Act (Canadá)",
       "Personal Information Protection and Electronic Documents Act (Canada)"},
      {"lei-pipeda-nota",
       "30 dias para responder a um pedido de acesso. A PIPEDA permite retirar o consentimento e pedir "
       "a correção; no Quebec, a Lei 25 também dá o direito de apagar e de desindexar.",
       "30 days to answer an access request. PIPEDA lets you withdraw consent and ask for correction; "
       "in Quebec, Law 25 also gives the right to deletion and de-indexing."},
      {"lei-appi-nome",
       "Lei de Proteção de Informações Pessoais do Japão (個人情報保護法)",
       "Act on the Protection of Personal Information of Japan (個人情報保護法)"},
      {"lei-appi-nota",
       "A lei pede resposta sem demora, sem número de dias; o app usa 14 dias como referência para "
       "cobrar. Empresas que repassam listas de pessoas (名簿業者) são obrigadas a parar quando a pessoa "
       "pede (opt-out) e estão registradas na PPC.",
       "The law asks for an answer without delay, with no number of days; the app uses 14 days as a "
       "reference for following up. Companies that pass on lists of people (名簿業者) must stop when the "
       "person asks (opt-out) and are registered with the PPC."},
      {"lei-argentina-sigla", "Lei 25.326", "Law 25,326"},
      {"lei-argentina-nome",
       "Ley 25.326 de Protección de los Datos Personales (Argentina)",
       "Personal Data Protection Law No. 25,326 (Argentina)"},
      {"lei-argentina-nota",
       "10 dias corridos para o acesso (art. 14) e 5 dias úteis para corrigir ou apagar (art. 16). O "
       "pedido é grátis.",
       "10 calendar days for access (Section 14) and 5 business days to correct or delete (Section "
       "16). The request is free."},
      {"lei-mexico-nome",
       "Ley Federal de Protección de Datos Personales en Posesión de los Particulares (México)",
       "Federal Law on the Protection of Personal Data Held by Private Parties (Mexico)"},
      {"lei-mexico-nota",
       "A empresa tem 20 dias para responder e mais 15 para cumprir o que aceitou (direitos ARCO: "
       "acesso, retificação, cancelamento e oposição).",
       "The company has 20 days to answer and 15 more to carry out what it accepted (ARCO rights: "
       "access, rectification, cancellation and opposition)."},
      {"lei-colombia-sigla", "Lei 1.581", "Law 1581"},
      {"lei-colombia-nome",
       "Ley 1581 de 2012 de Protección de Datos Personales (Colômbia)",
       "Data Protection Law 1581 of 2012 (Colombia)"},
      {"lei-colombia-nota",
       "10 dias úteis para consultas (acesso, art. 14) e 15 dias úteis para reclamações, como apagar "
       "ou corrigir (art. 15).",
       "10 business days for queries (access, Art. 14) and 15 business days for claims, such as "
       "deleting or correcting (Art. 15)."},
      {"lei-generica-sigla", "Lei local", "Local law"},
      {"lei-generica-nome", "A lei de proteção de dados do seu país", "Your country's data protection law"},
      {"lei-generica-nota",
       "Sem uma lei conhecida pelo app, a carta pede a remoção com base na política de privacidade do "
       "site e na lei aplicável, e o app usa 30 dias como referência.",
       "Without a law the app knows, the letter asks for removal based on the site's privacy policy "
       "and the applicable law, and the app uses 30 days as a reference."},
      {"tipo-exclusao", "Apagar meus dados", "Delete my data"},
      {"tipo-acesso", "Saber quais dados têm sobre mim", "Find out what data they have on me"},
      {"tipo-oposicao", "Parar de vender ou usar para propaganda", "Stop selling it or using it for advertising"},
      {"categoria-busca-pessoas", "Busca de pessoas", "People search"},
      {"categoria-corretor", "Venda de cadastros", "Data brokers"},
      {"categoria-credito", "Birôs de crédito", "Credit bureaus"},
      {"categoria-telemarketing", "Ligações e propaganda", "Calls and advertising"},
      {"categoria-buscador", "Buscadores", "Search engines"},
      {"categoria-registro-publico", "Processos e cadastros públicos", "Court cases and public records"},
      {"categoria-vazamentos", "Vazamentos", "Data breaches"},
      {"categoria-conta", "Contas no seu nome", "Accounts in your name"},
      {"estado-site-a-conferir", "A conferir", "To check"},
      {"estado-site-encontrado", "Meus dados estão lá", "My data is there"},
      {"estado-site-nao-encontrado", "Não encontrei", "Not found"},
      {"estado-site-pedido-feito", "Pedido feito", "Request made"},
      {"estado-site-removido", "Removido", "Removed"},
      {"estado-pedido-rascunho", "Rascunho (não enviado)", "Draft (not sent)"},
      {"estado-pedido-enviado", "Enviado, aguardando resposta", "Sent, awaiting reply"},
      {"estado-pedido-em-andamento", "Em andamento", "In progress"},
      {"estado-pedido-atendido", "Atendido", "Fulfilled"},
      {"estado-pedido-recusado", "Recusado", "Refused"},
      {"aviso-prazo-vencido",
       "{ $empresa }: o prazo terminou em { $data } sem solução. Mande a cobrança ou reclame na "
       "autoridade.",
       "{ $empresa }: the deadline ended on { $data } without a solution. Send a follow-up or complain "
       "to the authority."},
      {"aviso-vence-logo",
       "{ $empresa }: o prazo de resposta termina em { $data }.",
       "{ $empresa }: the deadline to answer ends on { $data }."},
      {"aviso-reconferir",
       "{ $site }: faz { $dias } dias que os dados saíram. Sites assim costumam publicar de novo; "
       "confira.",
       "{ $site }: it's been { $dias } days since the data came down. Sites like this often publish it "
       "again; check."},
      {"senha-conselho-limpa",
       "Esta senha não aparece nos vazamentos conhecidos. Isso não quer dizer que ela é forte: use uma "
       "senha longa, diferente em cada serviço, e a verificação em duas etapas.",
       "This password doesn't appear in known breaches. That doesn't mean it's strong: use a long "
       "password, different for each service, and two-step verification."},
      {"senha-conselho-vazou",
       "Esta senha já vazou e está nas listas que os golpistas testam primeiro. Troque-a em todos os "
       "serviços em que você a usa, por uma senha diferente em cada um, e ative a verificação em duas "
       "etapas.",
       "This password has already leaked and is on the lists scammers try first. Change it on every "
       "service where you use it, to a different password for each one, and turn on two-step "
       "verification."},
      {"erro-nao-e-relatorio", "não é um relatório: { $caminho }", "not a report: { $caminho }"},
      {"erro-copia-invalida",
       "o arquivo não é uma cópia do Sorvanta ({ $mensagem })",
       "the file isn't a Sorvanta copy ({ $mensagem })"},
      {"erro-dados-mudando",
       "outro programa estava alterando o arquivo de dados; tente de novo",
       "another program was changing the data file; try again"},
      {"relatorio-titulo",
       "Pedidos de privacidade · { $nome } · { $data }",
       "Privacy requests · { $nome } · { $data }"},
      {"relatorio-h1", "Pedidos sobre os dados pessoais de { $nome }", "Requests about the personal data of { $nome }"},
      {"relatorio-gerado",
       "{ $app } · gerado em { $data } · { $pais }",
       "{ $app } · generated on { $data } · { $pais }"},
      {"relatorio-lei",
       "Lei aplicada: { $lei }. Autoridade: { $autoridade }.",
       "Applicable law: { $lei }. Authority: { $autoridade }."},
      {"relatorio-pedidos", "Pedidos", "Requests"},
      {"relatorio-nenhum", "Nenhum pedido registrado.", "No requests recorded."},
      {"relatorio-col-empresa", "Empresa", "Company"},
      {"relatorio-col-pedido", "Pedido", "Request"},
      {"relatorio-col-enviado", "Enviado em", "Sent on"},
      {"relatorio-col-prazo", "Prazo", "Deadline"},
      {"relatorio-col-situacao", "Situação", "Status"},
      {"relatorio-col-protocolo", "Protocolo e notas", "Reference and notes"},
      {"relatorio-vencido", "(vencido)", "(overdue)"},
      {"relatorio-sites", "Sites conferidos", "Sites checked"},
      {"relatorio-col-site", "Site", "Site"},
      {"relatorio-col-data", "Data", "Date"},
      {"relatorio-col-pagina", "Página", "Page"},
      {"relatorio-rodape",
       "Relatório gerado pela própria pessoa a partir das anotações dela no app. Guarde também as "
       "cópias dos e-mails enviados e recebidos, que são a prova do pedido.",
       "Report generated by the person themselves from their notes in the app. Also keep copies of the "
       "emails sent and received, which are the proof of the request."},
      {"inicio-sem-resposta", "O Sorvanta já está aberto, mas não está respondendo",
       "Sorvanta is already open but is not responding"},
  };
  for (const auto& c : casos) {
    for (const auto& [tag, esperado] : {std::pair{"pt-BR", c.pt_br}, std::pair{"en", c.en}}) {
      // Every message gets all eleven values, and those it doesn't use leave no trace. A value is
      // inserted as plain text and not parsed again, so "{ $data }" comes out just as the file
      // writes it. A variable without a value prints as {$data}, with no inner spaces, so a
      // misspelt name in the file can't pass for the expected text.
      const std::string texto =
          traduzir(tag, c.id,
                   {{"empresa", "{ $empresa }"}, {"data", "{ $data }"}, {"site", "{ $site }"}, {"dias", "{ $dias }"},
                    {"caminho", "{ $caminho }"}, {"mensagem", "{ $mensagem }"}, {"nome", "{ $nome }"},
                    {"app", "{ $app }"}, {"pais", "{ $pais }"}, {"lei", "{ $lei }"}, {"autoridade", "{ $autoridade }"}});
      EXPECT_EQ(texto, esperado) << tag << " " << c.id;
    }
  }

  // n is an int because the selection compares it with the numeric key [1]. The number 1 takes
  // that variant and 7 the default, so two rows per message reach both of its texts.
  struct Prazo {
    const char* id;
    int n;
    const char* pt_br;
    const char* en;
  };
  const Prazo prazos[] = {
      {"prazo-corridos", 1, "1 dia", "1 day"},          {"prazo-corridos", 7, "7 dias", "7 days"},
      {"prazo-uteis", 1, "1 dia útil", "1 working day"}, {"prazo-uteis", 7, "7 dias úteis", "7 working days"},
      {"prazo-meses", 1, "1 mês", "1 month"},          {"prazo-meses", 7, "7 meses", "7 months"},
  };
  for (const auto& c : prazos) {
    EXPECT_EQ(traduzir("pt-BR", c.id, {{"n", c.n}}), c.pt_br) << c.id << " " << c.n;
    EXPECT_EQ(traduzir("en", c.id, {{"n", c.n}}), c.en) << c.id << " " << c.n;
  }
}

// Sets three systems side by side: Portuguese has two forms, Arabic four and Japanese one.
TEST(Textos, PluraisDoPrazoEmPortuguesArabeEJapones) {
  // Kept as std::string so that the cells below can be joined with +, which doesn't work between
  // two literals. The Arabic and Japanese columns are strings for the same reason.
  const std::string I = "\u2068";
  const std::string F = "\u2069";
  struct Caso {
    int n;
    std::string pt_br, ar, ja;
  };
  // The Arabic form follows the last two digits: 3 to 10 take "few", so 103 reads like 3, while
  // 111 reads like 11. The categories for 0 and for 11 to 99 have no variant of their own and end
  // in the default, together with 100. 1 and 2 are written as words, without the number, so they
  // have no isolation marks.
  const Caso casos[] = {
      {0, "0 dias", I + "0" + F + " يومًا", "0日"},
      {1, "1 dia", "يوم واحد", "1日"},
      {2, "2 dias", "يومان", "2日"},
      {3, "3 dias", I + "3" + F + " أيام", "3日"},
      {10, "10 dias", I + "10" + F + " أيام", "10日"},
      {11, "11 dias", I + "11" + F + " يومًا", "11日"},
      {100, "100 dias", I + "100" + F + " يومًا", "100日"},
      {103, "103 dias", I + "103" + F + " أيام", "103日"},
      {111, "111 dias", I + "111" + F + " يومًا", "111日"},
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

// The Arabic counted noun takes a different form for 3-10, 11-99 and 100 and more; a
// recheck reminder left open passes 100 days, so its count stands alone and reads right
// for any number.
TEST(Textos, LembreteDeReconferirEmArabeCertoParaQualquerContagem) {
  // The counts stand on both sides of each change of form, 2 and 3, 10 and 11, 99 and 100, and
  // then repeat the pattern above one hundred with 101, 103 and 111.
  for (int dias : {1, 2, 3, 10, 11, 99, 100, 101, 103, 111, 1000}) {
    // Plain Western digits without a thousands separator, which the message must print the same
    // way: 1000 has to appear as "1000". The marks around it in the search keep 100 from being
    // found inside a longer number.
    const std::string n = std::to_string(dias);
    const std::string texto = traduzir("ar", "aviso-reconferir", {{"site", "Spokeo"}, {"dias", dias}});
    EXPECT_TRUE(texto.starts_with("\u2068Spokeo\u2069: ")) << texto;
    // The isolated count closes its sentence: no counted noun follows it.
    EXPECT_NE(texto.find(" \u2068" + n + "\u2069. "), std::string::npos) << texto;
  }
}

// Shows that each tag answers in its own language, and that the isolation marks come from the
// Arabic text alone: the same message in French has none, and in Arabic each value has a single
// pair.
TEST(Textos, CadaIdiomaFormataNoProprioIdiomaComAsMarcasSoNoArabe) {
  EXPECT_EQ(traduzir("fr", "pais-de"), "Allemagne");
  EXPECT_EQ(traduzir("de", "pais-de"), "Deutschland");
  EXPECT_EQ(traduzir("ja", "pais-de"), "ドイツ");
  // The no-break space before the colon is French typography, and keeps the colon from starting a
  // new line. It is written as an escape because in the source it would look like an ordinary
  // space.
  EXPECT_EQ(traduzir("fr", "aviso-vence-logo", {{"empresa", "Acme"}, {"data", "3 mai 2026"}}),
            "Acme\u00A0: le délai de réponse expire le 3 mai 2026.");
  // The date is isolated as well, although its month is in Arabic, because every variable gets
  // marks whatever its value holds.
  EXPECT_EQ(traduzir("ar", "aviso-vence-logo", {{"empresa", "Acme"}, {"data", "3 مايو 2026"}}),
            "\u2068Acme\u2069: تنتهي مهلة الرد في \u20683 مايو 2026\u2069.");
  for (std::string_view tag : IDIOMAS) {
    for (const char* id : {"autoridade-br", "relatorio-rodape", "lei-lgpd-nota"}) {
      const std::string texto = traduzir(tag, id);
      EXPECT_FALSE(texto.empty());
      // Text equal to the Portuguese would mean that the language has no wording of its own for
      // the message. autoridade-br is exempt, since names make up much of it and a close language
      // may write it the same way. The id is wrapped in a string_view because comparing two char
      // pointers would compare addresses, not letters.
      EXPECT_TRUE(tag == "pt-BR" || texto != traduzir("pt-BR", id) || std::string_view(id) == "autoridade-br") << tag << " " << id;
    }
    // The name of the consumer service is what the reader has to type, so it must stay unchanged
    // in every language, Arabic and Japanese included.
    EXPECT_NE(traduzir(tag, "autoridade-br").find("consumidor.gov.br"), std::string::npos) << tag;
  }
}

}  // namespace
}  // namespace privacidade
