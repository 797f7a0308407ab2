/*
 * Reads JSON from a byte range with a single cursor, p_, without building a tree unless a Valor is
 * asked for. Readers peek at the next byte with espacos, consume it once they know what it starts,
 * and return false on failure with the message and its line and column in erro_; the caller must
 * then stop. Lists and records are read in steps: open, ask for the next item or key, read its
 * value, then close. An error found about a whole list or record waits without a position until
 * its closing bracket has been passed.
 */
#include "privacidade/registros/json.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "json_interno.hpp"

namespace privacidade::json {

namespace {

// Message texts without a position, which na_posicao adds. The EOF ones tell input that ended
// early from input that holds a wrong byte, and name what was being read at that moment.
constexpr std::string_view EOF_LISTA = "EOF while parsing a list";
constexpr std::string_view EOF_OBJETO = "EOF while parsing an object";
constexpr std::string_view EOF_TEXTO = "EOF while parsing a string";
constexpr std::string_view EOF_VALOR = "EOF while parsing a value";
constexpr std::string_view ESPERAVA_DOIS_PONTOS = "expected `:`";
constexpr std::string_view ESPERAVA_VIRGULA_OU_COLCHETE = "expected `,` or `]`";
constexpr std::string_view ESPERAVA_VIRGULA_OU_CHAVE = "expected `,` or `}`";
constexpr std::string_view ESPERAVA_IDENTIFICADOR = "expected ident";
constexpr std::string_view ESPERAVA_VALOR = "expected value";
constexpr std::string_view ESCAPE_INVALIDO = "invalid escape";
constexpr std::string_view NUMERO_INVALIDO = "invalid number";
constexpr std::string_view NUMERO_FORA = "number out of range";
constexpr std::string_view CODIGO_INVALIDO = "invalid unicode code point";
constexpr std::string_view CONTROLE_NO_TEXTO = "control character (\\u0000-\\u001F) found while parsing a string";
constexpr std::string_view CHAVE_NAO_TEXTO = "key must be a string";
constexpr std::string_view SURROGATE_SOLTO = "lone leading surrogate in hex escape";
constexpr std::string_view VIRGULA_FINAL = "trailing comma";
constexpr std::string_view CARACTERES_SOBRANDO = "trailing characters";
constexpr std::string_view FIM_DO_ESCAPE = "unexpected end of hex escape";
constexpr std::string_view LIMITE_DE_RECURSAO = "recursion limit exceeded";

bool espaco_json(unsigned char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Accepts only shortest-form UTF-8 up to U+10FFFF without surrogates. Plain ASCII is skipped eight
// bytes at a time, and the slower path handles one character before the fast one is tried again.
bool utf8_valido(const unsigned char* s, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    while (i + 8 <= n) {
      std::uint64_t bloco;
      // memcpy reads the eight bytes at any alignment. The mask picks the top bit of each byte, so
      // a zero result means that all eight are ASCII.
      std::memcpy(&bloco, s + i, 8);
      if (bloco & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    std::uint32_t minimo;
    std::uint32_t cp;
    // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 only values
    // past U+10FFFF, so the ranges leave them out.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2, minimo = 0x80, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3, minimo = 0x800, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4, minimo = 0x10000, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char t = s[i + k];
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // The lead byte alone does not rule out all bad forms: E0 80 80 decodes to 0, below the
    // minimum 0x800 for three bytes, and ED A0 80 decodes to the surrogate 0xD800.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Splits the code point into groups of six bits from the right: 0xE9 gives C3 A9. It does not
// check its argument, so callers must keep surrogates and values past U+10FFFF out.
void anexar_utf8(std::string& s, std::uint32_t cp) {
  if (cp < 0x80) {
    s.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

int valor_hex(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The reader keeps pointers into the caller's text, which must outlive it. p_ and fim_ are
// computed from inicio_, so inicio_ has to be declared before them in the class.
LeitorDeTexto::LeitorDeTexto(std::string_view texto)
    : inicio_(reinterpret_cast<const unsigned char*>(texto.data())),
      p_(inicio_),
      fim_(inicio_ + texto.size()) {}

std::string na_posicao(std::string_view texto, std::string_view mensagem, std::size_t indice) {
  const std::size_t antes = texto.rfind('\n', indice == 0 ? 0 : indice - 1);
  const std::size_t inicio_da_linha = indice == 0 || antes == std::string_view::npos ? 0 : antes + 1;
  const auto linha = 1 + std::count(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(inicio_da_linha), '\n');
  std::string s(mensagem);
  s += " at line ";
  anexar_decimal(s, static_cast<std::uint64_t>(linha));
  s += " column ";
  anexar_decimal(s, static_cast<std::uint64_t>(indice - inicio_da_linha));
  return s;
}

// Each failure with a known place ends here. Clearing erro_pendente_ marks the message as
// complete, so that the closing steps do not add a second position. Returning false lets callers
// fail in one statement.
bool LeitorDeTexto::falhar_em(std::string_view mensagem, std::size_t i) {
  const std::string_view texto(reinterpret_cast<const char*>(inicio_), static_cast<std::size_t>(fim_ - inicio_));
  erro_ = na_posicao(texto, mensagem, i);
  erro_pendente_ = false;
  return false;
}

// For errors where the offending byte has already been consumed, or where the position is the end
// of what was read.
bool LeitorDeTexto::falhar(std::string_view mensagem) { return falhar_em(mensagem, indice()); }

// For errors on a byte that was only peeked at: one is added so the column points at that byte. At
// the end of the input there is no such byte, so the index is held at the text's size.
bool LeitorDeTexto::falhar_espiando(std::string_view mensagem) {
  const std::size_t tamanho = static_cast<std::size_t>(fim_ - inicio_);
  return falhar_em(mensagem, std::min(tamanho, indice() + 1));
}

// Gives a waiting message its position at the current cursor. erro_ may be passed as its own
// source because na_posicao builds a new string before the assignment. A message that already has
// a position is left alone.
void LeitorDeTexto::fixar_posicao() {
  if (!erro_pendente_) return;
  falhar_em(erro_, indice());
}

// Returns the next byte that is not white space without consuming it, or -1 at the end. Bytes come
// back as 0 to 255, so -1 cannot be mistaken for one.
int LeitorDeTexto::espacos() {
  while (p_ < fim_ && espaco_json(*p_)) ++p_;
  return p_ < fim_ ? *p_ : -1;
}

// Matches the rest of null, true or false after the caller has consumed the first letter. A wrong
// byte is consumed before failing, so the column falls on it. What follows the word is left to the
// next step.
bool LeitorDeTexto::identificador(std::string_view resto) {
  for (char esperado : resto) {
    if (p_ == fim_) return falhar(EOF_VALOR);
    if (*p_++ != static_cast<unsigned char>(esperado)) return falhar(ESPERAVA_IDENTIFICADOR);
  }
  return true;
}

// Decodes one escape, with the backslash already consumed, and appends its UTF-8 to destino.
bool LeitorDeTexto::ler_escape(std::string& destino) {
  if (p_ == fim_) return falhar(EOF_TEXTO);
  const unsigned char c = *p_++;
  switch (c) {
    case '"': destino += '"'; return true;
    case '\\': destino += '\\'; return true;
    case '/': destino += '/'; return true;
    case 'b': destino += '\b'; return true;
    case 'f': destino += '\f'; return true;
    case 'n': destino += '\n'; return true;
    case 'r': destino += '\r'; return true;
    case 't': destino += '\t'; return true;
    case 'u': break;
    default: return falhar(ESCAPE_INVALIDO);
  }
  auto quatro_hex = [&](std::uint32_t& n) {
    if (fim_ - p_ < 4) {
      // Moving to the end places the error at the end of the input rather than at the start of the
      // cut group.
      p_ = fim_;
      return falhar(EOF_TEXTO);
    }
    n = 0;
    bool ok = true;
    for (int k = 0; k < 4; ++k) {
      const int h = valor_hex(p_[k]);
      if (h < 0) ok = false;
      // A bad digit is -1; the mask keeps the shift well defined, and ok already records the
      // failure. All four bytes are consumed before it is reported, so the error sits after the
      // group.
      n = (n << 4) | static_cast<std::uint32_t>(h & 0xF);
    }
    p_ += 4;
    return ok ? true : falhar(ESCAPE_INVALIDO);
  };
  std::uint32_t n = 0;
  if (!quatro_hex(n)) return false;
  // A low surrogate has no meaning without a high one before it. Values outside the surrogate
  // range are complete characters and are written at once.
  if (n >= 0xDC00 && n <= 0xDFFF) return falhar(SURROGATE_SOLTO);
  if (n < 0xD800 || n > 0xDBFF) {
    anexar_utf8(destino, n);
    return true;
  }
  if (p_ == fim_) return falhar(EOF_TEXTO);
  if (*p_++ != '\\') return falhar(FIM_DO_ESCAPE);
  if (p_ == fim_) return falhar(EOF_TEXTO);
  if (*p_++ != 'u') return falhar(FIM_DO_ESCAPE);
  std::uint32_t n2 = 0;
  if (!quatro_hex(n2)) return false;
  if (n2 < 0xDC00 || n2 > 0xDFFF) return falhar(SURROGATE_SOLTO);
  // Each half carries ten bits: D83D and DE00 give 0x3D and 0x200, joined to 0xF600, and adding
  // 0x10000 yields U+1F600.
  anexar_utf8(destino, (((n - 0xD800) << 10) | (n2 - 0xDC00)) + 0x10000);
  return true;
}

// Reads a string whose opening quotation mark is already consumed, replacing what destino held.
// Plain runs are copied whole and escapes decoded between them. After a failure destino may hold
// part of the text.
bool LeitorDeTexto::ler_texto_cru(std::string& destino) {
  destino.clear();
  for (;;) {
    const unsigned char* corrido = p_;
    while (p_ < fim_ && !ESPECIAL_NO_TEXTO[*p_]) ++p_;
    destino.append(reinterpret_cast<const char*>(corrido), static_cast<std::size_t>(p_ - corrido));
    if (p_ == fim_) return falhar(EOF_TEXTO);
    const unsigned char c = *p_++;
    if (c == '"') break;
    // The table stops at a quotation mark, a backslash or a control byte, so what remains here is
    // a control byte.
    if (c != '\\') return falhar(CONTROLE_NO_TEXTO);
    if (!ler_escape(destino)) return false;
  }
  // The check runs once over the finished text, since the runs were copied without looking at
  // bytes from 0x80 up. Its error is therefore placed after the closing quotation mark.
  if (!utf8_valido(reinterpret_cast<const unsigned char*>(destino.data()), destino.size()))
    return falhar(CODIGO_INVALIDO);
  return true;
}

// Walks over a string without storing it. Only the form of the escapes is checked, not the pairing
// of surrogates or the UTF-8, so it accepts some texts that ler_texto_cru refuses.
bool LeitorDeTexto::ignorar_texto() {
  for (;;) {
    while (p_ < fim_ && !ESPECIAL_NO_TEXTO[*p_]) ++p_;
    if (p_ == fim_) return falhar(EOF_TEXTO);
    const unsigned char c = *p_;
    if (c == '"') {
      ++p_;
      return true;
    }
    if (c != '\\') return falhar(CONTROLE_NO_TEXTO);
    ++p_;
    if (p_ == fim_) return falhar(EOF_TEXTO);
    const unsigned char e = *p_++;
    switch (e) {
      case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': break;
      case 'u': {
        if (fim_ - p_ < 4) {
          p_ = fim_;
          return falhar(EOF_TEXTO);
        }
        bool ok = true;
        for (int k = 0; k < 4; ++k)
          if (valor_hex(p_[k]) < 0) ok = false;
        p_ += 4;
        if (!ok) return falhar(ESCAPE_INVALIDO);
        break;
      }
      default: return falhar(ESCAPE_INVALIDO);
    }
  }
}

// Reads a number by the JSON grammar and picks the narrowest fit: natural for a whole number from
// zero up, inteiro for a negative one, real for a fraction, an exponent or a whole number too
// large for those types.
bool LeitorDeTexto::ler_numero(bool positivo, Numero& n) {
  // The caller has consumed the minus sign of a negative number.
  const unsigned char* inicio = positivo ? p_ : p_ - 1;
  if (p_ == fim_) return falhar(EOF_VALOR);
  const unsigned char primeiro = *p_++;
  std::uint64_t significando = 0;
  bool longo = false;
  if (primeiro == '0') {
    if (p_ < fim_ && *p_ >= '0' && *p_ <= '9') return falhar_espiando(NUMERO_INVALIDO);
  } else if (primeiro >= '1' && primeiro <= '9') {
    significando = primeiro - '0';
    while (p_ < fim_ && *p_ >= '0' && *p_ <= '9') {
      const std::uint64_t d = *p_ - '0';
      // Tests before multiplying, so the sum cannot wrap. With 1844674407370955161 read, a next
      // digit 5 still fits and gives the largest 64-bit value, while 6 sets longo. From then on
      // digits are only consumed, and from_chars works out the value later.
      if (!longo && significando > (std::numeric_limits<std::uint64_t>::max() - d) / 10) longo = true;
      if (!longo) significando = significando * 10 + d;
      ++p_;
    }
  } else {
    return falhar(NUMERO_INVALIDO);
  }
  bool real = longo;
  // Where the significant digits start and how far the decimal point sits, to tell
  // an overflow from an underflow.
  long long digitos_inteiros = 0;
  {
    const unsigned char* q = positivo ? inicio : inicio + 1;
    while (q < p_ && *q == '0') ++q;
    digitos_inteiros = p_ - q;
  }
  long long zeros_na_fracao = 0;
  // Stays true while no digit other than zero has been seen, which means that the number is zero
  // whatever its exponent.
  bool so_zeros = digitos_inteiros == 0;
  if (p_ < fim_ && *p_ == '.') {
    real = true;
    ++p_;
    const unsigned char* d = p_;
    while (p_ < fim_ && *p_ >= '0' && *p_ <= '9') {
      // Only zeros between the point and the first other digit count, and only when the whole part
      // is zero: 0.001 gives 2.
      if (so_zeros) {
        if (*p_ == '0')
          ++zeros_na_fracao;
        else
          so_zeros = false;
      }
      ++p_;
    }
    if (p_ == d) return p_ < fim_ ? falhar_espiando(NUMERO_INVALIDO) : falhar_espiando(EOF_VALOR);
  }
  long long expoente = 0;
  if (p_ < fim_ && (*p_ == 'e' || *p_ == 'E')) {
    real = true;
    ++p_;
    bool exp_positivo = true;
    if (p_ < fim_ && (*p_ == '+' || *p_ == '-')) exp_positivo = *p_++ == '+';
    if (p_ == fim_) return falhar(EOF_VALOR);
    if (*p_ < '0' || *p_ > '9') {
      ++p_;
      return falhar(NUMERO_INVALIDO);
    }
    while (p_ < fim_ && *p_ >= '0' && *p_ <= '9') {
      const int d = *p_++ - '0';
      // The exponent is read as a signed 32-bit value. The digit that overflows it
      // settles the number: out of range, reported at that digit, unless the number
      // is zero or shrinks towards zero.
      if (expoente > (std::numeric_limits<std::int32_t>::max() - d) / 10) {
        if (!so_zeros && exp_positivo) return falhar(NUMERO_FORA);
        while (p_ < fim_ && *p_ >= '0' && *p_ <= '9') ++p_;
        // The exponent stays cut short here, which does no harm: the number is zero or, with so
        // large a negative exponent, goes to zero.
        break;
      }
      expoente = expoente * 10 + d;
    }
    if (!exp_positivo) expoente = -expoente;
  }
  if (!real) {
    if (positivo) {
      n.tipo = Numero::Tipo::natural;
      n.natural = significando;
    } else if (significando == 0) {
      n.tipo = Numero::Tipo::real;
      // An integer has no negative zero, so -0 becomes a real to keep its sign.
      n.real = -0.0;
    } else if (significando <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) {
      n.tipo = Numero::Tipo::inteiro;
      // Unsigned subtraction wraps instead of overflowing, so 9223372036854775808 turns into the
      // smallest int64 without negating a signed value that has no positive twin.
      n.inteiro = static_cast<std::int64_t>(0 - significando);
    } else {
      n.tipo = Numero::Tipo::real;
      n.real = -static_cast<double>(significando);
    }
    return true;
  }
  n.tipo = Numero::Tipo::real;
  double x = 0;
  // Starts at the minus sign when there is one, so the sign and the rounding are settled together
  // from the original digits.
  auto r = std::from_chars(reinterpret_cast<const char*>(inicio), reinterpret_cast<const char*>(p_), x);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars reports too large and too small with the same code, so the place of the first
    // significant digit decides. 1e400 gives 1 + 400, out of range; 0.001e-400 gives -2 - 400 and
    // is read as zero, with its sign kept.
    const long long magnitude = (digitos_inteiros > 0 ? digitos_inteiros : -zeros_na_fracao) + expoente;
    if (!so_zeros && magnitude > 0) return falhar(NUMERO_FORA);
    x = positivo ? 0.0 : -0.0;
  } else if (r.ec != std::errc()) {
    return falhar(NUMERO_INVALIDO);
  } else if (std::isinf(x)) {
    return falhar(NUMERO_FORA);
  }
  n.real = x;
  return true;
}

// Checks the grammar alone, with any minus sign already consumed. No value is computed, so 1e999
// passes here although ler_numero refuses it.
bool LeitorDeTexto::ignorar_numero() {
  if (p_ == fim_) return falhar(NUMERO_INVALIDO);
  const unsigned char primeiro = *p_++;
  if (primeiro == '0') {
    if (p_ < fim_ && *p_ >= '0' && *p_ <= '9') return falhar_espiando(NUMERO_INVALIDO);
  } else if (primeiro >= '1' && primeiro <= '9') {
    while (p_ < fim_ && *p_ >= '0' && *p_ <= '9') ++p_;
  } else {
    return falhar(NUMERO_INVALIDO);
  }
  if (p_ < fim_ && *p_ == '.') {
    ++p_;
    const unsigned char* d = p_;
    while (p_ < fim_ && *p_ >= '0' && *p_ <= '9') ++p_;
    if (p_ == d) return falhar_espiando(NUMERO_INVALIDO);
  }
  if (p_ < fim_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    if (p_ < fim_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (p_ == fim_) return falhar(NUMERO_INVALIDO);
    if (*p_ < '0' || *p_ > '9') {
      ++p_;
      return falhar(NUMERO_INVALIDO);
    }
    while (p_ < fim_ && *p_ >= '0' && *p_ <= '9') ++p_;
  }
  return true;
}

// Builds the message for a value of the wrong type, and always returns false. The value is read
// first so that the message can show it; if it is malformed, its own syntax error is reported
// instead. Lists and objects are named without being entered. Callers must have skipped white
// space and checked for the end.
bool LeitorDeTexto::tipo_invalido(std::string_view esperado) {
  std::string achado;
  const int c = p_ < fim_ ? *p_ : 0;
  switch (c) {
    case 'n':
      ++p_;
      if (!identificador("ull")) return false;
      achado = "null";
      break;
    case 't':
      ++p_;
      if (!identificador("rue")) return false;
      achado = "boolean `true`";
      break;
    case 'f':
      ++p_;
      if (!identificador("alse")) return false;
      achado = "boolean `false`";
      break;
    case '"':
      ++p_;
      if (!ler_texto_cru(rascunho_)) return false;
      achado = descrever_texto(rascunho_);
      break;
    case '[': achado = "sequence"; break;
    case '{': achado = "map"; break;
    default: {
      const bool negativo = c == '-';
      if (!negativo && !(c >= '0' && c <= '9')) return falhar_espiando(ESPERAVA_VALOR);
      if (negativo) ++p_;
      Numero n;
      if (!ler_numero(!negativo, n)) return false;
      achado = n.tipo == Numero::Tipo::natural   ? descrever_natural(n.natural)
               : n.tipo == Numero::Tipo::inteiro ? descrever_inteiro(n.inteiro)
                                                 : descrever_real(n.real);
    }
  }
  return falhar(tipo_invalido_texto(achado, esperado));
}

bool LeitorDeTexto::ler(std::string& destino) {
  const int c = espacos();
  if (c < 0) return falhar_espiando(EOF_VALOR);
  if (c != '"') return tipo_invalido("a string");
  ++p_;
  return ler_texto_cru(destino);
}

// Accepts whole numbers only: 1.0 and -0 arrive as reals and are refused by type, while a natural
// above the int64 maximum is refused by value. destino is written only on success.
bool LeitorDeTexto::ler(std::int64_t& destino) {
  const int c = espacos();
  if (c < 0) return falhar_espiando(EOF_VALOR);
  const bool negativo = c == '-';
  if (!negativo && !(c >= '0' && c <= '9')) return tipo_invalido("i64");
  if (negativo) ++p_;
  Numero n;
  if (!ler_numero(!negativo, n)) return false;
  switch (n.tipo) {
    case Numero::Tipo::natural:
      if (n.natural > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        std::string m = "invalid value: ";
        m.append(descrever_natural(n.natural)).append(", expected i64");
        return falhar(m);
      }
      destino = static_cast<std::int64_t>(n.natural);
      return true;
    case Numero::Tipo::inteiro: destino = n.inteiro; return true;
    case Numero::Tipo::real: return falhar(tipo_invalido_texto(descrever_real(n.real), "i64"));
  }
  return false;
}

bool LeitorDeTexto::ler(bool& destino) {
  const int c = espacos();
  if (c < 0) return falhar_espiando(EOF_VALOR);
  if (c == 't') {
    ++p_;
    if (!identificador("rue")) return false;
    destino = true;
    return true;
  }
  if (c == 'f') {
    ++p_;
    if (!identificador("alse")) return false;
    destino = false;
    return true;
  }
  return tipo_invalido("a boolean");
}

bool LeitorDeTexto::ler(Valor& destino) { return ler_valor_em(destino); }

// Builds a tree by calling itself for each item or member. destino is assigned only once the value
// is complete, so a failure leaves it as it was.
bool LeitorDeTexto::ler_valor_em(Valor& destino) {
  const int c = espacos();
  if (c < 0) return falhar_espiando(EOF_VALOR);
  switch (c) {
    case 'n':
      ++p_;
      if (!identificador("ull")) return false;
      destino = Valor();
      return true;
    case 't':
      ++p_;
      if (!identificador("rue")) return false;
      destino = Valor::booleano(true);
      return true;
    case 'f':
      ++p_;
      if (!identificador("alse")) return false;
      destino = Valor::booleano(false);
      return true;
    case '"': {
      ++p_;
      // While texts are being discarded, each one goes through rascunho_, which ler_membro_texto
      // wipes, and the tree receives an empty string in its place.
      if (descartar_textos_) {
        if (!ler_texto_cru(rascunho_)) return false;
        destino = Valor::texto({});
        return true;
      }
      std::string s;
      if (!ler_texto_cru(s)) return false;
      destino = Valor::texto(std::move(s));
      return true;
    }
    case '[': {
      // The counter is shared by lists and objects and bounds the depth of the recursion, and so
      // the use of the call stack. It is given back after the container has been read; on reaching
      // zero the whole reading fails.
      if (--profundidade_restante_ == 0) return falhar_espiando(LIMITE_DE_RECURSAO);
      ++p_;
      Lista itens;
      bool primeiro = true;
      bool ok = true;
      for (;;) {
        Prox prox = proximo_da_lista(primeiro);
        if (prox == Prox::fim) break;
        // The item is added before prox is checked; after an error the whole list is dropped, so
        // the spare entry does not matter.
        itens.emplace_back();
        if (prox == Prox::erro || !ler_valor_em(itens.back())) {
          ok = false;
          break;
        }
      }
      ++profundidade_restante_;
      if (!fechar_lista(ok)) return false;
      destino = Valor::lista(std::move(itens));
      return true;
    }
    case '{': {
      if (--profundidade_restante_ == 0) return falhar_espiando(LIMITE_DE_RECURSAO);
      ++p_;
      std::vector<std::pair<std::string, Valor>> membros;
      bool primeiro = true;
      bool ok = true;
      // With no fields declared, proxima_chave matches nothing and simply leaves the key in
      // rascunho_.
      static constexpr DescricaoDeRegistro QUALQUER{"map", "map", {}};
      for (;;) {
        std::size_t i = 0;
        bool fim = false;
        if (!proxima_chave(QUALQUER, primeiro, i, fim)) {
          ok = false;
          break;
        }
        if (fim) break;
        // The key must be copied before the value is read, because a nested key overwrites
        // rascunho_. Repeated keys are all handed to Valor::objeto in the order read.
        membros.emplace_back(descartar_textos_ ? std::string() : rascunho_, Valor());
        if (!dois_pontos() || !ler_valor_em(membros.back().second)) {
          ok = false;
          break;
        }
      }
      ++profundidade_restante_;
      if (!ok) return false;
      if (!fim_do_objeto()) return false;
      destino = Valor::objeto(std::move(membros));
      return true;
    }
    default: break;
  }
  const bool negativo = c == '-';
  if (!negativo && !(c >= '0' && c <= '9')) return falhar_espiando(ESPERAVA_VALOR);
  if (negativo) ++p_;
  Numero n;
  if (!ler_numero(!negativo, n)) return false;
  switch (n.tipo) {
    case Numero::Tipo::natural: destino = Valor::natural(n.natural); break;
    case Numero::Tipo::inteiro: destino = Valor::inteiro(n.inteiro); break;
    case Numero::Tipo::real: destino = Valor::real(n.real); break;
  }
  return true;
}

bool LeitorDeTexto::ler_membro_texto(std::string_view chave, std::string& destino, MembroDeTexto& achado) {
  // The member may hold a secret as anything but a string (a list of it, an object
  // around it): such texts are read into the scratch text alone, sized for the
  // whole document so that no growing leaves a partial copy behind, and wiped
  // before this returns, read or refused.
  rascunho_.reserve(static_cast<std::size_t>(fim_ - p_));
  const bool lido = ler_membro_texto_em(chave, destino, achado);
  // A failed read can return with the flag still set, so it is cleared here for both outcomes.
  descartar_textos_ = false;
  // Growing to the full capacity makes the wipe reach bytes left beyond the current end by longer
  // earlier texts. explicit_bzero is used because an ordinary fill could be dropped as a dead
  // store.
  rascunho_.resize(rascunho_.capacity());
  ::explicit_bzero(rascunho_.data(), rascunho_.size());
  rascunho_.clear();
  return lido;
}

// Reads the whole document and takes out one member of its outermost object. If the key is
// repeated, the last occurrence decides achado, so destino has meaning only when achado says it is
// a text.
bool LeitorDeTexto::ler_membro_texto_em(std::string_view chave, std::string& destino, MembroDeTexto& achado) {
  achado = {};
  if (espacos() != '{') {
    // A document that is not an object is still read to its end, so its syntax errors are
    // reported; achado keeps its initial state.
    Valor outro;
    return ler_valor_em(outro) && terminar();
  }
  // The steps of ler_valor_em's object, so that every message is the same; only
  // the one member's text takes another road.
  --profundidade_restante_;
  ++p_;
  bool primeiro = true;
  static constexpr DescricaoDeRegistro QUALQUER{"map", "map", {}};
  for (;;) {
    std::size_t i = 0;
    bool fim = false;
    if (!proxima_chave(QUALQUER, primeiro, i, fim)) return false;
    if (fim) break;
    // Compared now because reading the value may overwrite rascunho_.
    const bool procurado = rascunho_ == chave;
    if (!dois_pontos()) return false;
    if (procurado && espacos() == '"') {
      ++p_;
      if (!ler_texto_cru(destino)) return false;
      achado = {MembroDeTexto::Achado::texto, {}};
      continue;
    }
    Valor outro;
    // Covers strings and keys at any depth inside the wanted member. Other members are read
    // normally and dropped with outro.
    descartar_textos_ = procurado;
    if (!ler_valor_em(outro)) return false;
    descartar_textos_ = false;
    if (procurado) achado = {MembroDeTexto::Achado::outro, descrever(outro)};
  }
  ++profundidade_restante_;
  return fim_do_objeto() && terminar();
}

// Runs the reader once over texto and turns its true or false into a result. destino may have been
// partly written when a failure is returned.
Resultado<MembroDeTexto, std::string> ler_texto_do_membro(std::string_view texto, std::string_view chave,
                                                          std::string& destino) {
  LeitorDeTexto f(texto);
  MembroDeTexto achado;
  if (!f.ler_membro_texto(chave, destino, achado)) return Falha{f.erro()};
  return achado;
}

// For optional values: consumes a null, or leaves anything else unread, the end of the input
// included, and still returns true. The caller then reads the value itself when era_nulo is false.
bool LeitorDeTexto::ler_nulo(bool& era_nulo) {
  era_nulo = false;
  if (espacos() != 'n') return true;
  ++p_;
  if (!identificador("ull")) return false;
  era_nulo = true;
  return true;
}

// Accepts a code as a plain string or as an object whose single key is the code and whose value is
// null. indice is set to its place in codigos; an unknown code fails with a message built from the
// list.
bool LeitorDeTexto::ler_variante(std::span<const std::string_view> codigos, std::size_t& indice) {
  auto identificar = [&]() {
    const int c = espacos();
    if (c < 0) return falhar_espiando(EOF_VALOR);
    if (c != '"') return tipo_invalido("variant identifier");
    ++p_;
    if (!ler_texto_cru(rascunho_)) return false;
    for (std::size_t i = 0; i < codigos.size(); ++i) {
      if (codigos[i] == rascunho_) {
        indice = i;
        return true;
      }
    }
    return falhar(variante_desconhecida(rascunho_, codigos));
  };
  const int c = espacos();
  if (c == '"') return identificar();
  if (c < 0) return falhar_espiando(EOF_VALOR);
  if (c != '{') return falhar_espiando(ESPERAVA_VALOR);
  ++p_;
  if (!identificar() || !dois_pontos()) return false;
  const int u = espacos();
  if (u < 0) return falhar_espiando(EOF_VALOR);
  if (u != 'n') return tipo_invalido("unit");
  ++p_;
  if (!identificador("ull")) return false;
  // Only the closing bracket may follow the null, so an object with a second member is refused.
  const int f = espacos();
  if (f == '}') {
    ++p_;
    return true;
  }
  return falhar(f < 0 ? EOF_OBJETO : ESPERAVA_VALOR);
}

bool LeitorDeTexto::comecar_lista() {
  const int c = espacos();
  if (c < 0) return falhar_espiando(EOF_VALOR);
  if (c != '[') return tipo_invalido("a sequence");
  ++p_;
  return true;
}

// Moves to the next item and leaves the cursor on its first byte. primeiro must start true, as it
// tells the first item, which has no comma before it. The closing bracket is left unread for
// fechar_lista or fim_da_lista.
LeitorDeTexto::Prox LeitorDeTexto::proximo_da_lista(bool& primeiro) {
  const int c = espacos();
  if (c < 0) return falhar_espiando(EOF_LISTA), Prox::erro;
  if (c == ']') return Prox::fim;
  if (primeiro) {
    primeiro = false;
    return Prox::item;
  }
  if (c != ',') return falhar_espiando(ESPERAVA_VIRGULA_OU_COLCHETE), Prox::erro;
  ++p_;
  const int d = espacos();
  // Checked here so that [1,] is reported as a trailing comma and not as a missing value.
  if (d == ']') return falhar_espiando(VIRGULA_FINAL), Prox::erro;
  if (d < 0) return falhar_espiando(EOF_VALOR), Prox::erro;
  return Prox::item;
}

// Requires the closing bracket. A reader that stopped before the last item gets here with a comma
// ahead; it is consumed to tell a trailing comma from further items.
bool LeitorDeTexto::fim_da_lista() {
  const int c = espacos();
  if (c == ']') {
    ++p_;
    return true;
  }
  if (c == ',') {
    ++p_;
    return falhar_espiando(espacos() == ']' ? VIRGULA_FINAL : CARACTERES_SOBRANDO);
  }
  return falhar_espiando(c < 0 ? EOF_LISTA : CARACTERES_SOBRANDO);
}

// Unlike the list version it does not look past a comma, since callers arrive here after
// proxima_chave has seen the closing bracket or after a failure.
bool LeitorDeTexto::fim_do_objeto() {
  const int c = espacos();
  if (c == '}') {
    ++p_;
    return true;
  }
  if (c == ',') return falhar_espiando(VIRGULA_FINAL);
  return falhar_espiando(c < 0 ? EOF_OBJETO : CARACTERES_SOBRANDO);
}

// Ends a list begun with comecar_lista. When the items failed with a message that still waits for
// its place, the bracket is passed first so that the position falls after the list.
bool LeitorDeTexto::fechar_lista(bool ok) {
  if (ok) return fim_da_lista();
  if (erro_pendente_) {
    // fim_da_lista can fail too, which would overwrite the message and clear the flag. Both are
    // put back, so the first error is the one reported.
    std::string pendente = std::move(erro_);
    fim_da_lista();
    erro_ = std::move(pendente);
    erro_pendente_ = true;
    fixar_posicao();
  }
  return false;
}

// A record may come as an object with named fields or as a list with its fields in order.
// como_lista tells the caller which form to read and must be passed on to depois_dos_campos.
bool LeitorDeTexto::comecar_registro(const DescricaoDeRegistro& d, bool& como_lista) {
  const int c = espacos();
  if (c < 0) return falhar_espiando(EOF_VALOR);
  if (c == '[' || c == '{') {
    como_lista = c == '[';
    ++p_;
    return true;
  }
  return tipo_invalido(d.nome);
}

// Moves to the next key and finds its field. campo equals d.campos.size() when the key is unknown,
// and the key itself stays in rascunho_ until the next text is read there. fim is only ever set to
// true, so the caller must start it as false.
bool LeitorDeTexto::proxima_chave(const DescricaoDeRegistro& d, bool& primeiro, std::size_t& campo, bool& fim) {
  int c = espacos();
  if (c == '}') {
    fim = true;
    return true;
  }
  if (c < 0) return falhar_espiando(EOF_OBJETO);
  if (primeiro) {
    primeiro = false;
  } else if (c == ',') {
    ++p_;
    c = espacos();
  } else {
    return falhar_espiando(ESPERAVA_VIRGULA_OU_CHAVE);
  }
  // The bracket was already looked for before any comma, so meeting it here means a comma came
  // just before it.
  if (c == '}') return falhar_espiando(VIRGULA_FINAL);
  if (c < 0) return falhar_espiando(EOF_VALOR);
  if (c != '"') return falhar_espiando(CHAVE_NAO_TEXTO);
  ++p_;
  if (!ler_texto_cru(rascunho_)) return false;
  campo = d.campos.size();
  for (std::size_t i = 0; i < d.campos.size(); ++i) {
    if (d.campos[i].nome == rascunho_) {
      campo = i;
      break;
    }
  }
  return true;
}

bool LeitorDeTexto::dois_pontos() {
  const int c = espacos();
  if (c == ':') {
    ++p_;
    return true;
  }
  return falhar_espiando(c < 0 ? EOF_OBJETO : ESPERAVA_DOIS_PONTOS);
}

// Closes a record and reports what it lacks. SIZE_MAX in faltando_na_lista means the list was not
// short; any other value goes into the length message. lidos may be null to skip the check of
// required fields, and otherwise needs an entry for each field in d.campos.
bool LeitorDeTexto::depois_dos_campos(const DescricaoDeRegistro& d, const std::vector<char>* lidos, bool como_lista,
                                      std::size_t faltando_na_lista, bool ok) {
  if (faltando_na_lista != SIZE_MAX) {
    erro_.assign("invalid length ");
    anexar_decimal(erro_, static_cast<std::uint64_t>(faltando_na_lista));
    erro_.append(", expected ").append(d.nome_como_lista);
    erro_pendente_ = true;
    ok = false;
  }
  if (ok && lidos) {
    // Only the first missing field, in the order of the description, is reported.
    for (std::size_t i = 0; i < d.campos.size(); ++i) {
      if (!(*lidos)[i] && d.campos[i].obrigatorio) {
        erro_.assign("missing field `").append(d.campos[i].nome).append("`");
        erro_pendente_ = true;
        ok = false;
        break;
      }
    }
  }
  if (ok) return como_lista ? fim_da_lista() : fim_do_objeto();
  // An error that already has its position stands as it is, and the rest of the record is not
  // read.
  if (!erro_pendente_) return false;
  // The same order as in fechar_lista: keep the message, pass the bracket, restore the message,
  // then fix its position.
  std::string pendente = std::move(erro_);
  if (como_lista)
    fim_da_lista();
  else
    fim_do_objeto();
  erro_ = std::move(pendente);
  erro_pendente_ = true;
  fixar_posicao();
  return false;
}

// Skips one value of any kind without storing it. Open brackets are kept in a string instead of on
// the call stack, so profundidade_restante_ plays no part here. envolvente is the innermost open
// bracket, or 0 outside all of them.
bool LeitorDeTexto::ignorar() {
  std::string pilha;  // open brackets below the innermost one
  int envolvente = 0;
  for (;;) {
    const int c = espacos();
    if (c < 0) return falhar_espiando(EOF_VALOR);
    int quadro = 0;
    switch (c) {
      case 'n': ++p_; if (!identificador("ull")) return false; break;
      case 't': ++p_; if (!identificador("rue")) return false; break;
      case 'f': ++p_; if (!identificador("alse")) return false; break;
      case '-': ++p_; if (!ignorar_numero()) return false; break;
      case '"': ++p_; if (!ignorar_texto()) return false; break;
      case '[':
      case '{':
        if (envolvente) pilha.push_back(static_cast<char>(envolvente));
        envolvente = 0;
        ++p_;
        quadro = c;
        break;
      default:
        if (c >= '0' && c <= '9') {
          if (!ignorar_numero()) return false;
          break;
        }
        return falhar_espiando(ESPERAVA_VALOR);
    }
    bool aceita_virgula;
    if (quadro) {
      // Just after an opening bracket no comma may come, but the container may close at once.
      // After a finished value a comma or the closing bracket is required.
      aceita_virgula = false;
    } else if (envolvente) {
      quadro = envolvente;
      envolvente = 0;
      aceita_virgula = true;
    } else if (!pilha.empty()) {
      quadro = pilha.back();
      pilha.pop_back();
      aceita_virgula = true;
    } else {
      return true;
    }
    // Closes as many containers as end here. In [1,{}] the brace closes the object, the list comes
    // back from pilha, and the next turn closes it and returns.
    for (;;) {
      const int d = espacos();
      if (d < 0) return falhar_espiando(quadro == '[' ? EOF_LISTA : EOF_OBJETO);
      if (d == ',' && aceita_virgula) {
        ++p_;
        break;
      }
      const bool fecha = (d == ']' && quadro == '[') || (d == '}' && quadro == '{');
      if (!fecha) {
        if (aceita_virgula) return falhar_espiando(quadro == '[' ? ESPERAVA_VIRGULA_OU_COLCHETE : ESPERAVA_VIRGULA_OU_CHAVE);
        break;
      }
      ++p_;
      if (pilha.empty()) return true;
      quadro = pilha.back();
      pilha.pop_back();
      aceita_virgula = true;
    }
    // Inside an object the key and colon are consumed here, so the outer loop always starts at a
    // value.
    if (quadro == '{') {
      const int k = espacos();
      if (k < 0) return falhar_espiando(EOF_OBJETO);
      if (k != '"') return falhar_espiando(CHAVE_NAO_TEXTO);
      ++p_;
      if (!ignorar_texto()) return false;
      const int dp = espacos();
      if (dp < 0) return falhar_espiando(EOF_OBJETO);
      if (dp != ':') return falhar_espiando(ESPERAVA_DOIS_PONTOS);
      ++p_;
    }
    envolvente = quadro;
  }
}

// Call it after the last value: only white space may remain, otherwise a second value after the
// first would go unnoticed.
bool LeitorDeTexto::terminar() {
  if (espacos() >= 0) return falhar_espiando(CARACTERES_SOBRANDO);
  return true;
}

}  // namespace privacidade::json
