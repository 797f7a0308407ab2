#pragma once

#include <cstddef>
#include <string_view>

namespace privacidade::espacos_unicode {

// Length of the Unicode White_Space character that starts at `i`, or 0. Works on
// bytes: every White_Space character starts with a byte that never continues
// another character, so invalid UTF-8 around it changes nothing.
std::size_t espaco_em(std::string_view s, std::size_t i);

// Length of the White_Space character that ends exactly at `fim`, or 0.
std::size_t espaco_antes(std::string_view s, std::size_t fim);

std::string_view aparar(std::string_view s);

}  // namespace privacidade::espacos_unicode
