/*
 * Gives arbitrary bytes to the catalogue reader and, when they are accepted, checks that a second
 * reading matches. The country test then runs on each site with its answer dropped.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "privacidade/catalogo/catalogo.hpp"

using namespace privacidade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
  const auto arquivo = ler_catalogo(texto);
  if (!arquivo) return 0;
  // Reading is deterministic and a document read once reads the same again.
  const auto de_novo = ler_catalogo(texto);
  // Arquivo has no equality operator, so its fields are compared one by one.
  if (!de_novo || de_novo->conferido != arquivo->conferido || de_novo->sites != arquivo->sites) std::abort();
  for (const Site& s : arquivo->sites)
    for (Pais p : todos<Pais>()) (void)site_vale_no_pais(s, p);
  return 0;
}
