// The Windows system calls: data folder, language, and the shell's command line.
// CTest runs this program with LANG=fr_FR.UTF-8, so Wine lists French (France)
// as the user's one preferred interface language.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <map>
#include <string>

#include "sistema.hpp"
#include "sistema_windows.hpp"

namespace fs = std::filesystem;
using sorvanta::sistema::LerAmbiente;

namespace {

const std::string IDIOMA_DO_SISTEMA = "fr-FR";

LerAmbiente ambiente(std::map<std::string, std::string> valores) {
  return [valores = std::move(valores)](const char* nome) -> std::optional<std::string> {
    auto it = valores.find(nome);
    if (it == valores.end()) return std::nullopt;
    return it->second;
  };
}

std::string utf8(const std::wstring& w) {
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

// The roaming folder as Windows itself tells the process, not as the code asks for it.
fs::path appdata_do_processo() {
  wchar_t valor[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"APPDATA", valor, MAX_PATH);
  return n && n < MAX_PATH ? fs::path(valor) : fs::path();
}

// Sets a variable for the program's own C runtime and for Windows, and puts the old
// value back at the end of the test.
class VariavelDoProcesso {
 public:
  VariavelDoProcesso(const wchar_t* nome, const wchar_t* valor) : nome_(nome) {
    if (const wchar_t* antigo = _wgetenv(nome)) antigo_ = antigo;
    _wputenv_s(nome, valor);
  }
  ~VariavelDoProcesso() { _wputenv_s(nome_.c_str(), antigo_ ? antigo_->c_str() : L""); }

 private:
  std::wstring nome_;
  std::optional<std::wstring> antigo_;
};

}  // namespace

TEST(PastaDeConfiguracao, AppdataAbsolutoSenaoAPastaRoaming) {
  const fs::path roaming = appdata_do_processo();
  ASSERT_TRUE(roaming.is_absolute()) << roaming;
  struct Caso {
    std::map<std::string, std::string> env;
    fs::path base;
  };
  const Caso casos[] = {
      {{{"APPDATA", "D:\\Perfis\\ana\\Roaming"}}, L"D:\\Perfis\\ana\\Roaming"},
      {{{"APPDATA", "\\\\servidor\\perfis\\ana"}}, L"\\\\servidor\\perfis\\ana"},
      {{{"APPDATA", utf8(L"C:\\Users\\Jos\u00e9 \u0391\u03bb\u03ad\u03be\u03b7\u03c2\\AppData")}},
       L"C:\\Users\\Jos\u00e9 \u0391\u03bb\u03ad\u03be\u03b7\u03c2\\AppData"},
      // Never a folder that follows the current directory or drive.
      {{{"APPDATA", ""}}, roaming},
      {{{"APPDATA", "relativa\\pasta"}}, roaming},
      {{{"APPDATA", "\\sem\\unidade"}}, roaming},
      {{{"APPDATA", "C:sem\\barra"}}, roaming},
      // The Linux variables mean nothing here.
      {{{"XDG_CONFIG_HOME", "C:\\xdg"}, {"HOME", "C:\\casa"}}, roaming},
  };
  for (const auto& c : casos) {
    auto pasta = sorvanta::sistema::pasta_de_configuracao(ambiente(c.env));
    EXPECT_EQ(pasta, c.base / L"Kelbrin" / L"Sorvanta") << pasta;
    EXPECT_EQ(pasta.wstring(), c.base.wstring() + L"\\Kelbrin\\Sorvanta");
  }
}

TEST(PastaDeConfiguracao, AppdataDoProcessoForaDaPaginaDeCodigo) {
  // The user's folder name in letters the ANSI code page cannot hold.
  const std::wstring base = L"C:\\Users\\\u0391\u03bb\u03ad\u03be\u03b7\u03c2 Jos\u00e9\\AppData\\Roaming";
  VariavelDoProcesso appdata(L"APPDATA", base.c_str());
  EXPECT_EQ(sorvanta::sistema::pasta_de_configuracao().wstring(), base + L"\\Kelbrin\\Sorvanta");
}

TEST(IdiomaDoAmbiente, VariavelSenaoOPrimeiroIdiomaDoUsuario) {
  struct Caso {
    std::map<std::string, std::string> env;
    std::string esperado;
  };
  const Caso casos[] = {
      {{{"SORVANTA_IDIOMA", " fr_CA "}}, " fr_CA "},  // untrimmed: the language rules trim
      {{{"SORVANTA_IDIOMA", "de"}}, "de"},
      {{{"SORVANTA_IDIOMA", ""}}, IDIOMA_DO_SISTEMA},
      {{{"SORVANTA_IDIOMA", " \t\r\n\v\f"}}, IDIOMA_DO_SISTEMA},
      {{{"SORVANTA_IDIOMA", "\xC2\xA0\xE3\x80\x80\xE2\x80\xA8\xC2\x85"}}, IDIOMA_DO_SISTEMA},  // Unicode blanks only
      {{{"SORVANTA_IDIOMA", "\xE2\x80\x8B"}}, "\xE2\x80\x8B"},  // a zero-width space is not white space
      {{{"SORVANTA_IDIOMA", "\xFF"}}, IDIOMA_DO_SISTEMA},              // not UTF-8
      {{{"SORVANTA_IDIOMA", "\xED\xA0\x80"}}, IDIOMA_DO_SISTEMA},    // a surrogate written in UTF-8
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}, IDIOMA_DO_SISTEMA},
      {{}, IDIOMA_DO_SISTEMA},
  };
  for (const auto& c : casos) EXPECT_EQ(sorvanta::sistema::idioma_do_ambiente(ambiente(c.env)), c.esperado);
}

TEST(IdiomaDoAmbiente, VariavelDoProcessoEmUnicode) {
  {
    VariavelDoProcesso idioma(L"SORVANTA_IDIOMA", L"\u00a0es-MX\u00a0");
    EXPECT_EQ(sorvanta::sistema::idioma_do_ambiente(), "\xC2\xA0" "es-MX\xC2\xA0");
  }
  {
    // A lone surrogate: not valid Unicode, so the system's list decides.
    VariavelDoProcesso idioma(L"SORVANTA_IDIOMA", L"\xD800pt-PT");
    EXPECT_EQ(sorvanta::sistema::idioma_do_ambiente(), IDIOMA_DO_SISTEMA);
  }
}

TEST(LinhaDoExplorer, OArgumentoVoltaInteiro) {
  const std::wstring alvos[] = {
      L"C:\\Users\\ana\\Documents\\relat\u00f3rio de pedidos.html",
      L"https://exemplo.org/busca?q=a b&x=\"aspas\"",
      L"C:\\pasta com espa\u00e7o\\",
      L"C:\\pasta\\\\",
      L"\\\\servidor\\partilha\\",
      L"a\\\"b",
      L"a\\\\\"b\\",
      L"\"",
      L"\"\"",
      L"-h",
      L"--help.html",
      L"mailto:jos\u00e9@exemplo.org?subject=Pedido \u00abLGPD\u00bb&body=Ol\u00e1\tlinha\r\nnova",
      L"\u0391\u03b8\u03ae\u03bd\u03b1 \U0001F6E1\uFE0F.html",
      L"tab\tna\tmeio",
      L"",
  };
  for (const auto& alvo : alvos) {
    std::wstring linha = sorvanta::sistema::linha_do_explorer(utf8(alvo));
    int n = 0;
    LPWSTR* argv = CommandLineToArgvW(linha.c_str(), &n);
    ASSERT_NE(argv, nullptr);
    EXPECT_EQ(n, 2) << utf8(linha);
    if (n == 2) {
      EXPECT_EQ(std::wstring(argv[0]), L"explorer");
      EXPECT_EQ(std::wstring(argv[1]), alvo) << utf8(linha);
    }
    LocalFree(argv);
  }
}

TEST(ProgramaDoExplorer, DaPastaDoWindowsPorInteiro) {
  wchar_t raiz[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"SystemRoot", raiz, MAX_PATH);
  ASSERT_TRUE(n && n < MAX_PATH);
  const std::wstring esperado = std::wstring(raiz) + L"\\explorer.exe";

  const std::wstring programa = sorvanta::sistema::programa_do_explorer();
  EXPECT_EQ(CompareStringOrdinal(programa.c_str(), -1, esperado.c_str(), -1, TRUE), CSTR_EQUAL) << utf8(programa);
  EXPECT_NE(GetFileAttributesW(programa.c_str()), INVALID_FILE_ATTRIBUTES) << utf8(programa);
}

// One program per data folder, and the lock's name is fixed while it is held: it can
// be neither removed nor replaced, so no second program locks a new file beside it.
TEST(TravaDaPasta, UmProgramaPorPastaEONomeFixo) {
  wchar_t temp[MAX_PATH];
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const fs::path raiz = fs::path(temp) / (L"sorvanta-trava-" + std::to_wstring(GetCurrentProcessId()));
  fs::remove_all(raiz);
  const fs::path pasta = raiz / L"Kelbrin" / L"Sorvanta";
  const fs::path nome = pasta / L"instancia.lock";
  {
    auto trava = sorvanta::sistema::travar_pasta_de_dados(pasta);
    ASSERT_TRUE(trava) << trava.erro().mensagem;
    EXPECT_TRUE(trava->exclusiva());
    EXPECT_EQ(trava->pasta(), pasta);
    auto segunda = sorvanta::sistema::travar_pasta_de_dados(pasta);
    ASSERT_FALSE(segunda);
    EXPECT_TRUE(segunda.erro().ocupada) << segunda.erro().mensagem;

    EXPECT_FALSE(DeleteFileW(nome.c_str()));
    HANDLE outro = CreateFileW((pasta / L"outro").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(outro, INVALID_HANDLE_VALUE);
    CloseHandle(outro);
    EXPECT_FALSE(MoveFileExW((pasta / L"outro").c_str(), nome.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(sorvanta::sistema::travar_pasta_de_dados(pasta).erro().ocupada);
  }
  EXPECT_TRUE(sorvanta::sistema::travar_pasta_de_dados(pasta));

  // A folder at the lock's name is refused with the data folder named, never taken
  // for a program that holds it.
  fs::remove(nome);
  fs::create_directory(nome);
  auto recusada = sorvanta::sistema::travar_pasta_de_dados(pasta);
  ASSERT_FALSE(recusada);
  EXPECT_FALSE(recusada.erro().ocupada);
  EXPECT_NE(recusada.erro().mensagem.find(utf8(pasta.wstring())), std::string::npos) << recusada.erro().mensagem;
  fs::remove_all(raiz);
}
