#include "plataforma/janela.hpp"

#include <atomic>
#include <nlohmann/json.hpp>

#include "privacidade/embutido.hpp"

namespace privacidade {
extern const TabelaEmbutida SCRIPTS_INJETADOS;
extern const TabelaEmbutida SCRIPTS_INJETADOS_CSP;
}  // namespace privacidade

namespace sorvanta::plataforma {

namespace {

using json = nlohmann::json;

constexpr std::string_view ORDEM_DOS_SCRIPTS[] = {"/ponte_nativa.js", "/dialogo.js", "/arrasto.js"};

std::string texto_json(std::string_view s) { return json(std::string(s)).dump(); }

Resposta erro_texto(std::string_view s) { return {false, texto_json(s)}; }

std::string opcao_texto(const json& o, const char* chave) {
  auto it = o.find(chave);
  return (it != o.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

bool opcao_booleana(const json& o, const char* chave) {
  auto it = o.find(chave);
  return it != o.end() && it->is_boolean() && it->get<bool>();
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
  json args = json::parse(argumentos, nullptr, false);
  if (args.is_discarded() || !args.is_object()) return privacidade::Falha{std::string("invalid args: not an object")};
  PedidoDeDialogo p;
  p.salvar = salvar;
  auto it = args.find("options");
  if (it == args.end() || it->is_null()) return p;
  if (!it->is_object()) return privacidade::Falha{std::string("invalid args `options`: not an object")};
  const json& o = *it;
  p.titulo = opcao_texto(o, "title");
  p.caminho_padrao = opcao_texto(o, "defaultPath");
  p.multiplos = opcao_booleana(o, "multiple");
  p.pastas = opcao_booleana(o, "directory");
  if (auto f = o.find("filters"); f != o.end() && f->is_array()) {
    for (const auto& filtro : *f) {
      if (!filtro.is_object()) continue;
      PedidoDeDialogo::Filtro novo{opcao_texto(filtro, "name"), {}};
      if (auto e = filtro.find("extensions"); e != filtro.end() && e->is_array())
        for (const auto& ext : *e)
          if (ext.is_string()) novo.extensoes.push_back(ext.get<std::string>());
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
      responder(caminho ? Resposta{true, texto_json(*caminho)} : Resposta{true, "null"});
    });
  } else {
    responder(erro_texto("Command " + std::string(comando) + " is not supported by this window"));
  }
}

}  // namespace sorvanta::plataforma
