// A save killed at each of its system calls in turn. This program saves once, the
// way the program does (the command handler on a state loaded from the data folder),
// when started with --salvar; otherwise it runs that save under strace, first to
// list its system calls and then once for each of them with a SIGKILL injected on
// entering it. After every kill the next start must load the last text the program
// acknowledged or the new one, whole, any backup copy must load too, and the next
// save must succeed.
//
// Every sweep runs once for each way a file system answers the save's renames and
// links (`Sistema`): the save takes another way of placing its text on each. This
// program defines renameat2 and linkat itself, so the libraries linked into it call
// these: a call the file system would refuse fails here without reaching the
// kernel, and any other is the system call itself, which strace sees and can kill
// (strace keeps one injection a system call, so it cannot both refuse renameat2 and
// kill at a later one). One sweep has a sync client rename a half-synced data file
// of its own over the data file while the save runs: that file is not the
// program's to lose, whatever call the save dies at. In another the save's first
// read of a file's content fails, as on a failing disk: this program defines pread
// too. In another the call that puts the new text at the data file's name fails, and
// the save, putting back what it moved, is killed at each call after: this program
// defines renameat as well.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comandos.hpp"
#include "privacidade/registros/arquivo_de_dados.hpp"

namespace {

namespace fs = std::filesystem;
using privacidade::Dados;
using privacidade::OrigemDosDados;

// The exit status that ctest counts as skipped.
constexpr int SALTADO = 77;

// The exit status of a save that could not set up what it was asked for.
constexpr int SEM_ALHEIO = 3;

constexpr const char* INICIO = "sorvanta-queda:inicio";
constexpr const char* FIM = "sorvanta-queda:fim";
// A look at a name no file has, made where a stand-in refuses a call: strace never
// sees a call that does not reach the kernel, and the record must show the refusal.
constexpr const char* RECUSA = "sorvanta-queda:recusa:";

// A line of the record that shows one answer of the file system: it starts with
// `chamada` and holds `trecho`.
struct Marca {
  std::string chamada;
  std::string trecho;
};

// The mark of a call refused with `erro`: "renameat2:RENAME_EXCHANGE", "linkat".
Marca recusada(std::string_view chamada, std::string_view erro) {
  return {"", '"' + std::string(RECUSA) + std::string(chamada) + ":" + std::string(erro) + '"'};
}

// How a file system answers renameat2's flags and hard links, and what the record of
// a save must show on it: with data at the name, and for the first save. Each kind
// makes the save take another way, and a stand-in that let the calls through unseen
// would leave these marks out.
struct Sistema {
  const char* nome;
  // renameat2's flags the file system does not know: EINVAL, once the kernel has
  // looked at the old name (nothing there is ENOENT) and the new one (an exchange
  // with nothing there is ENOENT, a refusing rename onto a taken name EEXIST,
  // whatever the file system knows).
  bool sem_troca = false;       // RENAME_EXCHANGE
  bool sem_substituir = false;  // RENAME_NOREPLACE
  bool sem_ligacoes = false;    // linkat: EPERM
  std::vector<Marca> sobre_dados;
  std::vector<Marca> primeira;
};

const Marca TROCOU{"renameat2(", "RENAME_EXCHANGE) = 0"};
const Marca SEM_SUBSTITUIR{"renameat2(", "RENAME_NOREPLACE) = 0"};
const Marca RENOMEOU{"renameat(", ") = 0"};
const Marca LIGOU{"linkat(", ") = 0"};
const Marca LEITURA_RECUSADA = recusada("pread", "EIO");
const Marca COLOCACAO_RECUSADA = recusada("colocar", "EIO");

const Sistema SISTEMAS[] = {
    // ext4, tmpfs, btrfs, xfs.
    {.nome = "troca", .sobre_dados = {TROCOU}, .primeira = {SEM_SUBSTITUIR}},
    // The kernel's exFAT, vfat before Linux 6.0.
    {.nome = "sem_troca",
     .sem_troca = true,
     .sem_ligacoes = true,
     .sobre_dados = {recusada("renameat2:RENAME_EXCHANGE", "EINVAL"), SEM_SUBSTITUIR},
     .primeira = {SEM_SUBSTITUIR}},
    // NFS, sshfs.
    {.nome = "ligacoes",
     .sem_troca = true,
     .sem_substituir = true,
     .sobre_dados = {recusada("renameat2:RENAME_EXCHANGE", "EINVAL"), LIGOU, RENOMEOU},
     .primeira = {recusada("renameat2:RENAME_NOREPLACE", "EINVAL"), LIGOU}},
    // exfat-fuse, fusefat, as measured.
    {.nome = "fuse",
     .sem_troca = true,
     .sem_substituir = true,
     .sem_ligacoes = true,
     .sobre_dados = {recusada("renameat2:RENAME_EXCHANGE", "EINVAL"), recusada("renameat2:RENAME_NOREPLACE", "EINVAL"),
                     recusada("linkat", "EPERM"), RENOMEOU},
     .primeira = {recusada("renameat2:RENAME_NOREPLACE", "EINVAL"), RENOMEOU}},
};

const Sistema* sistema_por_nome(std::string_view nome) {
  for (const Sistema& s : SISTEMAS)
    if (nome == s.nome) return &s;
  return nullptr;
}

// The file system the stand-ins answer as; none: the system calls as they are.
const Sistema* armado = nullptr;
// The next read of a file's content while armed fails with EIO, once.
bool leitura_a_falhar = false;
// The next rename or link of the temporary file onto the data file's name that
// reaches the file system, while armed, fails with EIO, once.
bool colocacao_a_falhar = false;

bool colocar(const char* velho, const char* novo) {
  return armado && std::string_view(velho).ends_with(".json.tmp") && std::string_view(novo) == "dados.json" &&
         std::exchange(colocacao_a_falhar, false);
}

int recusar(const char* chamada, int erro, const char* nome_do_erro) {
  char marca[128];
  std::snprintf(marca, sizeof marca, "%s%s:%s", RECUSA, chamada, nome_do_erro);
  (void)::access(marca, F_OK);
  errno = erro;
  return -1;
}

// The armed file system for the calls in one scope.
class Armado {
 public:
  explicit Armado(const Sistema* s) : antes_(std::exchange(armado, s)) {}
  ~Armado() { armado = antes_; }
  Armado(const Armado&) = delete;
  Armado& operator=(const Armado&) = delete;

 private:
  const Sistema* antes_;
};

}  // namespace

// The libraries' calls of these reach the definitions of this program before the C
// library's.
extern "C" int renameat2(int de, const char* velho, int para, const char* novo, unsigned flags) noexcept {
  const auto existe = [](int pasta, const char* nome) {
    struct stat st{};
    return ::syscall(SYS_newfstatat, pasta, nome, &st, AT_SYMLINK_NOFOLLOW) == 0;
  };
  const bool sem_troca = armado && armado->sem_troca && (flags & RENAME_EXCHANGE);
  const bool sem_substituir = armado && armado->sem_substituir && (flags & RENAME_NOREPLACE);
  if (!sem_troca && !sem_substituir) {
    if (colocar(velho, novo)) return recusar("colocar", EIO, "EIO");
    return static_cast<int>(::syscall(SYS_renameat2, de, velho, para, novo, flags));
  }
  const char* chamada = sem_troca ? "renameat2:RENAME_EXCHANGE" : "renameat2:RENAME_NOREPLACE";
  // The kernel looks up the old name before anything else: nothing there is ENOENT,
  // whatever the flags.
  if (!existe(de, velho)) return recusar(chamada, ENOENT, "ENOENT");
  if (sem_troca) return existe(para, novo) ? recusar(chamada, EINVAL, "EINVAL") : recusar(chamada, ENOENT, "ENOENT");
  return existe(para, novo) ? recusar(chamada, EEXIST, "EEXIST") : recusar(chamada, EINVAL, "EINVAL");
}

extern "C" int renameat(int de, const char* velho, int para, const char* novo) noexcept {
  if (colocar(velho, novo)) return recusar("colocar", EIO, "EIO");
  return static_cast<int>(::syscall(SYS_renameat, de, velho, para, novo));
}

extern "C" int linkat(int de, const char* velho, int para, const char* novo, int flags) noexcept {
  if (armado && armado->sem_ligacoes) return recusar("linkat", EPERM, "EPERM");
  if (colocar(velho, novo)) return recusar("colocar", EIO, "EIO");
  return static_cast<int>(::syscall(SYS_linkat, de, velho, para, novo, flags));
}

// The library reads a file's content for its hash with pread: the one read that
// tells whether the file at the name is the program's own.
extern "C" ssize_t pread(int fd, void* destino, size_t n, off_t onde) {
  if (armado && std::exchange(leitura_a_falhar, false)) return recusar("pread", EIO, "EIO");
  return ::syscall(SYS_pread64, fd, destino, n, onde);
}

namespace {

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

// Saves once on `sistema`, and writes the reply on standard output; when `alheio`
// is given, that file is renamed over the data file after the load, so the save
// finds at the name a file it never loaded. With `falha_de_leitura` the save's
// first read of a file's content fails, with `falha_ao_colocar` its first placing of
// the new text.
int salvar_uma_vez(const Sistema& sistema, const fs::path& pasta, const char* alheio, bool falha_de_leitura,
                   bool falha_ao_colocar) {
  auto aberta = privacidade::PastaDeDados::abrir(pasta).valor();
  auto carga = privacidade::carregar_dados(aberta);
  // rename(2), not renameat2: the sync client's file system has the flags or not,
  // its rename replaces the name all the same.
  if (alheio && std::rename(alheio, privacidade::caminho_dos_dados(pasta).c_str()) != 0) return SEM_ALHEIO;
  const bool primeira = carga.dados.pessoas.empty();
  sorvanta::Estado estado(std::move(aberta), std::move(carga.dados));
  sorvanta::Resposta resposta;
  sorvanta::Chamada chamada{"salvar_pessoa", primeira ? MUDANCA_NA_PRIMEIRA_VEZ : MUDANCA,
                            [&](sorvanta::Resposta r) { resposta = std::move(r); }};
  const sorvanta::Despachante no_laco = [](std::function<void()> f) { f(); };
  {
    Armado so_no_salvamento(&sistema);
    leitura_a_falhar = falha_de_leitura;
    colocacao_a_falhar = falha_ao_colocar;
    (void)::access(INICIO, F_OK);
    sorvanta::gerenciador_de_comandos(estado, no_laco, std::move(chamada));
    (void)::access(FIM, F_OK);
  }
  std::printf("%s\n", resposta.json.c_str());
  return resposta.sucesso ? 0 : 1;
}

// Runs this program's save (`--salvar` with `salvamento`) under strace with
// `opcoes`, its reply written to `resposta`; the wait status.
int sob_strace(const std::vector<std::string>& opcoes, const std::vector<std::string>& salvamento,
               const fs::path& resposta = "/dev/null") {
  std::vector<std::string> args{strace_, "-qq"};
  args.insert(args.end(), opcoes.begin(), opcoes.end());
  args.insert(args.end(), {fs::read_symlink("/proc/self/exe").string(), "--salvar"});
  args.insert(args.end(), salvamento.begin(), salvamento.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t filho = ::fork();
  if (filho == 0) {
    const int saida = ::open(resposta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (saida < 0 || ::dup2(saida, STDOUT_FILENO) < 0) ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(filho, &status, 0);
  return status;
}

// One system call of the save: its name, which call of that name it is in the
// whole run (strace counts per name), and its line in the record.
struct Chamada {
  std::string nome;
  int vez;
  std::string linha;
};

// The save's part of a record: every line, and the calls a kill can be injected at.
struct Registro {
  std::vector<std::string> linhas;
  std::vector<Chamada> chamadas;
};

Registro ler_registro(const fs::path& registro) {
  std::ifstream in(registro);
  std::map<std::string, int> vezes;
  Registro r;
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
    if (!dentro) continue;
    r.linhas.push_back(linha);
    if (linha.find(RECUSA) == std::string::npos) r.chamadas.push_back({nome, vez, linha});
  }
  return r;
}

bool mostra(const Registro& r, const Marca& m) {
  return std::ranges::any_of(r.linhas, [&](const std::string& l) {
    return l.rfind(m.chamada, 0) == 0 && l.find(m.trecho) != std::string::npos;
  });
}

// Whether the record shows `marcas`, answers of `s`, and no call that `s` refuses.
::testing::AssertionResult mostra_o_sistema(const Registro& r, const Sistema& s, const std::vector<Marca>& marcas) {
  std::vector<Marca> proibidas;
  if (s.sem_troca) proibidas.push_back({"renameat2(", "RENAME_EXCHANGE"});
  if (s.sem_substituir) proibidas.push_back({"renameat2(", "RENAME_NOREPLACE"});
  if (s.sem_ligacoes) proibidas.push_back({"linkat(", ""});
  std::string falta;
  for (const Marca& m : marcas)
    if (!mostra(r, m)) falta += "\n  missing: " + m.chamada + "… " + m.trecho;
  for (const Marca& m : proibidas)
    if (mostra(r, m)) falta += "\n  reached the kernel: " + m.chamada + "… " + m.trecho;
  if (falta.empty()) return ::testing::AssertionSuccess();
  std::string todas;
  for (const auto& l : r.linhas) todas += "\n    " + l;
  return ::testing::AssertionFailure() << "the save's record does not show " << s.nome << ":" << falta
                                       << "\n  the record:" << todas;
}

struct Cenario {
  std::string nome;
  std::function<void(const fs::path& pasta)> preparar;
  fs::path onde_ficam_os_dados;  // relative to the data folder
  Dados antigos;                 // the last text acknowledged; empty data: there was none
  // A sync client renames its unreadable file over the data file after the load.
  bool alheio = false;
  // Another program's unreadable file stands at the backup copy's name.
  bool alheio_na_copia = false;
  const Sistema* sistema = nullptr;
  // The save's first read of a file's content fails with EIO.
  bool falha_de_leitura = false;
  // The save's first placing of the new text at the data file's name fails with EIO.
  bool falha_ao_colocar = false;
  // What the whole save, not killed, answers when it fails; empty: it succeeds.
  std::string erro{};
  // What the whole save leaves in the data folder (`o_que_ha`); empty: not looked at.
  std::map<std::string, std::optional<std::vector<std::string>>> deixa{};
  // The marks its record shows in place of the kind's own.
  std::vector<Marca> marcas{};
};

// The files of one run: the data folder, and where the sync client receives its
// file before renaming it into place.
struct Lugar {
  explicit Lugar(fs::path r)
      : raiz(std::move(r)), pasta(raiz / "Sorvanta"), alheio(raiz / "sincronizando" / "dados.json") {}
  fs::path raiz, pasta, alheio;
};

void preparar(const Cenario& c, const Lugar& l) {
  fs::remove_all(l.raiz);
  fs::create_directories(l.raiz);
  c.preparar(l.pasta);
  if (c.alheio_na_copia) std::ofstream(l.pasta / "dados.json.bak", std::ios::binary) << ALHEIO;
  if (c.alheio) {
    fs::create_directories(l.alheio.parent_path());
    std::ofstream(l.alheio, std::ios::binary) << ALHEIO;
  }
}

std::vector<std::string> salvamento(const Cenario& c, const Lugar& l) {
  std::vector<std::string> r{"--sistema", c.sistema->nome};
  if (c.falha_de_leitura) r.push_back("--falha-de-leitura");
  if (c.falha_ao_colocar) r.push_back("--falha-ao-colocar");
  r.push_back(l.pasta.string());
  if (c.alheio) r.push_back(l.alheio.string());
  return r;
}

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

std::string descrever(const privacidade::Carga& carga) {
  static const char* const ORIGENS[] = {"the data file", "the backup copy", "nothing"};
  std::string r = ::testing::PrintToString(nomes(carga.dados)) + " from " + ORIGENS[static_cast<int>(carga.origem)];
  if (carga.arquivo_ilegivel) r += " (the data file did not load)";
  return r;
}

std::string descrever_os_dados(const fs::path& pasta) {
  const fs::path dados = pasta / "dados.json";
  if (!fs::exists(fs::symlink_status(dados))) return "no dados.json";
  const auto bytes = conteudo(dados);
  if (!bytes) return "dados.json cannot be read";
  if (*bytes == ALHEIO) return "dados.json is the sync client's file";
  const auto d = privacidade::ler_dados(dados);
  return d ? "dados.json holds " + ::testing::PrintToString(nomes(*d)) : "dados.json does not load";
}

// Each file in `pasta` by the names its data hold (none: it does not load as data),
// the time in the name of a file kept aside written "*".
std::map<std::string, std::optional<std::vector<std::string>>> o_que_ha(const fs::path& pasta) {
  std::map<std::string, std::optional<std::vector<std::string>>> r;
  for (const auto& e : fs::directory_iterator(pasta)) {
    std::string nome = e.path().filename().string();
    for (const std::string_view tipo : {".guardado-", ".ilegivel-"})
      if (const auto onde = nome.find(tipo); onde != std::string::npos) nome = nome.substr(0, onde + tipo.size()) + "*";
    const auto d = privacidade::ler_dados(e.path());
    r[nome] = d ? std::optional(nomes(*d)) : std::nullopt;
  }
  return r;
}

// What the next start loads after a kill: the last text acknowledged or the new
// one, whichever file it came from; on the first save, the new one or nothing
// (not a broken file). Where a sync client took the last text's place before the
// save, the client lost it, not the program: the start may fall back on the backup
// copy while the client's file stands at the name or the name is empty.
::testing::AssertionResult carrega_o_ultimo_ou_o_novo(const Cenario& c, const fs::path& pasta) {
  const auto carga = carregar(pasta);
  const auto lidos = nomes(carga.dados);
  bool certo;
  if (lidos == nomes(NOVOS)) {
    certo = true;
  } else if (c.alheio) {
    const auto dados = conteudo(pasta / "dados.json");
    certo = carga.origem == OrigemDosDados::copia_de_seguranca && lidos == nomes(MAIS_ANTIGOS) &&
            (!fs::exists(fs::symlink_status(pasta / "dados.json")) || dados == ALHEIO);
  } else if (c.antigos == Dados{}) {
    certo = carga.origem == OrigemDosDados::vazio && !carga.arquivo_ilegivel;
  } else {
    certo = lidos == nomes(c.antigos);
  }
  if (certo) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the next start loads " << descrever(carga) << "; "
                                       << descrever_os_dados(pasta);
}

// The save killed on entering `chamada`, and what it leaves checked.
void matar_em(const Cenario& c, const Chamada& chamada, const Lugar& l) {
  SCOPED_TRACE(chamada.nome + " #" + std::to_string(chamada.vez) + ": " + chamada.linha);
  preparar(c, l);
  const int status = sob_strace(
      {"-o", "/dev/null", "-e", "inject=" + chamada.nome + ":signal=SIGKILL:when=" + std::to_string(chamada.vez)},
      salvamento(c, l));
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed: " << status;

  const fs::path& pasta = l.pasta;
  EXPECT_TRUE(carrega_o_ultimo_ou_o_novo(c, pasta));
  // The user's link at the data file's name stays a link; no save puts one there.
  EXPECT_EQ(fs::is_symlink(pasta / "dados.json"), c.onde_ficam_os_dados != "dados.json");
  const fs::path copia = privacidade::caminho_da_copia(pasta / c.onde_ficam_os_dados);
  if (fs::exists(copia) && !(c.alheio_na_copia && conteudo(copia) == ALHEIO)) {
    auto d = privacidade::ler_dados(copia);
    ASSERT_TRUE(d) << "the backup copy does not load";
    EXPECT_TRUE(*d == MAIS_ANTIGOS || *d == c.antigos) << ::testing::PrintToString(nomes(*d));
    // Never another name of the data file: its next save would take the only older
    // version.
    EXPECT_FALSE(fs::exists(pasta / c.onde_ficam_os_dados) && fs::equivalent(copia, pasta / c.onde_ficam_os_dados))
        << "the backup copy is another name of the data file";
  }
  if (c.alheio || c.alheio_na_copia) {
    EXPECT_TRUE(guarda_o_alheio(pasta)) << "after the kill";
  }

  // What the kill left does not stand in the way of the next save, on the same file system.
  {
    auto aberta = privacidade::PastaDeDados::abrir(pasta).valor();
    privacidade::carregar_dados(aberta);
    Armado mesmo_sistema(c.sistema);
    ASSERT_TRUE(privacidade::salvar_dados(com({"Depois"}), aberta));
  }
  EXPECT_EQ(carregar(pasta).dados, com({"Depois"}));
  EXPECT_FALSE(fs::equivalent(copia, pasta / c.onde_ficam_os_dados)) << "after the next save";
  if (c.alheio || c.alheio_na_copia) {
    EXPECT_TRUE(guarda_o_alheio(pasta)) << "after the next save";
  }
  for (const auto& e : fs::recursive_directory_iterator(l.raiz))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// A folder of its own for each process: the workers run side by side, and so may
// several instances of this program.
fs::path raiz_do_processo() { return fs::temp_directory_path() / ("sorvanta-queda-" + std::to_string(::getpid())); }

// Hands a worker's findings to the test in the process that started it.
class Relator : public ::testing::EmptyTestEventListener {
 public:
  explicit Relator(int fd) : fd_(fd) {}

  void OnTestPartResult(const ::testing::TestPartResult& r) override {
    if (r.type() == ::testing::TestPartResult::kSuccess) return;
    const std::string arquivo = r.file_name() ? r.file_name() : "";
    const std::string mensagem = r.message();
    std::ostringstream s;
    s << r.line_number() << ' ' << arquivo.size() << ' ' << mensagem.size() << '\n' << arquivo << mensagem;
    const std::string bloco = s.str();
    for (std::size_t feito = 0; feito < bloco.size();) {
      const ssize_t n = ::write(fd_, bloco.data() + feito, bloco.size() - feito);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ::_exit(2);
      feito += static_cast<std::size_t>(n);
    }
  }

 private:
  int fd_;
};

// Each worker reports in a memory file the process that started it reads afterwards.
void relatar(int fd) {
  std::string tudo;
  ::lseek(fd, 0, SEEK_SET);
  char buf[65536];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) tudo.append(buf, static_cast<std::size_t>(n));
  std::istringstream in(tudo);
  int linha;
  std::size_t tamanho_do_arquivo, tamanho;
  while (in >> linha >> tamanho_do_arquivo >> tamanho && in.get() == '\n') {
    std::string arquivo(tamanho_do_arquivo, '\0'), mensagem(tamanho, '\0');
    in.read(arquivo.data(), static_cast<std::streamsize>(arquivo.size()));
    in.read(mensagem.data(), static_cast<std::streamsize>(mensagem.size()));
    ADD_FAILURE_AT(arquivo.c_str(), linha) << mensagem;
  }
}

// How many processes run the kill points side by side: one for each processor this
// program may use.
int processadores() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (::sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  return std::max(1, CPU_COUNT(&cpus));
}

// `matar_em` for every call, the calls shared among worker processes.
void matar_em_cada(const Cenario& c, const std::vector<Chamada>& chamadas) {
  const int processos = std::min<int>(processadores(), static_cast<int>(chamadas.size()));
  struct Trabalhador {
    pid_t pid;
    int relatorio;
  };
  std::vector<Trabalhador> trabalhadores;
  for (int t = 0; t < processos; ++t) {
    const int relatorio = ::memfd_create("sorvanta-queda", MFD_CLOEXEC);
    if (relatorio < 0) {
      ADD_FAILURE() << "memfd_create: " << std::strerror(errno);
      break;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      auto& ouvintes = ::testing::UnitTest::GetInstance()->listeners();
      delete ouvintes.Release(ouvintes.default_result_printer());
      delete ouvintes.Release(ouvintes.default_xml_generator());
      ouvintes.Append(new Relator(relatorio));
      const Lugar lugar(raiz_do_processo());
      for (std::size_t i = static_cast<std::size_t>(t); i < chamadas.size(); i += static_cast<std::size_t>(processos)) {
        // Out here no test body catches what is thrown, and one kill point must not hide the next.
        try {
          matar_em(c, chamadas[i], lugar);
        } catch (const std::exception& e) {
          ADD_FAILURE() << chamadas[i].nome << " #" << chamadas[i].vez << ": " << e.what();
        }
      }
      fs::remove_all(lugar.raiz);
      ::_exit(0);
    }
    if (pid < 0) {
      ADD_FAILURE() << "fork: " << std::strerror(errno);
      ::close(relatorio);
      break;
    }
    trabalhadores.push_back({pid, relatorio});
  }
  for (const auto& [pid, relatorio] : trabalhadores) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a worker did not finish: " << status;
    relatar(relatorio);
    ::close(relatorio);
  }
}

void PrintTo(const Cenario& c, std::ostream* os) { *os << c.sistema->nome << "/" << c.nome; }

// What the folder's own file system has of what a kind keeps. Run with TMPDIR on a
// mount (sshfs, exFAT through FUSE), a kind that keeps what the mount lacks is
// skipped: the stand-ins can only refuse.
std::string falta_para(const Sistema& sistema, const fs::path& raiz) {
  const fs::path a = raiz / "sonda-a", b = raiz / "sonda-b", c = raiz / "sonda-c";
  std::ofstream(a) << "a";
  std::ofstream(b) << "b";
  const auto renomear = [](const fs::path& de, const fs::path& para, unsigned flags) {
    return ::syscall(SYS_renameat2, AT_FDCWD, de.c_str(), AT_FDCWD, para.c_str(), flags) == 0;
  };
  std::string falta;
  if (!sistema.sem_troca && !renomear(a, b, RENAME_EXCHANGE)) falta = "renameat2's exchange";
  if (!sistema.sem_substituir && !renomear(a, c, RENAME_NOREPLACE)) falta = "renameat2's refusal to replace";
  if (!sistema.sem_ligacoes && ::syscall(SYS_linkat, AT_FDCWD, b.c_str(), AT_FDCWD, (raiz / "sonda-d").c_str(), 0) != 0)
    falta = "hard links";
  for (const fs::path& p : {a, b, c, raiz / "sonda-d"}) fs::remove(p);
  return falta;
}

class QuedaPorChamada : public ::testing::TestWithParam<Cenario> {};

TEST_P(QuedaPorChamada, CadaChamadaDoSalvamento) {
  const Cenario& c = GetParam();
  const Lugar lugar(raiz_do_processo());
  const fs::path registro = lugar.raiz.string() + "-strace.txt";

  fs::create_directories(lugar.raiz);
  if (const std::string falta = falta_para(*c.sistema, lugar.raiz); !falta.empty()) {
    fs::remove_all(lugar.raiz);
    GTEST_SKIP() << "the folder's file system has no " << falta;
  }
  preparar(c, lugar);
  if (IsSkipped()) {
    fs::remove_all(lugar.raiz);
    return;
  }
  if (c.alheio) {
    ASSERT_FALSE(privacidade::ler_dados(lugar.alheio)) << "the sync client's file must not read as data";
  }
  const fs::path resposta = lugar.raiz.string() + "-resposta.json";
  const int completo = sob_strace({"-o", registro.string()}, salvamento(c, lugar), resposta);
  if (WIFEXITED(completo) && WEXITSTATUS(completo) == 1 && std::ifstream(registro).peek() == EOF)
    GTEST_SKIP() << "strace cannot trace here (no ptrace in this container?)";
  // A whole save that ends otherwise than it should still has its kill points
  // looked at: what they leave tells where it goes wrong.
  const bool aceito = c.erro.empty();
  EXPECT_TRUE(WIFEXITED(completo) && WEXITSTATUS(completo) == (aceito ? 0 : 1))
      << completo << ", the reply: " << conteudo(resposta).value_or("none");
  if (!aceito) {
    EXPECT_EQ(conteudo(resposta), c.erro + "\n");
  }
  EXPECT_EQ(nomes(carregar(lugar.pasta).dados), nomes(aceito ? NOVOS : c.antigos));
  if (!c.deixa.empty()) {
    EXPECT_EQ(o_que_ha(lugar.pasta), c.deixa);
  }
  if (c.alheio || c.alheio_na_copia) {
    EXPECT_TRUE(guarda_o_alheio(lugar.pasta));
  }
  const Registro r = ler_registro(registro);
  fs::remove(registro);
  fs::remove(resposta);
  fs::remove_all(lugar.raiz);
  ASSERT_GT(r.chamadas.size(), 5u);
  const bool sobre_dados = c.antigos != Dados{} || c.alheio;
  ASSERT_TRUE(mostra_o_sistema(r, *c.sistema,
                               !c.marcas.empty() ? c.marcas
                               : sobre_dados     ? c.sistema->sobre_dados
                                                 : c.sistema->primeira));
  RecordProperty("chamadas", static_cast<int>(r.chamadas.size()));

  matar_em_cada(c, r.chamadas);
}

// The program's saves of `versoes` in turn, each over the one before.
void salvar(const fs::path& pasta, std::initializer_list<Dados> versoes) {
  auto aberta = privacidade::PastaDeDados::abrir(pasta).valor();
  privacidade::carregar_dados(aberta);
  for (const Dados& d : versoes) ASSERT_TRUE(privacidade::salvar_dados(d, aberta));
}

// Every scenario, on the file system `nome`.
std::vector<Cenario> cenarios_em(std::string_view nome) {
  std::vector<Cenario> r{
      Cenario{"primeiro", [](const fs::path&) {}, "dados.json", Dados{}},
      // Data, and no backup copy yet: a kill must not leave a start with nothing.
      Cenario{"sem_copia_de_seguranca", [](const fs::path& pasta) { salvar(pasta, {ANTIGOS}); }, "dados.json",
              ANTIGOS},
      Cenario{"com_copia_de_seguranca", [](const fs::path& pasta) { salvar(pasta, {MAIS_ANTIGOS, ANTIGOS}); },
              "dados.json", ANTIGOS},
      // Another name of the data file left at the temporary file's name.
      Cenario{"temporario_ligado_aos_dados",
              [](const fs::path& pasta) {
                salvar(pasta, {MAIS_ANTIGOS, ANTIGOS});
                std::error_code e;
                fs::create_hard_link(pasta / "dados.json", pasta / "dados.json.tmp", e);
                if (e) GTEST_SKIP() << "the folder's file system has no hard links";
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
                std::error_code e;
                fs::create_symlink("../sincronizada/meus-dados.json", pasta / "dados.json", e);
                // sshfs makes such a link but will not read it back.
                if (e || !fs::exists(pasta / "dados.json", e))
                  GTEST_SKIP() << "the folder's file system has no symbolic links that read back";
              },
              "../sincronizada/meus-dados.json", ANTIGOS},
      // A half-synced file of a sync client takes the data file's place while the
      // save runs: ANTIGOS is gone, and the file at the name is not the program's.
      Cenario{"arquivo_do_sincronizador_sobre_os_dados",
              [](const fs::path& pasta) { salvar(pasta, {MAIS_ANTIGOS, ANTIGOS}); }, "dados.json", ANTIGOS, true},
  };
  const Sistema* sistema = sistema_por_nome(nome);
  for (Cenario& c : r) c.sistema = sistema;

  // Another program's file that does not read as data at the backup copy's name:
  // handed back by the exchange or moved aside, and kept under some name after
  // every kill.
  Cenario alheio_na_copia{"arquivo_alheio_na_copia",
                          [](const fs::path& pasta) { salvar(pasta, {MAIS_ANTIGOS, ANTIGOS}); }, "dados.json",
                          ANTIGOS};
  alheio_na_copia.sistema = sistema;
  alheio_na_copia.alheio_na_copia = true;
  r.push_back(std::move(alheio_na_copia));

  // A save cut short without the exchange after the program's own file left the
  // data file's name for the backup copy's temporary name: the older copy kept aside,
  // no data file. The start loads the last text from there, and the save makes it
  // the backup copy once the new text is in place.
  Cenario sobra{"ultimo_texto_na_copia_temporaria",
                [](const fs::path& pasta) {
                  salvar(pasta, {MAIS_ANTIGOS, ANTIGOS});
                  fs::rename(pasta / "dados.json.bak", pasta / "dados.json.bak.guardado-20260101T000000Z");
                  fs::rename(pasta / "dados.json", pasta / "dados.json.bak.tmp");
                },
                "dados.json", ANTIGOS};
  sobra.sistema = sistema;
  sobra.marcas = sistema->primeira;
  sobra.deixa = {{"dados.json", nomes(NOVOS)},
                 {"dados.json.bak", nomes(ANTIGOS)},
                 {"dados.json.bak.guardado-*", nomes(MAIS_ANTIGOS)}};
  r.push_back(std::move(sobra));

  // The same cut short after the older copy had come back to the backup copy's name,
  // or before it had left: the save makes the last text the backup copy in place of
  // the older one, on every kind, the kernel's exFAT included, where the first step
  // that can tell whether the folder has the exchange is the one onto the backup
  // copy's name. When the last text cannot be read there (EIO), nobody can tell
  // whether it is the program's own: the save fails with the system's message and
  // leaves it where the start loads it.
  for (const bool ilegivel : {false, true}) {
    Cenario c{ilegivel ? "ultimo_texto_ilegivel_na_copia_temporaria" : "ultimo_texto_com_a_copia_anterior",
              [](const fs::path& pasta) {
                salvar(pasta, {MAIS_ANTIGOS, ANTIGOS});
                fs::rename(pasta / "dados.json", pasta / "dados.json.bak.tmp");
              },
              "dados.json", ANTIGOS};
    c.sistema = sistema;
    c.falha_de_leitura = ilegivel;
    c.marcas = sistema->primeira;
    if (ilegivel) {
      c.erro = privacidade::serializar_erro(privacidade::ErroComando::disco(privacidade::texto_do_sistema(EIO)));
      c.deixa = {{"dados.json.bak.tmp", nomes(ANTIGOS)}, {"dados.json.bak", nomes(MAIS_ANTIGOS)}};
      c.marcas = {LEITURA_RECUSADA};
    } else {
      c.deixa = {{"dados.json", nomes(NOVOS)}, {"dados.json.bak", nomes(ANTIGOS)}};
      if (sistema->sem_troca && !sistema->sem_substituir)
        c.marcas.push_back(recusada("renameat2:RENAME_EXCHANGE", "EINVAL"));
    }
    r.push_back(std::move(c));
  }

  // The read of the data file fails (EIO): the file at the name cannot be proved the
  // program's own. The exchange has placed the new text by then, and what it handed
  // back is kept aside rather than made the backup copy; any other way would have to
  // move that file off the name first, so the save fails and changes nothing.
  Cenario leitura{"leitura_dos_dados_falha", [](const fs::path& pasta) { salvar(pasta, {MAIS_ANTIGOS, ANTIGOS}); },
                  "dados.json", ANTIGOS};
  leitura.sistema = sistema;
  leitura.falha_de_leitura = true;
  if (!sistema->sem_troca) {
    leitura.deixa = {{"dados.json", nomes(NOVOS)},
                     {"dados.json.bak", nomes(MAIS_ANTIGOS)},
                     {"dados.json.guardado-*", nomes(ANTIGOS)}};
    leitura.marcas = {TROCOU, LEITURA_RECUSADA};
  } else {
    leitura.erro = privacidade::serializar_erro(privacidade::ErroComando::disco(privacidade::texto_do_sistema(EIO)));
    leitura.deixa = {{"dados.json", nomes(ANTIGOS)}, {"dados.json.bak", nomes(MAIS_ANTIGOS)}};
    leitura.marcas = {recusada("renameat2:RENAME_EXCHANGE", "EINVAL"), LEITURA_RECUSADA};
  }
  r.push_back(std::move(leitura));

  // The new text cannot be put at the name (EIO): the save puts back what it moved,
  // each only where its name is empty, by a call that refuses a taken name where the
  // file system has one (a link on NFS and sshfs), fails, and changes nothing.
  Cenario colocar{"colocar_falha", [](const fs::path& pasta) { salvar(pasta, {MAIS_ANTIGOS, ANTIGOS}); },
                  "dados.json", ANTIGOS};
  colocar.sistema = sistema;
  colocar.falha_ao_colocar = true;
  colocar.erro = privacidade::serializar_erro(privacidade::ErroComando::disco(privacidade::texto_do_sistema(EIO)));
  colocar.deixa = {{"dados.json", nomes(ANTIGOS)}, {"dados.json.bak", nomes(MAIS_ANTIGOS)}};
  colocar.marcas = {COLOCACAO_RECUSADA};
  if (sistema->sem_troca) colocar.marcas.push_back(!sistema->sem_substituir ? SEM_SUBSTITUIR
                                                   : !sistema->sem_ligacoes ? LIGOU
                                                                            : RENOMEOU);
  r.push_back(std::move(colocar));
  return r;
}

std::string nome_do_cenario(const ::testing::TestParamInfo<Cenario>& info) { return info.param.nome; }

// One instantiation a file system, named after it: ctest runs each as a test of its own.
INSTANTIATE_TEST_SUITE_P(troca, QuedaPorChamada, ::testing::ValuesIn(cenarios_em("troca")), nome_do_cenario);
INSTANTIATE_TEST_SUITE_P(sem_troca, QuedaPorChamada, ::testing::ValuesIn(cenarios_em("sem_troca")), nome_do_cenario);
INSTANTIATE_TEST_SUITE_P(ligacoes, QuedaPorChamada, ::testing::ValuesIn(cenarios_em("ligacoes")), nome_do_cenario);
INSTANTIATE_TEST_SUITE_P(fuse, QuedaPorChamada, ::testing::ValuesIn(cenarios_em("fuse")), nome_do_cenario);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--salvar") == 0 && std::strcmp(argv[2], "--sistema") == 0) {
    const Sistema* sistema = sistema_por_nome(argv[3]);
    int i = 4;
    const bool falha_de_leitura = i < argc && std::strcmp(argv[i], "--falha-de-leitura") == 0;
    i += falha_de_leitura;
    const bool falha_ao_colocar = i < argc && std::strcmp(argv[i], "--falha-ao-colocar") == 0;
    i += falha_ao_colocar;
    const int resto = argc - i;
    if (sistema && (resto == 1 || resto == 2))
      return salvar_uma_vez(*sistema, argv[i], resto == 2 ? argv[i + 1] : nullptr, falha_de_leitura, falha_ao_colocar);
  }
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 3 || std::strcmp(argv[1], "--strace") != 0) {
    std::fprintf(stderr,
                 "usage: %s --strace <strace> | --salvar --sistema troca|sem_troca|ligacoes|fuse "
                 "[--falha-de-leitura] [--falha-ao-colocar] <folder> [<file renamed over the data file>]\n",
                 argv[0]);
    return 2;
  }
  strace_ = argv[2];
  const int codigo = RUN_ALL_TESTS();
  // One test in ctest's eyes: a sweep that could not run, or a filter that chose
  // none, says so rather than passing.
  const auto& todos = *::testing::UnitTest::GetInstance();
  if (codigo == 0 && (todos.skipped_test_count() > 0 || todos.test_to_run_count() == 0)) return SALTADO;
  return codigo;
}
