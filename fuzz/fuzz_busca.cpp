/*
 * Feeds arbitrary bytes as a name to the search-link helpers and aborts, which the fuzzer reports
 * as a crash, when an output breaks its rule. The bytes need not be valid UTF-8.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "privacidade/catalogo/busca.hpp"

using namespace privacidade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view nome(reinterpret_cast<const char*>(dados), tamanho);

  const std::string codificado = codificar_url(nome);
  for (char c : codificado) {
    const bool permitido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '%';
    if (!permitido) std::abort();
  }

  // Folding may shorten a name but never lengthen it: À is two bytes in UTF-8, its A one.
  if (tirar_acentos(nome).size() > nome.size()) std::abort();

  for (const std::string& palavra : palavras_do_nome(nome)) {
    if (palavra.empty()) std::abort();
    for (char c : palavra)
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '\'')) std::abort();
  }

  Site site;
  site.busca = "https://x.example/{q}/{Hifen}/{hifen}/{sublinhado}";
  const auto link = link_de_busca(site, nome);
  // A brace left in the link means a placeholder was not replaced.
  if (link && link->find_first_of("{} ") != std::string::npos) std::abort();
  return 0;
}
