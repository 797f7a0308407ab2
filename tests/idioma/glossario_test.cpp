// Each language speaks with one voice across the three families of messages that
// share a screen: engine, catalogue and screens. The words a language has left
// behind (another register, a second term for the same concept, a wording that
// breaks with some values) are listed here, one row per language, and must not
// come back. locales/GLOSSARIO.md holds the words chosen in their place.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "privacidade/base/embutido.hpp"
#include "privacidade/idioma/fluent.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace privacidade {
extern const TabelaEmbutida TEXTOS_FTL;

namespace {

using fluent::Expressao;
using fluent::Padrao;

enum class Como {
  // Whole words in sequence, letters compared without case: "du" never
  // matches "Produkt" or "Deindexierung". A variable counts as the word
  // "$name", so "the $lei" catches an article before a law's short name.
  palavras,
  // A run of characters anywhere, for scripts written without spaces.
  trecho,
};

struct Proibida {
  std::string_view texto;
  // Only these messages; an id ending in '*' names a prefix. Empty: all of them.
  std::vector<std::string_view> ids = {};
  Como como = Como::palavras;
  // Longer runs that contain `texto` and stay allowed: a legal term, or another
  // company's own name for its page.
  std::vector<std::string_view> salvo = {};
};

struct Regra {
  std::string_view tag;
  std::vector<Proibida> proibidas;
};

// The pt-BR texts are given word for word and have no row.
const Regra REGRAS[] = {
    {"de",
     {
         // "Sie" throughout.
         // Google's German page is itself called "Ergebnisse zu dir".
         {"du"}, {"dich"}, {"dir", {}, Como::palavras, {"Ergebnisse zu dir"}}, {"dein"}, {"deine"}, {"deinen"}, {"deinem"}, {"deiner"}, {"deines"},
         // Deadlines count Monday to Friday; "Werktag" includes Saturday.
         {"Werktag"}, {"Werktage"}, {"Werktagen"},
         {"Brief"}, {"Briefe"}, {"Briefen"},
         {"geleakt"}, {"geleakte"}, {"geleaktes"}, {"geleakten"}, {"durchgesickert"},
         {"Zwei-Faktor-Bestätigung"}, {"in zwei Schritten"},
         {"Erledigt"},
         {"Nachhaken"},
         {"eine Erinnerung", {"aviso-prazo-vencido"}},
         {"gilt innerhalb"},
         // "nach GDPR", "nach Lokales Gesetz": the case of a short name cannot follow the preposition.
         {"nach $lei", {"ini-lead"}},
     }},
    {"es",
     {
         // "tú" throughout.
         {"usted"}, {"ustedes"}, {"envíe"}, {"revíselo"}, {"cámbiela"}, {"guarde"}, {"recordarle"}, {"active"},
         {"su país"}, {"su estado"}, {"a su nombre"},
         // The follow-up to the company is a "recordatorio"; "reclamación" is the complaint to the authority.
         {"reclamación",
          {"cob-dialogo", "cob-titulo", "cob-ja-enviei", "ped-cobrar", "ped-cobrar-ultima", "ini-mandar-cobranca",
           "ini-passo-3-sub", "ped-lead"}},
         {"reclamar", {"ini-lead", "lei-lgpd-nota", "lei-appi-nota"}},
         {"reclame", {"ini-lead", "lei-lgpd-nota", "lei-appi-nota"}},
         {"eliminación"},
         {"intermediario de datos"}, {"intermediarios de datos"},
         {"buró"}, {"burós"},
         {"según $lei", {"ini-lead"}},
     }},
    {"it",
     {
         // "tu" throughout. The "Lei" imperative of most verbs is also the "tu"
         // subjunctive ("il giorno in cui la invii"), so those are held where they stood.
         {"ricordarle"}, {"suo Paese"}, {"suo Stato"}, {"suo Land"}, {"a suo nome"},
         {"invii", {"aviso-prazo-vencido"}},
         {"la cambi", {"senha-conselho-vazou"}},
         {"conservi", {"relatorio-rodape"}},
         {"controlli", {"aviso-reconferir"}},
         {"usi", {"senha-conselho-limpa"}},
         {"attivi", {"senha-conselho-vazou"}},
         {"segnalo"},
         {"e-mail"},
         {"evasa"},
         {"vale entro"},
         {"violata"}, {"trapelata"},
         {"agenzie di credito"},
         // "secondo GDPR" wants an article, "secondo la legge" refuses a second one.
         {"secondo $lei", {"ini-lead"}},
     }},
    {"en",
     {
         {"e-mail"}, {"e-mails"},
         // UK spelling, as in the given engine texts ("honoured").
         {"minimize"}, {"maximize"}, {"catalog"}, {"center"}, {"honored"}, {"neighbor"}, {"neighbors"}, {"recognize"},
         {"bring a copy"}, {"brought in"},
         {"the $lei", {"ini-lead"}},
     }},
    {"fr",
     {
         // "vous" throughout.
         {"tu"}, {"ton"}, {"ta"}, {"tes"}, {"toi"},
         // A password found in a breach is "compromis"; "divulgué" reads as made public on purpose.
         {"divulgué"}, {"divulgués"}, {"divulguée"},
         // The chip means "my data is not there", not "the site cannot be found".
         {"introuvable"},
         // "Porter plainte" is the criminal complaint; the authority gets "une plainte" addressed to it.
         {"porter plainte"}, {"portez plainte"}, {"saisissez l'autorité"},
         {"ouvrable"}, {"ouvrables"},
         {"agences de crédit"},
         {"numéro de dossier"},
         {"garder en brouillon"},
         {"non envoyée", {"estado-pedido-rascunho"}},
         {"expiré", {"relatorio-vencido"}},
         // "selon RGPD" wants an article, "selon la loi" refuses a second one.
         {"selon $lei", {"ini-lead"}},
     }},
    {"pt-PT",
     {
         // Third person throughout ("Verifique", "o seu"), never "você" or "tu".
         {"você"}, {"vocês"}, {"tu"}, {"teu"}, {"tua"},
         // As a bare label "Enviado a" reads "Sent to".
         {"enviado a", {"ped-enviado-label", "relatorio-col-enviado"}},
         {"sítio"}, {"sítios"},
         {"divulgada"}, {"divulgadas"},
         {"centrais de crédito"}, {"agências de crédito"},
         // The follow-up is always the "carta de insistência", never the bare noun.
         {"insistência", {}, Como::trecho, {"carta de insistência", "Carta de insistência"}},
         {"Insistência", {}, Como::trecho},
         // Delete buttons say "Eliminar"; "apagar" stays for the right to erasure.
         {"apagar", {"ped-apagar", "pes-apagar", "pes-apagar-titulo", "pes-apagar-botao"}},
         {"trazer"}, {"trazida"},
         {"expirado", {"relatorio-vencido"}},
         // "segundo GDPR" wants an article, "segundo a lei" refuses a second one.
         {"segundo $lei", {"ini-lead"}},
     }},
    {"ja",
     {
         // Request is 依頼; 請求 only inside the legal term 開示請求.
         {"請求", {}, Como::trecho, {"開示請求"}},
         {"督促", {}, Como::trecho},
         {"返答", {}, Como::trecho},
         // です/ます throughout.
         {"だ。", {}, Como::trecho}, {"である。", {}, Como::trecho},
         // Full-width brackets around Japanese text, as everywhere else.
         {"(", {}, Como::trecho}, {")", {}, Como::trecho},
         // Japanese law numbers and paragraphs, and the PPC by its Japanese name.
         {"§", {}, Como::trecho},
         {"13.709", {}, Como::trecho},
         {"25.326", {}, Como::trecho, {"Ley 25.326"}},
         {"PPC に", {}, Como::trecho},
         // Shops may not ask for the My Number for such purposes.
         {"マイナンバー", {"dica-1-texto"}, Como::trecho},
     }},
    {"ar",
     {
         // One word for the authority.
         {"الجهة الرقابية"},
         // The counted noun after a number changes with it (3-10, 11-99, 100...), and a
         // recheck reminder left open passes 100 days: the count stands alone.
         {"$dias يومًا", {"aviso-reconferir"}}, {"$dias يوم", {"aviso-reconferir"}}, {"$dias أيام", {"aviso-reconferir"}},
         // The same status words as the report.
         {"نُفّذ"}, {"رُفض", {"ped-estado-recusado"}},
         // Letter types are nominal, as in the engine, not addressed to the company.
         {"احذفوا", {"carta-tipo-*"}}, {"توقفوا", {"carta-tipo-*"}}, {"لديكم", {"carta-tipo-*"}},
         {"وكالات الائتمان"},
         {"جلب"}, {"جُلبت"},
     }},
};

// --- Words -----------------------------------------------------------------

std::u32string decodificar(std::string_view s) {
  std::u32string r;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    r.push_back(cp);
    i += n;
  }
  return r;
}

// Letters, digits, and the marks that live inside a word: the hyphen of
// "e-mail" and "Zwei-Faktor-…", the "$" of a variable. Apostrophes split, so the
// "e-mail" of "un'e-mail" is a word of its own.
bool de_palavra(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '$' || c == '_';
  if (c <= 0xBF || c == 0xD7 || c == 0xF7) return false;                 // Latin-1 signs, no-break space
  if (c >= 0x2000 && c <= 0x206F) return false;                          // dashes, quotes, isolation marks
  if (c >= 0x3000 && c <= 0x303F) return false;                          // CJK punctuation
  if ((c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20)) return false;
  if (c == 0x060C || c == 0x061B || c == 0x061F || (c >= 0x066A && c <= 0x066D)) return false;  // Arabic punctuation
  return true;
}

char32_t sem_caixa(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // À…Þ
  return c;
}

std::vector<std::u32string> palavras(std::string_view texto) {
  std::vector<std::u32string> r;
  std::u32string atual;
  for (char32_t c : decodificar(texto)) {
    if (de_palavra(c)) {
      atual.push_back(sem_caixa(c));
    } else if (!atual.empty()) {
      r.push_back(std::move(atual));
      atual.clear();
    }
  }
  if (!atual.empty()) r.push_back(std::move(atual));
  return r;
}

// Whether `proibida` occurs in one run of text.
bool aparece(std::string_view trecho, const Proibida& proibida) {
  if (proibida.como == Como::trecho) {
    for (std::size_t p = trecho.find(proibida.texto); p != std::string_view::npos; p = trecho.find(proibida.texto, p + 1)) {
      const bool permitido = std::any_of(proibida.salvo.begin(), proibida.salvo.end(), [&](std::string_view s) {
        for (std::size_t k = s.find(proibida.texto); k != std::string_view::npos; k = s.find(proibida.texto, k + 1))
          if (k <= p && trecho.substr(p - k, s.size()) == s) return true;
        return false;
      });
      if (!permitido) return true;
    }
    return false;
  }
  const auto alvo = palavras(proibida.texto);
  const auto ditas = palavras(trecho);
  if (alvo.empty()) return false;
  for (auto p = std::search(ditas.begin(), ditas.end(), alvo.begin(), alvo.end()); p != ditas.end();
       p = std::search(p + 1, ditas.end(), alvo.begin(), alvo.end())) {
    const bool permitido = std::any_of(proibida.salvo.begin(), proibida.salvo.end(), [&](std::string_view s) {
      const auto maior = palavras(s);
      for (auto q = std::search(ditas.begin(), ditas.end(), maior.begin(), maior.end()); q != ditas.end();
           q = std::search(q + 1, ditas.end(), maior.begin(), maior.end()))
        if (q <= p && p + alvo.size() <= q + maior.size()) return true;
      return false;
    });
    if (!permitido) return true;
  }
  return false;
}

// --- Messages ----------------------------------------------------------------

struct Familia {
  std::string nome;
  fluent::Recurso recurso;
};

// The text runs of a value: each variant of a selection is a run of its own,
// and a variable is written as "$name".
void trechos(const Padrao& p, std::vector<std::string>& saida) {
  std::string atual;
  for (const auto& el : p.elementos) {
    if (!el.expressao) {
      atual += el.texto;
      continue;
    }
    const Expressao* e = el.expressao.get();
    while (e->tipo == Expressao::Tipo::grupo) e = e->seletor.get();
    if (e->tipo == Expressao::Tipo::variavel) {
      atual += " $" + e->texto + " ";
    } else if (e->tipo == Expressao::Tipo::selecao) {
      saida.push_back(std::move(atual));
      atual.clear();
      for (const auto& v : e->variantes) trechos(v.valor, saida);
    } else {
      atual += e->texto;
    }
  }
  saida.push_back(std::move(atual));
}

std::string ler_arquivo(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<Familia> familias(std::string_view tag) {
  const std::string t(tag);
  std::vector<std::pair<std::string, std::string>> textos = {
      {"locales/" + t + "/privacidade.ftl", std::string(TEXTOS_FTL.texto("/" + t + "/privacidade.ftl"))},
      {"locales/" + t + "/privacidade-catalogo.ftl", std::string(TEXTOS_FTL.texto("/" + t + "/privacidade-catalogo.ftl"))},
      {"ui/locales/" + t + "/telas.ftl", ler_arquivo(std::string(PASTA_DAS_TELAS) + "/" + t + "/telas.ftl")},
  };
  std::vector<Familia> r;
  for (auto& [nome, texto] : textos) {
    EXPECT_FALSE(texto.empty()) << nome;
    auto lido = fluent::ler(texto);
    EXPECT_TRUE(lido.ok()) << nome << ": " << (lido.ok() ? "" : fluent::descrever(lido.erro()));
    if (lido.ok()) r.push_back({nome, std::move(lido).valor()});
  }
  return r;
}

bool vale_para(const Proibida& p, std::string_view id) {
  if (p.ids.empty()) return true;
  return std::any_of(p.ids.begin(), p.ids.end(), [&](std::string_view alvo) {
    return alvo.ends_with('*') ? id.starts_with(alvo.substr(0, alvo.size() - 1)) : id == alvo;
  });
}

TEST(Glossario, PalavrasInteirasSemCaixaETrechosComExcecoes) {
  struct Caso {
    std::string_view trecho;
    Proibida proibida;
    bool aparece;
  };
  const Caso casos[] = {
      {"Melde dich an und öffne deine Seite.", {"dich"}, true},
      {"Du kannst es sofort tun.", {"du"}, true},
      {"Produkt, Deindexierung, durch", {"du"}, false},
      {"Produkt, Deindexierung, durch", {"dein"}, false},
      {"„Dein Konto“", {"dein"}, true},
      {"Envíe el recordatorio", {"envíe"}, true},
      {"ÉVASA", {"évasa"}, true},
      {"Colorado, Connecticut", {"color"}, false},
      {"öffnen Sie die Seite „Ergebnisse zu dir“", {"dir", {}, Como::palavras, {"Ergebnisse zu dir"}}, false},
      {"Ergebnisse zu dir, dann zeigt es dir", {"dir", {}, Como::palavras, {"Ergebnisse zu dir"}}, true},
      {"usa un'e-mail solo per", {"e-mail"}, true},
      {"usa un'email solo per", {"e-mail"}, false},
      {"E-Mail-Adresse", {"e-mail"}, false},
      {"prepares the request under the $lei and", {"the $lei"}, true},
      {"prepares the request under $lei and", {"the $lei"}, false},
      {"in su país", {"su país"}, true},
      {"su país", {"a su nombre"}, false},
      {"請求済み", {"請求", {}, Como::trecho, {"開示請求"}}, true},
      {"開示請求の書式", {"請求", {}, Como::trecho, {"開示請求"}}, false},
      {"開示請求と請求", {"請求", {}, Como::trecho, {"開示請求"}}, true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(aparece(c.trecho, c.proibida), c.aparece) << c.trecho << " / " << c.proibida.texto;
}

TEST(Glossario, CadaIdiomaDeixouAsPalavrasQueTrocou) {
  for (const auto& regra : REGRAS) {
    SCOPED_TRACE(std::string(regra.tag));
    ASSERT_NE(std::find(std::begin(IDIOMAS), std::end(IDIOMAS), regra.tag), std::end(IDIOMAS));
    ASSERT_NE(regra.tag, "pt-BR");
    const auto todas = familias(regra.tag);
    ASSERT_EQ(todas.size(), 3u);

    // A rule limited to some messages names messages that exist, or it would hold nothing.
    for (const auto& p : regra.proibidas)
      for (std::string_view id : p.ids) {
        const bool existe = std::any_of(todas.begin(), todas.end(), [&](const Familia& f) {
          return std::any_of(f.recurso.mensagens.begin(), f.recurso.mensagens.end(),
                             [&](const fluent::Mensagem& m) { return vale_para({p.texto, {id}}, m.id); });
        });
        EXPECT_TRUE(existe) << id << " (rule \"" << p.texto << "\")";
      }

    for (const auto& familia : todas)
      for (const auto& m : familia.recurso.mensagens) {
        std::vector<std::string> ts;
        trechos(m.valor, ts);
        for (const auto& p : regra.proibidas) {
          if (!vale_para(p, m.id)) continue;
          for (const auto& t : ts)
            if (aparece(t, p)) {
              ADD_FAILURE() << familia.nome << " " << m.id << ": \"" << p.texto << "\" in \"" << t << "\"";
              break;
            }
        }
      }
  }
}

}  // namespace
}  // namespace privacidade
