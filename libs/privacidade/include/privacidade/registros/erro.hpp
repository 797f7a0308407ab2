#pragma once

#include <string>
#include <variant>

#include "privacidade/base/resultado.hpp"

namespace privacidade {

// The one error of record updates, of saving and of the commands. Sent to the
// page as {"erro":"<variant>", <field>} with keys in alphabetical order.
struct ErroComando {
  struct Vazio {};
  struct NaoExiste { std::string id; };
  struct Disco { std::string mensagem; };
  struct Rede { std::string mensagem; };
  struct EnderecoNaoPermitido { std::string url; };

  std::variant<Vazio, NaoExiste, Disco, Rede, EnderecoNaoPermitido> v;

  static ErroComando vazio() { return {Vazio{}}; }
  static ErroComando nao_existe(std::string id) { return {NaoExiste{std::move(id)}}; }
  static ErroComando disco(std::string mensagem) { return {Disco{std::move(mensagem)}}; }
  static ErroComando rede(std::string mensagem) { return {Rede{std::move(mensagem)}}; }
  static ErroComando endereco_nao_permitido(std::string url) { return {EnderecoNaoPermitido{std::move(url)}}; }

  bool operator==(const ErroComando&) const = default;
};

inline bool operator==(const ErroComando::Vazio&, const ErroComando::Vazio&) { return true; }
inline bool operator==(const ErroComando::NaoExiste& a, const ErroComando::NaoExiste& b) { return a.id == b.id; }
inline bool operator==(const ErroComando::Disco& a, const ErroComando::Disco& b) { return a.mensagem == b.mensagem; }
inline bool operator==(const ErroComando::Rede& a, const ErroComando::Rede& b) { return a.mensagem == b.mensagem; }
inline bool operator==(const ErroComando::EnderecoNaoPermitido& a, const ErroComando::EnderecoNaoPermitido& b) {
  return a.url == b.url;
}

// Compact JSON object, "erro" first. Never fails.
std::string serializar_erro(const ErroComando& e);

// "<system message> (os error N)", independent of the C locale.
std::string texto_do_sistema(int codigo_errno);

template <class T>
using ResultadoComando = Resultado<T, ErroComando>;

}  // namespace privacidade
