// Where `exportar` writes: through links to their target, over a copy that keeps its
// permissions, never over a copy the user may not write.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "comandos.hpp"
#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/registros/json.hpp"

namespace fs = std::filesystem;
using sorvanta::Chamada;
using sorvanta::Estado;
using sorvanta::Resposta;

namespace {
// The errno of every fchmod while set: a mount that keeps no modes (a FUSE vfat
// mount answers ENOSYS, the kernel's vfat EPERM).
int modos_recusados = 0;
}  // namespace

extern "C" int fchmod(int fd, mode_t modo) noexcept {
  if (modos_recusados) {
    errno = modos_recusados;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fchmod, fd, modo));
}

namespace {

std::string ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void gravar(const fs::path& p, std::string_view texto) { std::ofstream(p, std::ios::binary) << texto; }

class Exportar : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = fs::temp_directory_path() / ("sorvanta-exportar-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(raiz_);
    fs::create_directories(raiz_ / "copias");
    privacidade::Dados dados;
    dados.pessoas.push_back(privacidade::Pessoa{"p1", "Ana", {}, {}, {}, {}, privacidade::Pais::br});
    estado_ = std::make_unique<Estado>(privacidade::PastaDeDados::abrir(raiz_ / "dados").valor(), dados);
    esperado_ = privacidade::dados_para_json_indentado(dados);
  }
  void TearDown() override { fs::remove_all(raiz_); }

  Resposta exportar(const fs::path& destino) {
    std::string argumentos = R"({"destino":)";
    privacidade::json::escrever_texto(argumentos, destino.string());
    argumentos += "}";
    Resposta r;
    sorvanta::gerenciador_de_comandos(*estado_, [](std::function<void()> f) { f(); },
                                      Chamada{"exportar", argumentos, [&](Resposta x) { r = std::move(x); }});
    return r;
  }
  // Nothing but the copies themselves in the folders the export wrote in.
  void sem_sobras() {
    for (const auto& e : fs::recursive_directory_iterator(raiz_))
      EXPECT_FALSE(e.path().filename().string().starts_with(".sorvanta-")) << e.path();
  }
  static unsigned modo(const fs::path& p) {
    struct stat st{};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
  }

  fs::path raiz_;
  std::unique_ptr<Estado> estado_;
  std::string esperado_;
};

}  // namespace

TEST_F(Exportar, LigacoesLevamAoAlvo) {
  struct Caso {
    const char* nome;
    fs::path ligacao;
    std::vector<std::pair<fs::path, fs::path>> ligacoes;  // name -> what it points at, as written
    fs::path alvo;
    bool alvo_existe;
  };
  const fs::path c = raiz_ / "copias";
  const Caso casos[] = {
      {"absoluta", raiz_ / "a.json", {{raiz_ / "a.json", c / "alvo.json"}}, c / "alvo.json", true},
      {"relativa em cadeia",
       raiz_ / "b.json",
       {{raiz_ / "b.json", "copias/meio.json"}, {c / "meio.json", "alvo.json"}},
       c / "alvo.json",
       true},
      {"quebrada", raiz_ / "c.json", {{raiz_ / "c.json", "copias/nova.json"}}, c / "nova.json", false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    if (k.alvo_existe) {
      gravar(k.alvo, "copia antiga");
      fs::permissions(k.alvo, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    for (const auto& [nome, alvo] : k.ligacoes) fs::create_symlink(alvo, nome);
    EXPECT_EQ(exportar(k.ligacao).json, "null");
    for (const auto& [nome, alvo] : k.ligacoes) {
      EXPECT_TRUE(fs::is_symlink(nome)) << nome;
      EXPECT_EQ(fs::read_symlink(nome), alvo);
    }
    EXPECT_EQ(ler(k.alvo), esperado_);
    EXPECT_EQ(modo(k.alvo), k.alvo_existe ? 0640u : 0600u);
    for (const auto& [nome, alvo] : k.ligacoes) fs::remove(nome);
    fs::remove(k.alvo);
  }
  sem_sobras();
}

TEST_F(Exportar, CopiaSubstituidaGuardaPermissoesEGrupo) {
  const fs::path destino = raiz_ / "copias" / "copia.json";
  gravar(destino, "copia antiga");
  ::chmod(destino.c_str(), 0664);
  // A group this process may give its files: its own, or any when it runs as root.
  const gid_t grupo = ::geteuid() == 0 ? 4321 : ::getegid();
  ASSERT_EQ(::chown(destino.c_str(), static_cast<uid_t>(-1), grupo), 0);
  EXPECT_EQ(exportar(destino).json, "null");
  EXPECT_EQ(ler(destino), esperado_);
  struct stat st{};
  ASSERT_EQ(::stat(destino.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(st.st_gid, grupo);

  const fs::path nova = raiz_ / "copias" / "nova.json";
  EXPECT_EQ(exportar(nova).json, "null");
  EXPECT_EQ(modo(nova), 0600u);
  sem_sobras();
}

// An earlier copy is never rewritten in place, where a full disk would leave it half
// written: a copy the user may not write is refused as opening it would be, though
// its folder would take a new file, and so is a writable copy in a folder that
// takes no new file; a write that runs out of room (a file size limit stands in for
// a full disk) leaves the earlier copy whole. Run as another account when the tests
// run as root, whom permission bits do not stop.
TEST_F(Exportar, CopiaQueNaoPodeSerSubstituidaERecusada) {
  struct Caso {
    const char* nome;
    unsigned modo_da_copia;
    unsigned modo_da_pasta;
    rlim_t limite_de_tamanho;
    const char* resposta;
  };
  constexpr const char* NEGADO = R"x({"erro":"disco","mensagem":"Permission denied (os error 13)"})x";
  const Caso casos[] = {
      {"copia somente leitura", 0444, 0755, RLIM_INFINITY, NEGADO},
      {"pasta que nao aceita arquivos novos", 0666, 0555, RLIM_INFINITY, NEGADO},
      {"disco cheio", 0644, 0755, 64, R"x({"erro":"disco","mensagem":"File too large (os error 27)"})x"},
  };
  const fs::path pasta = raiz_ / "copias";
  const fs::path destino = pasta / "protegida.json";
  const bool raiz = ::geteuid() == 0;
  constexpr uid_t NINGUEM = 65534;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ::chmod(pasta.c_str(), 0755);
    gravar(destino, "copia antiga");
    ::chmod(destino.c_str(), c.modo_da_copia);
    ::chmod(pasta.c_str(), c.modo_da_pasta);
    if (raiz) {
      ASSERT_EQ(::chown(raiz_.c_str(), NINGUEM, NINGUEM), 0);
      ASSERT_EQ(::chown(pasta.c_str(), NINGUEM, NINGUEM), 0);
      ASSERT_EQ(::chown(destino.c_str(), NINGUEM, NINGUEM), 0);
    }
    int canal[2];
    ASSERT_EQ(::pipe(canal), 0);
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
      ::close(canal[0]);
      if (raiz && (::setgroups(0, nullptr) != 0 || ::setgid(NINGUEM) != 0 || ::setuid(NINGUEM) != 0)) ::_exit(2);
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limite{c.limite_de_tamanho, c.limite_de_tamanho};
      if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(3);
      const std::string json = exportar(destino).json;
      (void)!::write(canal[1], json.data(), json.size());
      ::_exit(0);
    }
    ::close(canal[1]);
    std::string resposta;
    char buf[256];
    for (ssize_t n; (n = ::read(canal[0], buf, sizeof buf)) > 0;) resposta.append(buf, static_cast<std::size_t>(n));
    ::close(canal[0]);
    int status = 0;
    ::waitpid(filho, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(resposta, c.resposta);
    EXPECT_EQ(ler(destino), "copia antiga");
    EXPECT_EQ(modo(destino), c.modo_da_copia);
    ::chmod(pasta.c_str(), 0755);
    sem_sobras();
  }
}

// A copy replaces only a regular file: a named pipe, a socket or a device stays
// what it is (run as root, an export onto /dev/null replaced it with a file). Nor
// does a copy go over the data folder's own files, or over those beside a linked
// data file: it would replace the only older version, or be lost at the next save.
TEST_F(Exportar, DestinosQueNaoRecebemCopias) {
  constexpr const char* NAO_E_ARQUIVO = R"x({"erro":"disco","mensagem":"Operation not supported (os error 95)"})x";
  constexpr const char* DOS_DADOS = R"x({"erro":"disco","mensagem":"Device or resource busy (os error 16)"})x";
  const fs::path copias = raiz_ / "copias";
  const fs::path dados = raiz_ / "dados";
  ASSERT_EQ(::mkfifo((copias / "fila").c_str(), 0600), 0);
  fs::create_symlink(copias / "fila", copias / "para-a-fila.json");
  const int soquete = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un endereco{};
  endereco.sun_family = AF_UNIX;
  std::snprintf(endereco.sun_path, sizeof endereco.sun_path, "%s", (copias / "soquete").c_str());
  ASSERT_EQ(::bind(soquete, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
  const bool raiz = ::geteuid() == 0;
  if (raiz) {
    ASSERT_EQ(::mknod((copias / "nulo").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  }
  for (const char* nome : {"dados.json", "dados.json.bak", "dados.json.ilegivel-20261201T000000Z",
                           "dados.json.guardado-20261201T000000Z"})
    gravar(dados / nome, nome);
  fs::create_directories(raiz_ / "sincronizada");
  gravar(raiz_ / "sincronizada" / "meus.json.bak", "anterior");
  fs::create_symlink(dados / "dados.json.bak", copias / "atalho-para-a-copia.json");

  struct Caso {
    fs::path destino;
    const char* resposta;
    std::function<void()> antes = [] {};
  };
  const Caso casos[] = {
      {copias / "fila", NAO_E_ARQUIVO},
      {copias / "para-a-fila.json", NAO_E_ARQUIVO},
      {copias / "soquete", NAO_E_ARQUIVO},
      {raiz ? copias / "nulo" : copias / "fila", NAO_E_ARQUIVO},
      {dados / "dados.json", DOS_DADOS},
      {dados / "dados.json.bak", DOS_DADOS},
      {dados / "dados.json.tmp", DOS_DADOS},
      {dados / "dados.json.bak.tmp", DOS_DADOS},
      {dados / "dados.json.ilegivel-20261201T000000Z", DOS_DADOS},
      {dados / "dados.json.guardado-20261201T000000Z", DOS_DADOS},
      {copias / "atalho-para-a-copia.json", DOS_DADOS},
      // A case-blind folder (vfat, exFAT, a synced folder) takes these for the data
      // file, its backup copy and its temporary file.
      {dados / "DADOS.JSON.BAK", DOS_DADOS},
      {dados / "Dados.Json", DOS_DADOS},
      {dados / "dados.JSON.tmp", DOS_DADOS},
      // Another spelling that reaches the backup copy itself, as exFAT folds "ſ" to "s".
      {dados / "dadoſ.json.bak", DOS_DADOS,
       [&] { fs::create_hard_link(dados / "dados.json.bak", dados / "dadoſ.json.bak"); }},
      // The lock file: a second program would lock the new file while this one runs.
      {dados / "instancia.lock", DOS_DADOS, [&] { gravar(dados / "instancia.lock", ""); }},
      {dados / "INSTANCIA.LOCK", DOS_DADOS},
      // The data file a link to the user's own file: the files beside that file.
      {raiz_ / "sincronizada" / "meus.json.bak", DOS_DADOS,
       [&] {
         fs::remove(dados / "dados.json");
         fs::create_symlink(raiz_ / "sincronizada" / "meus.json", dados / "dados.json");
       }},
      {raiz_ / "sincronizada" / "meus.json", DOS_DADOS},
      // A linked file whose name is so long that the names kept beside it are cut short.
      {raiz_ / "sincronizada" / (std::string(220, 'l') + ".guardado-20261201T000000Z-2"), DOS_DADOS,
       [&] {
         fs::remove(dados / "dados.json");
         fs::create_symlink(raiz_ / "sincronizada" / (std::string(240, 'l') + ".json"), dados / "dados.json");
       }},
      {raiz_ / "sincronizada" / (std::string(229, 'l') + ".ilegivel-20261201T000000Z"), DOS_DADOS},
      // … and the backup copy's temporary file, whose cut name does not begin with the
      // backup copy's.
      {raiz_ / "sincronizada" / (std::string(242, 'l') + ".json.bak.tmp"), DOS_DADOS,
       [&] {
         fs::remove(dados / "dados.json");
         fs::create_symlink(raiz_ / "sincronizada" / (std::string(247, 'l') + ".json"), dados / "dados.json");
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.destino);
    c.antes();
    const auto tipo = fs::symlink_status(c.destino).type();
    const std::string antes = fs::is_regular_file(c.destino) ? ler(c.destino) : "";
    EXPECT_EQ(exportar(c.destino).json, c.resposta);
    EXPECT_EQ(fs::symlink_status(c.destino).type(), tipo);
    if (fs::is_regular_file(c.destino)) {
      EXPECT_EQ(ler(c.destino), antes);
    }
  }
  ::close(soquete);
  sem_sobras();

  // Any other name in the data folder takes a copy.
  EXPECT_EQ(exportar(dados / "copia.json").json, "null");
  EXPECT_EQ(ler(dados / "copia.json"), esperado_);
}

// A name the file system takes is taken, up to its 255 bytes (85 Japanese
// characters), and a mount that keeps no modes takes a copy over an earlier one,
// which is then owner-only.
TEST_F(Exportar, NomesLongosEMontagensSemModos) {
  std::string longo;
  for (int i = 0; i < 85; ++i) longo += "写";
  ASSERT_EQ(longo.size(), 255u);
  struct Caso {
    const char* nome;
    fs::path destino;
    bool existe;
    int modos;           // the errno of fchmod, or 0
    unsigned modo_final;
  };
  const fs::path c = raiz_ / "copias";
  const Caso casos[] = {
      {"nome de 255 bytes, novo", c / longo, false, 0, 0600},
      {"nome de 255 bytes, existente", c / longo, true, 0, 0644},
      {"sem modos, FUSE", c / "copia.json", true, ENOSYS, 0600},
      {"sem modos, vfat", c / "copia.json", true, EPERM, 0600},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    fs::remove(k.destino);
    if (k.existe) {
      gravar(k.destino, "copia antiga");
      ::chmod(k.destino.c_str(), 0644);
    }
    modos_recusados = k.modos;
    const std::string resposta = exportar(k.destino).json;
    modos_recusados = 0;
    EXPECT_EQ(resposta, "null");
    EXPECT_EQ(ler(k.destino), esperado_);
    EXPECT_EQ(modo(k.destino), k.modo_final);
  }
  sem_sobras();
}
