/*
 * Resolves a free-form locale code to an entry of IDIOMAS, remembers the current one, and formats
 * messages by id from Fluent texts embedded in the program. The first lookup loads the bundles for
 * all languages; after that the code here only reads them and takes no lock around them. The
 * current tag is separate shared state behind its own reader-writer lock. A lookup tries the
 * requested language, then the first entry of IDIOMAS, and at last gives back the id itself. Text
 * that fails to parse or repeats a message aborts the process at that first lookup.
 */
#include "privacidade/idioma/idioma.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <span>

#include "privacidade/base/espacos_unicode.hpp"
#include "privacidade/base/embutido.hpp"
#include "privacidade/idioma/fluent.hpp"

namespace privacidade {

extern const TabelaEmbutida TEXTOS_FTL;

namespace {

constexpr std::size_t QUANTOS_IDIOMAS = std::size(IDIOMAS);
constexpr std::string_view PADRAO = IDIOMAS[0];

// The nine bundles in the order of IDIOMAS. Built once and never freed: threads
// that format messages may outlive static destruction at exit.
using Pacotes = std::array<fluent::Pacote*, QUANTOS_IDIOMAS>;
std::once_flag PACOTES_CRIADOS;
const Pacotes* PACOTES = nullptr;

std::shared_mutex TRAVA_DO_IDIOMA;
// Only ever views an entry of IDIOMAS, so the view idioma_atual hands out stays valid after the
// lock is released and the language changes.
std::string_view IDIOMA_ATUAL = PADRAO;

[[noreturn]] void parar(const std::string& mensagem) {
  std::fprintf(stderr, "%s\n", mensagem.c_str());
  std::fflush(stderr);
  std::abort();
}

void adicionar_texto(fluent::Pacote& pacote, std::string_view tag, std::string_view arquivo) {
  const std::string caminho = "/" + std::string(tag) + "/" + std::string(arquivo);
  // A language whose file is absent simply has no messages of its own there;
  // lookups fall back to Brazilian Portuguese.
  const std::string_view texto = TEXTOS_FTL.texto(caminho);
  auto recurso = fluent::ler(texto);
  if (!recurso) parar("erro em locales/" + std::string(tag) + ": " + std::string(arquivo) + ": " + fluent::descrever(recurso.erro()));
  auto adicionado = pacote.adicionar(std::move(recurso).valor());
  if (!adicionado) parar("frases repetidas no .ftl: locales/" + std::string(tag) + "/" + std::string(arquivo) + ": " + adicionado.erro());
}

void carregar_idiomas() {
  auto* pacotes = new Pacotes{};
  for (std::size_t i = 0; i < QUANTOS_IDIOMAS; ++i) {
    const std::string_view tag = IDIOMAS[i];
    auto criado = fluent::Pacote::criar(tag);
    if (!criado) parar("código de idioma válido: " + criado.erro());
    auto* pacote = new fluent::Pacote(std::move(criado).valor());
    adicionar_texto(*pacote, tag, "privacidade.ftl");
    adicionar_texto(*pacote, tag, "privacidade-catalogo.ftl");
    (*pacotes)[i] = pacote;
  }
  // Published only when all bundles are filled; call_once makes this write visible to every caller
  // before pacotes() dereferences it.
  PACOTES = pacotes;
}

const Pacotes& pacotes() {
  std::call_once(PACOTES_CRIADOS, carregar_idiomas);
  return *PACOTES;
}

const fluent::Pacote* pacote_do_idioma(const Pacotes& todos, std::string_view tag) {
  for (std::size_t i = 0; i < QUANTOS_IDIOMAS; ++i)
    if (IDIOMAS[i] == tag) return todos[i];
  return nullptr;
}

}  // namespace

// Case, surrounding space and the choice of '_' or '-' do not matter: "PT_ao" becomes "pt-ao" and
// gives IDIOMAS[1], while "pt-BR" gives IDIOMAS[0]. The result views IDIOMAS, never the local
// copy.
std::string_view escolher_idioma(std::string_view texto) {
  std::string t(espacos_unicode::aparar(texto));
  for (char& c : t) {
    if (c == '_') c = '-';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const std::string_view s = t;
  const std::size_t traco = s.find('-');
  const std::string_view primeira = s.substr(0, traco);
  std::string_view segunda;
  if (traco != std::string_view::npos) {
    segunda = s.substr(traco + 1);
    segunda = segunda.substr(0, segunda.find('-'));
  }
  if (primeira == "pt") {
    for (std::string_view r : {"pt", "ao", "mz", "cv", "gw", "st", "tl"})
      if (segunda == r) return IDIOMAS[1];
    return IDIOMAS[0];
  }
  // Only the first subtag is compared, so an entry from index 2 on can match only if it is a bare
  // lowercase language.
  for (std::size_t i = 2; i < QUANTOS_IDIOMAS; ++i)
    if (primeira == IDIOMAS[i]) return IDIOMAS[i];
  // No language at all, as in empty text, gives the default; a language that is named but not
  // supported gives IDIOMAS[2] instead.
  if (primeira.empty()) return PADRAO;
  return IDIOMAS[2];
}

std::string_view idioma_atual() {
  std::shared_lock trava(TRAVA_DO_IDIOMA);
  return IDIOMA_ATUAL;
}

std::string_view mudar_idioma(std::string_view codigo) {
  const std::string_view tag = escolher_idioma(codigo);
  std::unique_lock trava(TRAVA_DO_IDIOMA);
  IDIOMA_ATUAL = tag;
  return tag;
}

std::string traduzir(std::string_view tag, std::string_view id, Argumentos args) {
  const Pacotes& todos = pacotes();
  const fluent::Pacote* pacote = pacote_do_idioma(todos, tag);
  const fluent::Padrao* valor = pacote ? pacote->mensagem(id) : nullptr;
  if (!valor) {
    // The bundle changes together with the message, so that a fallback pattern is formatted by the
    // bundle it came from.
    pacote = todos[0];
    valor = pacote->mensagem(id);
  }
  if (!valor) return std::string(id);
  return pacote->formatar(*valor, std::span<const Argumento>(args.begin(), args.size()));
}

std::string traduzir_com(std::string_view id, Argumentos args) { return traduzir(idioma_atual(), id, args); }

bool tem_frase_padrao(std::string_view id) { return pacotes()[0]->mensagem(id) != nullptr; }

std::string nome_do_pais(Pais p) { return traduzir_com("pais-" + codigo_de_mensagem(p)); }

std::string nome_da_categoria(Categoria c) { return traduzir_com("categoria-" + codigo_de_mensagem(c)); }

std::string texto_do_prazo(TipoPrazo tipo, std::int64_t dias) {
  return traduzir_com("prazo-" + codigo_de_mensagem(tipo), {Argumento("n", dias)});
}

}  // namespace privacidade
