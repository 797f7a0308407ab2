/*
 * Reads messages written in a subset of the Fluent syntax and formats them with arguments, using
 * ICU for plural categories. The reader turns text into a tree of patterns and expressions, or
 * into a list of errors with positions. A package is created for a language tag, takes resources
 * already read, and indexes their patterns by id. Formatting walks a pattern found through that
 * index, and a select expression asks the package for the plural category of its number. The
 * writer relies on what the reader has checked, above all that every select expression has a
 * default variant.
 */
#include "privacidade/idioma/fluent.hpp"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace privacidade::fluent {

namespace {

// Nesting of placeables and select expressions; far beyond what a message file
// needs, and low enough that neither reading nor formatting can exhaust the stack.
constexpr int PROFUNDIDADE_MAXIMA = 32;

bool letra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digito(char c) { return c >= '0' && c <= '9'; }
bool hexa(char c) { return digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool de_identificador(char c) { return letra(c) || digito(c) || c == '_' || c == '-'; }

// Length of the valid UTF-8 prefix of `s`.
std::size_t prefixo_utf8_valido(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // minimo is the smallest code point that needs this many bytes. It rejects overlong forms: C0
    // 80 decodes to 0, which is below 0x80.
    std::size_t tamanho;
    char32_t minimo;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
      tamanho = 2, minimo = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      tamanho = 3, minimo = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      tamanho = 4, minimo = 0x10000, cp = c & 0x07;
    } else {
      return i;
    }
    // A sequence cut off by the end of the text counts as invalid from its first byte.
    if (n - i < tamanho) return i;
    for (std::size_t k = 1; k < tamanho; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
    i += tamanho;
  }
  return n;
}

// Surrogates and values above 0x10FFFF have no UTF-8 form and become U+FFFD, so an escape in a
// message cannot produce invalid output. For example, 0xE9 takes the second branch and gives the
// bytes C3 A9.
void anexar_utf8(std::string& s, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A piece of a pattern before indentation is settled: text, a placeable, or the
// line break(s) and indentation that lead into a continuation line.
struct Pedaco {
  enum class Tipo { texto, recuo, expressao } tipo;
  std::string texto;
  std::unique_ptr<Expressao> expressao;
};

// Recursive descent reader over one text. p_ is the shared read position that the methods move
// forward; the helpers that take an index only look ahead and return a new index. Methods
// returning bool give false once an error is recorded, and the callers pass it up to ler, which
// resumes at a later entry.
class Leitor {
 public:
  explicit Leitor(std::string_view s) : s_(s), n_(s.size()) {}

  Resultado<Recurso, std::vector<ErroDeLeitura>> ler() {
    const std::size_t valido = prefixo_utf8_valido(s_);
    if (valido != n_) {
      falhar(valido, "invalid UTF-8");
      return Falha{std::move(erros_)};
    }
    Recurso recurso;
    // Each round starts at the beginning of a line, because comments, messages, blank lines and
    // recuperar all leave p_ there. The test for an indented entry depends on this.
    while (p_ < n_) {
      const std::size_t q = espacos(p_);
      if (q == n_) break;
      if (fim_de_linha(q)) {
        p_ = apos_fim_de_linha(q);
        continue;
      }
      const std::size_t inicio = p_;
      bool certo;
      if (q != p_) {
        certo = falhar(p_, "an entry must start at the beginning of a line");
      } else if (s_[p_] == '#') {
        certo = comentario();
      } else if (s_[p_] == '-') {
        certo = falhar(p_, "terms are not supported");
      } else if (letra(s_[p_])) {
        Mensagem m;
        certo = mensagem(m);
        if (certo) recurso.mensagens.push_back(std::move(m));
      } else {
        certo = falhar(p_, "expected a message, a comment or a blank line");
      }
      if (!certo) recuperar(inicio);
    }
    // One bad entry makes the whole text fail, yet reading goes on to the end so that the errors
    // of all entries are reported together.
    if (!erros_.empty()) return Falha{std::move(erros_)};
    return recurso;
  }

 private:
  std::string_view s_;
  std::size_t n_;
  std::size_t p_ = 0;
  int profundidade_ = 0;
  std::vector<ErroDeLeitura> erros_;
  bool erro_na_entrada_ = false;

  bool falhar(std::size_t pos, std::string mensagem) {
    if (erro_na_entrada_) return false;
    erro_na_entrada_ = true;
    ErroDeLeitura e;
    e.linha = 1;
    std::size_t inicio = 0;
    for (std::size_t i = 0; i < pos && i < n_; ++i) {
      if (s_[i] == '\n') {
        ++e.linha;
        inicio = i + 1;
      }
    }
    e.coluna = pos - inicio + 1;
    e.mensagem = std::move(mensagem);
    erros_.push_back(std::move(e));
    return false;
  }

  // Skips to the next line that can begin an entry, resuming no earlier than the
  // line on which the error was found, so an entry cut short by an error does
  // not swallow the one after it.
  void recuperar(std::size_t inicio_da_entrada) {
    erro_na_entrada_ = false;
    // An error leaves placeable without its decrement, so the depth has to be reset here or later
    // entries would start with part of the limit used up.
    profundidade_ = 0;
    // Goes back to the line break before the error, so that the line holding the error can itself
    // begin the next entry. If the error is on the entry's first line, the search starts there and
    // that line is skipped.
    std::size_t i = std::min(p_, n_);
    while (i > inicio_da_entrada && (i >= n_ || s_[i] != '\n')) --i;
    if (i <= inicio_da_entrada) i = inicio_da_entrada;
    while (i < n_) {
      while (i < n_ && s_[i] != '\n') ++i;
      if (i < n_) ++i;
      if (i < n_ && (letra(s_[i]) || s_[i] == '#' || s_[i] == '-')) break;
    }
    p_ = i;
  }

  // A lone '\r' is not a line end; it counts only when '\n' follows.
  bool fim_de_linha(std::size_t i) const {
    return i < n_ && (s_[i] == '\n' || (s_[i] == '\r' && i + 1 < n_ && s_[i + 1] == '\n'));
  }
  bool fim_ou_linha(std::size_t i) const { return i >= n_ || fim_de_linha(i); }
  // Valid only where fim_de_linha(i) holds, since it reads s_[i] without a bounds check.
  std::size_t apos_fim_de_linha(std::size_t i) const { return s_[i] == '\r' ? i + 2 : i + 1; }
  std::size_t espacos(std::size_t i) const {
    while (i < n_ && s_[i] == ' ') ++i;
    return i;
  }
  // Spaces and line ends.
  std::size_t brancos(std::size_t i) const {
    for (;;) {
      i = espacos(i);
      if (!fim_de_linha(i)) return i;
      i = apos_fim_de_linha(i);
    }
  }

  // Comments are checked for form and then dropped. "#" alone on a line is accepted, while "#text"
  // without the space is an error.
  bool comentario() {
    std::size_t i = p_;
    while (i < n_ && s_[i] == '#') ++i;
    if (i - p_ > 3) return falhar(p_, "a comment starts with one, two or three '#'");
    if (!fim_ou_linha(i)) {
      if (s_[i] != ' ') return falhar(i, "expected a space after '#'");
      while (!fim_ou_linha(i)) ++i;
    }
    p_ = i < n_ ? apos_fim_de_linha(i) : i;
    return true;
  }

  // Takes whatever identifier characters follow and does not check the first one. Callers make
  // sure it is a letter; otherwise the result could be empty or begin with a digit.
  std::string identificador() {
    const std::size_t inicio = p_;
    while (p_ < n_ && de_identificador(s_[p_])) ++p_;
    return std::string(s_.substr(inicio, p_ - inicio));
  }

  bool mensagem(Mensagem& m) {
    m.id = identificador();
    p_ = espacos(p_);
    if (p_ >= n_ || s_[p_] != '=') return falhar(p_, "expected '=' after the message id \"" + m.id + "\"");
    ++p_;
    bool tem_valor = false;
    if (!talvez_padrao(m.valor, tem_valor)) return false;
    // Looked at before the missing value is reported, so a message that has only attributes gets
    // the error about attributes.
    const std::size_t q = brancos(p_);
    if (q < n_ && s_[q] == '.') return falhar(q, "attributes are not supported");
    if (!tem_valor) return falhar(p_, "the message \"" + m.id + "\" has no value");
    if (!fim_ou_linha(p_)) return falhar(p_, "expected the end of the line");
    if (p_ < n_) p_ = apos_fim_de_linha(p_);
    return true;
  }

  // Position after any blank lines that start at `i`: the start of the next line
  // that has something on it, or the end of the text.
  std::size_t apos_linhas_brancas(std::size_t i, std::string* quebras) const {
    for (;;) {
      const std::size_t q = espacos(i);
      if (!fim_de_linha(q)) return i;
      if (quebras) *quebras += '\n';
      i = apos_fim_de_linha(q);
    }
  }

  // Whether the line starting at `i` continues a pattern: an indented line that
  // does not start with a character that opens something else, or any line whose
  // first visible character opens a placeable.
  bool continua(std::size_t i) const {
    const std::size_t q = espacos(i);
    if (q >= n_) return false;
    // A placeable continues the pattern even at column 0, whereas text there would be taken for a
    // new entry.
    if (s_[q] == '{') return true;
    if (q == i) return false;
    const char c = s_[q];
    // These characters close a placeable or open an attribute or a variant, so they end the
    // pattern even when indented.
    return c != '}' && c != '.' && c != '[' && c != '*';
  }

  // A missing pattern is not an error here: the result is true, tem_valor stays false and p_ does
  // not move, leaving the caller to decide. The pattern may start on the same line or on a later
  // indented one.
  bool talvez_padrao(Padrao& padrao, bool& tem_valor) {
    const std::size_t q = espacos(p_);
    if (!fim_ou_linha(q)) {
      p_ = q;
      tem_valor = true;
      return ler_padrao(padrao, false);
    }
    if (q >= n_) return true;
    const std::size_t linha = apos_linhas_brancas(apos_fim_de_linha(q), nullptr);
    if (!continua(linha)) return true;
    p_ = linha;
    tem_valor = true;
    return ler_padrao(padrao, true);
  }

  // Collects the pieces first, because the common indentation is known only after the last line.
  // With em_bloco, p_ is at the start of the first text line and its indentation counts too;
  // otherwise only the continuation lines count.
  bool ler_padrao(Padrao& padrao, bool em_bloco) {
    std::vector<Pedaco> pedacos;
    std::size_t recuo_comum = std::numeric_limits<std::size_t>::max();
    if (em_bloco) {
      const std::size_t q = espacos(p_);
      pedacos.push_back({Pedaco::Tipo::recuo, std::string(q - p_, ' '), nullptr});
      recuo_comum = q - p_;
      p_ = q;
    }
    while (p_ < n_) {
      if (fim_de_linha(p_)) {
        std::string quebras;
        // Blank lines inside the pattern are kept as line breaks, but their own spaces are dropped
        // and do not affect the common indentation.
        const std::size_t linha = apos_linhas_brancas(p_, &quebras);
        // p_ stays on the line end here, which is where mensagem and variantes expect the pattern
        // to stop.
        if (!continua(linha)) break;
        const std::size_t q = espacos(linha);
        recuo_comum = std::min(recuo_comum, q - linha);
        pedacos.push_back({Pedaco::Tipo::recuo, quebras + std::string(q - linha, ' '), nullptr});
        p_ = q;
        continue;
      }
      const char c = s_[p_];
      if (c == '{') {
        auto e = std::make_unique<Expressao>();
        if (!placeable(*e)) return false;
        pedacos.push_back({Pedaco::Tipo::expressao, {}, std::move(e)});
        continue;
      }
      if (c == '}') return falhar(p_, "unbalanced closing brace");
      const std::size_t inicio = p_;
      while (p_ < n_ && s_[p_] != '{' && s_[p_] != '}' && !fim_de_linha(p_)) ++p_;
      pedacos.push_back({Pedaco::Tipo::texto, std::string(s_.substr(inicio, p_ - inicio)), nullptr});
    }

    // Drop the common indentation and join neighbouring runs of text.
    std::vector<Elemento>& saida = padrao.elementos;
    for (auto& pedaco : pedacos) {
      if (pedaco.tipo == Pedaco::Tipo::expressao) {
        saida.push_back({{}, std::move(pedaco.expressao)});
        continue;
      }
      if (pedaco.tipo == Pedaco::Tipo::recuo) {
        // Every indentation piece has at least recuo_comum spaces at its end, so the subtraction
        // cannot wrap. With lines indented by 4 and 6, the common part is 4: the first piece
        // becomes empty and the second, a line break and 6 spaces, shrinks from 7 to 3 characters.
        pedaco.texto.resize(pedaco.texto.size() - recuo_comum);
        if (pedaco.texto.empty()) continue;
      }
      if (!saida.empty() && !saida.back().expressao) {
        saida.back().texto += pedaco.texto;
      } else {
        saida.push_back({std::move(pedaco.texto), nullptr});
      }
    }
    // Trailing white space is cut only from text. A pattern that must end in a space can write it
    // as a string literal in a placeable, which is an expression and is left alone.
    if (!saida.empty() && !saida.back().expressao) {
      std::string& t = saida.back().texto;
      while (!t.empty() && (t.back() == ' ' || t.back() == '\n' || t.back() == '\r')) t.pop_back();
      if (t.empty()) saida.pop_back();
    }
    return true;
  }

  bool placeable(Expressao& e) {
    // Variants and groups nest by coming back through this method, so this one counter limits the
    // depth of the whole tree. The 33rd level is refused.
    if (++profundidade_ > PROFUNDIDADE_MAXIMA) return falhar(p_, "placeables nested too deeply");
    ++p_;  // '{'
    p_ = brancos(p_);
    const std::size_t inicio_seletor = p_;
    if (!expressao_em_linha(e)) return false;
    p_ = brancos(p_);
    if (p_ + 1 < n_ && s_[p_] == '-' && s_[p_ + 1] == '>') {
      if (e.tipo == Expressao::Tipo::grupo || e.tipo == Expressao::Tipo::selecao)
        return falhar(inicio_seletor, "a selector must be a variable or a literal");
      p_ += 2;
      // What was read as a plain expression turns out to be the selector. It moves into its own
      // node, and e is reset before reuse because a moved-from object keeps unspecified contents.
      auto seletor = std::make_unique<Expressao>(std::move(e));
      e = Expressao{};
      e.tipo = Expressao::Tipo::selecao;
      e.seletor = std::move(seletor);
      if (!variantes(e)) return false;
    }
    p_ = brancos(p_);
    if (p_ >= n_ || s_[p_] != '}') return falhar(p_, "expected '}'");
    ++p_;
    --profundidade_;
    return true;
  }

  bool expressao_em_linha(Expressao& e) {
    if (p_ >= n_) return falhar(p_, "expected an expression");
    const char c = s_[p_];
    if (c == '"') return literal_de_texto(e);
    // A '-' begins a number only when a digit follows.
    if (c == '-' && !(p_ + 1 < n_ && digito(s_[p_ + 1]))) return falhar(p_, "terms are not supported");
    // The type is set only after the literal has been read successfully.
    if (c == '-' || digito(c)) return literal_numerico(e.numero, e.casas) && (e.tipo = Expressao::Tipo::numero, true);
    if (c == '$') {
      ++p_;
      if (p_ >= n_ || !letra(s_[p_])) return falhar(p_, "expected a variable name after '$'");
      e.tipo = Expressao::Tipo::variavel;
      e.texto = identificador();
      return true;
    }
    if (c == '{') {
      e.tipo = Expressao::Tipo::grupo;
      // A group keeps its inner expression in seletor, the same member that a select expression
      // uses for its selector.
      e.seletor = std::make_unique<Expressao>();
      return placeable(*e.seletor);
    }
    if (letra(c)) {
      const std::size_t inicio = p_;
      // A bare name is refused in every case; reading past it serves only to choose the message
      // that fits what follows.
      identificador();
      const std::size_t q = brancos(p_);
      if (q < n_ && s_[q] == '(') return falhar(inicio, "functions are not supported");
      if (p_ < n_ && s_[p_] == '.') return falhar(p_, "attributes are not supported");
      return falhar(inicio, "message references are not supported");
    }
    return falhar(p_, "expected an expression");
  }

  // The literal must close on its own line. Braces have no special meaning inside it, which makes
  // it the way to write '{' or '}' in a message.
  bool literal_de_texto(Expressao& e) {
    e.tipo = Expressao::Tipo::texto;
    ++p_;  // '"'
    for (;;) {
      if (fim_ou_linha(p_)) return falhar(p_, "unterminated string literal");
      const char c = s_[p_];
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c != '\\') {
        e.texto += c;
        ++p_;
        continue;
      }
      const std::size_t barra = p_++;
      if (p_ >= n_) return falhar(barra, "unknown escape sequence");
      const char d = s_[p_];
      if (d == '"' || d == '\\') {
        e.texto += d;
        ++p_;
      } else if (d == 'u' || d == 'U') {
        // Exactly four or six digits are taken, so a hexadecimal digit after them is ordinary
        // text.
        const std::size_t k = d == 'u' ? 4 : 6;
        ++p_;
        char32_t cp = 0;
        for (std::size_t i = 0; i < k; ++i, ++p_) {
          if (p_ >= n_ || !hexa(s_[p_])) return falhar(barra, "invalid unicode escape sequence");
          const char h = s_[p_];
          // OR with 0x20 turns an upper case letter into lower case: 'F' becomes 'f', which gives
          // 5 + 10 = 15. Six digits reach at most 0xFFFFFF, so cp cannot overflow.
          cp = cp * 16 + static_cast<char32_t>(digito(h) ? h - '0' : (h | 0x20) - 'a' + 10);
        }
        anexar_utf8(e.texto, cp);
      } else {
        return falhar(barra, "unknown escape sequence");
      }
    }
  }

  // casas records how many decimals were written, since a double cannot tell "1.0" from "1". Both
  // the output and the choice of a variant depend on it: "1.50" gives 1.5 with casas 2.
  bool literal_numerico(double& numero, int& casas) {
    const std::size_t inicio = p_;
    if (s_[p_] == '-') ++p_;
    if (p_ >= n_ || !digito(s_[p_])) return falhar(p_, "expected a digit");
    while (p_ < n_ && digito(s_[p_])) ++p_;
    casas = 0;
    if (p_ < n_ && s_[p_] == '.') {
      ++p_;
      if (p_ >= n_ || !digito(s_[p_])) return falhar(p_, "expected a digit after '.'");
      const std::size_t fracao = p_;
      while (p_ < n_ && digito(s_[p_])) ++p_;
      casas = static_cast<int>(std::min<std::size_t>(p_ - fracao, 1000));
    }
    const auto r = std::from_chars(s_.data() + inicio, s_.data() + p_, numero);
    // from_chars leaves numero unchanged when the value is out of range, so it has to be set here.
    if (r.ec == std::errc::result_out_of_range) {
      // Beyond the range of a double: a whole part other than zero makes it
      // infinite, otherwise it is too small and reads as zero.
      const std::size_t inteiro = inicio + (s_[inicio] == '-' ? 1 : 0);
      bool grande = false;
      for (std::size_t i = inteiro; i < p_ && digito(s_[i]); ++i) grande = grande || s_[i] != '0';
      numero = grande ? std::numeric_limits<double>::infinity() : 0.0;
      if (s_[inicio] == '-') numero = -numero;
    }
    return true;
  }

  // Reads variants until something else appears and leaves the closing brace to placeable. On
  // success there is at least one variant and exactly one default, which escolher needs for its
  // last return.
  bool variantes(Expressao& e) {
    bool tem_padrao = false;
    p_ = brancos(p_);
    for (;;) {
      const bool padrao = p_ < n_ && s_[p_] == '*';
      const std::size_t abre = padrao ? p_ + 1 : p_;
      if (!(abre < n_ && s_[abre] == '[' && !(abre + 1 < n_ && s_[abre + 1] == '['))) break;
      if (padrao) {
        if (tem_padrao) return falhar(p_, "a select expression has only one default variant");
        tem_padrao = true;
        // The variant is not in the list yet, so the current size is the index it will get.
        e.padrao = e.variantes.size();
      }
      p_ = brancos(abre + 1);
      Variante v;
      if (p_ < n_ && (s_[p_] == '-' || digito(s_[p_]))) {
        v.chave.numerica = true;
        if (!literal_numerico(v.chave.numero, v.chave.casas)) return false;
      } else if (p_ < n_ && letra(s_[p_])) {
        v.chave.nome = identificador();
      } else {
        return falhar(p_, "expected a variant key");
      }
      p_ = brancos(p_);
      if (p_ >= n_ || s_[p_] != ']') return falhar(p_, "expected ']'");
      ++p_;
      bool tem_valor = false;
      if (!talvez_padrao(v.valor, tem_valor)) return false;
      if (!tem_valor) return falhar(p_, "expected a value for the variant");
      e.variantes.push_back(std::move(v));
      // The closing brace of the select expression therefore has to stand on a line after the last
      // variant.
      if (!fim_de_linha(p_)) return falhar(p_, "expected the end of the line after a variant");
      p_ = brancos(p_);
    }
    if (e.variantes.empty()) return falhar(p_, "expected at least one variant after '->'");
    if (!tem_padrao) return falhar(p_, "a select expression needs a default variant marked with '*'");
    return true;
  }
};

}  // namespace

// Joins the errors on one line as line:column: message, separated by "; ". An empty list gives an
// empty string.
std::string descrever(const std::vector<ErroDeLeitura>& erros) {
  std::string s;
  for (const auto& e : erros) {
    if (!s.empty()) s += "; ";
    s += std::to_string(e.linha) + ":" + std::to_string(e.coluna) + ": " + e.mensagem;
  }
  return s;
}

Resultado<Recurso, std::vector<ErroDeLeitura>> ler(std::string_view texto) { return Leitor(texto).ler(); }

// Writes the shortest digits that read back as the same double, without an exponent. casas is a
// minimum filled with zeros and never rounds: 1.5 with casas 3 gives "1.500", and 2.25 with casas
// 1 stays "2.25".
std::string escrever_numero(double valor, int casas) {
  if (std::isnan(valor)) return "NaN";
  if (std::isinf(valor)) return valor < 0 ? "-inf" : "inf";
  // The longest finite values need a little over 300 characters in fixed notation, whether large
  // or close to zero, so 400 is enough.
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed);
  std::string s(buffer, r.ptr);
  if (casas > 0) {
    const auto ponto = s.find('.');
    const std::size_t tem = ponto == std::string::npos ? 0 : s.size() - ponto - 1;
    if (ponto == std::string::npos) s += '.';
    if (tem < static_cast<std::size_t>(casas)) s.append(static_cast<std::size_t>(casas) - tem, '0');
  }
  return s;
}

struct Pacote::Regras {
  icu::Locale local;
  std::unique_ptr<icu::PluralRules> plural;
};

Pacote::Pacote(std::string tag, std::unique_ptr<Regras> regras) : tag_(std::move(tag)), regras_(std::move(regras)) {}
// The moves and the destructor are defaulted here, after Regras is complete, because unique_ptr
// needs the full type to delete it.
Pacote::Pacote(Pacote&&) noexcept = default;
Pacote& Pacote::operator=(Pacote&&) noexcept = default;
Pacote::~Pacote() = default;

Resultado<Pacote, std::string> Pacote::criar(std::string_view tag) {
  UErrorCode st = U_ZERO_ERROR;
  // The length is passed along with the pointer, so the tag does not need a terminating null.
  icu::Locale local = icu::Locale::forLanguageTag(icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())), st);
  if (U_FAILURE(st) || local.isBogus() || tag.empty()) return Falha{std::string("invalid language identifier \"") + std::string(tag) + "\""};
  std::unique_ptr<icu::PluralRules> plural(icu::PluralRules::forLocale(local, UPLURAL_TYPE_CARDINAL, st));
  if (U_FAILURE(st) || !plural) return Falha{std::string("no plural rules for \"") + std::string(tag) + "\": " + u_errorName(st)};
  auto regras = std::make_unique<Regras>(Regras{local, std::move(plural)});
  return Pacote(std::string(tag), std::move(regras));
}

// All ids are checked against the index and against the earlier messages of the same resource
// before anything is stored, so a failed call leaves the package as it was.
Resultado<Nada, std::string> Pacote::adicionar(Recurso recurso) {
  for (std::size_t i = 0; i < recurso.mensagens.size(); ++i) {
    const std::string& id = recurso.mensagens[i].id;
    bool repetida = indice_.contains(id);
    for (std::size_t j = 0; j < i && !repetida; ++j) repetida = recurso.mensagens[j].id == id;
    if (repetida) return Falha{"the message id \"" + id + "\" is already defined"};
  }
  recursos_.push_back(std::move(recurso));
  // The index holds pointers to the patterns, so it is filled from the stored resource and not
  // from the parameter, whose contents have been moved away.
  for (const auto& m : recursos_.back().mensagens) indice_.emplace(m.id, &m.valor);
  return Nada{};
}

const Padrao* Pacote::mensagem(std::string_view id) const {
  const auto it = indice_.find(id);
  return it == indice_.end() ? nullptr : it->second;
}

std::string Pacote::categoria_plural(double numero, int casas) const {
  icu::UnicodeString cat;
  if (casas <= 0 || !std::isfinite(numero)) {
    cat = regras_->plural->select(numero);
  } else {
    // Trailing zeros written in the text count for the plural rules ("1.0" is
    // not "1" in every language), so the number goes through ICU's formatter.
    UErrorCode st = U_ZERO_ERROR;
    // In English, 1 with casas 1 is formatted as "1.0" and falls in "other", while a plain 1 is
    // "one". The cap of 999 is the largest fraction length ICU accepts; the reader can deliver up
    // to 1000.
    const auto fmt = icu::number::NumberFormatter::withLocale(regras_->local)
                         .precision(icu::number::Precision::minFraction(std::min(casas, 999)));
    const auto formatado = fmt.formatDouble(numero, st);
    if (U_SUCCESS(st)) cat = regras_->plural->select(formatado, st);
    // If formatting or selection fails, the plain number still yields a category.
    if (U_FAILURE(st)) cat = regras_->plural->select(numero);
  }
  std::string s;
  cat.toUTF8String(s);
  return s;
}

namespace {

// The text is a view into the expression or the argument, so a Valor must not outlive the
// formatting call. The type nenhum stands for an argument that was not given.
struct Valor {
  enum class Tipo { nenhum, texto, numero } tipo = Tipo::nenhum;
  std::string_view texto;
  double numero = 0;
  int casas = 0;
};

class Escritor {
 public:
  Escritor(const Pacote& pacote, std::span<const Argumento> args) : pacote_(pacote), args_(args) {}

  void padrao(const Padrao& p, std::string& out) const {
    for (const auto& el : p.elementos) {
      if (el.expressao) {
        expressao(*el.expressao, out);
      } else {
        out += el.texto;
      }
    }
  }

 private:
  const Pacote& pacote_;
  std::span<const Argumento> args_;

  const Argumento* argumento(std::string_view nome) const {
    for (const auto& a : args_)
      if (a.nome == nome) return &a;
    return nullptr;
  }

  Valor valor(const Expressao& e) const {
    Valor v;
    switch (e.tipo) {
      case Expressao::Tipo::texto:
        v.tipo = Valor::Tipo::texto;
        v.texto = e.texto;
        break;
      case Expressao::Tipo::numero:
        v.tipo = Valor::Tipo::numero;
        v.numero = e.numero;
        v.casas = e.casas;
        break;
      case Expressao::Tipo::variavel:
        if (const Argumento* a = argumento(e.texto)) {
          if (const auto* t = std::get_if<std::string_view>(&a->valor)) {
            v.tipo = Valor::Tipo::texto;
            v.texto = *t;
          } else {
            v.tipo = Valor::Tipo::numero;
            // Numbers from arguments keep casas at 0, so an argument of 1 matches the key [1] but
            // not [1.0].
            v.numero = std::get<double>(a->valor);
          }
        }
        break;
      // Neither type has a value to compare, and placeable refuses both kinds of nested result as
      // a selector.
      case Expressao::Tipo::selecao:
      case Expressao::Tipo::grupo:
        break;
    }
    return v;
  }

  void expressao(const Expressao& e, std::string& out) const {
    switch (e.tipo) {
      case Expressao::Tipo::texto:
        out += e.texto;
        return;
      case Expressao::Tipo::numero:
        out += escrever_numero(e.numero, e.casas);
        return;
      case Expressao::Tipo::variavel: {
        const Valor v = valor(e);
        if (v.tipo == Valor::Tipo::texto) {
          out += v.texto;
        } else if (v.tipo == Valor::Tipo::numero) {
          out += escrever_numero(v.numero);
        } else {
          // A missing argument does not stop the formatting: its name appears in the output as
          // {$name}.
          out += "{$";
          out += e.texto;
          out += '}';
        }
        return;
      }
      case Expressao::Tipo::selecao:
        padrao(escolher(e).valor, out);
        return;
      case Expressao::Tipo::grupo:
        expressao(*e.seletor, out);
        return;
    }
  }

  // The first match in written order wins, with no preference for exact numbers: for 1 in English,
  // [one] placed before [1] is chosen. A text value matches only named keys, so the text "1" does
  // not match [1]. A missing argument matches nothing and takes the default.
  const Variante& escolher(const Expressao& e) const {
    const Valor v = valor(*e.seletor);
    std::optional<std::string> categoria;
    for (const auto& var : e.variantes) {
      const Chave& k = var.chave;
      if (v.tipo == Valor::Tipo::texto) {
        if (!k.numerica && k.nome == v.texto) return var;
      } else if (v.tipo == Valor::Tipo::numero) {
        if (k.numerica) {
          if (k.numero == v.numero && k.casas == v.casas) return var;
        } else {
          // Computed at most once per selection, and only when a named key is reached, because it
          // may involve ICU's number formatter.
          if (!categoria) categoria = pacote_.categoria_plural(v.numero, v.casas);
          if (k.nome == *categoria) return var;
        }
      }
    }
    return e.variantes[e.padrao];
  }
};

}  // namespace

std::string Pacote::formatar(const Padrao& valor, std::span<const Argumento> argumentos) const {
  // A pattern that is a single text needs neither the arguments nor the writer.
  if (valor.elementos.size() == 1 && !valor.elementos[0].expressao) return valor.elementos[0].texto;
  std::string out;
  Escritor(*this, argumentos).padrao(valor, out);
  return out;
}

}  // namespace privacidade::fluent
