#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chamada.hpp"
#include "contexto.hpp"
#include "permissoes.hpp"
#include "privacidade/base/resultado.hpp"
#include "recursos.hpp"

namespace sorvanta::plataforma {

// Receives every application command of the page.
using Gerenciador = std::function<void(Chamada)>;

// The scheme our page is served from, and its one origin.
inline constexpr std::string_view ESQUEMA = "sorvanta";
inline constexpr std::string_view ORIGEM = "sorvanta://localhost";
inline constexpr std::string_view PAGINA_INICIAL = "sorvanta://localhost/";

// What a file dialog asks for, read from the page's options object.
struct PedidoDeDialogo {
  bool salvar = false;
  std::string titulo;
  std::string caminho_padrao;
  struct Filtro {
    std::string nome;
    std::vector<std::string> extensoes;
  };
  std::vector<Filtro> filtros;
  bool multiplos = false;
  bool pastas = false;
};

// Reads the `options` object of "plugin:dialog|open" and "plugin:dialog|save".
privacidade::Resultado<PedidoDeDialogo, std::string> ler_pedido_de_dialogo(std::string_view argumentos, bool salvar);

// The injected scripts, in the order they run: the command bridge, then the dialog
// facility's start script, then the drag-region handling.
std::vector<std::string_view> scripts_injetados();
// Their policy sources ("'sha256-...'"), in the same order.
std::vector<std::string> hashes_dos_scripts_injetados();

// Whether a page address is one of ours.
bool endereco_nosso(std::string_view endereco);

// The window layer: opens the one window of the context, serves the page, delivers
// the page's calls and their replies. Each platform implements the protected part;
// the rules (the gate, which plug-in command does what, one reply per call) live
// here, once.
class Janela {
 public:
  virtual ~Janela() = default;
  Janela(const Janela&) = delete;
  Janela& operator=(const Janela&) = delete;

  // Opens the window and runs the event loop on the calling thread until it is
  // closed. Returns the process exit code.
  int executar(const Contexto& contexto, Gerenciador gerenciador);

  // Runs `f` on the event-loop thread at a later turn of the loop, never inside
  // the caller, even when called on that thread; safe from any thread.
  void despachar(std::function<void()> f);
  Despachante despachante();

  // A call from the page: the gate, then the window's own commands or the handler.
  // `responder` is used exactly once, on the event-loop thread.
  void entregar(std::string comando, std::string argumentos, const Chamador& chamador, Responder responder);

  // A request of the web view for one of our addresses.
  RespostaDeRecurso servir(std::string_view endereco) const;

  const Contexto* contexto() const { return contexto_; }

 protected:
  Janela() = default;

  virtual int executar_impl(const Contexto& contexto) = 0;
  virtual void despachar_impl(std::function<void()> f) = 0;
  virtual void minimizar_impl() = 0;
  virtual void alternar_maximizar_impl() = 0;
  virtual void fechar_impl() = 0;
  // Moves the window with the pointer, from the last press of the primary button.
  virtual privacidade::Resultado<privacidade::Nada, std::string> arrastar_impl() = 0;
  // Shows the dialog; `pronto` gets the chosen path, or nothing when cancelled.
  virtual void dialogo_impl(PedidoDeDialogo pedido, std::function<void(std::optional<std::string>)> pronto) = 0;

 private:
  void comando_da_janela(std::string_view comando, const std::string& argumentos, Responder responder);

  const Contexto* contexto_ = nullptr;
  Gerenciador gerenciador_;
};

// Wraps a reply channel so that it answers once, on the event-loop thread, and
// answers with an error when it is dropped unused.
Responder responder_uma_vez(Responder responder, Despachante despachante);

struct OpcoesDaJanela {
  bool automacao = false;
  bool ferramentas_de_desenvolvimento = false;
  // The language tag start-up chose. The web view reports it as the browser's
  // language, so a page with no stored choice starts in the language of the
  // native side instead of one WebKit guessed from the process locale.
  std::string idioma;
};

// How long a second start waits in all for the program that holds the data folder
// to bring its window forward or to let the folder go, and how long it waits for
// one answer. A program that is stopped, or stuck in a save to a hung network
// folder, never answers, and a user who double-clicked the icon must hear so soon;
// one that is quitting has the whole wait to let the folder go.
inline constexpr std::chrono::milliseconds PRAZO_DA_PASSAGEM{10000};
inline constexpr std::chrono::milliseconds PRAZO_DA_CHAMADA{1000};

enum class Passagem {
  janela_trazida,  // the running program answered: its window comes to the front
  pasta_livre,     // `pasta_livre` said the wait for the folder is over
  sem_resposta,    // the deadline passed; the program was asked over the bus and never answered
  sem_bus,         // the deadline passed; there was nothing to ask (no session bus, or under automation)
};

// Another program holds the data folder: asks the application's open window, over
// the session bus, to come to the front, and meanwhile calls `pasta_livre` every
// moment; it takes the folder when it can and says whether the wait for it is over.
// Ends with the first of the two, or at `PRAZO_DA_PASSAGEM`. Under automation, or
// with no session bus, nothing is asked and only the folder is waited for.
Passagem trazer_janela_aberta(const OpcoesDaJanela& opcoes, const std::function<bool()>& pasta_livre);

// Shows `texto` as a desktop notification, for a start that ends without a window
// and whose lines no terminal may show. Nothing without a session bus or a
// notification service, and nothing under automation.
void avisar_na_area_de_trabalho(const OpcoesDaJanela& opcoes, const std::string& texto);

// The GTK 3 + WebKitGTK window. Refuses when the display cannot be opened.
privacidade::Resultado<std::unique_ptr<Janela>, std::string> criar_janela_gtk(OpcoesDaJanela opcoes);

// The window icon from the program's own PNG.
std::optional<ImagemRgba> carregar_icone_da_janela();

}  // namespace sorvanta::plataforma
