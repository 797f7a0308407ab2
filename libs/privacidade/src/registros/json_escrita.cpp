/*
 * Turns values into JSON text appended to a string, either compact or indented by two spaces per
 * level. Escritor keeps a stack with one entry per open object or list, telling whether it holds
 * an item yet. Each value and key first passes through antes_do_valor, which decides from that
 * stack and depois_da_chave_ whether a comma or a line break is due. Calls must nest: a closing
 * call needs its opening, and inside an object each key is followed by one value.
 */
#include "privacidade/registros/json.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "json_interno.hpp"

namespace privacidade::json {

std::string formatar_real(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  std::string saida;
  if (!sci.empty() && sci[0] == '-') {
    saida += '-';
    sci.remove_prefix(1);
  }
  const std::size_t e_pos = sci.find('e');
  std::string digitos;
  for (char c : sci.substr(0, e_pos))
    if (c != '.') digitos += c;
  int expoente = 0;
  // from_chars refuses a leading plus sign, so the start steps over it.
  std::from_chars(sci.data() + e_pos + 1 + (sci[e_pos + 1] == '+'), sci.data() + sci.size(), expoente);
  const int n = static_cast<int>(digitos.size());
  const int kk = expoente + 1;  // digits before the decimal point
  if (kk >= n && kk <= 16) {
    saida += digitos;
    saida.append(static_cast<std::size_t>(kk - n), '0');
    saida += ".0";
  } else if (kk > 0 && kk <= 16) {
    saida.append(digitos, 0, static_cast<std::size_t>(kk));
    saida += '.';
    saida.append(digitos, static_cast<std::size_t>(kk));
  } else if (kk > -5 && kk <= 0) {
    // 1.2e-04 has kk -3 and becomes 0.00012; 1e-06 has kk -5 and takes the exponent form below.
    saida += "0.";
    saida.append(static_cast<std::size_t>(-kk), '0');
    saida += digitos;
  } else {
    saida += digitos[0];
    if (n > 1) {
      saida += '.';
      saida.append(digitos, 1);
    }
    saida += 'e';
    saida += std::to_string(kk - 1);
  }
  return saida;
}

void escrever_texto(std::string& saida, std::string_view texto) {
  static constexpr char HEX[] = "0123456789abcdef";
  saida.push_back('"');
  const auto* s = reinterpret_cast<const unsigned char*>(texto.data());
  const std::size_t n = texto.size();
  std::size_t corrido = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = s[i];
    if (!ESPECIAL_NO_TEXTO[c]) continue;
    // The plain run before the special byte goes out in one piece, and corrido then skips that
    // byte, whose escape follows. Bytes from 0x80 up pass unchanged.
    saida.append(texto.data() + corrido, i - corrido);
    corrido = i + 1;
    switch (c) {
      case '"': saida += "\\\""; break;
      case '\\': saida += "\\\\"; break;
      case '\b': saida += "\\b"; break;
      case '\t': saida += "\\t"; break;
      case '\n': saida += "\\n"; break;
      case '\f': saida += "\\f"; break;
      case '\r': saida += "\\r"; break;
      default:
        saida += "\\u00";
        saida += HEX[c >> 4];
        saida += HEX[c & 0xF];
    }
  }
  saida.append(texto.data() + corrido, n - corrido);
  saida.push_back('"');
}

Escritor::Escritor(std::string& saida, Forma forma) : saida_(saida), indentada_(forma == Forma::indentada) {}

void Escritor::quebra(std::size_t nivel) {
  saida_.push_back('\n');
  saida_.append(2 * nivel, ' ');
}

void Escritor::antes_do_valor() {
  // The key has already written the separator, so its value follows the colon directly.
  if (depois_da_chave_) {
    depois_da_chave_ = false;
    return;
  }
  if (tem_itens_.empty()) return;
  if (tem_itens_.back()) saida_.push_back(',');
  tem_itens_.back() = 1;
  if (indentada_) quebra(tem_itens_.size());
}

Escritor& Escritor::abrir_objeto() {
  antes_do_valor();
  saida_.push_back('{');
  tem_itens_.push_back(0);
  return *this;
}

Escritor& Escritor::fechar_objeto() {
  const bool tinha = tem_itens_.back();
  tem_itens_.pop_back();
  // The level is popped first, so the bracket lines up with the line that opened it; an empty
  // object stays on one line.
  if (indentada_ && tinha) quebra(tem_itens_.size());
  saida_.push_back('}');
  return *this;
}

Escritor& Escritor::abrir_lista() {
  antes_do_valor();
  saida_.push_back('[');
  tem_itens_.push_back(0);
  return *this;
}

Escritor& Escritor::fechar_lista() {
  const bool tinha = tem_itens_.back();
  tem_itens_.pop_back();
  if (indentada_ && tinha) quebra(tem_itens_.size());
  saida_.push_back(']');
  return *this;
}

Escritor& Escritor::chave(std::string_view k) {
  antes_do_valor();
  escrever_texto(saida_, k);
  saida_ += indentada_ ? ": " : ":";
  depois_da_chave_ = true;
  return *this;
}

Escritor& Escritor::texto(std::string_view s) {
  antes_do_valor();
  escrever_texto(saida_, s);
  return *this;
}

Escritor& Escritor::inteiro(std::int64_t n) {
  antes_do_valor();
  anexar_decimal(saida_, n);
  return *this;
}

Escritor& Escritor::natural(std::uint64_t n) {
  antes_do_valor();
  anexar_decimal(saida_, n);
  return *this;
}

Escritor& Escritor::real(double x) {
  antes_do_valor();
  // JSON has no notation for NaN or infinity.
  if (std::isfinite(x))
    saida_ += formatar_real(x);
  else
    saida_ += "null";
  return *this;
}

Escritor& Escritor::booleano(bool b) {
  antes_do_valor();
  saida_ += b ? "true" : "false";
  return *this;
}

Escritor& Escritor::nulo() {
  antes_do_valor();
  saida_ += "null";
  return *this;
}

}  // namespace privacidade::json
