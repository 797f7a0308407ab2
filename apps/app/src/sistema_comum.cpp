// What both platforms share. Built for Windows too, with MinGW (tests/windows),
// where there is no ICU: what is shared here uses only the standard library.
#include <cstdlib>

#include "sistema.hpp"

namespace sorvanta::sistema {

// Windows reads its variables in UTF-16 (sistema_windows.cpp).
#ifndef _WIN32
std::optional<std::string> ambiente_real(const char* nome) {
  if (const char* v = std::getenv(nome)) return std::string(v);
  return std::nullopt;
}
#endif

}  // namespace sorvanta::sistema
