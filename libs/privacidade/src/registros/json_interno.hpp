#pragma once

// What the JSON module's own sources share: the bytes a string cannot hold as they
// are, decimal digits, and the wording of what a message says was found.

#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace privacidade::json {

// Bytes that end the plain run of a string: quotation mark, backslash, controls.
inline constexpr std::array<bool, 256> ESPECIAL_NO_TEXTO = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[c] = true;
  t['"'] = true;
  t['\\'] = true;
  return t;
}();

inline void anexar_decimal(std::string& s, std::uint64_t n) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  s.append(buf, r.ptr);
}

inline void anexar_decimal(std::string& s, std::int64_t n) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  s.append(buf, r.ptr);
}

// A found string as the messages show it: quoted, with quotation mark, backslash
// and control characters escaped.
std::string descrever_texto(std::string_view texto);
std::string variante_desconhecida(std::string_view achado, std::span<const std::string_view> codigos);
std::string tipo_invalido_texto(std::string_view achado, std::string_view esperado);
std::string descrever_natural(std::uint64_t n);
std::string descrever_inteiro(std::int64_t n);
std::string descrever_real(double x);

}  // namespace privacidade::json
