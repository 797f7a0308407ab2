#include "plataforma/janela.hpp"

#include <atomic>

#include "privacidade/base/embutido.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/senha/senha.hpp"

namespace privacidade {
extern const TabelaEmbutida SCRIPTS_INJETADOS;
extern const TabelaEmbutida SCRIPTS_INJETADOS_CSP;
}  // namespace privacidade

namespace sorvanta::plataforma {

namespace {

namespace json = privacidade::json;

constexpr std::string_view ORDEM_DOS_SCRIPTS[] = {"/ponte_nativa.js", "/dialogo.js", "/arrasto.js"};

Resposta erro_texto(std::string_view s) { return {false, json::texto_em_json(s)}; }

std::string opcao_texto(const json::Valor& o, std::string_view chave) {
  const json::Valor* v = o.membro(chave);
  const std::string* s = v ? v->como_texto() : nullptr;
  return s ? *s : std::string();
}

bool opcao_booleana(const json::Valor& o, std::string_view chave) {
  const json::Valor* v = o.membro(chave);
  const bool* b = v ? v->como_booleano() : nullptr;
  return b && *b;
}

// Holds one reply channel; answers with an error if it is dropped unused, so the
// page's promise never hangs on a command that forgot to reply.
struct CanalUnico {
  Responder responder;
  Despachante despachante;
  std::atomic<bool> usado{false};

  void enviar(Resposta r) {
    if (usado.exchange(true)) return;
    auto f = std::move(responder);
    despachante([f = std::move(f), r = std::move(r)]() mutable { f(std::move(r)); });
  }
  ~CanalUnico() {
    if (!usado.load() && responder) enviar(erro_texto("the command ended without a reply"));
  }
};

}  // namespace

privacidade::Resultado<PedidoDeDialogo, std::string> ler_pedido_de_dialogo(std::string_view argumentos, bool salvar) {
  auto args = json::ler_valor(argumentos);
  if (!args || !args->como_objeto()) return privacidade::Falha{std::string("invalid args: not an object")};
  PedidoDeDialogo p;
  p.salvar = salvar;
  const json::Valor* o = args->membro("options");
  if (!o || o->e_nulo()) return p;
  if (!o->como_objeto()) return privacidade::Falha{std::string("invalid args `options`: not an object")};
  p.titulo = opcao_texto(*o, "title");
  p.caminho_padrao = opcao_texto(*o, "defaultPath");
  p.multiplos = opcao_booleana(*o, "multiple");
  p.pastas = opcao_booleana(*o, "directory");
  if (const json::Valor* f = o->membro("filters"); f && f->como_lista()) {
    for (const json::Valor& filtro : *f->como_lista()) {
      if (!filtro.como_objeto()) continue;
      PedidoDeDialogo::Filtro novo{opcao_texto(filtro, "name"), {}};
      if (const json::Valor* e = filtro.membro("extensions"); e && e->como_lista())
        for (const json::Valor& ext : *e->como_lista())
          if (const std::string* t = ext.como_texto()) novo.extensoes.push_back(*t);
      p.filtros.push_back(std::move(novo));
    }
  }
  return p;
}

std::vector<std::string_view> scripts_injetados() {
  std::vector<std::string_view> s;
  for (auto chave : ORDEM_DOS_SCRIPTS) s.push_back(privacidade::SCRIPTS_INJETADOS.texto(chave));
  return s;
}

std::vector<std::string> hashes_dos_scripts_injetados() {
  std::vector<std::string> h;
  for (auto chave : ORDEM_DOS_SCRIPTS) h.emplace_back(privacidade::SCRIPTS_INJETADOS_CSP.texto(chave));
  return h;
}

bool endereco_nosso(std::string_view endereco) {
  return endereco.substr(0, ORIGEM.size()) == ORIGEM &&
         (endereco.size() == ORIGEM.size() || endereco[ORIGEM.size()] == '/');
}

Responder responder_uma_vez(Responder responder, Despachante despachante) {
  auto canal = std::make_shared<CanalUnico>();
  canal->responder = std::move(responder);
  canal->despachante = std::move(despachante);
  return [canal](Resposta r) { canal->enviar(std::move(r)); };
}

int Janela::executar(const Contexto& contexto, Gerenciador gerenciador) {
  contexto_ = &contexto;
  gerenciador_ = std::move(gerenciador);
  return executar_impl(contexto);
}

void Janela::despachar(std::function<void()> f) { despachar_impl(std::move(f)); }

Despachante Janela::despachante() {
  return [this](std::function<void()> f) { despachar_impl(std::move(f)); };
}

RespostaDeRecurso Janela::servir(std::string_view endereco) const {
  if (!contexto_) return {404, "text/plain", "", "not found"};
  return sorvanta::servir(contexto_->recursos, contexto_->config.politica, endereco);
}

void Janela::entregar(std::string comando, std::string argumentos, const Chamador& chamador, Responder responder) {
  // The arguments may carry a password: whatever refuses the call wipes them, and
  // the handler gets them moved, leaving nothing here.
  privacidade::ApagarAoSair apaga_argumentos(argumentos);
  responder = responder_uma_vez(std::move(responder), despachante());
  if (!contexto_) {
    responder(erro_texto("the window is not open"));
    return;
  }
  if (auto r = autorizar(contexto_->permissoes, comando, chamador); !r) {
    responder(erro_texto(r.erro()));
    return;
  }
  if (std::string_view(comando).substr(0, 7) == "plugin:") {
    comando_da_janela(comando, argumentos, std::move(responder));
    return;
  }
  if (!gerenciador_) {
    responder(erro_texto("Command " + comando + " not found"));
    return;
  }
  gerenciador_(Chamada{std::move(comando), std::move(argumentos), std::move(responder)});
}

void Janela::comando_da_janela(std::string_view comando, const std::string& argumentos, Responder responder) {
  const Resposta nulo{true, "null"};
  if (comando == "plugin:window|minimize") {
    minimizar_impl();
    responder(nulo);
  } else if (comando == "plugin:window|toggle_maximize" || comando == "plugin:window|internal_toggle_maximize") {
    alternar_maximizar_impl();
    responder(nulo);
  } else if (comando == "plugin:window|close") {
    responder(nulo);
    fechar_impl();
  } else if (comando == "plugin:window|start_dragging") {
    auto r = arrastar_impl();
    responder(r ? nulo : erro_texto(r.erro()));
  } else if (comando == "plugin:dialog|open" || comando == "plugin:dialog|save") {
    auto pedido = ler_pedido_de_dialogo(argumentos, comando == "plugin:dialog|save");
    if (!pedido) {
      responder(erro_texto(pedido.erro()));
      return;
    }
    dialogo_impl(std::move(pedido).valor(), [responder](std::optional<std::string> caminho) {
      responder(caminho ? Resposta{true, json::texto_em_json(*caminho)} : Resposta{true, "null"});
    });
  } else {
    responder(erro_texto("Command " + std::string(comando) + " is not supported by this window"));
  }
}

}  // namespace sorvanta::plataforma
