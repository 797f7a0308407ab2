// Build-time tool: writes two icon files without an alpha channel for the loader's
// other paths: a 24-bit image whose transparency is in its mask, and a monochrome
// one (1 bit per pixel), each 32 by 32 pixels.
//
//   icones_de_teste PASTA  ->  PASTA/sem_alfa.ico, PASTA/monocromatico.ico
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "icones_de_teste.hpp"

namespace {

using icones_de_teste::LADO;
using Bytes = std::vector<std::uint8_t>;

void por16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8 & 0xFF);
}
void por32(Bytes& b, std::uint32_t v) {
  por16(b, v & 0xFFFF);
  por16(b, v >> 16);
}

// Rows from bottom to top, each a whole number of 4-byte words, as in a BMP.
Bytes linhas_de_bits(bool (*aceso)(int x, int y)) {
  Bytes b;
  for (int y = LADO - 1; y >= 0; --y)
    for (int byte = 0; byte < LADO / 8; ++byte) {
      std::uint8_t v = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (aceso(byte * 8 + bit, y)) v |= 0x80 >> bit;
      b.push_back(v);
    }
  return b;
}

Bytes icone(unsigned bits, const Bytes& paleta, const Bytes& cores) {
  Bytes mascara = linhas_de_bits(icones_de_teste::transparente);
  Bytes imagem;
  por32(imagem, 40);
  por32(imagem, LADO);
  por32(imagem, 2 * LADO);  // the colour image and its mask, one above the other
  por16(imagem, 1);
  por16(imagem, bits);
  for (int i = 0; i < 6; ++i) por32(imagem, 0);
  imagem.insert(imagem.end(), paleta.begin(), paleta.end());
  imagem.insert(imagem.end(), cores.begin(), cores.end());
  imagem.insert(imagem.end(), mascara.begin(), mascara.end());

  Bytes ico;
  por16(ico, 0);
  por16(ico, 1);
  por16(ico, 1);
  ico.push_back(LADO);
  ico.push_back(LADO);
  ico.push_back(bits == 1 ? 2 : 0);
  ico.push_back(0);
  por16(ico, 1);
  por16(ico, bits);
  por32(ico, static_cast<std::uint32_t>(imagem.size()));
  por32(ico, 6 + 16);
  ico.insert(ico.end(), imagem.begin(), imagem.end());
  return ico;
}

bool gravar(const std::string& caminho, const Bytes& b) {
  std::ofstream f(caminho, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: icones_de_teste PASTA\n";
    return 1;
  }
  const std::string pasta = argv[1];

  Bytes bgr;
  for (int y = LADO - 1; y >= 0; --y)
    for (int x = 0; x < LADO; ++x) {
      auto c = icones_de_teste::cor(x, y);
      bgr.insert(bgr.end(), {c.b, c.g, c.r});
    }
  Bytes preto_e_branco = {0, 0, 0, 0, 255, 255, 255, 0};
  Bytes uns = linhas_de_bits([](int x, int y) { return !icones_de_teste::transparente(x, y) && (x + y) % 2 == 0; });

  bool ok = gravar(pasta + "/sem_alfa.ico", icone(24, {}, bgr)) &&
            gravar(pasta + "/monocromatico.ico", icone(1, preto_e_branco, uns));
  return ok ? 0 : 1;
}
