// The window icon as Windows hands it to the loader: the program's own icon group,
// loaded at the system icon size and converted to straight RGBA.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "plataforma/janela.hpp"

extern const std::uint32_t ICONE_ESPERADO_LADO;
extern const std::uint8_t ICONE_ESPERADO[];

namespace {

// How far a colour may move when Windows premultiplies it by its alpha and the
// loader's pixels come back unpremultiplied: half a step of 255/alpha, rounded up.
// Where alpha is 0 the colour is gone and anything goes.
int tolerancia(int alfa) { return alfa == 255 ? 0 : alfa == 0 ? 255 : 1 + 255 / (2 * alfa); }

}  // namespace

TEST(IconeDaJanela, EhOPngDeTrintaEDoisPixelsDoGrupo) {
  ASSERT_EQ(GetSystemMetrics(SM_CXICON), 32);
  ASSERT_EQ(GetSystemMetrics(SM_CYICON), 32);
  ASSERT_EQ(ICONE_ESPERADO_LADO, 32u);

  auto imagem = sorvanta::plataforma::carregar_icone_da_janela();
  ASSERT_TRUE(imagem);
  ASSERT_EQ(imagem->largura, 32u);
  ASSERT_EQ(imagem->altura, 32u);
  ASSERT_EQ(imagem->pixels.size(), 32u * 32u * 4u);

  int translucidos = 0, diferentes = 0;
  for (std::size_t p = 0; p < 32 * 32; ++p) {
    const std::uint8_t* esperado = &ICONE_ESPERADO[p * 4];
    const std::uint8_t* obtido = &imagem->pixels[p * 4];
    int alfa = esperado[3];
    if (alfa > 0 && alfa < 255) ++translucidos;
    bool igual = obtido[3] == alfa;
    for (int c = 0; c < 3; ++c) igual = igual && std::abs(obtido[c] - esperado[c]) <= tolerancia(alfa);
    if (!igual && ++diferentes <= 5)
      ADD_FAILURE() << "pixel " << p % 32 << "," << p / 32 << ": got " << +obtido[0] << " " << +obtido[1] << " "
                    << +obtido[2] << " " << +obtido[3] << ", PNG has " << +esperado[0] << " " << +esperado[1] << " "
                    << +esperado[2] << " " << alfa;
  }
  EXPECT_EQ(diferentes, 0);
  // Without edge pixels neither a premultiplied result nor lost alpha would show.
  EXPECT_GT(translucidos, 10);
}
