#ifndef _WIN32

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/registros/erro.hpp"
#include "sistema.hpp"

extern char** environ;

namespace sorvanta::sistema {

namespace fs = std::filesystem;
using privacidade::Falha;
using privacidade::Nada;

namespace {

std::optional<fs::path> caminho_absoluto(const std::optional<std::string>& valor) {
  if (!valor || valor->empty() || (*valor)[0] != '/') return std::nullopt;
  return fs::path(*valor);
}

bool abaixo_de(const fs::path& caminho, const fs::path& pasta) {
  auto [fim, _] = std::mismatch(pasta.begin(), pasta.end(), caminho.begin(), caminho.end());
  return fim == pasta.end();
}

// "pt_PT.UTF-8@euro" -> "pt_PT"; "C" and "POSIX" name no language.
std::optional<std::string> idioma_de_locale(std::string_view valor) {
  auto fim = valor.find_first_of(".@");
  std::string_view nome = valor.substr(0, fim);
  if (nome.empty() || nome == "C" || nome == "POSIX") return std::nullopt;
  return std::string(nome);
}

}  // namespace

fs::path pasta_de_configuracao(const LerAmbiente& ler) {
  fs::path base;
  if (auto xdg = caminho_absoluto(ler("XDG_CONFIG_HOME"))) {
    base = *xdg;
  } else if (auto home = caminho_absoluto(ler("HOME"))) {
    base = *home / ".config";
  } else {
    // No usable HOME: ask the account database, as the desktop itself would.
    long tamanho = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(tamanho > 0 ? static_cast<std::size_t>(tamanho) : 16384);
    passwd pw{};
    passwd* achado = nullptr;
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &achado) == 0 && achado && achado->pw_dir &&
        achado->pw_dir[0] == '/')
      base = fs::path(achado->pw_dir) / ".config";
    else
      base = pasta_de_reserva();
  }
  return base / "Kelbrin" / "Sorvanta";
}

fs::path pasta_de_reserva() { return fs::path("/tmp") / ("sorvanta-" + std::to_string(::geteuid())); }

privacidade::Resultado<Nada, std::string> conferir_pasta_propria(const fs::path& pasta) {
  if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
    return Falha{"a pasta " + pasta.string() + " não pode ser criada: " + privacidade::texto_do_sistema(errno)};
  struct stat st{};
  if (::lstat(pasta.c_str(), &st) != 0)
    return Falha{"a pasta " + pasta.string() + " não pode ser lida: " + privacidade::texto_do_sistema(errno)};
  // Anyone who owns the folder, or may write in it, could put their own data file
  // there or take ours away.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700)
    return Falha{"a pasta " + pasta.string() +
                 " não é só deste usuário (precisa ser uma pasta dele, modo 0700, não uma ligação); defina HOME"};
  return Nada{};
}

struct TravaDaPasta::Posse {
  int pasta = -1;    // the data folder itself
  int antiga = -1;   // "instancia.lock" inside it

  Posse() = default;
  Posse(const Posse&) = delete;
  Posse& operator=(const Posse&) = delete;
  ~Posse() {
    if (antiga >= 0) ::close(antiga);
    if (pasta >= 0) ::close(pasta);
  }
};

namespace {

// The name an earlier version locked instead of the folder.
constexpr const char* TRAVA_ANTIGA = ARQUIVO_DA_TRAVA;

// 0, or why the exclusive lock on `fd` was not given.
int travar_sem_esperar(int fd) {
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : errno;
}

// The file system cannot lock this descriptor. NFS builds flock from record locks,
// which want a descriptor open for writing, and a folder never is one: NFSv4 says
// EBADF and NFSv3 ENOLCK there, while a plain file on the same mount locks fine.
bool sem_travas(int e) { return e == ENOLCK || e == EOPNOTSUPP || e == EBADF || e == EINVAL; }

// The earlier version's lock file inside the data folder `pasta`, opened as that
// version opened it, without following a link; -1 and errno when it cannot be.
int abrir_trava_antiga(int pasta, bool criar) {
  int fd;
  do fd = ::openat(pasta, TRAVA_ANTIGA, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (criar ? O_CREAT : 0), 0600);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

int TravaDaPasta::descritor() const { return posse_->pasta; }

privacidade::Resultado<TravaDaPasta, TravaRecusada> travar_pasta_de_dados(const fs::path& pasta) {
  const auto recusa = [&](std::string porque) {
    return Falha{TravaRecusada{false, "a pasta de dados " + pasta.string() + " " + porque}};
  };
  if (const fs::path reserva = pasta_de_reserva(); abaixo_de(pasta, reserva)) {
    if (auto r = conferir_pasta_propria(reserva); !r) return Falha{TravaRecusada{false, r.erro()}};
  }
  if (int e = privacidade::criar_pastas(pasta))
    return recusa("não pode ser criada: " + privacidade::texto_do_sistema(e));

  // The folder, not a name inside it: a name can be removed or replaced while the
  // lock is held, and the next program would lock the new file beside the old one.
  std::unique_ptr<TravaDaPasta::Posse, TravaDaPasta::Soltar> posse(new TravaDaPasta::Posse,
                                                                  [](TravaDaPasta::Posse* p) { delete p; });
  posse->pasta = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (posse->pasta < 0) return recusa("não pode ser aberta: " + privacidade::texto_do_sistema(errno));
  const int e = travar_sem_esperar(posse->pasta);
  const auto ocupada = Falha{TravaRecusada{true, {}}};
  if (e == EWOULDBLOCK) return ocupada;
  if (e == 0) {
    // An earlier version that still runs holds only its lock file: holding that file
    // too keeps one started later off as well. A name it could not open either (a
    // folder, a link) holds no lock of it.
    const int fd = abrir_trava_antiga(posse->pasta, false);
    if (fd >= 0) {
      const int e_antiga = travar_sem_esperar(fd);
      if (e_antiga == 0) posse->antiga = fd;
      else ::close(fd);
      if (e_antiga == EWOULDBLOCK) return ocupada;
    }
    return TravaDaPasta(pasta, std::move(posse), true);
  }
  if (!sem_travas(e)) return recusa("não pode ser travada: " + privacidade::texto_do_sistema(e));

  // The folder cannot be locked here, a file in it can: the lock file as the earlier
  // version made it, weaker (its name can be removed) but kept on such a mount.
  posse->antiga = abrir_trava_antiga(posse->pasta, true);
  if (posse->antiga < 0)
    return recusa("não pode ser travada: " + std::string(TRAVA_ANTIGA) + ": " + privacidade::texto_do_sistema(errno));
  const int e_antiga = travar_sem_esperar(posse->antiga);
  if (e_antiga == EWOULDBLOCK) return ocupada;
  if (e_antiga != 0 && !sem_travas(e_antiga))
    return recusa("não pode ser travada: " + std::string(TRAVA_ANTIGA) + ": " +
                  privacidade::texto_do_sistema(e_antiga));
  // With no locks at all nothing can keep a second program off, and that must not
  // keep this one from starting.
  return TravaDaPasta(pasta, std::move(posse), e_antiga == 0);
}

std::string idioma_do_ambiente(const LerAmbiente& ler) {
  if (auto v = ler("SORVANTA_IDIOMA"); v && idioma_informado(*v)) return *v;

  if (auto v = ler("LANGUAGE")) {
    std::string_view lista = *v;
    while (!lista.empty()) {
      auto fim = lista.find(':');
      auto parte = lista.substr(0, fim);
      if (auto nome = idioma_de_locale(parte)) return *nome;
      if (fim == std::string_view::npos) break;
      lista.remove_prefix(fim + 1);
    }
  }
  for (const char* nome : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto v = ler(nome); v && !v->empty()) {
      if (auto idioma = idioma_de_locale(*v)) return *idioma;
    }
  }
  return "";
}

privacidade::Resultado<Nada, std::string> abrir_no_sistema(std::string_view alvo) {
  std::string argumento(alvo);
  // xdg-open reads a leading "-" as an option; a relative path keeps its meaning with "./".
  if (!argumento.empty() && argumento[0] == '-') argumento.insert(0, "./");
  std::string programa = "xdg-open";
  char* argv[] = {programa.data(), argumento.data(), nullptr};
  pid_t pid = 0;
  int erro = posix_spawnp(&pid, programa.c_str(), nullptr, nullptr, argv, environ);
  if (erro == ENOENT) return Falha{std::string("program not found")};
  if (erro != 0) return Falha{privacidade::texto_do_sistema(erro)};
  // Nothing waits for the desktop; a small thread reaps the child so no zombie stays.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return Nada{};
}

}  // namespace sorvanta::sistema

#endif
