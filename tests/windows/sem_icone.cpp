// The icon loader in a program that carries no icon group: no image, and no crash.
// Exit status 0 when the loader gives nothing, as it must.
#include <cstdio>

#include "plataforma/janela.hpp"

int main() {
  if (auto imagem = sorvanta::plataforma::carregar_icone_da_janela()) {
    std::printf("FAIL: a %ux%u icon from a program without an icon group\n", imagem->largura, imagem->altura);
    return 1;
  }
  std::printf("no icon group: no window icon\n");
  return 0;
}
