#include <string>
#include <string_view>

#include "privacidade/catalogo/busca.hpp"
#include "privacidade/catalogo/catalogo.hpp"

namespace privacidade {

namespace {

constexpr std::string_view ESQUEMA = "https://";

// The text up to the first "#", "/" or "?", with ASCII letters in lower case.
std::string host_minusculo(std::string_view resto) {
  std::string host(resto.substr(0, resto.find_first_of("#/?")));
  for (char& c : host)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return host;
}

// Catalogue addresses are data of the program; a repeated scheme is tolerated.
std::string host_do_catalogo(std::string_view endereco) {
  while (endereco.starts_with(ESQUEMA)) endereco.remove_prefix(ESQUEMA.size());
  return host_minusculo(endereco);
}

}  // namespace

bool endereco_de_site(std::string_view endereco) {
  if (!endereco.starts_with(ESQUEMA)) return false;
  const std::string host = host_minusculo(endereco.substr(ESQUEMA.size()));
  if (host.empty() || host.find_first_of("@:") != std::string::npos) return false;

  for (const Site& site : catalogo_traduzido()) {
    if (host_do_catalogo(site.remocao) == host) return true;
    if (site.busca && host_do_catalogo(*site.busca) == host) return true;
  }
  return false;
}

}  // namespace privacidade
