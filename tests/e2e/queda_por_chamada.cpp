// A save killed at each of its system calls in turn. This program saves once, the
// way the program does (the command handler on a state loaded from the data folder),
// when started with --salvar; otherwise it runs that save under strace, first to
// list its system calls and then once for each of them with a SIGKILL injected on
// entering it. After every kill the next start must load whole data, the old or the
// new, any backup copy must load too, and the next save must succeed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

int salvar_uma_vez(const fs::path& pasta) {
  auto aberta = privacidade::PastaDeDados::abrir(pasta).valor();
  auto carga = privacidade::carregar_dados(aberta);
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

// Runs this program's save of `pasta` under strace with `opcoes`; the wait status.
int sob_strace(const std::vector<std::string>& opcoes, const fs::path& pasta) {
  std::vector<std::string> args{strace_, "-qq"};
  args.insert(args.end(), opcoes.begin(), opcoes.end());
  args.insert(args.end(), {fs::read_symlink("/proc/self/exe").string(), "--salvar", pasta.string()});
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
  const char* nome;
  std::function<void(const fs::path& pasta)> preparar;
  fs::path onde_ficam_os_dados;  // relative to the data folder
  Dados antigos;                 // empty data: there was none
};

class QuedaPorChamada : public ::testing::TestWithParam<Cenario> {};

TEST_P(QuedaPorChamada, CadaChamadaDoSalvamento) {
  const Cenario& c = GetParam();
  const fs::path raiz = fs::temp_directory_path() / ("sorvanta-queda-" + std::to_string(::getpid()));
  const fs::path pasta = raiz / "Sorvanta";
  const fs::path registro = raiz.string() + "-strace.txt";
  auto preparar = [&] {
    fs::remove_all(raiz);
    fs::create_directories(raiz);
    c.preparar(pasta);
  };

  preparar();
  const int completo = sob_strace({"-o", registro.string()}, pasta);
  if (WIFEXITED(completo) && WEXITSTATUS(completo) == 1 && std::ifstream(registro).peek() == EOF)
    GTEST_SKIP() << "strace cannot trace here (no ptrace in this container?)";
  ASSERT_TRUE(WIFEXITED(completo) && WEXITSTATUS(completo) == 0) << completo;
  ASSERT_EQ(nomes(carregar(pasta).dados), nomes(NOVOS));
  const auto chamadas = chamadas_do_salvamento(registro);
  fs::remove(registro);
  ASSERT_GT(chamadas.size(), 5u);

  for (const auto& [nome, vez] : chamadas) {
    SCOPED_TRACE(nome + " #" + std::to_string(vez));
    preparar();
    const int status =
        sob_strace({"-o", "/dev/null", "-e", "inject=" + nome + ":signal=SIGKILL:when=" + std::to_string(vez)}, pasta);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed: " << status;

    const auto carga = carregar(pasta);
    if (c.antigos == Dados{} && carga.origem == OrigemDosDados::vazio) {
      EXPECT_FALSE(carga.arquivo_ilegivel);  // no file yet, not a broken one
    } else {
      EXPECT_EQ(carga.origem, OrigemDosDados::arquivo);
      EXPECT_TRUE(nomes(carga.dados) == nomes(c.antigos) || nomes(carga.dados) == nomes(NOVOS))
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

    // What the kill left does not stand in the way of the next save.
    {
      auto aberta = privacidade::PastaDeDados::abrir(pasta).valor();
      privacidade::carregar_dados(aberta);
      ASSERT_TRUE(privacidade::salvar_dados(com({"Depois"}), aberta));
    }
    EXPECT_EQ(carregar(pasta).dados, com({"Depois"}));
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

INSTANTIATE_TEST_SUITE_P(
    Salvamentos, QuedaPorChamada,
    ::testing::Values(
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
                "../sincronizada/meus-dados.json", ANTIGOS}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--salvar") == 0) return salvar_uma_vez(argv[2]);
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 3 || std::strcmp(argv[1], "--strace") != 0) {
    std::fprintf(stderr, "usage: %s --strace <strace> | --salvar <folder>\n", argv[0]);
    return 2;
  }
  strace_ = argv[2];
  const int codigo = RUN_ALL_TESTS();
  // One test in ctest's eyes: a sweep that could not run says so rather than passing.
  const auto& todos = *::testing::UnitTest::GetInstance();
  if (codigo == 0 && todos.skipped_test_count() > 0) return SALTADO;
  return codigo;
}
