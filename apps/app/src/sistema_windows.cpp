#ifdef _WIN32

#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "sistema.hpp"
#include "sistema_windows.hpp"

namespace sorvanta::sistema {

namespace fs = std::filesystem;
using privacidade::Falha;
using privacidade::Nada;

namespace {

std::wstring para_utf16(std::string_view s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::optional<std::string> para_utf8(std::wstring_view w) {
  if (w.empty()) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, w.data(), static_cast<int>(w.size()), nullptr, 0,
                              nullptr, nullptr);
  if (n <= 0) return std::nullopt;
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::string texto_do_erro(DWORD codigo) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, codigo, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring texto = n && buffer ? std::wstring(buffer, n) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!texto.empty() && (texto.back() == L'\n' || texto.back() == L'\r')) texto.pop_back();
  return para_utf8(texto).value_or("") + " (os error " + std::to_string(codigo) + ")";
}

// The standard quoting of one command-line argument (CommandLineToArgvW's rules).
std::wstring citar(const std::wstring& arg) {
  std::wstring s = L"\"";
  std::size_t barras = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++barras;
      continue;
    }
    s.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
    barras = 0;
    s.push_back(c);
  }
  s.append(barras * 2, L'\\');
  s.push_back(L'"');
  return s;
}

// A fully qualified path: a drive with its root ("C:\"), or a UNC or device path
// ("\\server\share", "\\?\C:\"), as a redirected roaming profile gives. GCC 12's
// std::filesystem sees no root name in a UNC path, so it cannot decide this.
bool caminho_absoluto(std::wstring_view p) {
  auto barra = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  if (p.size() < 3) return false;
  bool letra = (p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z');
  if (letra && p[1] == L':' && barra(p[2])) return true;
  return barra(p[0]) && barra(p[1]) && !barra(p[2]);
}

// Counts as no value at all: only Unicode white space, or not valid UTF-8; the same
// question as on Linux.
bool blank(std::string_view s) { return !idioma_informado(s); }

}  // namespace

// The variables as Windows holds them, in UTF-16: the C runtime's getenv would
// give them in the ANSI code page, where a user folder such as "C:\Users\José"
// or one in Greek letters does not survive. A value that is not valid UTF-16 is
// treated as not set.
std::optional<std::string> ambiente_real(const char* nome) {
  std::wstring w_nome = para_utf16(nome), valor(64, L'\0');
  for (;;) {
    SetLastError(0);
    DWORD n = GetEnvironmentVariableW(w_nome.c_str(), valor.data(), static_cast<DWORD>(valor.size()));
    if (n == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    if (n < valor.size()) {
      valor.resize(n);
      return para_utf8(valor);
    }
    valor.resize(n);
  }
}

fs::path pasta_de_configuracao(const LerAmbiente& ler) {
  fs::path base;
  auto appdata = ler("APPDATA");
  if (std::wstring valor = appdata ? para_utf16(*appdata) : L""; caminho_absoluto(valor)) {
    base = fs::path(valor);
  } else {
    PWSTR pasta = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &pasta))) base = fs::path(pasta);
    CoTaskMemFree(pasta);
  }
  return base / "Kelbrin" / "Sorvanta";
}

struct TravaDaPasta::Posse {
  HANDLE arquivo = INVALID_HANDLE_VALUE;

  Posse() = default;
  Posse(const Posse&) = delete;
  Posse& operator=(const Posse&) = delete;
  ~Posse() {
    if (arquivo != INVALID_HANDLE_VALUE) CloseHandle(arquivo);
  }
};

// Windows cannot lock a folder, but a file held open without delete sharing can be
// neither removed nor replaced, nor its folder renamed, until it is closed: the lock
// file is as fixed here as the folder is on Linux. Other programs may still read it.
privacidade::Resultado<TravaDaPasta, TravaRecusada> travar_pasta_de_dados(const fs::path& pasta) {
  const auto recusa = [&](std::string porque) {
    return Falha{TravaRecusada{false, "a pasta de dados " + para_utf8(pasta.wstring()).value_or("?") + " " + porque}};
  };
  // Made with the permissions it inherits from the user's profile, which are the
  // user's alone.
  const int criada = SHCreateDirectoryExW(nullptr, pasta.c_str(), nullptr);
  if (criada != ERROR_SUCCESS && criada != ERROR_ALREADY_EXISTS && criada != ERROR_FILE_EXISTS)
    return recusa("não pode ser criada: " + texto_do_erro(static_cast<DWORD>(criada)));

  std::unique_ptr<TravaDaPasta::Posse, TravaDaPasta::Soltar> posse(new TravaDaPasta::Posse,
                                                                  [](TravaDaPasta::Posse* p) { delete p; });
  posse->arquivo = CreateFileW((pasta / L"instancia.lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (posse->arquivo == INVALID_HANDLE_VALUE)
    return recusa("não pode ser travada: instancia.lock: " + texto_do_erro(GetLastError()));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(posse->arquivo, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    return recusa("não pode ser travada: instancia.lock não é um arquivo comum");
  bool exclusiva = true;
  OVERLAPPED inicio{};
  if (!LockFileEx(posse->arquivo, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                  &inicio)) {
    const DWORD e = GetLastError();
    if (e == ERROR_LOCK_VIOLATION) return Falha{TravaRecusada{true, {}}};
    // A network share without byte-range locks must not keep the program from starting.
    if (e != ERROR_NOT_SUPPORTED && e != ERROR_INVALID_FUNCTION)
      return recusa("não pode ser travada: " + texto_do_erro(e));
    exclusiva = false;
  }
  return TravaDaPasta(pasta, std::move(posse), exclusiva);
}

std::string idioma_do_ambiente(const LerAmbiente& ler) {
  if (auto v = ler("SORVANTA_IDIOMA"); v && !blank(*v)) return *v;
  ULONG quantos = 0, tamanho = 0;
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &quantos, nullptr, &tamanho) || tamanho == 0) return "";
  std::vector<wchar_t> buffer(tamanho);
  if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &quantos, buffer.data(), &tamanho)) return "";
  std::wstring_view resto(buffer.data(), tamanho);
  while (!resto.empty()) {
    auto fim = resto.find(L'\0');
    auto parte = resto.substr(0, fim);
    if (!parte.empty())
      if (auto s = para_utf8(parte)) return *s;
    if (fim == std::wstring_view::npos) break;
    resto.remove_prefix(fim + 1);
  }
  return "";
}

std::wstring linha_do_explorer(std::string_view alvo) { return L"explorer " + citar(para_utf16(alvo)); }

std::wstring programa_do_explorer() {
  wchar_t pasta[MAX_PATH];
  UINT n = GetSystemWindowsDirectoryW(pasta, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  std::wstring programa(pasta, n);
  if (programa.back() != L'\\') programa.push_back(L'\\');
  return programa + L"explorer.exe";
}

privacidade::Resultado<Nada, std::string> abrir_no_sistema(std::string_view alvo) {
  std::wstring programa = programa_do_explorer();
  if (programa.empty()) return Falha{texto_do_erro(GetLastError())};
  std::wstring linha = linha_do_explorer(alvo);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    DWORD erro = GetLastError();
    if (erro == ERROR_FILE_NOT_FOUND) return Falha{std::string("program not found")};
    return Falha{texto_do_erro(erro)};
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return Nada{};
}

}  // namespace sorvanta::sistema

#endif
