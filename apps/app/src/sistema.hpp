#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "privacidade/base/resultado.hpp"

// What the program asks of the operating system outside its own files: where the
// data lives and the hold that keeps it to one program, which language the user
// prefers, and opening a path or an address with the desktop. One implementation
// per platform (sistema_linux.cpp, sistema_windows.cpp).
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

struct TravaRecusada {
  bool ocupada = false;  // another program holds the folder
  std::string mensagem;  // otherwise: why, in one line that names the folder
};

// The file inside the data folder that an earlier version locked, and that the lock
// still takes where a folder cannot be locked (NFS) and on Windows.
inline constexpr const char* ARQUIVO_DA_TRAVA = "instancia.lock";

// This process's hold on the data folder, the proof that loading and saving may
// use it: no second program gets the folder while it exists. Made only by
// `travar_pasta_de_dados`; move-only, and kept until the process ends.
class TravaDaPasta {
 public:
  struct Posse;  // what the platform keeps open
  using Soltar = void (*)(Posse*);

  const std::filesystem::path& pasta() const { return pasta_; }
  // False only on a file system that has no locks at all, where nothing can keep
  // a second program off and the program runs as it did before it had a lock.
  bool exclusiva() const { return posse_ && exclusiva_; }
#ifndef _WIN32
  // The data folder itself, held open: loading and saving go through it, so the
  // folder held is the folder written whatever later happens to its name.
  int descritor() const;
#endif

 private:
  friend privacidade::Resultado<TravaDaPasta, TravaRecusada> travar_pasta_de_dados(
      const std::filesystem::path& pasta);
  TravaDaPasta(std::filesystem::path pasta, std::unique_ptr<Posse, Soltar> posse, bool exclusiva)
      : pasta_(std::move(pasta)), posse_(std::move(posse)), exclusiva_(exclusiva) {}

  std::filesystem::path pasta_;
  std::unique_ptr<Posse, Soltar> posse_;
  bool exclusiva_;
};

// Takes the data folder `pasta` for this process, creating it owner-only when
// missing. Nothing that can be swapped while the program runs holds the lock, so no
// name removed, replaced or linked lets a second program in. Linux locks the folder
// itself and respects an earlier version's lock on "instancia.lock" inside it (and
// where a folder cannot be locked, as on NFS, locks that file instead); a data
// folder below `pasta_de_reserva` is first checked with `conferir_pasta_propria`.
// Windows locks "instancia.lock" held open without delete sharing, which can then be
// neither removed nor replaced. Refused when the folder cannot be made, opened or
// locked, unless its file system has no locks.
privacidade::Resultado<TravaDaPasta, TravaRecusada> travar_pasta_de_dados(const std::filesystem::path& pasta);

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
