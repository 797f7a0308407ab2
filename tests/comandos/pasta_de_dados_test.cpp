// The data folder as the system gives it: one program at a time, and never a folder
// another account controls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>

#include "sistema.hpp"

namespace fs = std::filesystem;
namespace sistema = sorvanta::sistema;

namespace {

class PastaDeDados : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = fs::temp_directory_path() / ("sorvanta-pasta-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(raiz_);
    fs::create_directories(raiz_);
  }
  void TearDown() override { fs::remove_all(raiz_); }

  fs::path raiz_;
};

sistema::LerAmbiente ambiente(std::map<std::string, std::string> valores) {
  return [valores = std::move(valores)](const char* nome) -> std::optional<std::string> {
    auto it = valores.find(nome);
    if (it == valores.end()) return std::nullopt;
    return it->second;
  };
}

// The lock state another process finds for `pasta`.
sistema::EstadoDaTrava em_outro_processo(const fs::path& pasta) {
  const pid_t filho = ::fork();
  if (filho == 0) ::_exit(static_cast<int>(sistema::travar_pasta_de_dados(pasta).estado));
  int status = 0;
  ::waitpid(filho, &status, 0);
  return static_cast<sistema::EstadoDaTrava>(WEXITSTATUS(status));
}

}  // namespace

// Two starts that share the data folder but not the data home: the second finds the
// folder taken, until the first ends.
TEST_F(PastaDeDados, UmProgramaPorPasta) {
  const fs::path config = raiz_ / "config";
  const fs::path primeira = sistema::pasta_de_configuracao(
      ambiente({{"XDG_CONFIG_HOME", config.string()}, {"XDG_DATA_HOME", (raiz_ / "dados-1").string()}}));
  const fs::path segunda = sistema::pasta_de_configuracao(
      ambiente({{"XDG_CONFIG_HOME", config.string()}, {"XDG_DATA_HOME", (raiz_ / "dados-2").string()}}));

  auto trava = sistema::travar_pasta_de_dados(primeira);
  ASSERT_EQ(trava.estado, sistema::EstadoDaTrava::tomada);
  ASSERT_GE(trava.fd, 0);
  EXPECT_TRUE(fs::exists(primeira / "instancia.lock"));
  EXPECT_EQ(fs::status(primeira).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(em_outro_processo(segunda), sistema::EstadoDaTrava::ocupada);
  // Another data folder is no business of this lock.
  EXPECT_EQ(em_outro_processo(raiz_ / "outra"), sistema::EstadoDaTrava::tomada);

  ::close(trava.fd);
  EXPECT_EQ(em_outro_processo(segunda), sistema::EstadoDaTrava::tomada);
}

// The folder check that guards the shared fallback folder: every way another
// account could control it is refused, with the folder named; nothing in it is
// touched.
TEST_F(PastaDeDados, PastaDeReservaSoDoUsuario) {
  struct Caso {
    const char* nome;
    std::function<void(const fs::path&)> preparar;
    bool aceita;
    mode_t modo_depois;
  };
  const bool raiz = ::geteuid() == 0;
  const Caso casos[] = {
      {"ainda nao existe", [](const fs::path&) {}, true, 0700},
      {"ja existe, do usuario", [](const fs::path& p) { fs::create_directory(p), ::chmod(p.c_str(), 0700); }, true,
       0700},
      {"aberta ao grupo", [](const fs::path& p) { fs::create_directory(p), ::chmod(p.c_str(), 0770); }, false, 0770},
      {"aberta a todos, com dados", [](const fs::path& p) {
         fs::create_directories(p / "Kelbrin" / "Sorvanta");
         ::chmod(p.c_str(), 01777);
       },
       false, 01777},
      {"ligacao para uma pasta do usuario",
       [&](const fs::path& p) {
         fs::create_directory(raiz_ / "alvo"), ::chmod((raiz_ / "alvo").c_str(), 0700);
         fs::create_directory_symlink(raiz_ / "alvo", p);
       },
       false, 0700},
      {"um arquivo", [](const fs::path& p) { std::ofstream(p) << "x", ::chmod(p.c_str(), 0700); }, false, 0700},
      {"de outra conta",
       [](const fs::path& p) {
         fs::create_directory(p), ::chmod(p.c_str(), 0700);
         // As root, give it away; as anyone else, a folder of root's stands in.
         if (::geteuid() == 0) {
           ASSERT_EQ(::chown(p.c_str(), 4321, 4321), 0);
         }
       },
       !raiz, 0700},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const fs::path pasta = raiz_ / c.nome;
    c.preparar(pasta);
    auto r = sistema::conferir_pasta_propria(pasta);
    EXPECT_EQ(bool(r), c.aceita) << (r ? "" : r.erro());
    if (!r) {
      EXPECT_NE(r.erro().find(pasta.string()), std::string::npos) << r.erro();
      EXPECT_EQ(r.erro().find('\n'), std::string::npos);
    }
    struct stat st{};
    ASSERT_EQ(::stat(pasta.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.modo_depois);
  }
  if (!raiz) {
    EXPECT_FALSE(sistema::conferir_pasta_propria("/"));
  }
}

TEST(IdiomaInformado, BrancosUnicodeNaoContam) {
  const std::pair<std::string, bool> casos[] = {
      {"pt-BR", true},
      {" fr_CA ", true},
      {"", false},
      {" \t\r\n\v\f", false},
      {"\xC2\xA0\xE3\x80\x80\xE2\x80\xAF\xC2\x85", false},  // no-break, ideographic, narrow no-break, next line
      {"\xE2\x80\x8B", true},                               // zero-width space is no white space
      {"\xC3\xA9", true},
      {"\xFF", false},
      {"pt\xC0\xA0", false},      // overlong
      {"\xED\xA0\x80", false},    // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"pt\xE3\x80", false},      // cut short
  };
  for (const auto& [valor, esperado] : casos) EXPECT_EQ(sistema::idioma_informado(valor), esperado) << valor;
}
