#pragma once

#include <cstdint>

// The picture of the test icons that carry no alpha channel: a colour gradient with
// transparent 4-pixel squares, shared by the tool that writes the icons and the
// test that reads them back through Windows.
namespace icones_de_teste {

constexpr int LADO = 32;

constexpr bool transparente(int x, int y) { return (x / 4 + y / 4) % 2 == 1; }

struct Cor {
  std::uint8_t r, g, b;
};

// Transparent pixels are black, as an icon with a mask stores them.
constexpr Cor cor(int x, int y) {
  if (transparente(x, y)) return {0, 0, 0};
  return {static_cast<std::uint8_t>(8 * x + 4), static_cast<std::uint8_t>(8 * y + 4),
          static_cast<std::uint8_t>(x * y)};
}

}  // namespace icones_de_teste
