// The icon loader in programs whose own icon group is not the product's: none at
// all, a 24-bit image whose transparency is only in its mask, and a monochrome one.
// Each program is built with one of these and told which it carries; the exit
// status is 0 when the loader did what it must.
//
//   outros_icones sem-grupo | sem-alfa | monocromatico
#include <cstdio>
#include <cstring>

#include "icones_de_teste.hpp"
#include "plataforma/janela.hpp"

namespace {

bool nenhuma_imagem(const std::optional<sorvanta::ImagemRgba>& imagem) {
  if (!imagem) return true;
  std::printf("FAIL: got a %ux%u icon, expected none\n", imagem->largura, imagem->altura);
  return false;
}

// Alpha 255 where the mask is black, 0 where it is white; colours as stored.
bool alfa_da_mascara(const std::optional<sorvanta::ImagemRgba>& imagem) {
  using namespace icones_de_teste;
  if (!imagem) {
    std::printf("FAIL: no icon\n");
    return false;
  }
  if (imagem->largura != LADO || imagem->altura != LADO || imagem->pixels.size() != LADO * LADO * 4u) {
    std::printf("FAIL: a %ux%u icon, expected %dx%d\n", imagem->largura, imagem->altura, LADO, LADO);
    return false;
  }
  int diferentes = 0;
  for (int y = 0; y < LADO; ++y)
    for (int x = 0; x < LADO; ++x) {
      const auto* p = &imagem->pixels[(y * LADO + x) * 4];
      Cor c = cor(x, y);
      int alfa = transparente(x, y) ? 0 : 255;
      if (p[0] != c.r || p[1] != c.g || p[2] != c.b || p[3] != alfa) {
        if (++diferentes <= 5)
          std::printf("FAIL: pixel %d,%d is %d %d %d %d, expected %d %d %d %d\n", x, y, p[0], p[1], p[2], p[3], c.r,
                      c.g, c.b, alfa);
      }
    }
  return diferentes == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* caso = argc == 2 ? argv[1] : "";
  auto imagem = sorvanta::plataforma::carregar_icone_da_janela();
  bool ok;
  if (!std::strcmp(caso, "sem-grupo") || !std::strcmp(caso, "monocromatico")) {
    ok = nenhuma_imagem(imagem);
  } else if (!std::strcmp(caso, "sem-alfa")) {
    ok = alfa_da_mascara(imagem);
  } else {
    std::printf("usage: outros_icones sem-grupo | sem-alfa | monocromatico\n");
    return 2;
  }
  if (ok) std::printf("%s: as expected\n", caso);
  return ok ? 0 : 1;
}
