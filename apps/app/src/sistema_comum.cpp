// What both platforms share. Built for Windows too, with MinGW (tests/windows),
// where there is no ICU: what is shared here uses only the standard library and the
// domain library's white-space table, which needs nothing else either.
#include <cstdint>
#include <cstdlib>

#include "privacidade/base/espacos_unicode.hpp"
#include "sistema.hpp"

namespace sorvanta::sistema {

namespace {

// The next character of well-formed UTF-8 at `i`, advancing `i`; nothing for an
// ill-formed sequence (overlong, surrogate, above U+10FFFF, cut short).
std::optional<char32_t> proximo(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  std::size_t n;
  char32_t v;
  char32_t minimo;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 1, v = c & 0x1F, minimo = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 2, v = c & 0x0F, minimo = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 3, v = c & 0x07, minimo = 0x10000;
  } else {
    return std::nullopt;
  }
  if (s.size() - i <= n) return std::nullopt;
  for (std::size_t k = 1; k <= n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return std::nullopt;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
  i += n + 1;
  return v;
}

}  // namespace

// Windows reads its variables in UTF-16 (sistema_windows.cpp).
#ifndef _WIN32
std::optional<std::string> ambiente_real(const char* nome) {
  if (const char* v = std::getenv(nome)) return std::string(v);
  return std::nullopt;
}
#endif

bool idioma_informado(std::string_view valor) {
  for (std::size_t i = 0; i < valor.size();)
    if (!proximo(valor, i)) return false;
  return !privacidade::espacos_unicode::aparar(valor).empty();
}

}  // namespace sorvanta::sistema
