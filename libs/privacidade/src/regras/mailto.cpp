#include <string>

#include "privacidade/base/espacos_unicode.hpp"
#include "privacidade/catalogo/busca.hpp"
#include "privacidade/regras/cartas.hpp"

namespace privacidade {

namespace {

using espacos_unicode::espaco_em;

// Length of the line break that starts at `i` (CR LF counts as one), or 0.
std::size_t quebra_em(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const std::size_t resta = s.size() - i;
  const unsigned char c = b(0);
  if (c == '\r') return resta >= 2 && b(1) == '\n' ? 2 : 1;
  if (c == '\n' || c == 0x0B || c == 0x0C) return 1;
  if (c == 0xC2 && resta >= 2 && b(1) == 0x85) return 2;                                        // U+0085
  if (c == 0xE2 && resta >= 3 && b(1) == 0x80 && (b(2) == 0xA8 || b(2) == 0xA9)) return 3;  // U+2028, U+2029
  return 0;
}

}  // namespace

std::string link_mailto(std::string_view para, const Carta& carta) {
  // Mail programs read the address up to the first separator of the link, so
  // every character that could end it early or smuggle in another header goes.
  std::string endereco;
  for (std::size_t i = 0; i < para.size();) {
    if (const std::size_t n = espaco_em(para, i)) {
      i += n;
      continue;
    }
    const char c = para[i++];
    if (c == '"' || c == '#' || c == '&' || c == '<' || c == '>' || c == '?') continue;
    endereco += c;
  }
  const std::string codificado = codificar_url(endereco);

  std::string link = "mailto:";
  link.reserve(codificado.size() + carta.assunto.size() * 3 + carta.corpo.size() * 3 + 24);
  for (std::size_t i = 0; i < codificado.size(); ++i) {
    if (codificado.compare(i, 3, "%40") == 0) {
      link += '@';
      i += 2;
    } else {
      link += codificado[i];
    }
  }

  // A line break in the subject would end the header it becomes; the subject
  // travels as one line.
  std::string assunto;
  const std::string_view a = carta.assunto;
  for (std::size_t i = 0; i < a.size();) {
    if (const std::size_t n = quebra_em(a, i)) {
      assunto += ' ';
      i += n;
    } else {
      assunto += a[i++];
    }
  }
  link += "?subject=";
  link += codificar_url(assunto);

  std::string corpo;
  corpo.reserve(carta.corpo.size() + carta.corpo.size() / 16);
  for (const char c : carta.corpo) {
    if (c == '\n') corpo += '\r';
    corpo += c;
  }
  link += "&body=";
  link += codificar_url(corpo);
  return link;
}

}  // namespace privacidade
