// The first viewable window with a given name below an X window, for the benchmark
// tools that watch the program's window from outside.
#pragma once

#include <X11/Xlib.h>

#include <cstring>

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
