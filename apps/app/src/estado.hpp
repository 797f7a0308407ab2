#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/registros/erro.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros.hpp"
#include "privacidade/registros/registros_json.hpp"

namespace sorvanta {

inline constexpr const char* TEXTO_TRAVA_ENVENENADA = "poisoned lock: another task failed inside";

// One version of the user's records, never changed once made: a change builds the
// next version and swaps it in, so a reader shares the version it was given instead
// of copying it. It carries its own compact JSON, the `dados` of every `painel`
// reply until the next change.
struct Instantaneo {
  // `previsto`: about the size of the JSON, to write it without growing it step by step.
  explicit Instantaneo(privacidade::Dados d, std::size_t previsto = 0)
      : dados(std::move(d)), json(compacto(dados, previsto)) {}

  const privacidade::Dados dados;
  const std::string json;

 private:
  static std::string compacto(const privacidade::Dados& d, std::size_t previsto) {
    std::string s;
    s.reserve(previsto);
    privacidade::json::Escritor e(s);
    privacidade::json::escrever(e, d);
    return s;
  }
};

// The one application state: the data folder, held open, and the user's records
// behind the data lock. The lock poisons: after a command failed with an exception
// while holding it, every later holder is refused.
class Estado {
 public:
  class Acesso;

  Estado(privacidade::PastaDeDados pasta, privacidade::Dados dados)
      : pasta_(std::move(pasta)), atual_(std::make_shared<const Instantaneo>(std::move(dados))) {}
  Estado(const Estado&) = delete;
  Estado& operator=(const Estado&) = delete;

  // Takes the data lock; a poisoned lock gives `disco` and is released at once.
  privacidade::ResultadoComando<Acesso> travar();

 private:
  privacidade::PastaDeDados pasta_;  // guarded by trava_: its saves learn what they wrote
  std::mutex trava_;
  bool envenenada_ = false;                   // guarded by trava_
  std::shared_ptr<const Instantaneo> atual_;  // guarded by trava_; replaced whole, never changed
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

  const privacidade::Dados& dados() const { return estado_->atual_->dados; }
  // The data folder, where the data file is saved.
  privacidade::PastaDeDados& pasta() const { return estado_->pasta_; }
  // The current version, still whole after the lock is released and data changes.
  std::shared_ptr<const Instantaneo> instantaneo() const { return estado_->atual_; }
  // The version that `novos` would be, built in full but not yet current: all that
  // can fail in a change happens before its save, so that after the save the
  // change can no longer fail.
  std::shared_ptr<const Instantaneo> proxima(privacidade::Dados novos) const {
    // A change alters a record or a few: the last version's size is a close guess.
    const std::size_t previsto = estado_->atual_->json.size() + estado_->atual_->json.size() / 16 + 4096;
    return std::make_shared<const Instantaneo>(std::move(novos), previsto);
  }
  // Makes `versao` the current data.
  void trocar(std::shared_ptr<const Instantaneo> versao) noexcept { estado_->atual_ = std::move(versao); }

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

// A deep copy of the whole data set: what a change works on, while the current
// version stays in place until the change is saved.
inline privacidade::Dados copiar_registros(const privacidade::Dados& dados) { return dados; }

}  // namespace sorvanta
