#pragma once

// The one JSON module of the program: writers (compact and two-space indented), a
// byte-level text reader that reports "<message> at line L column C", a value tree
// `Valor` for command arguments, and one small reading API shared by both sources.
//
// Reading a type T works the same from text and from a `Valor`:
//
//   auto r = json::de_texto<Pessoa>(texto);   // whole document, only whitespace after it
//   auto r = json::de_valor<Pessoa>(valor);   // an argument value, messages without position
//   if (!r) use(r.erro());                     // the message text, as users see it
//
// Reading a record of your own: describe its fields once and dispatch by index. The
// same function then serves both sources, object form and array form, duplicate and
// missing fields, unknown keys skipped (nested values skipped without recursion):
//
//   inline constexpr json::CampoDeRegistro CAMPOS_DA_CARTA[] = {
//       {"assunto", true}, {"corpo", true}, {"idioma", true}};
//   inline constexpr json::DescricaoDeRegistro DESCRICAO_DA_CARTA{
//       "struct Carta", "struct Carta with 3 elements", CAMPOS_DA_CARTA};
//
//   template <json::Fonte F>
//   bool ler(F& f, Carta& c) {
//     return f.ler_registro(DESCRICAO_DA_CARTA, [&](std::size_t campo) {
//       switch (campo) {
//         case 0: return json::ler(f, c.assunto);
//         case 1: return json::ler(f, c.corpo);
//         default: return json::ler(f, c.idioma);
//       }
//     });
//   }
//
// Put such a `ler` in namespace privacidade or privacidade::json so that the
// generic readers (lists, optionals) find it. Fields that are not required keep the
// value they had in the record handed in, so start from a default-constructed one.
// Every reader returns false on failure; the source's `erro()` then holds the text.
// After a failure the record may be half filled: throw it away (de_texto and
// de_valor do).
//
// Kinds: std::string ("a string"), std::int64_t / Dia ("i64"), bool ("a boolean"),
// the enumerations of registros.hpp (codes; object form {"code":null} too),
// std::optional<T> (null is absent), std::vector<T> ("a sequence"), Valor (anything).
//
// Writing:
//
//   std::string s;
//   json::Escritor e(s);                          // or Escritor(s, Forma::indentada)
//   e.abrir_objeto().campo("vezes", n).campo("conselho", texto).fechar_objeto();
//
// `campo(chave, x)` and `json::escrever(e, x)` take the same kinds as the readers,
// records included once their `escrever` overload is declared.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "privacidade/registros/registros.hpp"
#include "privacidade/base/resultado.hpp"

namespace privacidade::json {

// ---------------------------------------------------------------------------
// Value tree

class Valor;
using Lista = std::vector<Valor>;
// Members of an object: keys unique and in ascending byte order.
using Objeto = std::vector<std::pair<std::string, Valor>>;

class Valor {
 public:
  enum class Tipo { nulo, booleano, natural, inteiro, real, texto, lista, objeto };

  Valor() = default;  // null
  static Valor nulo() { return Valor(); }
  static Valor booleano(bool b);
  static Valor natural(std::uint64_t n);
  // Negative numbers are kept as `inteiro`; zero and above become `natural`.
  static Valor inteiro(std::int64_t n);
  static Valor real(double x);
  static Valor texto(std::string s);
  static Valor lista(Lista itens);
  // Sorts by key; of repeated keys the last one wins. A list already sorted with
  // unique keys is kept as it is, without moving a member.
  static Valor objeto(std::vector<std::pair<std::string, Valor>> membros);

  Tipo tipo() const { return static_cast<Tipo>(v_.index()); }
  bool e_nulo() const { return tipo() == Tipo::nulo; }

  // Each gives null when the value is of another kind.
  const bool* como_booleano() const { return std::get_if<bool>(&v_); }
  const std::uint64_t* como_natural() const { return std::get_if<std::uint64_t>(&v_); }
  const std::int64_t* como_inteiro() const { return std::get_if<std::int64_t>(&v_); }
  const double* como_real() const { return std::get_if<double>(&v_); }
  const std::string* como_texto() const { return std::get_if<std::string>(&v_); }
  const Lista* como_lista() const { return std::get_if<Lista>(&v_); }
  const Objeto* como_objeto() const { return std::get_if<Objeto>(&v_); }

  // The member under `chave` of an object, or null (also when this is no object).
  const Valor* membro(std::string_view chave) const;

  bool operator==(const Valor&) const = default;

 private:
  std::variant<std::monostate, bool, std::uint64_t, std::int64_t, double, std::string, Lista, Objeto> v_;
};

// Parses one JSON document (only whitespace after it) into a value tree: objects
// sorted by key with the last repeated key winning, numbers as natural, inteiro or
// real ("-0", "5.0" and "1e2" are real). Nesting deeper than 128 arrays or objects
// fails with "recursion limit exceeded". Errors carry " at line L column C".
Resultado<Valor, std::string> ler_valor(std::string_view texto);

// `mensagem` placed in `texto` as the readers place their errors: followed by
// " at line L column C", the column counting the bytes of that line before `indice`.
std::string na_posicao(std::string_view texto, std::string_view mensagem, std::size_t indice);

// What `ler_texto_do_membro` found under its key.
struct MembroDeTexto {
  enum class Achado { texto, ausente, outro } achado = Achado::ausente;
  std::string descricao;  // `outro`: the value found, as `descrever` words it
};

// Reads `texto` as `ler_valor` does, with the same messages, but the string under
// `chave` of the top-level object (the last one when the key repeats) goes straight
// into `destino` and nowhere else: no tree, no temporary text. With room for
// `texto.size()` bytes reserved beforehand, `destino` is never reallocated, so a
// secret read this way has one buffer to wipe. After a failure `destino` may hold
// part of the text.
Resultado<MembroDeTexto, std::string> ler_texto_do_membro(std::string_view texto, std::string_view chave,
                                                          std::string& destino);

// The value the way the readers name what they found: "null", "boolean `true`",
// "integer `5`", "floating point `5.0`", "string \"a\\\"b\"", "sequence", "map".
std::string descrever(const Valor& v);

// Shortest text that reads back as the same double, with ".0" on whole numbers and
// an exponent far from 1 ("5.0", "-0.0", "0.001", "1e16", "1.5e-7").
std::string formatar_real(double x);

// ---------------------------------------------------------------------------
// Writing

// Appends `texto` as a JSON string: quotation mark, backslash and the control
// characters escaped ("\b", "\t", "\n", "\f", "\r", else "\u00xx"), every other
// byte ("/", U+007F and all non-ASCII included) written as it is.
void escrever_texto(std::string& saida, std::string_view texto);

// `texto` as a JSON string on its own.
inline std::string texto_em_json(std::string_view texto) {
  std::string saida;
  escrever_texto(saida, texto);
  return saida;
}

class Escritor {
 public:
  enum class Forma { compacta, indentada };  // indentada: two spaces, line feeds

  explicit Escritor(std::string& saida, Forma forma = Forma::compacta);

  Escritor& abrir_objeto();
  Escritor& fechar_objeto();
  Escritor& abrir_lista();
  Escritor& fechar_lista();
  // Inside an object: the key of the next value.
  Escritor& chave(std::string_view k);

  Escritor& texto(std::string_view s);
  Escritor& inteiro(std::int64_t n);
  Escritor& natural(std::uint64_t n);
  Escritor& real(double x);
  Escritor& booleano(bool b);
  Escritor& nulo();
  template <class E>
    requires std::is_enum_v<E>
  Escritor& enumeracao(E e) {
    return texto(codigo(e));
  }

  template <class T>
  Escritor& campo(std::string_view k, const T& valor);

  std::string& saida() { return saida_; }

 private:
  void antes_do_valor();
  void quebra(std::size_t nivel);

  std::string& saida_;
  bool indentada_;
  bool depois_da_chave_ = false;
  std::vector<char> tem_itens_;  // per open object/array: whether it has a member yet
};

inline void escrever(Escritor& e, std::string_view s) { e.texto(s); }
inline void escrever(Escritor& e, const std::string& s) { e.texto(s); }
inline void escrever(Escritor& e, const char* s) { e.texto(s); }
inline void escrever(Escritor& e, std::int64_t n) { e.inteiro(n); }
inline void escrever(Escritor& e, std::uint64_t n) { e.natural(n); }
inline void escrever(Escritor& e, int n) { e.inteiro(n); }
inline void escrever(Escritor& e, double x) { e.real(x); }
inline void escrever(Escritor& e, bool b) { e.booleano(b); }
inline void escrever(Escritor& e, std::nullptr_t) { e.nulo(); }
template <class E>
  requires std::is_enum_v<E>
void escrever(Escritor& e, E valor) {
  e.enumeracao(valor);
}
void escrever(Escritor& e, const Valor& v);
template <class T>
void escrever(Escritor& e, const std::optional<T>& o) {
  if (o)
    escrever(e, *o);
  else
    e.nulo();
}
template <class T>
void escrever(Escritor& e, const std::vector<T>& itens) {
  e.abrir_lista();
  for (const auto& item : itens) escrever(e, item);
  e.fechar_lista();
}

template <class T>
Escritor& Escritor::campo(std::string_view k, const T& valor) {
  chave(k);
  escrever(*this, valor);
  return *this;
}

// Compact text of a value tree.
std::string para_json(const Valor& v);

// ---------------------------------------------------------------------------
// Reading

struct CampoDeRegistro {
  std::string_view nome;
  bool obrigatorio;
};

struct DescricaoDeRegistro {
  std::string_view nome;             // "struct Pessoa"
  std::string_view nome_como_lista;  // "struct Pessoa with 7 elements"
  std::span<const CampoDeRegistro> campos;
};

// The codes of an enumeration in declaration order (for "unknown variant" texts).
template <class E>
std::span<const std::string_view> codigos() {
  static const std::vector<std::string_view> lista = [] {
    std::vector<std::string_view> r;
    for (E e : todos<E>()) r.push_back(codigo(e));
    return r;
  }();
  return lista;
}

// Reads from JSON text by bytes. Messages end with " at line L column C", where the
// column counts the bytes of that line up to and including the byte at which the
// error was found.
class LeitorDeTexto {
 public:
  explicit LeitorDeTexto(std::string_view texto);

  bool ler(std::string& destino);
  bool ler(std::int64_t& destino);
  bool ler(bool& destino);
  bool ler(Valor& destino);
  template <class E>
    requires std::is_enum_v<E>
  bool ler(E& destino) {
    std::size_t i = 0;
    if (!ler_variante(codigos<E>(), i)) return false;
    destino = todos<E>()[i];
    return true;
  }
  // Consumes a null and sets `era_nulo`; leaves anything else for the next read.
  bool ler_nulo(bool& era_nulo);
  // Calls `elemento()` once per element; it reads the element from this source.
  template <class F>
  bool ler_lista(F&& elemento);
  // Object form (document order) or array form (declaration order); `campo(i)`
  // reads the value of field i from this source.
  template <class F>
  bool ler_registro(const DescricaoDeRegistro& d, F&& campo);
  // Skips one value of any kind and nesting, without recursion.
  bool ignorar();
  // After the document's value: only whitespace may follow.
  bool terminar();
  // The whole document, as ler_texto_do_membro reads it.
  bool ler_membro_texto(std::string_view chave, std::string& destino, MembroDeTexto& achado);

  const std::string& erro() const { return erro_; }

 private:
  enum class Prox { fim, item, erro };

  bool ler_variante(std::span<const std::string_view> codigos, std::size_t& indice);
  bool comecar_lista();
  Prox proximo_da_lista(bool& primeiro);
  bool fechar_lista(bool ok);
  bool comecar_registro(const DescricaoDeRegistro& d, bool& como_lista);
  // Object form: the next key's field index (the field count for an unknown key),
  // or `fim` at the closing brace, which is left for depois_dos_campos.
  bool proxima_chave(const DescricaoDeRegistro& d, bool& primeiro, std::size_t& campo, bool& fim);
  bool dois_pontos();
  bool depois_dos_campos(const DescricaoDeRegistro& d, const std::vector<char>* lidos, bool como_lista,
                         std::size_t faltando_na_lista, bool ok);

  // Numbers as the reader keeps them: unsigned, negative or floating.
  struct Numero {
    enum class Tipo { natural, inteiro, real } tipo = Tipo::natural;
    std::uint64_t natural = 0;
    std::int64_t inteiro = 0;
    double real = 0;
  };

  std::size_t indice() const { return static_cast<std::size_t>(p_ - inicio_); }
  bool falhar_em(std::string_view mensagem, std::size_t indice);
  bool falhar(std::string_view mensagem);           // at the last byte read
  bool falhar_espiando(std::string_view mensagem);  // at the byte looked at
  void fixar_posicao();
  int espacos();  // skips whitespace; the next byte, or -1 at the end
  bool ler_texto_cru(std::string& destino);  // after the opening quotation mark
  bool ler_escape(std::string& destino);
  bool ignorar_texto();
  bool identificador(std::string_view resto);
  bool ler_numero(bool positivo, Numero& n);
  bool ignorar_numero();
  bool tipo_invalido(std::string_view esperado);
  bool ler_valor_em(Valor& destino);
  bool ler_membro_texto_em(std::string_view chave, std::string& destino, MembroDeTexto& achado);
  bool fim_da_lista();
  bool fim_do_objeto();

  const unsigned char* inicio_;
  const unsigned char* p_;
  const unsigned char* fim_;
  std::string erro_;
  bool erro_pendente_ = false;  // message set, position not yet
  int profundidade_restante_ = 128;
  std::string rascunho_;
  // While the member that ler_membro_texto looks for is read as anything but a
  // string: its texts are read into rascunho_ and kept nowhere else.
  bool descartar_textos_ = false;
};

// Reads from a value tree (command arguments). Messages carry no position; object
// members are taken in ascending key order.
class LeitorDeValor {
 public:
  explicit LeitorDeValor(const Valor& v) : atual_(&v) {}

  bool ler(std::string& destino);
  bool ler(std::int64_t& destino);
  bool ler(bool& destino);
  bool ler(Valor& destino);
  template <class E>
    requires std::is_enum_v<E>
  bool ler(E& destino) {
    std::size_t i = 0;
    if (!ler_variante(codigos<E>(), i)) return false;
    destino = todos<E>()[i];
    return true;
  }
  bool ler_nulo(bool& era_nulo);
  template <class F>
  bool ler_lista(F&& elemento);
  template <class F>
  bool ler_registro(const DescricaoDeRegistro& d, F&& campo);
  bool ignorar() { return true; }
  bool terminar() { return true; }

  const std::string& erro() const { return erro_; }

 private:
  bool ler_variante(std::span<const std::string_view> codigos, std::size_t& indice);
  bool tipo_invalido(std::string_view esperado);
  bool faltando(const DescricaoDeRegistro& d, const std::vector<char>& lidos);

  const Valor* atual_;
  std::string erro_;
};

template <class F>
concept Fonte = std::same_as<F, LeitorDeTexto> || std::same_as<F, LeitorDeValor>;

template <Fonte F>
bool ler(F& f, std::string& v) {
  return f.ler(v);
}
template <Fonte F>
bool ler(F& f, std::int64_t& v) {
  return f.ler(v);
}
template <Fonte F>
bool ler(F& f, bool& v) {
  return f.ler(v);
}
template <Fonte F>
bool ler(F& f, Valor& v) {
  return f.ler(v);
}
template <Fonte F, class E>
  requires std::is_enum_v<E>
bool ler(F& f, E& v) {
  return f.ler(v);
}
template <Fonte F, class T>
bool ler(F& f, std::optional<T>& v) {
  bool nulo = false;
  if (!f.ler_nulo(nulo)) return false;
  if (nulo) {
    v.reset();
    return true;
  }
  v.emplace();
  return ler(f, *v);
}
template <Fonte F, class T>
bool ler(F& f, std::vector<T>& v) {
  v.clear();
  return f.ler_lista([&] {
    v.emplace_back();
    return ler(f, v.back());
  });
}

// A whole JSON text as one T: the value, then only whitespace.
template <class T>
Resultado<T, std::string> de_texto(std::string_view texto) {
  LeitorDeTexto f(texto);
  T t{};
  if (!ler(f, t) || !f.terminar()) return Falha{f.erro()};
  return t;
}

// One argument value as a T.
template <class T>
Resultado<T, std::string> de_valor(const Valor& v) {
  LeitorDeValor f(v);
  T t{};
  if (!ler(f, t)) return Falha{f.erro()};
  return t;
}

// ---------------------------------------------------------------------------
// Template bodies

template <class F>
bool LeitorDeTexto::ler_lista(F&& elemento) {
  if (!comecar_lista()) return false;
  bool primeiro = true;
  bool ok = true;
  for (;;) {
    Prox prox = proximo_da_lista(primeiro);
    if (prox == Prox::fim) break;
    if (prox == Prox::erro || !elemento()) {
      ok = false;
      break;
    }
  }
  return fechar_lista(ok);
}

template <class F>
bool LeitorDeTexto::ler_registro(const DescricaoDeRegistro& d, F&& campo) {
  bool como_lista = false;
  if (!comecar_registro(d, como_lista)) return false;
  const std::size_t n = d.campos.size();
  if (como_lista) {
    bool primeiro = true;
    bool acabou = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (!acabou) {
        Prox prox = proximo_da_lista(primeiro);
        if (prox == Prox::erro) return depois_dos_campos(d, nullptr, true, SIZE_MAX, false);
        if (prox == Prox::item) {
          if (!campo(i)) return depois_dos_campos(d, nullptr, true, SIZE_MAX, false);
          continue;
        }
        acabou = true;
      }
      if (d.campos[i].obrigatorio) return depois_dos_campos(d, nullptr, true, i, false);
    }
    return depois_dos_campos(d, nullptr, true, SIZE_MAX, true);
  }
  std::vector<char> lidos(n, 0);
  bool primeiro = true;
  for (;;) {
    std::size_t i = 0;
    bool fim = false;
    if (!proxima_chave(d, primeiro, i, fim)) return depois_dos_campos(d, &lidos, false, SIZE_MAX, false);
    if (fim) break;
    if (i < n && lidos[i]) {
      erro_.assign("duplicate field `").append(d.campos[i].nome).append("`");
      erro_pendente_ = true;
      return depois_dos_campos(d, &lidos, false, SIZE_MAX, false);
    }
    if (!dois_pontos()) return depois_dos_campos(d, &lidos, false, SIZE_MAX, false);
    if (i < n) {
      lidos[i] = 1;
      if (!campo(i)) return depois_dos_campos(d, &lidos, false, SIZE_MAX, false);
    } else if (!ignorar()) {
      return depois_dos_campos(d, &lidos, false, SIZE_MAX, false);
    }
  }
  return depois_dos_campos(d, &lidos, false, SIZE_MAX, true);
}

template <class F>
bool LeitorDeValor::ler_lista(F&& elemento) {
  const Lista* lista = atual_->como_lista();
  if (!lista) return tipo_invalido("a sequence");
  for (const Valor& item : *lista) {
    atual_ = &item;
    if (!elemento()) return false;
  }
  return true;
}

template <class F>
bool LeitorDeValor::ler_registro(const DescricaoDeRegistro& d, F&& campo) {
  const std::size_t n = d.campos.size();
  if (const Lista* lista = atual_->como_lista()) {
    for (std::size_t i = 0; i < n; ++i) {
      if (i < lista->size()) {
        atual_ = &(*lista)[i];
        if (!campo(i)) return false;
      } else if (d.campos[i].obrigatorio) {
        erro_.assign("invalid length ").append(std::to_string(i)).append(", expected ").append(d.nome_como_lista);
        return false;
      }
    }
    if (lista->size() > n) {
      erro_.assign("invalid length ")
          .append(std::to_string(lista->size()))
          .append(", expected fewer elements in array");
      return false;
    }
    return true;
  }
  const Objeto* objeto = atual_->como_objeto();
  if (!objeto) return tipo_invalido(d.nome);
  std::vector<char> lidos(n, 0);
  for (const auto& [chave, valor] : *objeto) {
    for (std::size_t i = 0; i < n; ++i) {
      if (d.campos[i].nome != chave) continue;
      lidos[i] = 1;
      atual_ = &valor;
      if (!campo(i)) return false;
      break;
    }
  }
  return faltando(d, lidos);
}

}  // namespace privacidade::json
