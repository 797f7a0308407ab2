#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "chamada.hpp"

namespace teste {

// Stands in for the event loop: functions posted from any thread queue up and run
// when the test thread drains them.
class LacoFalso {
 public:
  sorvanta::Despachante despachante() {
    return [this](std::function<void()> f) {
      // Notified under the lock: once the test thread has seen the function it may
      // end the test and destroy this loop, so nothing of it may be touched after.
      std::lock_guard l(m_);
      fila_.push_back(std::move(f));
      cv_.notify_all();
    };
  }

  // Runs one queued function; false when none came within `prazo`.
  bool rodar_um(std::chrono::milliseconds prazo = std::chrono::seconds(30)) {
    std::unique_lock l(m_);
    if (!cv_.wait_for(l, prazo, [&] { return !fila_.empty(); })) return false;
    auto f = std::move(fila_.front());
    fila_.pop_front();
    l.unlock();
    f();
    return true;
  }

  // Runs queued functions until `pronto()` holds; false when the wait ran out.
  template <class P>
  bool rodar_ate(P pronto, std::chrono::milliseconds prazo = std::chrono::seconds(30)) {
    auto fim = std::chrono::steady_clock::now() + prazo;
    while (!pronto()) {
      auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now());
      if (resta.count() <= 0 || !rodar_um(resta)) return false;
    }
    return true;
  }

  std::size_t pendentes() {
    std::lock_guard l(m_);
    return fila_.size();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> fila_;
};

}  // namespace teste
