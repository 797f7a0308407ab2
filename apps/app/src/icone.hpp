#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "privacidade/base/resultado.hpp"

namespace sorvanta {

// The window icon in memory: 4 bytes per pixel (R, G, B, straight alpha), rows top
// to bottom.
struct ImagemRgba {
  std::vector<std::uint8_t> pixels;
  std::uint32_t largura = 0;
  std::uint32_t altura = 0;
};

// A failure of the icon conversion: a system result code and a text.
struct ErroDeIcone {
  std::uint32_t codigo = 0;
  std::string mensagem;
};

inline constexpr std::uint32_t ICONE_ARGUMENTO_INVALIDO = 0x80070057;
inline constexpr std::uint32_t ICONE_FALHA = 0x80004005;
inline constexpr std::uint32_t ICONE_NAO_SUPORTADO = 0x80070032;

// Bytes of a 32-bit image of this size, or ICONE_ARGUMENTO_INVALIDO when the product does not
// fit in `limite` (the address range unless a test says otherwise).
privacidade::Resultado<std::size_t, ErroDeIcone> tamanho_do_buffer(std::uint32_t largura, std::uint32_t altura,
                                                                   std::size_t limite = SIZE_MAX);

// True when no pixel of the 4-byte-per-pixel buffer has a non-zero fourth byte:
// the image carries no transparency of its own and its mask must supply it.
bool sem_alfa(const std::vector<std::uint8_t>& pixels);

// Alpha from the mask: 255 where the mask pixel's first byte is 0, else 0, for the
// pixels both buffers have.
void aplicar_mascara(std::vector<std::uint8_t>& cor, const std::vector<std::uint8_t>& mascara);

// B, G, R, A to R, G, B, A in place.
void bgra_para_rgba(std::vector<std::uint8_t>& pixels);

// The failure text of a short bitmap copy.
std::string texto_de_copia_curta(int copiadas, int pedidas);

}  // namespace sorvanta
