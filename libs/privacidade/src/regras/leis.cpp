/*
 * Answers which law, letter language and complaint address belong to a country, and which short
 * name belongs to a law. The country lookups share one table and go through do_pais, so the three
 * answers for a country come from the same row.
 */
#include "privacidade/regras/leis.hpp"

#include <array>

namespace privacidade {

namespace {

struct DadosDoPais {
  Lei lei;
  Idioma idioma;
  std::string_view reclamacao;
};

// In `Pais` declaration order.
constexpr std::array<DadosDoPais, 16> PAISES = {{
    {Lei::lgpd, Idioma::pt, "https://www.gov.br/anpd/pt-br/canais_atendimento/cidadao-titular-de-dados"},
    {Lei::gdpr, Idioma::pt, "https://www.cnpd.pt/"},
    {Lei::gdpr, Idioma::es, "https://www.aepd.es/"},
    {Lei::gdpr, Idioma::en, "https://www.cnil.fr/fr/plaintes"},
    {Lei::gdpr, Idioma::en, "https://www.bfdi.bund.de/"},
    {Lei::gdpr, Idioma::en, "https://www.garanteprivacy.it/"},
    {Lei::gdpr, Idioma::en, "https://www.edpb.europa.eu/about-edpb/about-edpb/members_en"},
    {Lei::uk_gdpr, Idioma::en, "https://ico.org.uk/make-a-complaint/"},
    {Lei::ccpa, Idioma::en, "https://cppa.ca.gov/webapplications/complaint"},
    {Lei::eua, Idioma::en, "https://www.usa.gov/state-attorney-general"},
    {Lei::pipeda, Idioma::en, "https://www.priv.gc.ca/"},
    {Lei::appi, Idioma::en, "https://www.ppc.go.jp/"},
    {Lei::argentina, Idioma::es, "https://www.argentina.gob.ar/aaip"},
    {Lei::mexico, Idioma::es, "https://www.gob.mx/buengobierno"},
    {Lei::colombia, Idioma::es, "https://www.sic.gov.co/"},
    {Lei::generica, Idioma::en, ""},
}};

// Indexed by the numeric value of Lei, so a new law needs an entry at the matching position.
constexpr std::array<std::string_view, 11> SIGLAS = {
    "LGPD", "GDPR", "UK GDPR", "CCPA/CPRA", "", "PIPEDA", "APPI", "Lei 25.326", "LFPDPPP", "Lei 1.581", ""};

// The remainder keeps the index in range: a value of 16 would give row 0. The reference is to a
// constant table and never dangles.
const DadosDoPais& do_pais(Pais p) { return PAISES[static_cast<std::size_t>(p) % PAISES.size()]; }

}  // namespace

Lei lei_do_pais(Pais p) { return do_pais(p).lei; }
Idioma idioma_do_pais(Pais p) { return do_pais(p).idioma; }
std::string_view endereco_de_reclamacao(Pais p) { return do_pais(p).reclamacao; }

// The match is exact, so a different letter case or a missing final slash gives false. An empty
// argument is turned down before the scan, whatever the table holds.
bool endereco_de_autoridade(std::string_view endereco) {
  if (endereco.empty()) return false;
  for (const auto& p : PAISES)
    if (p.reclamacao == endereco) return true;
  return false;
}

std::string_view sigla_embutida(Lei lei) { return SIGLAS[static_cast<std::size_t>(lei) % SIGLAS.size()]; }

}  // namespace privacidade
