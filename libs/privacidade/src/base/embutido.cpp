#include "privacidade/base/embutido.hpp"

#include <algorithm>

namespace privacidade {

const ArquivoEmbutido* TabelaEmbutida::achar(std::string_view caminho) const {
  const auto* fim = arquivos + quantos;
  const auto* it = std::lower_bound(arquivos, fim, caminho,
                                    [](const ArquivoEmbutido& a, std::string_view c) { return a.caminho < c; });
  return (it != fim && it->caminho == caminho) ? it : nullptr;
}

std::string_view TabelaEmbutida::texto(std::string_view caminho) const {
  const auto* a = achar(caminho);
  if (!a) return {};
  return {reinterpret_cast<const char*>(a->dados), a->tamanho};
}

}  // namespace privacidade
