#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "privacidade/resultado.hpp"

// The three things the program asks of the operating system outside its own files:
// where the data lives, which language the user prefers, and opening a path or an
// address with the desktop. One implementation per platform (sistema_linux.cpp,
// sistema_windows.cpp).
namespace sorvanta::sistema {

// Reads one environment variable; nothing when it is not set. Tests pass their own.
using LerAmbiente = std::function<std::optional<std::string>(const char* nome)>;
std::optional<std::string> ambiente_real(const char* nome);

// The data folder: the user's configuration folder joined with "Kelbrin" and
// "Sorvanta". Never relative: a value that is not an absolute path is passed over,
// so the data never follows the current directory. Touches no file.
std::filesystem::path pasta_de_configuracao(const LerAmbiente& ler = ambiente_real);

// The language text to start with: SORVANTA_IDIOMA when it is valid UTF-8 and not
// blank (untrimmed), else the system's first preferred language; "" when none.
std::string idioma_do_ambiente(const LerAmbiente& ler = ambiente_real);

// Opens a path or an address with the desktop's handler, without waiting for it.
// The failure is the system's text ("... (os error N)") or "program not found".
privacidade::Resultado<privacidade::Nada, std::string> abrir_no_sistema(std::string_view alvo);

}  // namespace sorvanta::sistema
