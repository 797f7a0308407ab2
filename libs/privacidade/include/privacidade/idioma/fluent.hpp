#pragma once

// A reader and formatter for the part of the Fluent syntax that the program's
// message files use: comments, messages with single- and multi-line values,
// placeables with variables and string or number literals, and select
// expressions keyed by numbers or plural categories. Terms, attributes,
// functions and message references are refused when the text is read, so a
// mistake in a message file shows up as a parse error and never at run time.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "privacidade/idioma/idioma.hpp"
#include "privacidade/base/resultado.hpp"

namespace privacidade::fluent {

struct ErroDeLeitura {
  std::size_t linha = 0;   // from 1
  std::size_t coluna = 0;  // from 1, in bytes
  std::string mensagem;
  bool operator==(const ErroDeLeitura&) const = default;
};

// "3:7: expected '='; 9:1: ..." — the form used when a message file is refused.
std::string descrever(const std::vector<ErroDeLeitura>& erros);

struct Expressao;

// A run of text, or a placeable when `expressao` is set.
struct Elemento {
  std::string texto;
  std::unique_ptr<Expressao> expressao;
};

struct Padrao {
  std::vector<Elemento> elementos;
};

struct Chave {
  bool numerica = false;
  std::string nome;  // plural category or any other identifier
  double numero = 0;
  int casas = 0;     // digits written after the decimal point
};

struct Variante {
  Chave chave;
  Padrao valor;
};

struct Expressao {
  // `grupo` is a placeable written inside another; it writes `seletor`.
  enum class Tipo { texto, numero, variavel, selecao, grupo };
  Tipo tipo = Tipo::texto;
  std::string texto;  // the literal's text, or the variable's name
  double numero = 0;
  int casas = 0;
  std::unique_ptr<Expressao> seletor;
  std::vector<Variante> variantes;
  std::size_t padrao = 0;  // index of the default variant
};

struct Mensagem {
  std::string id;
  Padrao valor;
};

struct Recurso {
  std::vector<Mensagem> mensagens;  // in file order
};

// Reads a whole message file (UTF-8, LF or CR LF line ends). Every problem found
// is reported; reading resumes at the next entry so that one run lists them all.
Resultado<Recurso, std::vector<ErroDeLeitura>> ler(std::string_view texto);

// A number the way the Fluent runtime writes one without a formatter: the
// shortest decimal that reads back as the same double, never in exponent form
// and without grouping, padded with zeros to `casas` fraction digits.
std::string escrever_numero(double valor, int casas = 0);

// The messages of one language with that language's plural rules. Once filled
// it is only read, and may be read from several threads at once.
class Pacote {
 public:
  // Fails when `tag` is not a well-formed language identifier.
  static Resultado<Pacote, std::string> criar(std::string_view tag);

  Pacote(Pacote&&) noexcept;
  Pacote& operator=(Pacote&&) noexcept;
  ~Pacote();

  std::string_view tag() const { return tag_; }

  // Adds every message of `recurso`; refuses the whole resource, adding
  // nothing, when one of its ids is already present (in the bundle or earlier
  // in the same resource), naming that id.
  Resultado<Nada, std::string> adicionar(Recurso recurso);

  const Padrao* mensagem(std::string_view id) const;

  // Writes a value with the given arguments. Never fails: an argument that was
  // not passed is written as "{$name}", and a selector that cannot be resolved
  // takes the default variant. No isolation marks are added.
  std::string formatar(const Padrao& valor, std::span<const Argumento> argumentos) const;

  // CLDR cardinal category ("zero", "one", "two", "few", "many", "other") of a
  // number written with `casas` fraction digits.
  std::string categoria_plural(double numero, int casas = 0) const;

 private:
  struct Regras;
  Pacote(std::string tag, std::unique_ptr<Regras> regras);

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };

  std::string tag_;
  std::unique_ptr<Regras> regras_;
  std::vector<Recurso> recursos_;
  std::unordered_map<std::string, const Padrao*, Hash, std::equal_to<>> indice_;
};

}  // namespace privacidade::fluent
