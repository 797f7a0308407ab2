/*
 * Builds the English phrases that the JSON readers put in their error messages: what was found,
 * what was expected and which variant names would have been accepted. The describing functions
 * turn one value into a short phrase, and the message functions join such phrases into a sentence.
 * No state is kept between calls; each one returns its own string.
 */
#include "privacidade/registros/json.hpp"

#include <string>

#include "json_interno.hpp"

namespace privacidade::json {

namespace {

// Gives `a` for one name, `a` or `b` for two, and one of `a`, `b`, `c` for three. An empty list
// would leave a bare "one of ", so `variante_desconhecida` deals with that case before calling.
std::string um_dos_codigos(std::span<const std::string_view> codigos) {
  std::string r;
  if (codigos.size() == 1) {
    r.append("`").append(codigos[0]).append("`");
  } else if (codigos.size() == 2) {
    r.append("`").append(codigos[0]).append("` or `").append(codigos[1]).append("`");
  } else {
    r = "one of ";
    for (std::size_t i = 0; i < codigos.size(); ++i) {
      if (i) r += ", ";
      r.append("`").append(codigos[i]).append("`");
    }
  }
  return r;
}

}  // namespace

std::string descrever_texto(std::string_view texto) {
  std::string r = "string \"";
  const auto* s = reinterpret_cast<const unsigned char*>(texto.data());
  const std::size_t n = texto.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = s[i];
    switch (c) {
      case '"': r += "\\\""; ++i; continue;
      case '\\': r += "\\\\"; ++i; continue;
      case '\t': r += "\\t"; ++i; continue;
      case '\n': r += "\\n"; ++i; continue;
      case '\r': r += "\\r"; ++i; continue;
      case '\0': r += "\\0"; ++i; continue;
      default: break;
    }
    std::uint32_t cp = c;
    std::size_t len = 1;
    if (c == 0xC2 && i + 1 < n) {
      cp = (s[i + 1] & 0x3F) | 0x80;
      len = 2;
    }
    if (c < 0x20 || c == 0x7F || (len == 2 && cp >= 0x80 && cp <= 0x9F)) {
      static constexpr char HEX[] = "0123456789abcdef";
      r += "\\u{";
      if (cp >= 0x10) r += HEX[cp >> 4];
      r += HEX[cp & 0xF];
      r += '}';
      i += len;
      continue;
    }
    r += static_cast<char>(c);
    ++i;
  }
  r += '"';
  return r;
}

std::string variante_desconhecida(std::string_view achado, std::span<const std::string_view> codigos) {
  std::string r = "unknown variant `";
  r.append(achado).append("`, ");
  if (codigos.empty()) return r.append("there are no variants");
  return r.append("expected ").append(um_dos_codigos(codigos));
}

std::string tipo_invalido_texto(std::string_view achado, std::string_view esperado) {
  std::string r = "invalid type: ";
  r.append(achado).append(", expected ").append(esperado);
  return r;
}

std::string descrever_natural(std::uint64_t n) {
  std::string r = "integer `";
  anexar_decimal(r, n);
  return r += '`';
}

std::string descrever_inteiro(std::int64_t n) {
  std::string r = "integer `";
  anexar_decimal(r, n);
  return r += '`';
}

std::string descrever_real(double x) { return "floating point `" + formatar_real(x) + "`"; }

}  // namespace privacidade::json
