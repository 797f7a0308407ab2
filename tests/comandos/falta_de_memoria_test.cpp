// Every data change under an allocation failure at each of its allocations in turn:
// the page is told "ok" exactly when the data file holds the change, and memory
// then holds it too. This program replaces the global allocation functions; one of
// them fails when told to, once. It defines renameat2 and linkat too, to answer as
// each kind of file system does, so every save takes each way of placing its text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>

#include "comandos.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/registros/json.hpp"

namespace {

// Allocations left before the one that fails; negative when none is to fail.
std::atomic<long> restantes{-1};
std::atomic<bool> falhou{false};

void* alocar(std::size_t n) {
  if (restantes.load(std::memory_order_relaxed) >= 0 && restantes.fetch_sub(1) == 0) {
    falhou = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return alocar(n); }
void* operator new[](std::size_t n) { return alocar(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The library's temporary buffers (stable_sort) ask without exceptions.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return alocar(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {
// How a file system answers renameat2's flags and hard links, as the kill sweep's
// kinds do: each makes the save take another way of placing its text. The kernel
// looks at the old name and then the new one before it asks the file system: a
// rename of nothing is ENOENT, an exchange with nothing at the new name ENOENT, a
// refusing rename onto a taken name EEXIST; only then is an unknown flag EINVAL.
struct Sistema {
  const char* nome;
  bool sem_troca = false;       // RENAME_EXCHANGE
  bool sem_substituir = false;  // RENAME_NOREPLACE
  bool sem_ligacoes = false;    // linkat: EPERM
};
constexpr Sistema SISTEMAS[] = {
    // ext4, tmpfs, btrfs, xfs.
    {.nome = "ext4"},
    // The kernel's exFAT, vfat before Linux 6.0.
    {.nome = "exfat", .sem_troca = true, .sem_ligacoes = true},
    // NFS, sshfs.
    {.nome = "nfs", .sem_troca = true, .sem_substituir = true},
    // exfat-fuse, fusefat.
    {.nome = "fuse", .sem_troca = true, .sem_substituir = true, .sem_ligacoes = true},
};

// The file system the stand-ins answer as; none: the system calls as they are.
const Sistema* armado = nullptr;
// The refusals each stand-in gave: a kind whose refusals no save met did not test
// its way. Counted, not recorded: the stand-ins run where an allocation may fail.
int trocas_recusadas = 0;
int substituicoes_recusadas = 0;
int ligacoes_recusadas = 0;
}  // namespace

extern "C" int renameat2(int de, const char* velho, int para, const char* novo, unsigned flags) noexcept {
  const bool sem_troca = armado && armado->sem_troca && (flags & RENAME_EXCHANGE);
  const bool sem_substituir = armado && armado->sem_substituir && (flags & RENAME_NOREPLACE);
  if (!sem_troca && !sem_substituir) return static_cast<int>(::syscall(SYS_renameat2, de, velho, para, novo, flags));
  const auto existe = [](int pasta, const char* nome) {
    struct stat st{};
    return ::syscall(SYS_newfstatat, pasta, nome, &st, AT_SYMLINK_NOFOLLOW) == 0;
  };
  ++(sem_troca ? trocas_recusadas : substituicoes_recusadas);
  // The kernel looks up the old name before anything else: nothing there is ENOENT,
  // whatever the flags.
  if (!existe(de, velho))
    errno = ENOENT;
  else if (sem_troca)
    errno = existe(para, novo) ? EINVAL : ENOENT;
  else
    errno = existe(para, novo) ? EEXIST : EINVAL;
  return -1;
}

extern "C" int linkat(int de, const char* velho, int para, const char* novo, int flags) noexcept {
  if (armado && armado->sem_ligacoes) {
    ++ligacoes_recusadas;
    errno = EPERM;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_linkat, de, velho, para, novo, flags));
}

namespace {

namespace fs = std::filesystem;
using privacidade::Dados;
using sorvanta::Estado;
using sorvanta::Resposta;

class FaltaDeMemoria : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = fs::temp_directory_path() / ("sorvanta-memoria-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(raiz_);
    fs::create_directories(raiz_);
    privacidade::mudar_idioma("pt-BR");
  }
  void TearDown() override { fs::remove_all(raiz_); }

  fs::path raiz_;
};

constexpr std::string_view INICIAIS = R"({
  "pessoas": [{"id": "p1", "nome": "Ana", "emails": ["ana@exemplo.com.br"], "pais": "br"}],
  "pedidos": [{"id": "q1", "pessoa": "p1", "site": "serasa", "empresa": "Serasa", "lei": "lgpd", "pais": "br",
               "tipo": "exclusao", "idioma": "pt", "criado": 20000, "estado": "rascunho"}],
  "marcas": [{"pessoa": "p1", "site": "serasa", "estado": "encontrado", "quando": 20000}]
})";

TEST_F(FaltaDeMemoria, OkSoQuandoOArquivoTemAMudanca) {
  const fs::path copia = raiz_ / "copia.json";
  std::ofstream(copia) << R"({"pessoas": [{"id": "p9", "nome": "Bia", "pais": "pt"}]})";
  const std::pair<const char*, std::string> casos[] = {
      {"salvar_pessoa", R"({"pessoa":{"id":"","nome":"Caio","outros_nomes":["C"],"pais":"br"}})"},
      {"salvar_pessoa", R"({"pessoa":{"id":"p1","nome":"Ana Souza","pais":"br"}})"},
      {"apagar_pessoa", R"({"id":"p1"})"},
      {"marcar", R"({"marca":{"pessoa":"p1","site":"serasa","estado":"removido","quando":20001,"nota":"n"}})"},
      {"salvar_pedido",
       R"({"pedido":{"pessoa":"p1","site":"serasa","empresa":"Serasa","lei":"lgpd","pais":"br","tipo":"acesso",)"
       R"("idioma":"pt","criado":20002,"enviado":20002,"estado":"enviado"}})"},
      {"apagar_pedido", R"({"id":"q1"})"},
      {"importar", R"({"origem":)" + privacidade::json::texto_em_json(copia.string()) + "}"},
  };
  const sorvanta::Despachante no_laco = [](std::function<void()> f) { f(); };
  // Each way the save places its text.
  for (const Sistema& sistema : SISTEMAS)
  for (const auto& [comando, argumentos] : casos) {
    SCOPED_TRACE(std::string(comando) + ", " + sistema.nome);
    armado = &sistema;
    trocas_recusadas = substituicoes_recusadas = ligacoes_recusadas = 0;
    int falhas = 0;
    for (long n = 0;; ++n) {
      const fs::path pasta = raiz_ / "dados";
      fs::remove_all(pasta);
      fs::create_directories(pasta);
      std::ofstream(pasta / "dados.json") << INICIAIS;
      auto aberta = privacidade::PastaDeDados::abrir(pasta).valor();
      auto carga = privacidade::carregar_dados(aberta);
      Estado estado(std::move(aberta), std::move(carga.dados));
      const Dados antes = estado.travar()->dados();

      Resposta r;
      sorvanta::Chamada chamada{comando, argumentos, [&](Resposta x) {
                                  restantes = -1;
                                  r = std::move(x);
                                }};
      falhou = false;
      restantes = n;
      sorvanta::gerenciador_de_comandos(estado, no_laco, std::move(chamada));
      restantes = -1;

      const Dados no_disco = [&] {
        auto outra = privacidade::PastaDeDados::abrir(pasta).valor();
        return privacidade::carregar_dados(outra).dados;
      }();
      const bool mudou = no_disco != antes;
      EXPECT_EQ(r.sucesso, mudou) << "allocation " << n << ": " << r.json;
      if (auto acesso = estado.travar()) {
        EXPECT_EQ(acesso->dados(), no_disco) << "allocation " << n;
        EXPECT_EQ(acesso->instantaneo()->json, [&] {
          std::string s;
          privacidade::json::Escritor e(s);
          privacidade::json::escrever(e, no_disco);
          return s;
        }()) << "allocation " << n;
      } else {
        EXPECT_FALSE(r.sucesso) << "allocation " << n;
      }
      if (!falhou) {
        EXPECT_TRUE(r.sucesso) << r.json;
        break;
      }
      ++falhas;
    }
    armado = nullptr;
    // The command allocates: the sweep met every allocation it makes.
    EXPECT_GT(falhas, 10);
    // Its saves took the kind's way: they met each refusal on it. The save links only
    // where the refusing rename is refused.
    if (sistema.sem_troca) {
      EXPECT_GT(trocas_recusadas, 0);
    }
    if (sistema.sem_substituir) {
      EXPECT_GT(substituicoes_recusadas, 0);
    }
    if (sistema.sem_substituir && sistema.sem_ligacoes) {
      EXPECT_GT(ligacoes_recusadas, 0);
    }
  }
}

}  // namespace
