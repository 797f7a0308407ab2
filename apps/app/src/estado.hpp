#pragma once

#include <exception>
#include <filesystem>
#include <mutex>
#include <utility>

#include "privacidade/erro.hpp"
#include "privacidade/registros.hpp"

namespace sorvanta {

inline constexpr const char* TEXTO_TRAVA_ENVENENADA = "poisoned lock: another task failed inside";

// The one application state: the data folder and the user's records behind the data
// lock. The lock poisons: a command that fails with an exception while holding it
// leaves the data in an unknown state, so every later holder is refused.
class Estado {
 public:
  class Acesso;

  Estado(std::filesystem::path pasta, privacidade::Dados dados) : pasta_(std::move(pasta)), dados_(std::move(dados)) {}
  Estado(const Estado&) = delete;
  Estado& operator=(const Estado&) = delete;

  const std::filesystem::path& pasta() const { return pasta_; }
  std::filesystem::path arquivo_de_dados() const { return pasta_ / "dados.json"; }

  // Takes the data lock; a poisoned lock gives `disco` and is released at once.
  privacidade::ResultadoComando<Acesso> travar();

 private:
  std::filesystem::path pasta_;
  std::mutex trava_;
  bool envenenada_ = false;  // guarded by trava_
  privacidade::Dados dados_;
};

// Holds the data lock for its lifetime, like a scoped lock that also poisons the
// lock when it is left by an exception.
class Estado::Acesso {
 public:
  Acesso(Acesso&& outro) noexcept
      : estado_(std::exchange(outro.estado_, nullptr)), trava_(std::move(outro.trava_)), excecoes_(outro.excecoes_) {}
  Acesso& operator=(Acesso&&) = delete;
  ~Acesso() {
    if (estado_ && std::uncaught_exceptions() > excecoes_) estado_->envenenada_ = true;
  }

  privacidade::Dados& dados() { return estado_->dados_; }

 private:
  friend class Estado;
  Acesso(Estado& estado, std::unique_lock<std::mutex> trava)
      : estado_(&estado), trava_(std::move(trava)), excecoes_(std::uncaught_exceptions()) {}

  Estado* estado_;
  std::unique_lock<std::mutex> trava_;
  int excecoes_;
};

inline privacidade::ResultadoComando<Estado::Acesso> Estado::travar() {
  std::unique_lock trava(trava_);
  if (envenenada_) return privacidade::Falha{privacidade::ErroComando::disco(TEXTO_TRAVA_ENVENENADA)};
  return Acesso(*this, std::move(trava));
}

// A deep copy of the whole data set: the rollback copy of every change and the
// snapshot that `painel` works on.
inline privacidade::Dados copiar_registros(const privacidade::Dados& dados) { return dados; }

}  // namespace sorvanta
