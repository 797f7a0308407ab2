// Waits for the first window named NAME to show more than one colour, and prints
// the milliseconds from START (Unix time in nanoseconds) to that moment: the time
// from process start to the page's first visible paint.
//
//   esperar_pintura NAME START_NS
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "janela_x11.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool pintada(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return false;
  XImage* img = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!img) return false;
  unsigned long primeira = XGetPixel(img, 0, 0);
  bool varia = false;
  for (int y = 0; y < a.height && !varia; y += 4)
    for (int x = 0; x < a.width; x += 4)
      if (XGetPixel(img, x, y) != primeira) {
        varia = true;
        break;
      }
  XDestroyImage(img);
  return varia;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  long long inicio = std::atoll(argv[2]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  tolerar_janelas_que_somem();
  auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < limite) {
    Window w = achar_janela(d, DefaultRootWindow(d), argv[1]);
    if (w && pintada(d, w)) {
      auto agora = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
      std::printf("%lld\n", (agora - inicio) / 1000000);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 1;
}
