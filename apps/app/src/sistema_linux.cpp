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

TravaDaPasta travar_pasta_de_dados(const fs::path& pasta) {
  TravaDaPasta trava;
  if (const fs::path reserva = pasta_de_reserva(); abaixo_de(pasta, reserva)) {
    if (auto r = conferir_pasta_propria(reserva); !r) {
      trava.estado = EstadoDaTrava::recusada;
      trava.mensagem = r.erro();
      return trava;
    }
  }
  if (privacidade::criar_pastas(pasta) != 0) return trava;  // no folder, nothing to share either
  const fs::path arquivo = pasta / "instancia.lock";
  int fd;
  do fd = ::open(arquivo.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return trava;
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r == 0) {
    trava.fd = fd;
    return trava;
  }
  const int e = errno;
  ::close(fd);
  // A file system without locks cannot tell; it must not keep the program from starting.
  if (e == EWOULDBLOCK) trava.estado = EstadoDaTrava::ocupada;
  return trava;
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
