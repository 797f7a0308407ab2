/*
 * Turns the catalogue text into typed records and decides which sites apply in a country. The text
 * comes from the data embedded in the program, and each record is read by a field table paired
 * with a callback that receives the field's index. A text that cannot be read yields no catalogue
 * at all. Country matching works on the records already read and needs nothing else from the
 * reader.
 */
#include "privacidade/catalogo/catalogo.hpp"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "privacidade/base/embutido.hpp"
#include "privacidade/registros/json.hpp"

namespace privacidade {

extern const TabelaEmbutida DADOS_EMBUTIDOS;

namespace {

// The position of an entry is the index that the switch in ler(F&, Site&) receives, so "dominio"
// at position 2 must stay paired with case 2. Reordering or inserting here without changing the
// switch puts values in the wrong members.
constexpr json::CampoDeRegistro CAMPOS_DO_SITE[] = {
    {"id", true},     {"nome", true},    {"dominio", true}, {"paises", true}, {"categoria", true}, {"mostra", true},
    {"busca", false}, {"remocao", true}, {"como", true},    {"pedido", true}, {"idioma", false},   {"reaparece", true},
};
constexpr json::DescricaoDeRegistro DESCRICAO_DO_SITE{"struct Site", "struct Site with 12 elements", CAMPOS_DO_SITE};

constexpr json::CampoDeRegistro CAMPOS_DO_ARQUIVO[] = {{"conferido", true}, {"sites", true}};
constexpr json::DescricaoDeRegistro DESCRICAO_DO_ARQUIVO{"struct Arquivo", "struct Arquivo with 2 elements",
                                                         CAMPOS_DO_ARQUIVO};

}  // namespace

// Found by the list reader through the argument's namespace.
template <json::Fonte F>
bool ler(F& f, Site& s) {
  return f.ler_registro(DESCRICAO_DO_SITE, [&](std::size_t campo) {
    switch (campo) {
      case 0: return json::ler(f, s.id);
      case 1: return json::ler(f, s.nome);
      case 2: return json::ler(f, s.dominio);
      case 3: return json::ler(f, s.paises);
      case 4: return json::ler(f, s.categoria);
      case 5: return json::ler(f, s.mostra);
      case 6: return json::ler(f, s.busca);
      case 7: return json::ler(f, s.remocao);
      case 8: return json::ler(f, s.como);
      case 9: return json::ler(f, s.pedido);
      case 10: return json::ler(f, s.idioma);
      default: return json::ler(f, s.reaparece);
    }
  });
}

template <json::Fonte F>
bool ler(F& f, Arquivo& a) {
  return f.ler_registro(DESCRICAO_DO_ARQUIVO, [&](std::size_t campo) {
    // Index 0 is "conferido"; the only other entry in the table is "sites".
    return campo == 0 ? json::ler(f, a.conferido) : json::ler(f, a.sites);
  });
}

std::optional<Arquivo> ler_catalogo(std::string_view texto) {
  auto lido = json::de_texto<Arquivo>(texto);
  if (!lido) return std::nullopt;
  return std::move(*lido);
}

std::string_view texto_do_catalogo() { return DADOS_EMBUTIDOS.texto("/catalogo.json"); }

// The spans point at static arrays, so they stay valid after the return. Pais::outro gets an empty
// span, which leaves "*" as the only code that can match it.
std::span<const std::string_view> codigos_aceitos(Pais pais) {
  static constexpr std::string_view BR[] = {"br"}, PT[] = {"pt", "ue"}, ES[] = {"es", "ue"}, FR[] = {"fr", "ue"},
                                    DE[] = {"de", "ue"}, IT[] = {"it", "ue"}, UE[] = {"ue"}, UK[] = {"uk"},
                                    US_CA[] = {"us-ca", "us"}, US[] = {"us"}, CA[] = {"ca"}, JP[] = {"jp"},
                                    AR[] = {"ar"}, MX[] = {"mx"}, CO[] = {"co"};
  switch (pais) {
    case Pais::br: return BR;
    case Pais::pt: return PT;
    case Pais::es: return ES;
    case Pais::fr: return FR;
    case Pais::de: return DE;
    case Pais::it: return IT;
    case Pais::ue: return UE;
    case Pais::uk: return UK;
    // The relation runs one way: a site listed for "us" applies in us_ca, but one listed only for
    // "us-ca" does not apply in us.
    case Pais::us_ca: return US_CA;
    case Pais::us: return US;
    case Pais::ca: return CA;
    case Pais::jp: return JP;
    case Pais::ar: return AR;
    case Pais::mx: return MX;
    case Pais::co: return CO;
    case Pais::outro: break;
  }
  return {};
}

bool site_vale_no_pais(const Site& site, Pais pais) {
  const auto aceitos = codigos_aceitos(pais);
  for (const std::string& codigo : site.paises) {
    if (codigo == "*") return true;
    for (std::string_view aceito : aceitos)
      if (codigo == aceito) return true;
  }
  return false;
}

}  // namespace privacidade
