/*
 * Rebuilds the site list on every call from the embedded catalogue with its texts in the current
 * language, gives an empty list when the catalogue cannot be read, and filters that list by
 * country on request.
 */
#include <string>
#include <utility>
#include <vector>

#include "privacidade/catalogo/catalogo.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace privacidade {

std::vector<Site> catalogo_traduzido() {
  const std::string_view tag = idioma_atual();
  auto arquivo = ler_catalogo(texto_do_catalogo());
  if (!arquivo) return {};
  for (Site& site : arquivo->sites) {
    const std::string prefixo = "site-" + site.id;
    const std::string id_do_nome = prefixo + "-nome";
    // Without a default phrase the catalogue's own name stays.
    if (tem_frase_padrao(id_do_nome)) site.nome = traduzir(tag, id_do_nome);
    site.mostra = traduzir(tag, prefixo + "-mostra");
    // The catalogue fixes the number of steps; phrase ids count from 1, so k = 0 reads "-como-1".
    for (std::size_t k = 0; k < site.como.size(); ++k)
      site.como[k] = traduzir(tag, prefixo + "-como-" + std::to_string(k + 1));
  }
  return std::move(arquivo->sites);
}

std::vector<Site> sites_do_pais(Pais pais) {
  std::vector<Site> sites = catalogo_traduzido();
  std::erase_if(sites, [&](const Site& s) { return !site_vale_no_pais(s, pais); });
  return sites;
}

}  // namespace privacidade
