// Saves the X screen (or one window) as a PNG: the window tests look at what a
// person would see.
//
//   captura OUT.png [WINDOW-ID]
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("uso: captura SAIDA.png [JANELA]\n", stderr);
    return 2;
  }
  if (!gdk_init_check(&argc, &argv)) {
    std::fputs("captura: no display\n", stderr);
    return 1;
  }
  GdkWindow* alvo = gdk_get_default_root_window();
  if (argc > 2) {
    auto id = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    alvo = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(), id);
    if (!alvo) {
      std::fputs("captura: no such window\n", stderr);
      return 1;
    }
  }
  int largura = gdk_window_get_width(alvo), altura = gdk_window_get_height(alvo);
  GdkPixbuf* imagem = gdk_pixbuf_get_from_window(alvo, 0, 0, largura, altura);
  if (!imagem || !gdk_pixbuf_save(imagem, argv[1], "png", nullptr, nullptr)) {
    std::fputs("captura: could not save\n", stderr);
    return 1;
  }
  g_object_unref(imagem);
  return 0;
}
