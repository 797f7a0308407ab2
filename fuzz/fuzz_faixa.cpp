#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "privacidade/senha/senha.hpp"

using namespace privacidade;

// The range reply comes from the network: whatever it holds, reading it as text
// gives valid UTF-8 (or a refusal outside "text/"), and the scan neither fails
// nor looks past the first line that matches.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho == 0) return 0;
  const bool texto = dados[0] & 1;
  const std::string corpo(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  constexpr std::string_view sufixo = "1E4C9B93F3F0682250B6CF8331B7EE68FD8";

  auto lido = corpo_como_texto(corpo, texto ? "text/plain" : "application/octet-stream");
  if (!lido) {
    if (texto) std::abort();
    return 0;
  }
  if (lido->size() != corpo.size()) std::abort();
  if (corpo_como_texto(*lido, "application/octet-stream") != lido) std::abort();

  (void)contar_na_faixa(*lido, sufixo);
  if (contar_na_faixa(std::string(sufixo) + ":12\n" + *lido, sufixo) != 12) std::abort();
  if (contar_na_faixa("x\r\n" + std::string(sufixo) + ":+0\r\n" + *lido, sufixo) != 0) std::abort();
  return 0;
}
