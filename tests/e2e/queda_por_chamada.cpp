// A save killed at each of its system calls in turn. This program saves once, the
// way the program does (the command handler on a state loaded from the data folder),
// when started with --salvar; otherwise it runs that save under strace, first to
// list its system calls and then once for each of them with a SIGKILL injected on
// entering it. After every kill the next start must load whole data, the old or the
// new, any backup copy must load too, and the next save must succeed.
//
// Every sweep runs twice: once as the data folder's file system is here, and once
// with every renameat2 refused with EINVAL, as NFS and many FUSE mounts refuse its
// flags, so the save takes its way with plain renames. The saving process refuses
// them itself, through a seccomp filter: strace keeps one injection a system call,
// and a kill injected at a later renameat2 would let the ones before it through.
// One sweep has a sync client rename a half-synced data file of its own over the
// data file while the save runs: that file is not the program's to lose, whatever
// call the save dies at.
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "comandos.hpp"
#include "privacidade/registros/arquivo_de_dados.hpp"

namespace {

namespace fs = std::filesystem;
using privacidade::Dados;
using privacidade::OrigemDosDados;

// The exit status that ctest counts as skipped.
constexpr int SALTADO = 77;

// The exit statuses of a save that could not set up what it was asked for.
constexpr int SEM_FILTRO = 4;
constexpr int SEM_ALHEIO = 3;

constexpr const char* INICIO = "sorvanta-queda:inicio";
constexpr const char* FIM = "sorvanta-queda:fim";

std::string strace_;

Dados com(std::vector<std::string> nomes) {
  Dados d;
  for (auto& n : nomes) d.pessoas.push_back(privacidade::Pessoa{"id-" + n, n, {}, {}, {}, {}, privacidade::Pais::br});
  return d;
}

// The one change every run saves: the first person renamed, or added (with an id
// of its own); data are told apart by their names.
const Dados ANTIGOS = com({"Ana"});
const Dados NOVOS = com({"Ana Nova"});
const Dados MAIS_ANTIGOS = com({"Ana Velha"});

std::vector<std::string> nomes(const Dados& d) {
  std::vector<std::string> r;
  for (const auto& p : d.pessoas) r.push_back(p.nome);
  return r;
}
constexpr const char* MUDANCA = R"({"pessoa":{"id":"id-Ana","nome":"Ana Nova","pais":"br"}})";
constexpr const char* MUDANCA_NA_PRIMEIRA_VEZ = R"({"pessoa":{"id":"","nome":"Ana Nova","pais":"br"}})";

// What a start of the program on `pasta` loads.
privacidade::Carga carregar(const fs::path& pasta) {
  auto aberta = privacidade::PastaDeDados::abrir(pasta).valor();
  return privacidade::carregar_dados(aberta);
}

// The sync client's file: the first bytes of a data text, as a transfer cut short
// leaves it, so it does not read as data.
const std::string ALHEIO = privacidade::dados_para_json_indentado(com({"Ana Sincronizada"})).substr(0, 40);

// From here on every renameat2 of this process fails with EINVAL before it reaches
// the file system. The filter looks at the number alone: this program makes only
// its own architecture's calls. A tracer still stops on entering the call first.
bool recusar_renameat2() {
  sock_filter filtro[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EINVAL & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog programa{static_cast<unsigned short>(std::size(filtro)), filtro};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programa) == 0;
}

// Saves once; when `alheio` is given, that file is renamed over the data file after
// the load, so the save finds at the name a file it never loaded.
int salvar_uma_vez(const fs::path& pasta, bool sem_troca, const char* alheio) {
  if (sem_troca && !recusar_renameat2()) return SEM_FILTRO;
  auto aberta = privacidade::PastaDeDados::abrir(pasta).valor();
  auto carga = privacidade::carregar_dados(aberta);
  // rename(2), not renameat2: the sync client's file system has the flags or not,
  // its rename replaces the name all the same.
  if (alheio && std::rename(alheio, privacidade::caminho_dos_dados(pasta).c_str()) != 0) return SEM_ALHEIO;
  const bool primeira = carga.dados.pessoas.empty();
  sorvanta::Estado estado(std::move(aberta), std::move(carga.dados));
  bool ok = false;
  sorvanta::Chamada chamada{"salvar_pessoa", primeira ? MUDANCA_NA_PRIMEIRA_VEZ : MUDANCA,
                            [&](sorvanta::Resposta r) { ok = r.sucesso; }};
  const sorvanta::Despachante no_laco = [](std::function<void()> f) { f(); };
  (void)::access(INICIO, F_OK);
  sorvanta::gerenciador_de_comandos(estado, no_laco, std::move(chamada));
  (void)::access(FIM, F_OK);
  return ok ? 0 : 1;
}

// Runs this program's save (`--salvar` with `salvamento`) under strace with
// `opcoes`; the wait status.
int sob_strace(const std::vector<std::string>& opcoes, const std::vector<std::string>& salvamento) {
  std::vector<std::string> args{strace_, "-qq"};
  args.insert(args.end(), opcoes.begin(), opcoes.end());
  args.insert(args.end(), {fs::read_symlink("/proc/self/exe").string(), "--salvar"});
  args.insert(args.end(), salvamento.begin(), salvamento.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t filho = ::fork();
  if (filho == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(filho, &status, 0);
  return status;
}

// One system call of the save: its name, and which call of that name it is in the
// whole run (strace counts per name).
struct Chamada {
  std::string nome;
  int vez;
};

std::vector<Chamada> chamadas_do_salvamento(const fs::path& registro) {
  std::ifstream in(registro);
  std::map<std::string, int> vezes;
  std::vector<Chamada> r;
  bool dentro = false;
  for (std::string linha; std::getline(in, linha);) {
    const auto parenteses = linha.find('(');
    if (parenteses == std::string::npos || linha.rfind("---", 0) == 0 || linha.rfind("+++", 0) == 0) continue;
    const std::string nome = linha.substr(0, parenteses);
    const int vez = ++vezes[nome];
    if (linha.find(INICIO) != std::string::npos) {
      dentro = true;
      continue;
    }
    if (linha.find(FIM) != std::string::npos) break;
    if (dentro) r.push_back({nome, vez});
  }
  return r;
}

struct Cenario {
  std::string nome;
  std::function<void(const fs::path& pasta)> preparar;
  fs::path onde_ficam_os_dados;  // relative to the data folder
  Dados antigos;                 // empty data: there was none
  // A sync client renames its unreadable file over the data file after the load.
  bool alheio = false;
  // Every renameat2 refused, as by a file system without its flags.
  bool sem_troca = false;
};

std::optional<std::string> conteudo(const fs::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether the sync client's bytes are still in some file of `pasta`, under any name.
::testing::AssertionResult guarda_o_alheio(const fs::path& pasta) {
  std::string havia;
  for (const auto& e : fs::directory_iterator(pasta)) {
    if (fs::is_regular_file(e.symlink_status()) && conteudo(e.path()) == ALHEIO) return ::testing::AssertionSuccess();
    havia += " " + e.path().filename().string();
  }
  return ::testing::AssertionFailure() << "the sync client's file is gone; the data folder holds:" << havia;
}

void PrintTo(const Cenario& c, std::ostream* os) { *os << c.nome; }

class QuedaPorChamada : public ::testing::TestWithParam<Cenario> {};

TEST_P(QuedaPorChamada, CadaChamadaDoSalvamento) {
  const Cenario& c = GetParam();
  const fs::path raiz = fs::temp_directory_path() / ("sorvanta-queda-" + std::to_string(::getpid()));
  const fs::path pasta = raiz / "Sorvanta";
  const fs::path registro = raiz.string() + "-strace.txt";
  // Where the sync client receives its file before renaming it into place.
  const fs::path alheio = raiz / "sincronizando" / "dados.json";
  std::vector<std::string> salvamento;
  if (c.sem_troca) salvamento.push_back("--sem-troca");
  salvamento.push_back(pasta.string());
  if (c.alheio) salvamento.push_back(alheio.string());
  auto preparar = [&] {
    fs::remove_all(raiz);
    fs::create_directories(raiz);
    c.preparar(pasta);
    if (c.alheio) {
      fs::create_directories(alheio.parent_path());
      std::ofstream(alheio, std::ios::binary) << ALHEIO;
    }
  };

  preparar();
  if (c.alheio) {
    ASSERT_FALSE(privacidade::ler_dados(alheio)) << "the sync client's file must not read as data";
  }
  const int completo = sob_strace({"-o", registro.string()}, salvamento);
  if (WIFEXITED(completo) && WEXITSTATUS(completo) == 1 && std::ifstream(registro).peek() == EOF)
    GTEST_SKIP() << "strace cannot trace here (no ptrace in this container?)";
  if (WIFEXITED(completo) && WEXITSTATUS(completo) == SEM_FILTRO)
    GTEST_SKIP() << "renameat2 cannot be refused here (no seccomp filters)";
  ASSERT_TRUE(WIFEXITED(completo) && WEXITSTATUS(completo) == 0) << completo;
  ASSERT_EQ(nomes(carregar(pasta).dados), nomes(NOVOS));
  if (c.alheio) {
    EXPECT_TRUE(guarda_o_alheio(pasta));
  }
  const auto chamadas = chamadas_do_salvamento(registro);
  fs::remove(registro);
  ASSERT_GT(chamadas.size(), 5u);
  if (c.sem_troca) {
    ASSERT_TRUE(std::ranges::any_of(chamadas, [](const Chamada& ch) { return ch.nome == "renameat2"; }))
        << "the save never met the refusal of renameat2";
  }

  for (const auto& [nome, vez] : chamadas) {
    SCOPED_TRACE(nome + " #" + std::to_string(vez));
    preparar();
    const int status = sob_strace(
        {"-o", "/dev/null", "-e", "inject=" + nome + ":signal=SIGKILL:when=" + std::to_string(vez)}, salvamento);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed: " << status;

    const auto carga = carregar(pasta);
    if (c.alheio && carga.origem != OrigemDosDados::arquivo) {
      // The sync client's file still stands at the name: the start passes it over.
      EXPECT_EQ(carga.origem, OrigemDosDados::copia_de_seguranca);
      EXPECT_EQ(conteudo(pasta / "dados.json"), ALHEIO);
    } else if (c.antigos == Dados{} && carga.origem == OrigemDosDados::vazio) {
      EXPECT_FALSE(carga.arquivo_ilegivel);  // no file yet, not a broken one
    } else {
      EXPECT_EQ(carga.origem, OrigemDosDados::arquivo);
      // The sync client's file took the old data's place before the save began.
      EXPECT_TRUE(nomes(carga.dados) == nomes(NOVOS) || (!c.alheio && nomes(carga.dados) == nomes(c.antigos)))
          << ::testing::PrintToString(nomes(carga.dados));
      EXPECT_EQ(fs::is_symlink(pasta / "dados.json"), c.onde_ficam_os_dados != "dados.json");
    }
    const fs::path copia = privacidade::caminho_da_copia(pasta / c.onde_ficam_os_dados);
    if (fs::exists(copia)) {
      auto d = privacidade::ler_dados(copia);
      ASSERT_TRUE(d) << "the backup copy does not load";
      EXPECT_TRUE(*d == MAIS_ANTIGOS || *d == c.antigos) << ::testing::PrintToString(nomes(*d));
      // Never another name of the data file: its next save would take the only older version.
      EXPECT_FALSE(fs::exists(pasta / c.onde_ficam_os_dados) && fs::equivalent(copia, pasta / c.onde_ficam_os_dados));
    }
    if (c.alheio) {
      EXPECT_TRUE(guarda_o_alheio(pasta)) << "after the kill";
    }

    // What the kill left does not stand in the way of the next save.
    {
      auto aberta = privacidade::PastaDeDados::abrir(pasta).valor();
      privacidade::carregar_dados(aberta);
      ASSERT_TRUE(privacidade::salvar_dados(com({"Depois"}), aberta));
    }
    EXPECT_EQ(carregar(pasta).dados, com({"Depois"}));
    if (c.alheio) {
      EXPECT_TRUE(guarda_o_alheio(pasta)) << "after the next save";
    }
    for (const auto& e : fs::recursive_directory_iterator(raiz))
      EXPECT_NE(e.path().extension(), ".tmp") << e.path();
  }
  fs::remove_all(raiz);
}

// The program's saves of `versoes` in turn, each over the one before.
void salvar(const fs::path& pasta, std::initializer_list<Dados> versoes) {
  auto aberta = privacidade::PastaDeDados::abrir(pasta).valor();
  privacidade::carregar_dados(aberta);
  for (const Dados& d : versoes) ASSERT_TRUE(privacidade::salvar_dados(d, aberta));
}

// Each scenario also on a file system that refuses renameat2's flags.
std::vector<Cenario> com_e_sem_troca(std::vector<Cenario> cenarios) {
  const std::size_t n = cenarios.size();
  for (std::size_t i = 0; i < n; ++i) {
    Cenario sem = cenarios[i];
    sem.nome += "_sem_troca";
    sem.sem_troca = true;
    cenarios.push_back(std::move(sem));
  }
  return cenarios;
}

INSTANTIATE_TEST_SUITE_P(
    Salvamentos, QuedaPorChamada,
    ::testing::ValuesIn(com_e_sem_troca({
        Cenario{"primeiro", [](const fs::path&) {}, "dados.json", Dados{}},
        Cenario{"com_copia_de_seguranca",
                [](const fs::path& pasta) { salvar(pasta, {MAIS_ANTIGOS, ANTIGOS}); },
                "dados.json", ANTIGOS},
        // Another name of the data file left at the temporary file's name.
        Cenario{"temporario_ligado_aos_dados",
                [](const fs::path& pasta) {
                  salvar(pasta, {MAIS_ANTIGOS, ANTIGOS});
                  fs::create_hard_link(pasta / "dados.json", pasta / "dados.json.tmp");
                },
                "dados.json", ANTIGOS},
        Cenario{"ligacao_para_arquivo_do_usuario",
                [](const fs::path& pasta) {
                  // The user's file and the backup copy beside it, as the program's saves leave them.
                  const fs::path sincronizada = pasta.parent_path() / "sincronizada";
                  salvar(sincronizada, {MAIS_ANTIGOS, ANTIGOS});
                  fs::rename(sincronizada / "dados.json", sincronizada / "meus-dados.json");
                  fs::rename(sincronizada / "dados.json.bak", sincronizada / "meus-dados.json.bak");
                  fs::create_directories(pasta);
                  fs::create_symlink("../sincronizada/meus-dados.json", pasta / "dados.json");
                },
                "../sincronizada/meus-dados.json", ANTIGOS},
        // A half-synced file of a sync client takes the data file's place while the
        // save runs: ANTIGOS is gone, and the file at the name is not the program's.
        Cenario{"arquivo_do_sincronizador_sobre_os_dados",
                [](const fs::path& pasta) { salvar(pasta, {MAIS_ANTIGOS, ANTIGOS}); },
                "dados.json", ANTIGOS, true},
    })),
    [](const auto& info) { return info.param.nome; });

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--salvar") == 0) {
    const bool sem_troca = std::strcmp(argv[2], "--sem-troca") == 0;
    const int pasta = sem_troca ? 3 : 2;
    if (argc == pasta + 1 || argc == pasta + 2)
      return salvar_uma_vez(argv[pasta], sem_troca, argc == pasta + 2 ? argv[pasta + 1] : nullptr);
  }
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 3 || std::strcmp(argv[1], "--strace") != 0) {
    std::fprintf(stderr,
                 "usage: %s --strace <strace> | --salvar [--sem-troca] <folder> [<file renamed over the data file>]\n",
                 argv[0]);
    return 2;
  }
  strace_ = argv[2];
  const int codigo = RUN_ALL_TESTS();
  // One test in ctest's eyes: a sweep that could not run says so rather than passing.
  const auto& todos = *::testing::UnitTest::GetInstance();
  if (codigo == 0 && todos.skipped_test_count() > 0) return SALTADO;
  return codigo;
}
