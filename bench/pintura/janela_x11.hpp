// The first viewable window with a given name below an X window, for the benchmark
// tools that watch the program's window from outside.
#pragma once

#include <X11/Xlib.h>

#include <cstring>

// The watched program makes and drops short-lived windows (its web processes',
// GTK's own) while these tools walk and read the window tree, so a window listed a
// moment ago may be gone when it is read. Xlib's default handler ends the process on
// the error that follows; with this one the call merely fails and the window is
// skipped. Any other error still goes to the handler that was there before.
inline XErrorHandler& tratador_anterior() {
  static XErrorHandler anterior = nullptr;
  return anterior;
}

inline int ignorar_janela_sumida(Display* d, XErrorEvent* e) {
  // BadMatch: a window unmapped between its attributes and its image.
  if (e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch) return 0;
  return tratador_anterior() ? tratador_anterior()(d, e) : 0;
}

inline void tolerar_janelas_que_somem() { tratador_anterior() = XSetErrorHandler(ignorar_janela_sumida); }

inline Window achar_janela(Display* d, Window w, const char* nome) {
  char* n = nullptr;
  XWindowAttributes a;
  if (XFetchName(d, w, &n) && n) {
    bool igual = std::strcmp(n, nome) == 0;
    XFree(n);
    if (igual && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
  }
  Window raiz, pai, *filhas = nullptr;
  unsigned int quantas = 0;
  if (!XQueryTree(d, w, &raiz, &pai, &filhas, &quantas)) return 0;
  Window achada = 0;
  for (unsigned int i = 0; i < quantas && !achada; ++i) achada = achar_janela(d, filhas[i], nome);
  if (filhas) XFree(filhas);
  return achada;
}
