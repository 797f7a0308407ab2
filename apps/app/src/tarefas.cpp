#include "tarefas.hpp"

namespace sorvanta {

PoolBloqueante::PoolBloqueante(std::size_t maximo) : maximo_(maximo == 0 ? 1 : maximo) {}

PoolBloqueante::~PoolBloqueante() { encerrar(); }

void PoolBloqueante::enviar(Trabalho t) {
  std::unique_lock l(m_);
  if (fechado_) throw std::system_error(std::make_error_code(std::errc::operation_canceled));
  if (fila_.size() + 1 > livres_ && threads_.size() < maximo_) {
    // Throws std::system_error when the system refuses a thread; the job is then
    // not queued, so the caller can answer for it.
    threads_.emplace_back([this] { trabalhar(); });
    ++livres_;
  }
  fila_.push_back(std::move(t));
  l.unlock();
  cv_.notify_one();
}

void PoolBloqueante::trabalhar() {
  std::unique_lock l(m_);
  for (;;) {
    cv_.wait(l, [&] { return fechado_ || !fila_.empty(); });
    if (fila_.empty()) return;
    Trabalho t = std::move(fila_.front());
    fila_.pop_front();
    const bool cancelado = fechado_;
    --livres_;
    l.unlock();
    try {
      if (cancelado) {
        if (t.cancelar) t.cancelar();
      } else if (t.executar) {
        t.executar();
      }
    } catch (...) {
      // The job's own failures are caught by whoever built it; nothing may end the thread.
    }
    t = {};
    l.lock();
    ++livres_;
  }
}

void PoolBloqueante::encerrar() {
  std::vector<std::thread> threads;
  {
    std::lock_guard l(m_);
    fechado_ = true;
    desistir_ = true;
    threads.swap(threads_);
  }
  cv_.notify_all();
  for (auto& t : threads)
    if (t.joinable()) t.join();
  // Jobs queued when no thread was left to see them are cancelled here.
  std::deque<Trabalho> resto;
  {
    std::lock_guard l(m_);
    resto.swap(fila_);
  }
  for (auto& t : resto) {
    try {
      if (t.cancelar) t.cancelar();
    } catch (...) {
    }
  }
}

PoolBloqueante& pool_bloqueante() {
  static PoolBloqueante pool;
  return pool;
}

std::uint64_t novo_id_de_trabalho() {
  static std::atomic<std::uint64_t> proximo{1};
  return proximo.fetch_add(1, std::memory_order_relaxed);
}

std::string descrever_panico(std::uint64_t id, std::exception_ptr e) {
  std::string base = "task " + std::to_string(id) + " panicked";
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return base + " with message " + x.what();
  } catch (...) {
  }
  return base;
}

std::string descrever_cancelamento(std::uint64_t id) { return "task " + std::to_string(id) + " was cancelled"; }

}  // namespace sorvanta
