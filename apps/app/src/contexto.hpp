#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "icone.hpp"
#include "permissoes.hpp"
#include "privacidade/configuracao.hpp"
#include "privacidade/base/resultado.hpp"
#include "recursos.hpp"

namespace sorvanta {

// The one window. Sizes are logical pixels of the content area.
struct ConfigJanela {
  std::string label = "main";
  std::string url = "index.html";
  std::string title = "Sorvanta";
  double width = 1280, height = 800;
  std::optional<double> min_width = 1024, min_height = 560;
  std::optional<double> max_width, max_height, x, y;
  bool center = true;
  bool decorations = false;
  bool drag_drop_enabled = false;
  bool create = true;
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool visible = true, focus = true, focusable = true, shadow = true;
  bool fullscreen = false, maximized = false, transparent = false;
  bool always_on_top = false, always_on_bottom = false, visible_on_all_workspaces = false;
  bool content_protected = false, skip_taskbar = false;
  std::optional<std::string> theme;
  std::optional<bool> devtools;
};

struct ConfigApp {
  std::string nome_do_produto;
  std::string versao;
  std::string identificador;
  std::vector<ConfigJanela> janelas;
  std::string politica;
  std::string pasta_da_interface;
  std::vector<std::string> icones_do_pacote;
};

struct VersaoSemantica {
  std::uint64_t maior = 0, menor = 0, correcao = 0;
  std::string pre_lancamento;
  std::string metadados;
  bool operator==(const VersaoSemantica&) const = default;
};

struct MetadadosDoPacote {
  std::string nome;
  VersaoSemantica versao;
  std::string autores;
  std::string descricao;
  std::string nome_do_pacote;
};

// Everything the window layer needs to open the window and serve the page. Built
// once at start-up, never changed.
struct Contexto {
  ConfigApp config;
  std::optional<ImagemRgba> icone;
  MetadadosDoPacote pacote;
  AutoridadeDePermissoes permissoes;
  TabelaDeRecursos recursos;
};

inline constexpr std::string_view POLITICA_DE_CONTEUDO =
    "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; font-src 'self' data:";

// Semantic Versioning 2.0.0: MAJOR.MINOR.PATCH[-pre][+build], numbers without
// leading zeros, identifiers of [0-9A-Za-z-].
privacidade::Resultado<VersaoSemantica, std::string> ler_versao_semantica(std::string_view texto);

// Loads the window icon; nothing when there is none. Each platform has its own.
using FonteDoIcone = std::optional<ImagemRgba> (*)();

// Builds the whole context in one pass; fails only when the version text does not
// parse. `versao` is the program's own version unless a test says otherwise.
privacidade::Resultado<Contexto, std::string> gerar_contexto(TabelaDeRecursos tabela, FonteDoIcone icone = nullptr,
                                                             std::string_view versao = privacidade::configuracao::VERSAO);

struct FalhaDoContexto {
  enum class Tipo { thread_nao_criada, geracao } tipo;
  std::string mensagem;  // the line for the standard error stream
};

// Runs gerar_contexto on its own thread with an 8 MiB stack and waits for it.
privacidade::Resultado<Contexto, FalhaDoContexto> contexto_em_thread(
    TabelaDeRecursos tabela, FonteDoIcone icone = nullptr,
    std::string_view versao = privacidade::configuracao::VERSAO);

inline constexpr std::size_t PILHA_DO_CONTEXTO = 8u * 1024u * 1024u;

}  // namespace sorvanta
