// The data folder as the system gives it: one program at a time, and never a folder
// another account controls.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// What another process finds when it asks for `pasta`, with the message of a
// refusal. As root it asks as an ordinary account (`NINGUEM`), so that a folder's
// permission bits count.
constexpr uid_t NINGUEM = 65534;
enum class Achado { tomada, ocupada, recusada };
struct Resposta {
  Achado achado;
  std::string mensagem;
};
Resposta em_outro_processo(const fs::path& pasta, bool como_ninguem = false) {
  int canal[2];
  if (::pipe(canal) != 0) return {Achado::recusada, "pipe"};
  const pid_t filho = ::fork();
  if (filho == 0) {
    ::close(canal[0]);
    if (como_ninguem && ::geteuid() == 0 && (::setgid(NINGUEM) != 0 || ::setuid(NINGUEM) != 0)) ::_exit(9);
    auto r = sistema::travar_pasta_de_dados(pasta);
    Achado a = r ? Achado::tomada : r.erro().ocupada ? Achado::ocupada : Achado::recusada;
    if (!r) {
      const std::string& m = r.erro().mensagem;
      if (::write(canal[1], m.data(), m.size()) < 0) ::_exit(9);
    }
    ::_exit(static_cast<int>(a));
  }
  ::close(canal[1]);
  std::string mensagem;
  char buffer[512];
  for (ssize_t n; (n = ::read(canal[0], buffer, sizeof buffer)) > 0;) mensagem.append(buffer, static_cast<size_t>(n));
  ::close(canal[0]);
  int status = 0;
  ::waitpid(filho, &status, 0);
  return {static_cast<Achado>(WEXITSTATUS(status)), mensagem};
}

// The lock an earlier version took, on its lock file instead of the folder.
int trava_da_versao_anterior(const fs::path& pasta) {
  const int fd = ::open((pasta / "instancia.lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -errno;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    return -e;
  }
  return fd;
}

}  // namespace

// Two starts that share the data folder but not the data home: the second finds the
// folder taken, until the first lets it go. Taking it writes nothing into it.
TEST_F(PastaDeDados, UmProgramaPorPasta) {
  const fs::path config = raiz_ / "config";
  const fs::path primeira = sistema::pasta_de_configuracao(
      ambiente({{"XDG_CONFIG_HOME", config.string()}, {"XDG_DATA_HOME", (raiz_ / "dados-1").string()}}));
  const fs::path segunda = sistema::pasta_de_configuracao(
      ambiente({{"XDG_CONFIG_HOME", config.string()}, {"XDG_DATA_HOME", (raiz_ / "dados-2").string()}}));

  {
    auto trava = sistema::travar_pasta_de_dados(primeira);
    ASSERT_TRUE(trava) << trava.erro().mensagem;
    EXPECT_TRUE(trava->exclusiva());
    EXPECT_EQ(trava->pasta(), primeira);
    EXPECT_EQ(fs::status(primeira).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(primeira));
    EXPECT_EQ(em_outro_processo(segunda).achado, Achado::ocupada);
    EXPECT_EQ(sistema::travar_pasta_de_dados(primeira).erro().ocupada, true) << "not even twice in one process";
    // Another data folder is no business of this lock.
    EXPECT_EQ(em_outro_processo(raiz_ / "outra").achado, Achado::tomada);

    // Handed on, the lock stays held.
    sistema::TravaDaPasta levada = std::move(*trava);
    EXPECT_EQ(em_outro_processo(segunda).achado, Achado::ocupada);
  }
  EXPECT_EQ(em_outro_processo(segunda).achado, Achado::tomada);
}

// Whatever stands at, or happens to, the name the lock used to live on, a second
// program is kept off while the first runs: the lock is the folder's.
TEST_F(PastaDeDados, NenhumNomeNaPastaDerrubaATrava) {
  struct Caso {
    const char* nome;
    std::function<void(const fs::path&)> antes;   // before the first program starts
    std::function<void(const fs::path&)> depois;  // while it runs
  };
  const auto nada = [](const fs::path&) {};
  const auto arquivo = [](const fs::path& p) { std::ofstream(p / "instancia.lock") << ""; };
  const Caso casos[] = {
      {"nada", nada, nada},
      {"um arquivo deixado por uma versao anterior", arquivo, nada},
      {"o nome removido", arquivo, [](const fs::path& p) { fs::remove(p / "instancia.lock"); }},
      {"o nome trocado por outro arquivo", arquivo,
       [](const fs::path& p) {
         std::ofstream(p / "novo") << "";
         fs::rename(p / "novo", p / "instancia.lock");
       }},
      {"uma pasta no nome", [](const fs::path& p) { fs::create_directory(p / "instancia.lock"); }, nada},
      {"uma ligacao no nome",
       [&](const fs::path& p) { fs::create_symlink(raiz_ / "alvo-da-ligacao", p / "instancia.lock"); }, nada},
      {"sem permissao no nome",
       [](const fs::path& p) {
         std::ofstream(p / "instancia.lock") << "";
         fs::permissions(p / "instancia.lock", fs::perms::none);
       },
       nada},
      {"a pasta inteira esvaziada", arquivo, [](const fs::path& p) {
         for (const auto& e : fs::directory_iterator(p)) fs::remove_all(e.path());
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const fs::path pasta = raiz_ / c.nome / "Kelbrin" / "Sorvanta";
    fs::create_directories(pasta);
    c.antes(pasta);
    auto trava = sistema::travar_pasta_de_dados(pasta);
    if (!trava) {
      ADD_FAILURE() << trava.erro().mensagem;
      continue;
    }
    EXPECT_TRUE(trava->exclusiva());
    c.depois(pasta);
    EXPECT_EQ(em_outro_processo(pasta).achado, Achado::ocupada);
  }
}

// An earlier version locked only "instancia.lock". While one still runs (an update
// installed under it), a new start keeps off; while a new one runs, an earlier
// version started next finds its lock file taken.
TEST_F(PastaDeDados, VersaoAnteriorNaMesmaPasta) {
  const fs::path pasta = raiz_ / "Sorvanta";
  fs::create_directories(pasta);
  const int anterior = trava_da_versao_anterior(pasta);
  ASSERT_GE(anterior, 0) << std::strerror(-anterior);
  EXPECT_EQ(em_outro_processo(pasta).achado, Achado::ocupada);
  ::close(anterior);

  auto trava = sistema::travar_pasta_de_dados(pasta);
  ASSERT_TRUE(trava) << trava.erro().mensagem;
  EXPECT_EQ(trava_da_versao_anterior(pasta), -EWOULDBLOCK);
}

// A folder that cannot be made, opened or locked is refused with a line that names
// it, never taken for a folder another program holds.
TEST_F(PastaDeDados, PastaQueNaoSeTravaRecusaOInicio) {
  struct Caso {
    const char* nome;
    std::function<fs::path(const fs::path&)> preparar;  // gives the data folder
  };
  const Caso casos[] = {
      {"um arquivo no lugar da pasta",
       [](const fs::path& p) {
         std::ofstream(p / "Sorvanta") << "x";
         return p / "Sorvanta";
       }},
      {"um arquivo no lugar da pasta acima",
       [](const fs::path& p) {
         std::ofstream(p / "Kelbrin") << "x";
         return p / "Kelbrin" / "Sorvanta";
       }},
      {"uma pasta que nao se pode ler",
       [](const fs::path& p) {
         fs::create_directory(p / "Sorvanta");
         fs::permissions(p / "Sorvanta", fs::perms::owner_write | fs::perms::owner_exec);
         return p / "Sorvanta";
       }},
      {"uma pasta acima onde nada se cria",
       [](const fs::path& p) {
         fs::create_directory(p / "Kelbrin");
         fs::permissions(p / "Kelbrin", fs::perms::owner_read | fs::perms::owner_exec);
         return p / "Kelbrin" / "Sorvanta";
       }},
      {"uma ligacao quebrada no lugar da pasta",
       [](const fs::path& p) {
         fs::create_directory_symlink(p / "sumiu", p / "Sorvanta");
         return p / "Sorvanta";
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const fs::path caso = raiz_ / c.nome;
    fs::create_directory(caso);
    const fs::path pasta = c.preparar(caso);
    if (::geteuid() == 0) {
      ASSERT_EQ(::lchown(caso.c_str(), NINGUEM, NINGUEM), 0);
      for (const auto& e : fs::recursive_directory_iterator(caso))
        ASSERT_EQ(::lchown(e.path().c_str(), NINGUEM, NINGUEM), 0);
    }
    const Resposta r = em_outro_processo(pasta, true);
    EXPECT_EQ(r.achado, Achado::recusada);
    EXPECT_NE(r.mensagem.find(pasta.string()), std::string::npos) << r.mensagem;
    EXPECT_EQ(r.mensagem.find('\n'), std::string::npos) << r.mensagem;
    std::error_code e;
    for (const fs::path& p : {pasta.parent_path(), pasta}) fs::permissions(p, fs::perms::owner_all, e);
  }
}

// A link at the data folder's name is followed, as the saves follow it: the folder
// locked is the one the data goes to, whichever name leads there.
TEST_F(PastaDeDados, LigacaoNoLugarDaPastaTravaOAlvo) {
  const fs::path alvo = raiz_ / "sincronizada";
  fs::create_directory(alvo);
  fs::create_directory_symlink(alvo, raiz_ / "Sorvanta");
  auto trava = sistema::travar_pasta_de_dados(raiz_ / "Sorvanta");
  ASSERT_TRUE(trava) << trava.erro().mensagem;
  EXPECT_EQ(em_outro_processo(alvo).achado, Achado::ocupada);
  EXPECT_EQ(em_outro_processo(raiz_ / "Sorvanta").achado, Achado::ocupada);
}

// Run under strace's fault injection (TRAVA_INJETADA names the error): ENOLCK from
// every lock call, a file system with no locks at all, starts without keeping
// anyone off; EBADF from the folder's, an NFS mount that cannot lock a folder,
// falls back to a lock file that still keeps a second program off.
TEST_F(PastaDeDados, SistemaDeArquivosSemTravas) {
  const char* injetado = std::getenv("TRAVA_INJETADA");
  if (!injetado) GTEST_SKIP() << "needs strace's fault injection (ctest runs it so)";
  const fs::path pasta = raiz_ / "Sorvanta";
  auto trava = sistema::travar_pasta_de_dados(pasta);
  ASSERT_TRUE(trava) << trava.erro().mensagem;
  if (std::string_view(injetado) == "ENOLCK") {
    EXPECT_FALSE(trava->exclusiva());
  } else {
    EXPECT_TRUE(trava->exclusiva());
    EXPECT_TRUE(fs::is_regular_file(pasta / "instancia.lock"));
    EXPECT_EQ(em_outro_processo(pasta).achado, Achado::ocupada);
  }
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
