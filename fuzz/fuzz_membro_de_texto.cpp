#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "privacidade/registros/json.hpp"

using namespace privacidade;

// The direct reader of one string member on any bytes: it says what the value tree
// says, with the same message, and never grows the buffer it was given.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t tamanho) {
  const std::string_view texto(reinterpret_cast<const char*>(bytes), tamanho);
  const auto arvore = json::ler_valor(texto);
  for (std::string_view chave : {"senha", "a"}) {
    std::string destino;
    destino.reserve(std::max<std::size_t>(tamanho, 16));
    const char* buffer = destino.data();
    const auto direto = json::ler_texto_do_membro(texto, chave, destino);
    if (destino.data() != buffer) std::abort();
    if (!arvore) {
      if (direto || direto.erro() != arvore.erro()) std::abort();
      continue;
    }
    if (!direto) std::abort();
    const json::Valor* m = arvore->membro(chave);
    switch (direto->achado) {
      case json::MembroDeTexto::Achado::ausente:
        if (m) std::abort();
        break;
      case json::MembroDeTexto::Achado::texto:
        if (!m || !m->como_texto() || *m->como_texto() != destino) std::abort();
        break;
      case json::MembroDeTexto::Achado::outro:
        if (!m || m->como_texto() || json::descrever(*m) != direto->descricao) std::abort();
        break;
    }
  }
  return 0;
}
