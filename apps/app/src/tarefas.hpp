#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "chamada.hpp"

namespace sorvanta {

// Threads for work that blocks (network, hashing), so that the event loop never
// waits. Threads start on demand up to `maximo`; further jobs queue. On close,
// queued jobs are cancelled, running ones are asked to give up, and all threads
// are joined.
class PoolBloqueante {
 public:
  struct Trabalho {
    std::function<void()> executar;
    std::function<void()> cancelar;  // runs instead when the pool closes first
  };

  explicit PoolBloqueante(std::size_t maximo = 8);
  ~PoolBloqueante();
  PoolBloqueante(const PoolBloqueante&) = delete;
  PoolBloqueante& operator=(const PoolBloqueante&) = delete;

  // Queues the job. Throws std::system_error when it would need a new thread and
  // none can be started, and when the pool is closed.
  void enviar(Trabalho t);

  // Raised when the pool closes; long jobs poll it to end early.
  const std::atomic<bool>& desistir() const { return desistir_; }

  void encerrar();

 private:
  void trabalhar();

  const std::size_t maximo_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Trabalho> fila_;
  std::vector<std::thread> threads_;
  std::size_t livres_ = 0;
  bool fechado_ = false;
  std::atomic<bool> desistir_{false};
};

// The program's one pool, started on first use and closed at exit.
PoolBloqueante& pool_bloqueante();

// How a blocking job ended when it did not return a value.
struct FalhaDoTrabalho {
  std::string descricao;  // "task 3 panicked with message …", "task 3 was cancelled", …
};

template <class T>
using Desfecho = std::variant<T, FalhaDoTrabalho>;

// A new id for a job, counted from 1 over the whole process.
std::uint64_t novo_id_de_trabalho();

std::string descrever_panico(std::uint64_t id, std::exception_ptr e);
std::string descrever_cancelamento(std::uint64_t id);

// Starts a task: `corpo` runs later on the event-loop thread, never inside the
// caller, so a command handler can hand work over and return at once.
inline void iniciar_tarefa(const Despachante& no_laco, std::function<void()> corpo) { no_laco(std::move(corpo)); }

// Runs `trabalho` on the pool and hands its outcome to `continuar` on the event-loop
// thread, exactly once: its value, or the failure when it threw, was cancelled or
// could not be started. No thread waits for the job meanwhile.
template <class T>
void executar_e_aguardar(PoolBloqueante& pool, Despachante no_laco, std::function<T()> trabalho,
                         std::function<void(Desfecho<T>)> continuar) {
  const std::uint64_t id = novo_id_de_trabalho();
  auto entregar = std::make_shared<std::function<void(Desfecho<T>)>>(std::move(continuar));
  auto laco = std::make_shared<Despachante>(std::move(no_laco));
  auto responder = [entregar, laco](Desfecho<T> d) {
    (*laco)([entregar, d = std::move(d)]() mutable { (*entregar)(std::move(d)); });
  };
  PoolBloqueante::Trabalho t;
  t.executar = [id, trabalho = std::move(trabalho), responder] {
    std::optional<Desfecho<T>> d;
    try {
      d.emplace(std::in_place_index<0>, trabalho());
    } catch (...) {
      d.emplace(std::in_place_index<1>, FalhaDoTrabalho{descrever_panico(id, std::current_exception())});
    }
    responder(std::move(*d));
  };
  t.cancelar = [id, responder] { responder(Desfecho<T>(std::in_place_index<1>, FalhaDoTrabalho{descrever_cancelamento(id)})); };
  try {
    pool.enviar(std::move(t));
  } catch (const std::system_error& e) {
    responder(Desfecho<T>(std::in_place_index<1>, FalhaDoTrabalho{e.code().message()}));
  } catch (const std::exception& e) {
    responder(Desfecho<T>(std::in_place_index<1>, FalhaDoTrabalho{e.what()}));
  }
}

}  // namespace sorvanta
