#include <cstdlib>

#include "sistema.hpp"

namespace sorvanta::sistema {

std::optional<std::string> ambiente_real(const char* nome) {
  if (const char* v = std::getenv(nome)) return std::string(v);
  return std::nullopt;
}

}  // namespace sorvanta::sistema
