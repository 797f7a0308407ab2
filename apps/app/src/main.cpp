#include <cstdio>

int main() {
  std::fputs("Sorvanta: the window is not built yet.\n", stderr);
  return 0;
}
