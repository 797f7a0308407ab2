#pragma once

#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

namespace privacidade {

// Either a value or an error, never both: the way every fallible operation of the
// domain reports failure (errors are values here, not exceptions).
template <class E>
struct Falha {
  E erro;
};
template <class E>
Falha(E) -> Falha<E>;

template <class T, class E>
class Resultado {
 public:
  Resultado(T valor) : v_(std::in_place_index<0>, std::move(valor)) {}
  template <class F>
  Resultado(Falha<F> f) : v_(std::in_place_index<1>, E(std::move(f.erro))) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& valor() & { assert(ok()); return std::get<0>(v_); }
  const T& valor() const& { assert(ok()); return std::get<0>(v_); }
  T&& valor() && { assert(ok()); return std::get<0>(std::move(v_)); }
  T* operator->() { return &valor(); }
  const T* operator->() const { return &valor(); }
  T& operator*() & { return valor(); }
  const T& operator*() const& { return valor(); }

  E& erro() & { assert(!ok()); return std::get<1>(v_); }
  const E& erro() const& { assert(!ok()); return std::get<1>(v_); }
  E&& erro() && { assert(!ok()); return std::get<1>(std::move(v_)); }

 private:
  std::variant<T, E> v_;
};

// For operations that give nothing on success.
struct Nada {};

}  // namespace privacidade
