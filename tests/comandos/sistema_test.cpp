#include "sistema.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using sorvanta::sistema::LerAmbiente;

namespace {

LerAmbiente ambiente(std::map<std::string, std::string> valores) {
  return [valores = std::move(valores)](const char* nome) -> std::optional<std::string> {
    auto it = valores.find(nome);
    if (it == valores.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace

TEST(PastaDeConfiguracao, NuncaSegueODiretorioAtual) {
  struct Caso {
    std::map<std::string, std::string> env;
    std::string esperado;
  };
  const Caso casos[] = {
      {{{"XDG_CONFIG_HOME", "/x/cfg"}, {"HOME", "/home/ana"}}, "/x/cfg/Kelbrin/Sorvanta"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/ana"}}, "/home/ana/.config/Kelbrin/Sorvanta"},
      {{{"XDG_CONFIG_HOME", "rel/cfg"}, {"HOME", "/home/ana"}}, "/home/ana/.config/Kelbrin/Sorvanta"},
      {{{"HOME", "/home/ana"}}, "/home/ana/.config/Kelbrin/Sorvanta"},
      // Windows' variable means nothing here.
      {{{"APPDATA", ""}, {"HOME", "/home/ana"}}, "/home/ana/.config/Kelbrin/Sorvanta"},
  };
  for (const auto& c : casos) EXPECT_EQ(sorvanta::sistema::pasta_de_configuracao(ambiente(c.env)), c.esperado);

  // Neither variable usable: the account's home folder, never a relative path.
  auto p = sorvanta::sistema::pasta_de_configuracao(ambiente({{"HOME", "relativa"}}));
  EXPECT_TRUE(p.is_absolute()) << p;
  EXPECT_EQ(p.filename(), "Sorvanta");
}

TEST(IdiomaDoAmbiente, OrdemDasFontes) {
  struct Caso {
    std::map<std::string, std::string> env;
    std::string esperado;
  };
  const Caso casos[] = {
      {{{"SORVANTA_IDIOMA", " fr_CA "}, {"LANG", "de_DE.UTF-8"}}, " fr_CA "},
      {{{"SORVANTA_IDIOMA", "   "}, {"LANG", "de_DE.UTF-8"}}, "de_DE"},
      {{{"SORVANTA_IDIOMA", "\xC2\xA0\xE3\x80\x80"}, {"LANG", "it_IT"}}, "it_IT"},  // Unicode blanks only
      {{{"SORVANTA_IDIOMA", "\xFF"}, {"LANG", "it_IT"}}, "it_IT"},                  // not UTF-8
      {{{"LANGUAGE", "pt_PT:en"}, {"LANG", "de_DE.UTF-8"}}, "pt_PT"},
      {{{"LANGUAGE", ":C:es_ES"}, {"LANG", "de_DE.UTF-8"}}, "es_ES"},
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "ja_JP"},
      {{{"LC_MESSAGES", "fr_FR@euro"}, {"LANG", "de_DE"}}, "fr_FR"},
      {{{"LC_ALL", "C"}, {"LANG", "POSIX"}}, ""},
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "ar_EG.UTF-8"}}, "ar_EG"},
      {{}, ""},
  };
  for (const auto& c : casos) EXPECT_EQ(sorvanta::sistema::idioma_do_ambiente(ambiente(c.env)), c.esperado);
}

class AbrirNoSistema : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() / ("sorvanta-abrir-" + std::to_string(getpid()));
    fs::create_directories(pasta_);
    registro_ = pasta_ / "aberto.txt";
    std::ofstream script(pasta_ / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << registro_.string() << ".tmp\"\nmv \""
           << registro_.string() << ".tmp\" \"" << registro_.string() << "\"\n";
    script.close();
    fs::permissions(pasta_ / "xdg-open", fs::perms::owner_all);
    path_antigo_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (pasta_.string() + ":" + path_antigo_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", path_antigo_.c_str(), 1);
    fs::remove_all(pasta_);
  }
  std::string esperar_registro() {
    for (int i = 0; i < 500 && !fs::exists(registro_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(registro_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path pasta_, registro_;
  std::string path_antigo_;
};

TEST_F(AbrirNoSistema, PassaUmArgumentoSemShell) {
  auto r = sorvanta::sistema::abrir_no_sistema("https://exemplo.org/a b?x=1&y=$(id)");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(esperar_registro(), "1\nhttps://exemplo.org/a b?x=1&y=$(id)\n");
}

TEST_F(AbrirNoSistema, CaminhoComHifenNaoViraOpcao) {
  ASSERT_TRUE(sorvanta::sistema::abrir_no_sistema("--help.html").ok());
  EXPECT_EQ(esperar_registro(), "1\n./--help.html\n");
}

TEST_F(AbrirNoSistema, ProgramaAusente) {
  fs::remove(pasta_ / "xdg-open");
  setenv("PATH", pasta_.c_str(), 1);
  auto r = sorvanta::sistema::abrir_no_sistema("https://exemplo.org");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), "program not found");
}
