/*
 * Turns a command error into a JSON object, with its kind under "erro" and, for kinds that carry
 * one, a detail field beside it; also turns an errno into the English text used for disk errors.
 */
#include "privacidade/registros/erro.hpp"

#include <string.h>

#include "privacidade/registros/json.hpp"

namespace privacidade {

std::string serializar_erro(const ErroComando& e) {
  std::string s;
  json::Escritor w(s);
  w.abrir_objeto();
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, ErroComando::Vazio>) {
          w.campo("erro", "vazio");
        } else if constexpr (std::is_same_v<V, ErroComando::NaoExiste>) {
          w.campo("erro", "nao_existe").campo("id", v.id);
        } else if constexpr (std::is_same_v<V, ErroComando::Disco>) {
          w.campo("erro", "disco").campo("mensagem", v.mensagem);
        } else if constexpr (std::is_same_v<V, ErroComando::Rede>) {
          w.campo("erro", "rede").campo("mensagem", v.mensagem);
        } else {
          // Takes whatever alternative the branches above did not name, so a new kind of error
          // needs its own branch before this one.
          w.campo("erro", "endereco_nao_permitido").campo("url", v.url);
        }
      },
      e.v);
  w.fechar_objeto();
  return s;
}

std::string texto_do_sistema(int codigo_errno) {
  // strerrordesc_np gives the English text whatever locale the toolkit set.
  const char* descricao = strerrordesc_np(codigo_errno);
  // A number the C library does not know yields null, and the text is then built from the number.
  std::string s = descricao ? descricao : "Unknown error " + std::to_string(codigo_errno);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  // For ENOENT the result is "No such file or directory (os error 2)".
  return s + " (os error " + std::to_string(codigo_errno) + ")";
}

}  // namespace privacidade
