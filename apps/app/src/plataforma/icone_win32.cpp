// The window icon on Windows: one image of the program's own icon group at the
// system's icon size, as straight RGBA. Every failure leaves the window without an
// icon of its own; none reaches the user.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "icone.hpp"
#include "plataforma/janela.hpp"

namespace sorvanta::plataforma {

namespace {

constexpr int GRUPO_DO_ICONE = 32512;

ErroDeIcone erro_do_sistema() {
  DWORD codigo = GetLastError();
  return {codigo ? static_cast<std::uint32_t>(HRESULT_FROM_WIN32(codigo)) : ICONE_FALHA, "system error"};
}

// The bitmap's pixels as 32-bit rows from top to bottom.
privacidade::Resultado<std::vector<std::uint8_t>, ErroDeIcone> copiar_pixels(HBITMAP bitmap, std::uint32_t largura,
                                                                             std::uint32_t altura) {
  auto tamanho = tamanho_do_buffer(largura, altura);
  if (!tamanho) return privacidade::Falha{tamanho.erro()};
  std::vector<std::uint8_t> pixels(*tamanho, 0);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = static_cast<LONG>(largura);
  info.bmiHeader.biHeight = -static_cast<LONG>(altura);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  SetLastError(0);
  HDC dc = CreateCompatibleDC(nullptr);
  int linhas = GetDIBits(dc, bitmap, 0, altura, pixels.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  if (linhas != static_cast<int>(altura)) {
    if (GetLastError() != 0) return privacidade::Falha{erro_do_sistema()};
    return privacidade::Falha{ErroDeIcone{ICONE_FALHA, texto_de_copia_curta(linhas, static_cast<int>(altura))}};
  }
  return pixels;
}

privacidade::Resultado<ImagemRgba, ErroDeIcone> carregar() {
  int l = GetSystemMetrics(SM_CXICON), a = GetSystemMetrics(SM_CYICON);
  auto largura = static_cast<std::uint32_t>(l > 0 ? l : 32), altura = static_cast<std::uint32_t>(a > 0 ? a : 32);

  HMODULE modulo = GetModuleHandleW(nullptr);
  if (!modulo) return privacidade::Falha{erro_do_sistema()};
  auto* icone = static_cast<HICON>(LoadImageW(modulo, MAKEINTRESOURCEW(GRUPO_DO_ICONE), IMAGE_ICON,
                                              static_cast<int>(largura), static_cast<int>(altura), LR_DEFAULTCOLOR));
  if (!icone) return privacidade::Falha{erro_do_sistema()};

  ICONINFO partes{};
  if (!GetIconInfo(icone, &partes)) {
    auto e = erro_do_sistema();
    DestroyIcon(icone);
    return privacidade::Falha{e};
  }
  auto liberar = [&] {
    if (partes.hbmColor) DeleteObject(partes.hbmColor);
    if (partes.hbmMask) DeleteObject(partes.hbmMask);
    DestroyIcon(icone);
  };
  if (!partes.hbmColor) {
    liberar();
    return privacidade::Falha{ErroDeIcone{ICONE_NAO_SUPORTADO, "monochrome icons are not supported"}};
  }

  auto cor = copiar_pixels(partes.hbmColor, largura, altura);
  if (!cor) {
    liberar();
    return privacidade::Falha{cor.erro()};
  }
  if (sem_alfa(*cor)) {
    auto mascara = copiar_pixels(partes.hbmMask, largura, altura);
    if (!mascara) {
      liberar();
      return privacidade::Falha{mascara.erro()};
    }
    aplicar_mascara(*cor, *mascara);
  }
  bgra_para_rgba(*cor);
  liberar();
  return ImagemRgba{std::move(cor).valor(), largura, altura};
}

}  // namespace

std::optional<ImagemRgba> carregar_icone_da_janela() {
  auto imagem = carregar();
  if (!imagem) return std::nullopt;
  return std::move(imagem).valor();
}

}  // namespace sorvanta::plataforma
