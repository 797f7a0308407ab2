// Clicks inside the first window named NAME through the X test extension and prints
// the milliseconds until the window shows a different picture: the time from a
// person's click to the frame that answers it, as the display has it.
//
//   clique_ate_quadro NAME     then, one command a line on standard input:
//     mover X Y   moves the pointer to X, Y inside the window; answers "ok"
//     clicar      clicks where the pointer is; answers the milliseconds, or -1
//
// The pointer is moved first and left to rest, so hover effects are drawn before the
// picture that the click is compared with is taken.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "janela_x11.hpp"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<char> foto(Display* d, Window w, int largura, int altura) {
  XImage* img = XGetImage(d, w, 0, 0, static_cast<unsigned>(largura), static_cast<unsigned>(altura), AllPlanes, ZPixmap);
  if (!img) return {};
  std::vector<char> bytes(img->data, img->data + static_cast<std::size_t>(img->bytes_per_line) * img->height);
  XDestroyImage(img);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  tolerar_janelas_que_somem();
  Window w = 0;
  for (int i = 0; i < 1200 && !w; ++i) {
    w = achar_janela(d, DefaultRootWindow(d), argv[1]);
    if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!w) return 1;
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) {
    // Gone between the search and now: no size to take pictures of.
    std::fprintf(stderr, "clique_ate_quadro: the window \"%s\" went away before it could be measured\n", argv[1]);
    return 1;
  }

  std::string linha;
  while (std::getline(std::cin, linha)) {
    int x = 0, y = 0;
    if (std::sscanf(linha.c_str(), "mover %d %d", &x, &y) == 2) {
      int rx = 0, ry = 0;
      Window filha;
      XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &filha);
      XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);
      XSync(d, False);
      std::puts("ok");
    } else if (linha == "clicar") {
      auto antes = foto(d, w, a.width, a.height);
      auto inicio = std::chrono::steady_clock::now();
      XTestFakeButtonEvent(d, 1, True, CurrentTime);
      XTestFakeButtonEvent(d, 1, False, CurrentTime);
      XSync(d, False);
      double ms = -1;
      while (std::chrono::steady_clock::now() - inicio < std::chrono::seconds(10)) {
        if (foto(d, w, a.width, a.height) != antes) {
          ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
          break;
        }
      }
      std::printf("%.1f\n", ms);
    } else {
      std::puts("?");
    }
    std::fflush(stdout);
  }
  XCloseDisplay(d);
  return 0;
}
