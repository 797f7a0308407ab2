// Saves the whole X screen as a PNG: what a person in front of the display sees,
// window frame, dialogs and all.
//
//   sorvanta_captura OUT.png
#include <gdk/gdk.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: sorvanta_captura OUT.png\n", stderr);
    return 2;
  }
  if (!gdk_init_check(&argc, &argv)) {
    std::fputs("sorvanta_captura: cannot open the display\n", stderr);
    return 1;
  }
  GdkWindow* raiz = gdk_get_default_root_window();
  GdkPixbuf* imagem =
      gdk_pixbuf_get_from_window(raiz, 0, 0, gdk_window_get_width(raiz), gdk_window_get_height(raiz));
  GError* erro = nullptr;
  if (!imagem || !gdk_pixbuf_save(imagem, argv[1], "png", &erro, nullptr)) {
    std::fprintf(stderr, "sorvanta_captura: %s\n", erro ? erro->message : "no image");
    return 1;
  }
  g_object_unref(imagem);
  return 0;
}
