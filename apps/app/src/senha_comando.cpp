#include "senha_comando.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "argumentos.hpp"
#include "privacidade/registros/json.hpp"

namespace sorvanta {

namespace {

namespace json = privacidade::json;
using privacidade::ErroComando;
using privacidade::ResultadoComando;
using privacidade::Vazamentos;

constexpr std::string_view COMANDO = "conferir_senha";
constexpr std::string_view CHAVE = "senha";

// The password outside the argument text: one copy, shared by the task and the job,
// wiped when the last of them lets go.
struct Segredo {
  std::string texto;
  Segredo() = default;
  Segredo(const Segredo&) = delete;
  Segredo& operator=(const Segredo&) = delete;
  ~Segredo() { privacidade::apagar_segredo(texto); }
};

// Reads `senha` out of the argument text into `destino`; the plain rejection text
// when it cannot. The reader decodes straight into `destino`, one character at a
// time: its frames never hold the password, so there is no stack to wipe after it.
std::optional<std::string> ler_senha(const std::string& argumentos, std::string& destino) {
  auto lido = ler_texto_secreto(COMANDO, argumentos, CHAVE, destino);
  if (!lido) return std::move(lido).erro();
  return std::nullopt;
}

std::string resposta_de_sucesso(const Vazamentos& v) {
  std::string s;
  json::Escritor e(s);
  e.abrir_objeto().campo("vezes", v.vezes).campo("conselho", v.conselho).fechar_objeto();
  return s;
}

Resposta resposta_do_desfecho(Desfecho<ResultadoComando<Vazamentos>>& d) {
  if (auto* falha = std::get_if<FalhaDoTrabalho>(&d))
    return {false, privacidade::serializar_erro(ErroComando::rede(falha->descricao))};
  auto& r = std::get<0>(d);
  if (!r.ok()) return {false, privacidade::serializar_erro(r.erro())};
  return {true, resposta_de_sucesso(r.valor())};
}

// The call's one reply; a second attempt finds nothing to answer with.
void responder_uma_vez(Chamada& c, Resposta r) {
  Responder responder = std::move(c.responder);
  c.responder = nullptr;
  if (responder) responder(std::move(r));
}

}  // namespace

void conferir_senha(Chamada chamada, Despachante no_laco, Verificador verificar, PoolBloqueante& pool) {
  auto c = std::make_shared<Chamada>(std::move(chamada));
  // A short argument text is copied, not moved, out of the small-string buffer.
  privacidade::apagar_segredo(chamada.argumentos);
  Despachante laco = no_laco;
  auto tarefa = [c, laco = std::move(laco), verificar = std::move(verificar), &pool]() mutable {
    auto senha = std::make_shared<Segredo>();
    auto recusa = ler_senha(c->argumentos, senha->texto);
    privacidade::apagar_segredo(c->argumentos);
    if (recusa) {
      responder_uma_vez(*c, {false, json::texto_em_json(*recusa)});
      return;
    }
    executar_e_aguardar<ResultadoComando<Vazamentos>>(
        pool, std::move(laco),
        [senha, verificar = std::move(verificar)]() {
          auto r = verificar(senha->texto);
          privacidade::apagar_segredo(senha->texto);
          return r;
        },
        [c](Desfecho<ResultadoComando<Vazamentos>> d) { responder_uma_vez(*c, resposta_do_desfecho(d)); });
  };
  try {
    iniciar_tarefa(no_laco, std::move(tarefa));
  } catch (const std::exception& e) {
    // The loop would not take the task: answer here, on the handler's own thread.
    privacidade::apagar_segredo(c->argumentos);
    responder_uma_vez(*c, {false, privacidade::serializar_erro(ErroComando::rede(e.what()))});
  }
}

void conferir_senha(Chamada chamada, Despachante no_laco) {
  auto verificar = [](std::string_view senha) {
    static const privacidade::ServicoDeFaixas servico = [] {
      auto s = privacidade::servico_de_faixas_padrao();
      s.desistir = &pool_bloqueante().desistir();
      return s;
    }();
    return privacidade::contar_vazamentos(senha, servico);
  };
  conferir_senha(std::move(chamada), std::move(no_laco), verificar, pool_bloqueante());
  privacidade::apagar_segredo(chamada.argumentos);
}

}  // namespace sorvanta
