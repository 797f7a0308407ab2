// The executable's own resources, read back through Windows from this test program,
// which links the program's resource script.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <cwctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

const WORD INGLES_EUA = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Resource types by number: the RT_ names are narrow strings without UNICODE.
enum Tipo : WORD { ICONE = 3, GRUPO_DE_ICONES = 14, MANIFESTO = 24 };

std::string_view recurso(Tipo tipo, WORD id) {
  HMODULE modulo = GetModuleHandleW(nullptr);
  HRSRC r = FindResourceExW(modulo, MAKEINTRESOURCEW(tipo), MAKEINTRESOURCEW(id), INGLES_EUA);
  if (!r) return {};
  HGLOBAL g = LoadResource(modulo, r);
  return {static_cast<const char*>(LockResource(g)), SizeofResource(modulo, r)};
}

std::vector<std::uint8_t> bloco_de_versao() {
  wchar_t caminho[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, caminho, MAX_PATH);
  if (n == 0 || n == MAX_PATH) return {};
  DWORD tamanho = GetFileVersionInfoSizeW(caminho, nullptr);
  std::vector<std::uint8_t> bloco(tamanho);
  if (!tamanho || !GetFileVersionInfoW(caminho, 0, tamanho, bloco.data())) return {};
  return bloco;
}

std::wstring texto_da_versao(std::vector<std::uint8_t>& bloco, const wchar_t* nome) {
  std::wstring consulta = std::wstring(L"\\StringFileInfo\\000004b0\\") + nome;
  void* valor = nullptr;
  UINT tamanho = 0;
  if (!VerQueryValueW(bloco.data(), consulta.c_str(), &valor, &tamanho) || !valor) return L"<missing>";
  return std::wstring(static_cast<const wchar_t*>(valor), wcsnlen(static_cast<const wchar_t*>(valor), tamanho));
}

#pragma pack(push, 2)
struct EntradaDoGrupo {
  BYTE largura, altura, cores, reservado;
  WORD planos, bits;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

}  // namespace

TEST(BlocoDeVersao, LidoDeVoltaPeloWindows) {
  auto bloco = bloco_de_versao();
  ASSERT_FALSE(bloco.empty()) << "GetFileVersionInfoW failed: " << GetLastError();

  VS_FIXEDFILEINFO* fixo = nullptr;
  UINT tamanho = 0;
  ASSERT_TRUE(VerQueryValueW(bloco.data(), L"\\", reinterpret_cast<void**>(&fixo), &tamanho));
  ASSERT_EQ(tamanho, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixo->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixo->dwStrucVersion, 0x00010000u);
  EXPECT_EQ(fixo->dwFileVersionMS, 0x00000001u);  // 0.1
  EXPECT_EQ(fixo->dwFileVersionLS, 0x00010000u);  // .1.0
  EXPECT_EQ(fixo->dwProductVersionMS, 0x00000001u);
  EXPECT_EQ(fixo->dwProductVersionLS, 0x00010000u);
  EXPECT_EQ(fixo->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixo->dwFileFlags, 0u);
  EXPECT_EQ(fixo->dwFileOS, 0x00040004u);
  EXPECT_EQ(fixo->dwFileType, 1u);
  EXPECT_EQ(fixo->dwFileSubtype, 0u);
  EXPECT_EQ(fixo->dwFileDateMS, 0u);
  EXPECT_EQ(fixo->dwFileDateLS, 0u);

  const struct {
    const wchar_t* nome;
    const wchar_t* valor;
  } textos[] = {
      {L"CompanyName", L"Kelbrin"}, {L"FileDescription", L"Sorvanta"}, {L"FileVersion", L"0.1.1"},
      {L"ProductName", L"Sorvanta"}, {L"ProductVersion", L"0.1.1"},
  };
  for (const auto& t : textos) EXPECT_EQ(texto_da_versao(bloco, t.nome), t.valor) << t.nome;

  WORD* traducao = nullptr;
  ASSERT_TRUE(VerQueryValueW(bloco.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&traducao),
                             &tamanho));
  ASSERT_EQ(tamanho, 4u) << "exactly one language and code page pair";
  EXPECT_EQ(traducao[0], 0x0000);
  EXPECT_EQ(traducao[1], 0x04B0);
}

TEST(GrupoDoIcone, SetePngsDe16A256Pixels) {
  auto grupo = recurso(GRUPO_DE_ICONES, 32512);
  ASSERT_GE(grupo.size(), 6u) << "icon group 32512 (English, United States) missing";
  WORD cabecalho[3];
  std::memcpy(cabecalho, grupo.data(), sizeof cabecalho);
  EXPECT_EQ(cabecalho[0], 0);
  EXPECT_EQ(cabecalho[1], 1) << "type icon";
  ASSERT_EQ(cabecalho[2], 7);
  ASSERT_EQ(grupo.size(), 6 + 7 * sizeof(EntradaDoGrupo));

  const unsigned lados[] = {16, 24, 32, 48, 64, 128, 256};
  for (WORD i = 0; i < 7; ++i) {
    SCOPED_TRACE(lados[i]);
    EntradaDoGrupo e;
    std::memcpy(&e, grupo.data() + 6 + i * sizeof e, sizeof e);
    EXPECT_EQ(e.largura, lados[i] % 256);
    EXPECT_EQ(e.altura, lados[i] % 256);
    EXPECT_EQ(e.cores, 0);
    EXPECT_EQ(e.planos, 1);
    EXPECT_EQ(e.bits, 32);
    EXPECT_EQ(e.id, i + 1);
    auto imagem = recurso(ICONE, e.id);
    ASSERT_EQ(imagem.size(), e.bytes);
    EXPECT_EQ(imagem.substr(0, 8), std::string_view("\x89PNG\r\n\x1a\n", 8));
  }
}

TEST(Manifesto, SoOsControlesComunsVersao6) {
  auto manifesto = std::string(recurso(MANIFESTO, 1));
  ASSERT_FALSE(manifesto.empty()) << "manifest 1 (English, United States) missing";
  for (const char* parte : {"name=\"Microsoft.Windows.Common-Controls\"", "version=\"6.0.0.0\"", "type=\"win32\"",
                            "processorArchitecture=\"*\"", "language=\"*\"", "publicKeyToken=\"6595b64144ccf1df\""})
    EXPECT_NE(manifesto.find(parte), std::string::npos) << parte;
  for (const char* ausente : {"dpiAware", "requestedExecutionLevel", "supportedOS"})
    EXPECT_EQ(manifesto.find(ausente), std::string::npos) << ausente;
}

TEST(Manifesto, OWindowsCarregaOsControlesComunsDaVersao6) {
  HMODULE controles = LoadLibraryW(L"comctl32.dll");
  ASSERT_NE(controles, nullptr);
  wchar_t caminho[MAX_PATH];
  DWORD n = GetModuleFileNameW(controles, caminho, MAX_PATH);
  std::string texto;
  for (DWORD i = 0; i < n; ++i) texto.push_back(caminho[i] < 128 ? static_cast<char>(towlower(caminho[i])) : '?');
  FreeLibrary(controles);
  // Without the manifest it would be the system folder's version 5 library.
  EXPECT_NE(texto.find("\\winsxs\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::string::npos)
      << texto;
}
