#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "privacidade/base/resultado.hpp"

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
// so the data never follows the current directory. Touches no file. With no home
// folder at all, the folder below `pasta_de_reserva`.
std::filesystem::path pasta_de_configuracao(const LerAmbiente& ler = ambiente_real);

// Linux: the folder that holds the data folder when no home folder is known,
// "/tmp/sorvanta-<uid>". It serves only once `conferir_pasta_propria` accepts it.
std::filesystem::path pasta_de_reserva();

// Linux: creates `pasta` owner-only when it is missing, then accepts it only when it
// belongs to this account alone: a folder (not a link) owned by the user, mode 0700.
// Otherwise a one-line text that names the folder and says why.
privacidade::Resultado<privacidade::Nada, std::string> conferir_pasta_propria(const std::filesystem::path& pasta);

// Linux: keeps any second program off the data folder `pasta`, whatever its
// environment, for as long as `fd` stays open: an exclusive lock on
// "instancia.lock" beside "dados.json", the folder created owner-only when missing.
// A data folder below `pasta_de_reserva` is first checked with
// `conferir_pasta_propria`. A folder or lock file that cannot be made leaves nothing
// to share, and counts as taken with no descriptor.
enum class EstadoDaTrava { tomada, ocupada, recusada };
struct TravaDaPasta {
  EstadoDaTrava estado = EstadoDaTrava::tomada;
  int fd = -1;           // tomada: the lock's descriptor, or -1
  std::string mensagem;  // recusada: why, in one line
};
TravaDaPasta travar_pasta_de_dados(const std::filesystem::path& pasta);

// Whether the value of SORVANTA_IDIOMA counts: valid UTF-8 that holds something
// besides Unicode white space. Both platforms ask this one question.
bool idioma_informado(std::string_view valor);

// The language text to start with: SORVANTA_IDIOMA when it is valid UTF-8 and not
// blank (untrimmed), else the system's first preferred language; "" when none.
std::string idioma_do_ambiente(const LerAmbiente& ler = ambiente_real);

// Opens a path or an address with the desktop's handler, without waiting for it.
// The failure is the system's text ("... (os error N)") or "program not found".
privacidade::Resultado<privacidade::Nada, std::string> abrir_no_sistema(std::string_view alvo);

}  // namespace sorvanta::sistema
