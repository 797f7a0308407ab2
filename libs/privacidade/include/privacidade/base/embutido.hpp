#pragma once

#include <cstddef>
#include <string_view>

namespace privacidade {

// A file carried inside the program, generated at build time by tools/embutir.
// Tables are sorted by `caminho` (byte order), so a look-up may binary-search.
struct ArquivoEmbutido {
  std::string_view caminho;     // "/" + path below the embedded folder
  const unsigned char* dados;   // bytes as stored (Brotli-compressed when the table was made so)
  std::size_t tamanho;          // stored size
  std::size_t tamanho_original; // size before compression
};

struct TabelaEmbutida {
  const ArquivoEmbutido* arquivos;
  std::size_t quantos;

  const ArquivoEmbutido* begin() const { return arquivos; }
  const ArquivoEmbutido* end() const { return arquivos + quantos; }
  const ArquivoEmbutido* achar(std::string_view caminho) const;
  std::string_view texto(std::string_view caminho) const;  // uncompressed tables only; empty if absent
};

}  // namespace privacidade
