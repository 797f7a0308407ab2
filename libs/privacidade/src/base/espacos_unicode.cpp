#include "privacidade/base/espacos_unicode.hpp"

namespace privacidade::espacos_unicode {

std::size_t espaco_em(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const std::size_t resta = s.size() - i;
  if (resta == 0) return 0;
  const unsigned char c = b(0);
  if (c == 0x20 || (c >= 0x09 && c <= 0x0D)) return 1;
  if (c == 0xC2 && resta >= 2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (resta < 3) return 0;
  if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;  // U+1680
  if (c == 0xE2 && b(1) == 0x80) {
    const unsigned char t = b(2);
    if ((t >= 0x80 && t <= 0x8A) || t == 0xA8 || t == 0xA9 || t == 0xAF) return 3;  // U+2000..200A, 2028, 2029, 202F
  }
  if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
  if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
  return 0;
}

std::size_t espaco_antes(std::string_view s, std::size_t fim) {
  for (std::size_t n = 1; n <= 3 && n <= fim; ++n)
    if (espaco_em(s.substr(0, fim), fim - n) == n) return n;
  return 0;
}

std::string_view aparar(std::string_view s) {
  std::size_t inicio = 0;
  while (std::size_t n = espaco_em(s, inicio)) inicio += n;
  std::size_t fim = s.size();
  while (fim > inicio) {
    const std::size_t n = espaco_antes(s, fim);
    if (n == 0) break;
    fim -= n;
  }
  return s.substr(inicio, fim - inicio);
}

}  // namespace privacidade::espacos_unicode
