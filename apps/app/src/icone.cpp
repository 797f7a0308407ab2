#include "icone.hpp"

#include <algorithm>

namespace sorvanta {

privacidade::Resultado<std::size_t, ErroDeIcone> tamanho_do_buffer(std::uint32_t largura, std::uint32_t altura,
                                                                   std::size_t limite) {
  std::size_t area = 0, bytes = 0;
  if (__builtin_mul_overflow(static_cast<std::size_t>(largura), static_cast<std::size_t>(altura), &area) ||
      __builtin_mul_overflow(area, std::size_t{4}, &bytes) || bytes > limite)
    return privacidade::Falha{ErroDeIcone{ICONE_ARGUMENTO_INVALIDO, "image size overflows"}};
  return bytes;
}

bool sem_alfa(const std::vector<std::uint8_t>& pixels) {
  for (std::size_t i = 3; i < pixels.size(); i += 4)
    if (pixels[i] != 0) return false;
  return true;
}

void aplicar_mascara(std::vector<std::uint8_t>& cor, const std::vector<std::uint8_t>& mascara) {
  std::size_t n = std::min(cor.size() / 4, mascara.size() / 4);
  for (std::size_t i = 0; i < n; ++i) cor[i * 4 + 3] = mascara[i * 4] == 0 ? 255 : 0;
}

void bgra_para_rgba(std::vector<std::uint8_t>& pixels) {
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
}

std::string texto_de_copia_curta(int copiadas, int pedidas) {
  return "GetDIBits copied " + std::to_string(copiadas) + " of " + std::to_string(pedidas) + " scan lines";
}

}  // namespace sorvanta
