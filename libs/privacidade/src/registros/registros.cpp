#include "privacidade/registros/registros.hpp"

#include <array>
#include <utility>

namespace privacidade {

namespace {

// Left without a body on purpose of the language rule: using an enum that has no table stops the
// build instead of giving an empty list.
template <class E>
struct Tabela;

// The preprocessor does not treat braces as grouping, so {Lei::lgpd, "lgpd"} arrives as two
// arguments. The variadic part puts the pieces back together with their commas, which is why the
// rows cannot be a single named parameter.
#define SORVANTA_TABELA(Tipo, ...)                                            \
  template <>                                                                 \
  struct Tabela<Tipo> {                                                       \
    static constexpr std::pair<Tipo, std::string_view> itens[] = {__VA_ARGS__}; \
  };

// A new value must go into its row at the same place as in the enum. A row out of place would
// still compile, but `codigo` would return the code of another value, while `do_codigo` would go
// on matching by text. The two directions would then disagree.
SORVANTA_TABELA(Lei, {Lei::lgpd, "lgpd"}, {Lei::gdpr, "gdpr"}, {Lei::uk_gdpr, "uk_gdpr"}, {Lei::ccpa, "ccpa"},
                {Lei::eua, "eua"}, {Lei::pipeda, "pipeda"}, {Lei::appi, "appi"}, {Lei::argentina, "argentina"},
                {Lei::mexico, "mexico"}, {Lei::colombia, "colombia"}, {Lei::generica, "generica"})
SORVANTA_TABELA(Pais, {Pais::br, "br"}, {Pais::pt, "pt"}, {Pais::es, "es"}, {Pais::fr, "fr"}, {Pais::de, "de"},
                {Pais::it, "it"}, {Pais::ue, "ue"}, {Pais::uk, "uk"}, {Pais::us_ca, "us_ca"}, {Pais::us, "us"},
                {Pais::ca, "ca"}, {Pais::jp, "jp"}, {Pais::ar, "ar"}, {Pais::mx, "mx"}, {Pais::co, "co"},
                {Pais::outro, "outro"})
SORVANTA_TABELA(TipoPedido, {TipoPedido::exclusao, "exclusao"}, {TipoPedido::acesso, "acesso"},
                {TipoPedido::oposicao, "oposicao"})
SORVANTA_TABELA(Idioma, {Idioma::pt, "pt"}, {Idioma::en, "en"}, {Idioma::es, "es"})
SORVANTA_TABELA(EstadoPedido, {EstadoPedido::rascunho, "rascunho"}, {EstadoPedido::enviado, "enviado"},
                {EstadoPedido::em_andamento, "em_andamento"}, {EstadoPedido::atendido, "atendido"},
                {EstadoPedido::recusado, "recusado"})
SORVANTA_TABELA(EstadoSite, {EstadoSite::a_conferir, "a_conferir"}, {EstadoSite::encontrado, "encontrado"},
                {EstadoSite::nao_encontrado, "nao_encontrado"}, {EstadoSite::pedido_feito, "pedido_feito"},
                {EstadoSite::removido, "removido"})
SORVANTA_TABELA(Categoria, {Categoria::busca_pessoas, "busca_pessoas"}, {Categoria::corretor, "corretor"},
                {Categoria::credito, "credito"}, {Categoria::telemarketing, "telemarketing"},
                {Categoria::buscador, "buscador"}, {Categoria::registro_publico, "registro_publico"},
                {Categoria::vazamentos, "vazamentos"}, {Categoria::conta, "conta"})
SORVANTA_TABELA(CanalDePedido, {CanalDePedido::formulario, "formulario"}, {CanalDePedido::portal, "portal"},
                {CanalDePedido::carta, "carta"}, {CanalDePedido::nenhum, "nenhum"})
SORVANTA_TABELA(TipoPrazo, {TipoPrazo::corridos, "corridos"}, {TipoPrazo::uteis, "uteis"},
                {TipoPrazo::meses, "meses"})

#undef SORVANTA_TABELA

// The tables list every value in declaration order, so a value's number is its row.
template <class E>
std::string_view codigo_de(E valor) {
  // The value must be one of those listed, since its number is used as the index directly. The
  // text returned points at a string literal and stays valid for the whole run.
  return Tabela<E>::itens[static_cast<std::size_t>(valor)].second;
}

}  // namespace

template <class E>
const std::vector<E>& todos() {
  // The list is built on the first call for each enum and kept until the program ends, so callers
  // can hold on to the reference. The language makes this first initialisation happen once even
  // with several threads.
  static const std::vector<E> valores = [] {
    std::vector<E> r;
    for (const auto& [v, c] : Tabela<E>::itens) r.push_back(v);
    return r;
  }();
  return valores;
}

template <class E>
std::optional<E> do_codigo(std::string_view texto) {
  // The match is exact, so "br" gives Pais::br and "BR" gives nothing. Some codes occur in more
  // than one table: "pt" is both a Pais and an Idioma, and the type asked for decides which table
  // is searched.
  for (const auto& [v, c] : Tabela<E>::itens)
    if (c == texto) return v;
  return std::nullopt;
}

std::string_view codigo(Lei v) { return codigo_de(v); }
std::string_view codigo(Pais v) { return codigo_de(v); }
std::string_view codigo(TipoPedido v) { return codigo_de(v); }
std::string_view codigo(Idioma v) { return codigo_de(v); }
std::string_view codigo(EstadoPedido v) { return codigo_de(v); }
std::string_view codigo(EstadoSite v) { return codigo_de(v); }
std::string_view codigo(Categoria v) { return codigo_de(v); }
std::string_view codigo(CanalDePedido v) { return codigo_de(v); }
std::string_view codigo(TipoPrazo v) { return codigo_de(v); }

// Other source files cannot instantiate these two templates from a declaration alone, so each enum
// needs its instances made here, after the definitions. Leaving one out shows up as an error at
// link time.
#define SORVANTA_INSTANCIAR(Tipo)                      \
  template const std::vector<Tipo>& todos<Tipo>();     \
  template std::optional<Tipo> do_codigo<Tipo>(std::string_view);

SORVANTA_INSTANCIAR(Lei)
SORVANTA_INSTANCIAR(Pais)
SORVANTA_INSTANCIAR(TipoPedido)
SORVANTA_INSTANCIAR(Idioma)
SORVANTA_INSTANCIAR(EstadoPedido)
SORVANTA_INSTANCIAR(EstadoSite)
SORVANTA_INSTANCIAR(Categoria)
SORVANTA_INSTANCIAR(CanalDePedido)
SORVANTA_INSTANCIAR(TipoPrazo)

#undef SORVANTA_INSTANCIAR

}  // namespace privacidade
