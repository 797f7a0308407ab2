#ifndef _WIN32

#include <pwd.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "privacidade/erro.hpp"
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

// Valid UTF-8 that holds something besides Unicode white space.
bool utf8_com_conteudo(std::string_view s) {
  bool conteudo = false;
  int32_t i = 0;
  const auto n = static_cast<int32_t>(s.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
  while (i < n) {
    UChar32 c;
    U8_NEXT(bytes, i, n, c);
    if (c < 0) return false;
    if (!u_hasBinaryProperty(c, UCHAR_WHITE_SPACE)) conteudo = true;
  }
  return conteudo;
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
      base = "/tmp";
  }
  return base / "Kelbrin" / "Sorvanta";
}

std::string idioma_do_ambiente(const LerAmbiente& ler) {
  if (auto v = ler("SORVANTA_IDIOMA"); v && utf8_com_conteudo(*v)) return *v;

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
