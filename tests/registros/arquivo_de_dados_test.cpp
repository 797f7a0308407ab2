#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <utility>

#include "privacidade/idioma/idioma.hpp"
#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros_json.hpp"

using namespace privacidade;
namespace fs = std::filesystem;

namespace {

// Faults the file system gives on demand during a save: an examination of the data
// file that fails (a failing disk), modes that cannot be changed (vfat, exFAT, many
// FUSE mounts refuse chmod), a write or flush of the temporary file that fails (a
// full disk), a rename or link onto the data file that fails, renameat2's flags and
// hard links as each kind of file system answers them, names kept aside that cannot
// be made (a full disk, a FUSE daemon answering ENOENT under load), looks at the
// data file's name that find nothing while a rename over it is under way (FUSE), and
// a sync client renaming another device's version over the data file at a chosen
// moment of the save.
enum class Momento {
  nenhum,
  por_no_lugar,  // a rename or link onto the data file's name that the file system carries out
  olhar,         // a look at the data file's name
  tirar,         // a rename of whatever stands at the data file's name to another name
  tirar_copia,   // … at the backup copy's name
  chamada,       // any call of the save that names a file or flushes the folder
  copia_trocada,  // the first examination of an open file after an exchange onto the backup copy's name
  para_a_copia,   // a rename or link onto the backup copy's name, whatever the file system answers
  // a read to the end (a pread that finds no more) of the file opened at the backup
  // copy's name, or where the last exchange onto that name put what stood there
  fim_da_leitura,
};
struct Falhas {
  int exame_dos_dados = 0;   // the errno of fstatat on "dados.json"
  int modos = 0;             // the errno of fchmod
  int escrita = 0;           // the errno of write, and …
  int descarga = 0;          // … of fsync, on the temporary file
  int por_no_lugar = 0;      // the errno of a rename or link onto `nome` that is not refused for its flags,
  int na_vez = 1;            // … from the `na_vez`-th such call on,
  int vezes = 1;             // … for this many calls
  int abertura = 0;          // the errno of an open of `abertura_de` (else `nome`) for reading, …
  int abertura_na_vez = 1;   // … the `abertura_na_vez`-th such open only
  const char* abertura_de = nullptr;
  int leitura = 0;           // the errno of the first pread (a file's content read for its print), …
  const char* leitura_de = nullptr;  // … or of the first of a file opened at this name once one was renamed onto it
  int exame_do_temporario = 0;  // the errno of fstat on the new temporary file
  // The errno of the `ao_ler_na_vez`-th open for reading of the file at `ao_ler`,
  // examination of such an open file or read or pread from it (a failing disk),
  // counted together.
  int falha_ao_ler = 0;
  const char* ao_ler = nullptr;
  int ao_ler_na_vez = 1;
  // The errno of an open, for reading, of the name an exchange onto the backup copy's
  // name handed the older copy to.
  int abertura_devolvida = 0;
  // Run at each flush of a folder, before it returns.
  std::function<void()> na_descarga = {};
  // renameat2's flags the file system does not know. The kernel looks at the new
  // name first, whatever the file system knows: an exchange with nothing there is
  // ENOENT, a refusing rename onto a name it finds (a look) EEXIST; only then does
  // an unknown flag fail, EINVAL.
  bool sem_flags = false;    // neither flag (NFS, sshfs)
  bool sem_troca = false;    // RENAME_EXCHANGE (the kernel's exFAT)
  bool fuse = false;         // neither flag, nor hard links (EPERM)
  bool numerados = false;    // every name numbered on its own, one link each (sshfs)
  int ligacoes = 0;          // the errno of linkat
  // A link onto `nome` made, and answered EEXIST, as NFS answers a request sent
  // again when its first answer was lost.
  bool eco = false;
  // Looks at `nome` that find nothing from the `ausente_desde`-th look on: this many
  // in a row, or on FUSE, which does so while a rename over the name is under way,
  // all of them for `ausente_ms` milliseconds.
  int ausente = 0;
  int ausente_ms = 0;
  int ausente_desde = 1;
  // Change times in whole seconds, as FAT and sshfs keep them.
  bool segundos = false;
  // Milliseconds each flush of a folder takes, as a disk's can: the clock moves on
  // during a save.
  int descarga_lenta = 0;
  // Right after a link onto `nome`, made or refused: a writer on the sshfs server
  // moving versions aside. sshfs then looks the new name up, and a link made whose
  // name is gone by then answers ENOENT.
  std::function<void()> apos_ligar = {};
  int guardar = 0;           // the errno of a rename, link or create onto a name kept aside
  int sobre_a_copia = 0;     // the errno of a rename or link onto the backup copy's name, …
  int sobre_a_copia_vezes = 0;  // … for this many calls (0: every one)
  std::function<void()> sincronizar = {};  // the sync client's move
  Momento quando = Momento::nenhum;        // … made right before the `vez`-th such moment
  int vez = 1;
  bool sempre = false;  // … and before every one after it
  const char* nome = "dados.json";  // the data file's name in its folder
};
Falhas falhas;
int momentos = 0;
bool no_momento = false;  // a sync client's move under way: its own calls are no moments
// The name a plain rename about to be made would replace: on FUSE, at a name others
// write, the one window nothing can close there.
std::string renomeia_sobre;
std::string devolvida;  // where the last exchange onto the backup copy's name put what stood there
bool copia_trocada = false;  // an exchange onto the backup copy's name, no file examined since
std::optional<std::pair<dev_t, ino_t>> copia_aberta;  // the file last opened at either name, for `fim_da_leitura`
int sobre_os_dados = 0;  // renames and links onto `nome` carried out so far
int olhadas = 0;         // looks at `nome` so far
int aberturas = 0;       // opens of `nome` for reading so far
int ligacoes_feitas = 0;  // hard links made
int leituras = 0;        // preads so far
int temporario_aberto = -1;  // the descriptor of the temporary file a save created
bool renomeado_sobre = false;  // a file was renamed onto `leitura_de`
int leitura_armada = -1;       // the descriptor whose first pread fails
int lido = -1;                 // the last descriptor opened at `ao_ler`
int vezes_lido = 0;            // opens, examinations and reads of `ao_ler` so far
std::chrono::steady_clock::time_point sumido_desde;
// The order of names and flushes: a file removed while a rename or link made before
// it may not be on disk yet (a temporary file aside, whose bytes were never the only
// copy of anything), the program's own file kept aside after the exchange renamed
// onto the backup copy's name before the renames made before it are (a power loss
// could leave the backup copy holding what the data file still holds, or replace an
// unreadable copy set aside), and a folder flushed with nothing new to flush.
bool por_descarregar = true;
bool salvamento_por_descarregar = false;  // … names the save itself changed: its temporary file goes only after them
int remocoes_antes_da_descarga = 0;
int copias_antes_da_descarga = 0;
int descargas_a_toa = 0;
int recusas = 0;         // calls refused as the kind of file system refuses them

// sshfs (libfuse's high-level API without use_ino) numbers each name on its own: a
// rename carries the number along, a link gets a new one, and a file renamed over
// the name on the server (or by anyone but the program, here) leaves the name the
// number it had. The stand-in answers with the name's number alone, whatever file
// stands there, and a descriptor keeps what its name had.
std::map<std::string, ino_t> sal;
std::map<int, ino_t> sal_do_descritor;
ino_t proximo_sal = 1;

ino_t numero_do_nome(const std::string& nome) {
  auto [onde, novo] = sal.try_emplace(nome, 0);
  if (novo) onde->second = proximo_sal++;
  return onde->second;
}

void momento(Momento m) {
  if (m != falhas.quando || !falhas.sincronizar || no_momento) return;
  ++momentos;
  if (momentos == falhas.vez || (falhas.sempre && momentos > falhas.vez)) {
    no_momento = true;
    falhas.sincronizar();
    no_momento = false;
  }
}

bool guardado(const char* nome) {
  const std::string_view n(nome);
  return n.find(".guardado-") != n.npos || n.find(".ilegivel-") != n.npos;
}

// One more open, examination or read of `ao_ler`: whether it fails. The sync client's
// own calls do not count.
bool falha_ao_ler() {
  if (!falhas.falha_ao_ler || no_momento || ++vezes_lido != falhas.ao_ler_na_vez) return false;
  errno = falhas.falha_ao_ler;
  return true;
}

bool recusar(int erro) {
  ++recusas;
  errno = erro;
  return true;
}

void numerar(struct stat* st, ino_t numero) {
  st->st_ino = ino_t{1} << 40 | numero;
  st->st_nlink = 1;
}

void em_segundos(struct stat* st) {
  st->st_ctim.tv_nsec = 0;
  st->st_mtim.tv_nsec = 0;
}

// A look at `nome`: FUSE may find nothing there for a moment.
bool nada_a_vista(const char* nome) {
  if (std::string_view(nome) != falhas.nome) return false;
  momento(Momento::olhar);
  ++olhadas;
  if (falhas.ausente == 0 || olhadas < falhas.ausente_desde) return false;
  if (!falhas.fuse) return olhadas < falhas.ausente_desde + falhas.ausente;
  const auto agora = std::chrono::steady_clock::now();
  if (olhadas == falhas.ausente_desde) sumido_desde = agora;
  return agora - sumido_desde < std::chrono::milliseconds(falhas.ausente_ms);
}

// A rename or a link onto `novo`: the armed faults; -1 with errno when one fires.
bool falha_sobre(const char* novo) {
  if (falhas.guardar && guardado(novo)) {
    errno = falhas.guardar;
    return true;
  }
  if (falhas.sobre_a_copia && std::string_view(novo) == std::string(falhas.nome) + ".bak" &&
      falhas.sobre_a_copia_vezes >= 0) {
    if (falhas.sobre_a_copia_vezes > 0 && --falhas.sobre_a_copia_vezes == 0) falhas.sobre_a_copia_vezes = -1;
    errno = falhas.sobre_a_copia;
    return true;
  }
  if (std::string_view(novo) == falhas.nome) {
    momento(Momento::por_no_lugar);
    ++sobre_os_dados;
    if (falhas.por_no_lugar && sobre_os_dados >= falhas.na_vez && sobre_os_dados < falhas.na_vez + falhas.vezes) {
      errno = falhas.por_no_lugar;
      return true;
    }
  }
  return false;
}

long renomear(int de, const char* velho, int para, const char* novo, unsigned flags,
              const std::function<long()>& chamada) {
  const bool sem_substituir = falhas.sem_flags || falhas.fuse;
  const bool sem_troca = sem_substituir || falhas.sem_troca;
  const bool troca = flags & RENAME_EXCHANGE;
  renomeia_sobre = flags == 0 ? novo : "";
  momento(Momento::chamada);
  renomeia_sobre.clear();
  if (std::string_view(novo) == std::string(falhas.nome) + ".bak") momento(Momento::para_a_copia);
  if ((troca && sem_troca) || ((flags & RENAME_NOREPLACE) && sem_substituir)) {
    // The kernel finds the old name before anything else.
    struct stat origem{};
    if (::syscall(SYS_newfstatat, de, velho, &origem, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    struct stat st{};
    const bool visto = !nada_a_vista(novo) && ::syscall(SYS_newfstatat, para, novo, &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (recusar(troca ? (visto ? EINVAL : ENOENT) : (visto ? EEXIST : EINVAL))) return -1;
  }
  if (std::string_view(velho) == falhas.nome) momento(Momento::tirar);
  if (std::string_view(velho) == std::string(falhas.nome) + ".bak") momento(Momento::tirar_copia);
  // The program's own file kept aside after the exchange, or a copy of it that is the
  // user's own, filed as the backup copy.
  const std::string nome(falhas.nome);
  if (por_descarregar && std::string_view(novo) == nome + ".bak" &&
      (std::string_view(velho).starts_with(nome + ".guardado-") || velho == nome + ".bak.tmp"))
    ++copias_antes_da_descarga;
  if (falha_sobre(novo)) return -1;
  const long r = chamada();
  if (r == 0) por_descarregar = salvamento_por_descarregar = true;
  if (r == 0 && falhas.leitura_de && std::string_view(novo) == falhas.leitura_de) renomeado_sobre = true;
  if (r == 0 && troca && std::string_view(novo) == std::string(falhas.nome) + ".bak") {
    devolvida = velho;
    copia_trocada = true;
  }
  if (r == 0 && falhas.numerados) {
    const ino_t de_velho = numero_do_nome(velho);
    if (flags & RENAME_EXCHANGE) {
      sal[velho] = numero_do_nome(novo);
      sal[novo] = de_velho;
    } else {
      sal[novo] = de_velho;
      sal.erase(velho);
    }
  }
  return r;
}

}  // namespace

// The library's calls of these reach the definitions of this program before the C
// library's; unarmed, they are the system calls themselves.
extern "C" int fstatat(int pasta, const char* nome, struct stat* st, int flags) noexcept {
  momento(Momento::chamada);
  if (nada_a_vista(nome)) {
    errno = ENOENT;
    return -1;
  }
  if (falhas.exame_dos_dados && std::string_view(nome) == "dados.json") {
    errno = falhas.exame_dos_dados;
    return -1;
  }
  const int r = static_cast<int>(::syscall(SYS_newfstatat, pasta, nome, st, flags));
  if (r == 0 && falhas.numerados) numerar(st, numero_do_nome(nome));
  if (r == 0 && falhas.segundos) em_segundos(st);
  return r;
}

// These three through the next definition too: a sanitizer's keeps its account of
// descriptors and of what threads hand each other through them.
template <class F>
F proxima(const char* nome) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nome));
}

extern "C" int fstat(int fd, struct stat* st) noexcept {
  if (falhas.exame_do_temporario && fd == temporario_aberto) {
    errno = falhas.exame_do_temporario;
    return -1;
  }
  if (std::exchange(copia_trocada, false)) momento(Momento::copia_trocada);
  if (fd == lido && falha_ao_ler()) return -1;
  static const auto seguinte = proxima<int (*)(int, struct stat*)>("fstat");
  const int r = seguinte(fd, st);
  if (r == 0 && falhas.numerados && sal_do_descritor.contains(fd)) numerar(st, sal_do_descritor[fd]);
  if (r == 0 && falhas.segundos) em_segundos(st);
  return r;
}

extern "C" int fchmod(int fd, mode_t modo) noexcept {
  if (falhas.modos) {
    errno = falhas.modos;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fchmod, fd, modo));
}

extern "C" int linkat(int de, const char* velho, int para, const char* novo, int flags) noexcept {
  momento(Momento::chamada);
  if (std::string_view(novo) == std::string(falhas.nome) + ".bak") momento(Momento::para_a_copia);
  if (falhas.fuse && recusar(EPERM)) return -1;
  if (falhas.ligacoes) {
    errno = falhas.ligacoes;
    return -1;
  }
  if (falha_sobre(novo)) return -1;
  // The program's last text linked onto the backup copy's name is filed there, as a
  // rename onto it is: only once the names before it are on disk.
  const std::string nome_dos_dados(falhas.nome);
  if (por_descarregar && std::string_view(novo) == nome_dos_dados + ".bak" &&
      (std::string_view(velho).starts_with(nome_dos_dados + ".guardado-") || velho == nome_dos_dados + ".bak.tmp"))
    ++copias_antes_da_descarga;
  int r = static_cast<int>(::syscall(SYS_linkat, de, velho, para, novo, flags));
  if (r == 0) ++ligacoes_feitas;
  // sshfs's sync client writes on the server's side: a link onto a name it took there,
  // unknown to the kernel, comes back as the server's generic failure, EPERM.
  if (r != 0 && errno == EEXIST && falhas.numerados) errno = EPERM;
  if (r == 0) por_descarregar = salvamento_por_descarregar = true;
  if (r == 0 && falhas.numerados) sal[novo] = proximo_sal++;
  if (falhas.apos_ligar && std::string_view(novo) == falhas.nome) {
    const int e = errno;
    falhas.apos_ligar();
    errno = e;
    struct stat st{};
    if (r == 0 && falhas.numerados && ::syscall(SYS_newfstatat, para, novo, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      errno = ENOENT;
      r = -1;
    }
  }
  if (r == 0 && falhas.eco && std::string_view(novo) == falhas.nome) {
    errno = EEXIST;
    return -1;
  }
  return r;
}

extern "C" int unlinkat(int pasta, const char* nome, int flags) noexcept {
  momento(Momento::chamada);
  // A temporary file was never the only copy of anything: it may go before what the
  // test made first is on disk, but not before what the save renamed.
  if (std::string_view(nome).ends_with(".tmp") ? salvamento_por_descarregar : por_descarregar)
    ++remocoes_antes_da_descarga;
  static const auto seguinte = proxima<int (*)(int, const char*, int)>("unlinkat");
  const int r = seguinte(pasta, nome, flags);
  if (r == 0 && falhas.numerados) sal.erase(nome);
  return r;
}

// Through the next definition (a sanitizer's, else the C library's), which keeps
// its own account of descriptors.
extern "C" int openat(int pasta, const char* nome, int flags, ...) {
  mode_t modo = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    modo = static_cast<mode_t>(va_arg(args, unsigned));
    va_end(args);
  }
  momento(Momento::chamada);
  if (falhas.guardar && (flags & O_CREAT) && guardado(nome)) {
    errno = falhas.guardar;
    return -1;
  }
  if (falhas.abertura_devolvida && !(flags & O_CREAT) && std::string_view(nome) == devolvida) {
    errno = falhas.abertura_devolvida;
    return -1;
  }
  if (falhas.abertura && !(flags & O_CREAT) &&
      std::string_view(nome) == (falhas.abertura_de ? falhas.abertura_de : falhas.nome) &&
      ++aberturas == falhas.abertura_na_vez) {
    errno = falhas.abertura;
    return -1;
  }
  const bool ao_ler = falhas.ao_ler && !(flags & O_CREAT) && std::string_view(nome) == falhas.ao_ler;
  if (ao_ler && falha_ao_ler()) return -1;
  using Openat = int (*)(int, const char*, int, ...);
  static const auto proxima = reinterpret_cast<Openat>(::dlsym(RTLD_NEXT, "openat"));
  const int fd = proxima(pasta, nome, flags, modo);
  if (fd >= 0 && (ao_ler || fd == lido) && !no_momento) lido = ao_ler ? fd : -1;
  if (fd >= 0 && falhas.leitura_de && !(flags & O_CREAT) && std::string_view(nome) == falhas.leitura_de &&
      std::exchange(renomeado_sobre, false))
    leitura_armada = fd;
  if (fd >= 0 && (flags & O_EXCL) && std::string_view(nome).ends_with(".json.tmp")) temporario_aberto = fd;
  struct stat st{};
  if (fd >= 0 && !(flags & O_CREAT) &&
      (std::string_view(nome) == std::string(falhas.nome) + ".bak" || (!devolvida.empty() && nome == devolvida)) &&
      ::syscall(SYS_fstat, fd, &st) == 0)
    copia_aberta = {st.st_dev, st.st_ino};
  if (fd >= 0 && falhas.numerados) sal_do_descritor[fd] = numero_do_nome(nome);
  return fd;
}

// Only the temporary file is written and flushed during a save but for copies,
// which the cases that arm these do not make.
extern "C" ssize_t write(int fd, const void* bytes, size_t n) noexcept {
  if (falhas.escrita) {
    errno = falhas.escrita;
    return -1;
  }
  static const auto seguinte = proxima<ssize_t (*)(int, const void*, size_t)>("write");
  return seguinte(fd, bytes, n);
}

extern "C" ssize_t read(int fd, void* bytes, size_t n) {
  if (fd == lido && falha_ao_ler()) return -1;
  static const auto seguinte = proxima<ssize_t (*)(int, void*, size_t)>("read");
  return seguinte(fd, bytes, n);
}

extern "C" ssize_t pread(int fd, void* bytes, size_t n, off_t onde) noexcept {
  if (falhas.leitura && (falhas.leitura_de ? fd == leitura_armada : ++leituras == 1)) {
    leitura_armada = -1;
    errno = falhas.leitura;
    return -1;
  }
  if (fd == lido && falha_ao_ler()) return -1;
  static const auto seguinte = proxima<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  const ssize_t r = seguinte(fd, bytes, n, onde);
  struct stat st{};
  if (r == 0 && copia_aberta && ::syscall(SYS_fstat, fd, &st) == 0 &&
      std::pair(st.st_dev, st.st_ino) == *copia_aberta) {
    const int e = errno;
    momento(Momento::fim_da_leitura);
    errno = e;
  }
  return r;
}

extern "C" int fsync(int fd) noexcept {
  struct stat st{};
  if (::syscall(SYS_fstat, fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    momento(Momento::chamada);
    if (falhas.na_descarga) falhas.na_descarga();
    if (falhas.descarga_lenta) std::this_thread::sleep_for(std::chrono::milliseconds(falhas.descarga_lenta));
    descargas_a_toa += !por_descarregar;
    por_descarregar = salvamento_por_descarregar = false;
  }
  if (falhas.descarga) {
    errno = falhas.descarga;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int renameat2(int de, const char* velho, int para, const char* novo, unsigned flags) noexcept {
  return static_cast<int>(
      renomear(de, velho, para, novo, flags, [&] { return ::syscall(SYS_renameat2, de, velho, para, novo, flags); }));
}

extern "C" int renameat(int de, const char* velho, int para, const char* novo) noexcept {
  return static_cast<int>(
      renomear(de, velho, para, novo, 0, [&] { return ::syscall(SYS_renameat2, de, velho, para, novo, 0); }));
}

namespace {

class ArquivoDeDados : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = fs::temp_directory_path() / ("sorvanta-dados-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(raiz_);
    fs::create_directories(raiz_);
    pasta_ = raiz_ / "Kelbrin" / "Sorvanta";
  }
  void TearDown() override { fs::remove_all(raiz_); }

  // A start of the program: the folder opened (created when missing, as the
  // start-up's lock creates it) and the data loaded. Later saves are this start's.
  Carga carregar() {
    aberta_.reset();
    auto p = PastaDeDados::abrir(pasta_);
    if (!p) {
      ADD_FAILURE() << "the folder does not open";
      return {};
    }
    aberta_.emplace(std::move(p).valor());
    return carregar_dados(*aberta_);
  }
  // A save of the current start; without one, of a program that found nothing.
  ResultadoComando<Nada> salvar(const Dados& d) {
    if (!aberta_) {
      auto p = PastaDeDados::abrir(pasta_);
      if (!p) return Falha{std::move(p).erro()};
      aberta_.emplace(std::move(p).valor());
    }
    return salvar_dados(d, *aberta_);
  }
  // A save of the current start while the file system answers as `f` says.
  bool salvar_sob(const Falhas& f, const Dados& d) {
    falhas = f;
    const bool salvo = bool(salvar(d));
    falhas = {};
    return salvo;
  }
  // A start in a fresh folder whose data file is a link to `alvo`, holding `bytes`.
  Carga comecar_ligado_a(const fs::path& alvo, std::string_view bytes) {
    fs::remove_all(raiz_);
    gravar(alvo, bytes);
    fs::create_directories(pasta_);
    fs::create_symlink(alvo, arquivo());
    return carregar();
  }
  // What the next start on `pasta` loads; the current start's saves go on as before.
  static Dados no_disco(const fs::path& pasta) {
    auto p = PastaDeDados::abrir(pasta);
    return p ? carregar_dados(p.valor()).dados : Dados{};
  }

  fs::path arquivo() const { return pasta_ / "dados.json"; }
  fs::path copia() const { return pasta_ / "dados.json.bak"; }
  fs::path temporario() const { return pasta_ / "dados.json.tmp"; }

  static std::string ler(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static void gravar(const fs::path& p, std::string_view bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::vector<std::string> guardados() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta_))
      if (e.path().filename().string().find(".ilegivel-") != std::string::npos) r.push_back(e.path().filename());
    std::sort(r.begin(), r.end());
    return r;
  }
  // The times in the names of files kept aside, for the next few seconds from now.
  static std::vector<std::string> carimbos_seguintes(int segundos) {
    std::vector<std::string> r;
    const std::time_t agora = std::time(nullptr);
    for (std::time_t t = agora; t < agora + segundos; ++t) {
      std::tm tm{};
      ::gmtime_r(&t, &tm);
      char carimbo[32];
      std::strftime(carimbo, sizeof carimbo, "%Y%m%dT%H%M%SZ", &tm);
      r.emplace_back(carimbo);
    }
    return r;
  }
  static unsigned modo(const fs::path& p) {
    struct stat st{};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
  }

  // What the folder's file system keeps of what a row sets up. Run with TMPDIR on a
  // mount (exFAT, sshfs), the rows that need what it lacks are skipped and named.
  struct Recursos {
    bool filas = false;     // named pipes
    bool ligacoes = false;  // symbolic links that read back, relative and absolute (sshfs refuses both)
    bool modos = false;     // permission bits
    bool troca = false;     // renameat2's exchange
    bool sem_substituir = false;  // renameat2's refusal to replace
    bool vinculos = false;        // hard links
    bool um_so_no = false;        // … under one inode number, counted (not sshfs)
    // What a look into a removed folder, through a descriptor held open on it,
    // fails with: ENOENT, where sshfs says ESTALE.
    std::string na_pasta_removida;
  };
  struct SemRecurso {
    std::string qual;
  };
  Recursos sondar() const {
    const fs::path sonda = raiz_ / "sonda";
    fs::create_directories(sonda / "dentro");
    Recursos r;
    r.filas = ::mkfifo((sonda / "fila").c_str(), 0600) == 0;
    gravar(sonda / "arquivo", "x");
    std::error_code e1, e2;
    fs::create_symlink("../arquivo", sonda / "dentro" / "relativa", e1);
    fs::create_symlink(sonda / "arquivo", sonda / "absoluta", e2);
    r.ligacoes = !e1 && !e2 && ler(sonda / "dentro" / "relativa") == "x" && ler(sonda / "absoluta") == "x";
    r.modos = ::chmod((sonda / "arquivo").c_str(), 0640) == 0 && modo(sonda / "arquivo") == 0640;
    // Straight to the kernel: the table's stand-ins are not asked.
    const auto renomear = [&](const char* de, const char* para, unsigned flags) {
      return ::syscall(SYS_renameat2, AT_FDCWD, (sonda / de).c_str(), AT_FDCWD, (sonda / para).c_str(), flags) == 0;
    };
    gravar(sonda / "outro", "y");
    r.troca = renomear("arquivo", "outro", RENAME_EXCHANGE);
    r.sem_substituir = renomear("arquivo", "novo", RENAME_NOREPLACE);
    r.vinculos = ::syscall(SYS_linkat, AT_FDCWD, (sonda / "outro").c_str(), AT_FDCWD, (sonda / "vinculo").c_str(), 0) == 0;
    struct stat a{}, b{};
    r.um_so_no = r.vinculos && ::lstat((sonda / "outro").c_str(), &a) == 0 && ::lstat((sonda / "vinculo").c_str(), &b) == 0 &&
                 a.st_ino == b.st_ino && b.st_nlink == 2;
    fs::create_directory(sonda / "removida");
    const int pasta = ::open((sonda / "removida").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    fs::remove(sonda / "removida");
    struct stat st{};
    const int e = ::fstat(pasta, &st) != 0                                         ? errno
                  : ::fstatat(pasta, "dados.json", &st, AT_SYMLINK_NOFOLLOW) != 0 ? errno
                                                                                 : 0;
    r.na_pasta_removida = std::string(std::strerror(e)) + " (os error " + std::to_string(e) + ")";
    ::close(pasta);
    fs::remove_all(sonda);
    return r;
  }

  // Each file of `pasta` by the one person its data hold ("?" when it does not read
  // as such data), the time in the name of a file kept aside written "*".
  using Pasta = std::map<std::string, std::string>;
  static Pasta pessoas_em(const fs::path& pasta) {
    Pasta r;
    for (const auto& e : fs::directory_iterator(pasta)) {
      std::string nome = e.path().filename();
      for (const std::string_view tipo : {".guardado-", ".ilegivel-"})
        if (const auto onde = nome.find(tipo); onde != std::string::npos) nome = nome.substr(0, onde + tipo.size()) + "*";
      const auto d = ler_dados(e.path());
      r[nome] = d && d->pessoas.size() == 1 ? d->pessoas[0].nome : "?";
    }
    return r;
  }

  // Each kind of file system as the stand-ins answer it.
  struct Tipo {
    const char* nome;
    Falhas falhas;
    bool Recursos::*precisa;  // what the stand-ins cannot add where the folder lacks it
    // `f` on this kind.
    Falhas sob(Falhas f) const {
      f.sem_flags = falhas.sem_flags;
      f.sem_troca = falhas.sem_troca;
      f.fuse = falhas.fuse;
      f.numerados = falhas.numerados;
      f.ligacoes = falhas.ligacoes;
      return f;
    }
    bool cabe_em(const Recursos& r) const {
      if (!precisa || r.*precisa) return true;
      std::printf("skipped, the file system lacks it: %s\n", nome);
      return false;
    }
  };
  static constexpr const char* EXT4 = "ext4";
  inline static const Tipo TIPOS[] = {
      {EXT4, {}, &Recursos::troca},
      {"exfat do kernel", {.sem_troca = true, .ligacoes = EPERM}, &Recursos::sem_substituir},
      {"nfs", {.sem_flags = true}, &Recursos::um_so_no},
      {"sshfs", {.sem_flags = true, .numerados = true}, &Recursos::vinculos},
      {"fuse", {.fuse = true, .ligacoes = EPERM}, nullptr},
  };

  // Where a sync client writes `p`. With TMPDIR on an sshfs mount and
  // SORVANTA_TESTE_SERVIDOR naming the folder its server serves there, on the
  // server's side, as a client on the server or another machine does: sshfs then
  // gives the name the number it had, whatever file now stands there.
  static fs::path do_cliente(const fs::path& p) {
    const char* servidor = std::getenv("SORVANTA_TESTE_SERVIDOR");
    if (!servidor || !*servidor) return p;
    return fs::path(servidor) / p.lexically_relative(fs::temp_directory_path());
  }

  fs::path raiz_;
  fs::path pasta_;
  std::optional<PastaDeDados> aberta_;
};

// Whether `s` is whole UTF-8, as the JSON reader tells: it refuses a text that is not.
bool utf8_valido(std::string_view s) { return bool(json::ler_valor('"' + std::string(s) + '"')); }

// Another account, whose files the tests make as root.
constexpr uid_t NINGUEM = 65534;

Dados com(std::string nome) {
  Dados d;
  d.pessoas.push_back(Pessoa{"id-" + nome, nome, {}, {}, {}, {}, Pais::br});
  return d;
}

}  // namespace

TEST(CaminhosDoArquivo, ExtensaoTrocada) {
  EXPECT_EQ(caminho_dos_dados("/a/b"), fs::path("/a/b/dados.json"));
  EXPECT_EQ(caminho_da_copia("/a/b/dados.json"), fs::path("/a/b/dados.json.bak"));
}

TEST_F(ArquivoDeDados, PrimeiroESegundoSalvamento) {
  auto c = carregar();
  EXPECT_EQ(c.origem, OrigemDosDados::vazio);
  EXPECT_TRUE(fs::is_empty(pasta_));  // loading creates no file
  EXPECT_EQ(modo(raiz_ / "Kelbrin"), 0700u);
  EXPECT_EQ(modo(pasta_), 0700u);

  ASSERT_TRUE(salvar(com("Ana")));
  EXPECT_EQ(modo(arquivo()), 0600u);
  EXPECT_FALSE(fs::exists(copia()));
  EXPECT_FALSE(fs::exists(temporario()));
  const std::string primeiro = ler(arquivo());
  EXPECT_EQ(primeiro, dados_para_json_indentado(com("Ana")));

  ASSERT_TRUE(salvar(com("Bia")));
  EXPECT_EQ(ler(copia()), primeiro);
  EXPECT_EQ(modo(copia()), 0600u);
  EXPECT_EQ(carregar().dados, com("Bia"));

  ASSERT_TRUE(salvar(com("Bia")));
  EXPECT_EQ(ler(copia()), ler(arquivo()));
  EXPECT_TRUE(guardados().empty());
}

TEST_F(ArquivoDeDados, VaziosSao52Bytes) {
  ASSERT_TRUE(salvar(Dados{}));
  EXPECT_EQ(fs::file_size(arquivo()), 52u);
}

TEST_F(ArquivoDeDados, QuandoOArquivoNaoCarrega) {
  const std::string boa = dados_para_json_indentado(com("Copia"));
  const std::pair<const char*, std::string> ruins[] = {
      {"vazio", ""},
      {"so espacos", " \n\t\r"},
      {"marca de ordem", "\xEF\xBB\xBF{}"},
      {"segundo objeto", "{}{}"},
      {"virgula", "{},"},
      {"nul", std::string("{}\0", 3)},
      {"pessoas duas vezes", R"({"pessoas":[],"pessoas":[]})"},
      {"pais desconhecido", R"({"pessoas":[{"nome":"A","pais":"xx"}]})"},
      {"sem criado",
       R"({"pedidos":[{"pessoa":"p","empresa":"E","lei":"lgpd","pais":"br","tipo":"acesso","idioma":"pt","estado":"enviado"}]})"},
  };
  for (const auto& [nome, bytes] : ruins) {
    gravar(arquivo(), bytes);
    gravar(copia(), boa);
    auto c = carregar();
    EXPECT_EQ(c.origem, OrigemDosDados::copia_de_seguranca) << nome;
    EXPECT_TRUE(c.arquivo_ilegivel) << nome;
    EXPECT_EQ(c.dados, com("Copia")) << nome;
    EXPECT_EQ(ler(arquivo()), bytes) << nome;  // loading repairs nothing
  }
  const std::pair<const char*, std::string> bons[] = {
      {"objeto vazio", "{}"},
      {"lista vazia", " [] \n"},
      {"sem marcas", R"({"pessoas":[],"pedidos":[]})"},
      {"chave extra", R"({"extra":{"a":[1,{"b":null}]}})"},
  };
  for (const auto& [nome, bytes] : bons) {
    gravar(arquivo(), bytes);
    auto c = carregar();
    EXPECT_EQ(c.origem, OrigemDosDados::arquivo) << nome;
    EXPECT_EQ(c.dados, Dados{}) << nome;
  }
  ASSERT_TRUE(salvar(Dados{}));
  EXPECT_EQ(ler(arquivo()).find("extra"), std::string::npos);

  fs::remove(arquivo());
  gravar(copia(), "nao e json");
  auto nada = carregar();
  EXPECT_EQ(nada.origem, OrigemDosDados::vazio);
  EXPECT_FALSE(nada.arquivo_ilegivel);
  EXPECT_TRUE(nada.copia_ilegivel);
  EXPECT_FALSE(fs::exists(arquivo()));
}

// An unreadable data file is kept, and never copied over a good backup copy.
TEST_F(ArquivoDeDados, ArquivoIlegivelNuncaApagaACopia) {
  const std::string estragado = R"({"pessoas":[{"nome":"Ana","pais":"br"},)";
  const std::string boa = dados_para_json_indentado(com("Copia"));
  gravar(arquivo(), estragado);
  gravar(copia(), boa);
  auto c = carregar();
  ASSERT_EQ(c.origem, OrigemDosDados::copia_de_seguranca);

  ASSERT_TRUE(salvar(com("Um")));
  EXPECT_EQ(ler(copia()), boa);
  ASSERT_EQ(guardados().size(), 1u);
  EXPECT_EQ(ler(pasta_ / guardados()[0]), estragado);
  EXPECT_EQ(modo(pasta_ / guardados()[0]), 0600u);

  ASSERT_TRUE(salvar(com("Dois")));
  EXPECT_EQ(ler(copia()), dados_para_json_indentado(com("Um")));
  ASSERT_EQ(guardados().size(), 1u);
  EXPECT_EQ(ler(pasta_ / guardados()[0]), estragado);
  EXPECT_EQ(carregar().dados, com("Dois"));
}

TEST_F(ArquivoDeDados, AmbosIlegiveisSaoGuardados) {
  gravar(arquivo(), "estragado 1");
  gravar(copia(), "estragado 2");
  auto c = carregar();
  ASSERT_EQ(c.origem, OrigemDosDados::vazio);
  ASSERT_TRUE(salvar(com("Um")));
  ASSERT_TRUE(salvar(com("Dois")));
  ASSERT_TRUE(salvar(com("Tres")));
  auto g = guardados();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].rfind("dados.json.bak.ilegivel-", 0), 0u) << g[0];
  EXPECT_EQ(ler(pasta_ / g[0]), "estragado 2");
  EXPECT_EQ(g[1].rfind("dados.json.ilegivel-", 0), 0u) << g[1];
  EXPECT_EQ(ler(pasta_ / g[1]), "estragado 1");
}

// An unreadable backup copy that cannot be set aside now (every name it could be
// kept under is taken) is left as it is, and set aside by the next save that can.
TEST_F(ArquivoDeDados, CopiaIlegivelGuardadaNoSalvamentoSeguinte) {
  gravar(copia(), "estragado");
  ASSERT_EQ(carregar().origem, OrigemDosDados::vazio);

  // Names are made of the time to the second; take them for the next few seconds.
  std::vector<fs::path> ocupados;
  for (const std::string& carimbo : carimbos_seguintes(3)) {
    const std::string base = copia().string() + ".ilegivel-" + carimbo;
    for (int n = 1; n < 1000; ++n) ocupados.push_back(n == 1 ? base : base + "-" + std::to_string(n));
  }
  for (const auto& p : ocupados) fs::create_directory(p);

  ASSERT_TRUE(salvar(com("Um")));
  ASSERT_TRUE(salvar(com("Dois")));
  EXPECT_EQ(ler(copia()), "estragado");

  for (const auto& p : ocupados) fs::remove(p);
  ASSERT_TRUE(salvar(com("Tres")));
  EXPECT_EQ(ler(copia()), dados_para_json_indentado(com("Dois")));
  ASSERT_EQ(guardados().size(), 1u);
  EXPECT_EQ(ler(pasta_ / guardados()[0]), "estragado");
}

TEST_F(ArquivoDeDados, RenomeacaoFalhaMantemOAnterior) {
  ASSERT_TRUE(salvar(com("Velho")));
  fs::rename(arquivo(), pasta_ / "guardado");
  fs::create_directory(arquivo());  // a folder where the data file should be
  auto r = salvar(com("Novo"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erro(), ErroComando::disco("Is a directory (os error 21)"));
  EXPECT_FALSE(fs::exists(temporario()));  // a failed save leaves nothing it made
  EXPECT_TRUE(fs::is_directory(arquivo()));

  fs::remove(arquivo());
  fs::rename(pasta_ / "guardado", arquivo());
  ASSERT_TRUE(salvar(com("Outro")));
  EXPECT_FALSE(fs::exists(temporario()));
  EXPECT_FALSE(fs::exists(pasta_ / "dados.json.bak.tmp"));
  EXPECT_EQ(ler(copia()), dados_para_json_indentado(com("Velho")));
}

TEST_F(ArquivoDeDados, PastaImpossivelEDesfazer) {
  gravar(raiz_ / "Kelbrin", "um arquivo onde deveria haver uma pasta");
  Dados vivo = com("Antes");
  const Dados copia_de_seguranca = vivo;
  vivo.pessoas.push_back(Pessoa{"x", "Depois", {}, {}, {}, {}, Pais::br});
  auto r = salvar(vivo);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erro(), ErroComando::disco("Not a directory (os error 20)"));
  vivo = copia_de_seguranca;  // what every data-changing command does on failure
  EXPECT_EQ(vivo, com("Antes"));
  EXPECT_EQ(ler(raiz_ / "Kelbrin"), "um arquivo onde deveria haver uma pasta");

  gravar(raiz_ / "outra", "x");
  EXPECT_EQ(PastaDeDados::abrir(raiz_ / "outra").erro(), ErroComando::disco("File exists (os error 17)"));
}

// What stands at the data file's name, or happens to the folder, when a save comes:
// whatever it is, the good backup copy survives, nothing that held data is lost,
// nothing is written where the user did not put it, and a failed save leaves nothing
// it made.
TEST_F(ArquivoDeDados, FalhasNaoApagamNada) {
  const std::string boa = dados_para_json_indentado(com("Copia"));
  const std::string velho = dados_para_json_indentado(com("Velho"));
  const std::string outro = dados_para_json_indentado(com("Outro"));
  const std::string velha = dados_para_json_indentado(com("Velha"));
  const std::string meio = dados_para_json_indentado(com("Meio"));
  // Bytes of the backup copy's length that do not read as data.
  const std::string estragada(velho.size(), 'x');
  const std::string estragada_boa(boa.size(), 'x');
  // A file last written an hour ago, as a data file loaded at start-up usually is.
  const auto envelhecer = [](const fs::path& p) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
  };
  Dados tres = com("Ana");
  tres.pessoas.push_back(com("Bia").pessoas[0]);
  tres.pessoas.push_back(com("Carla").pessoas[0]);
  const std::string completo = dados_para_json_indentado(tres);
  struct Caso {
    std::string nome;
    std::function<void()> antes_de_carregar;
    std::function<void()> depois_de_carregar;
    Dados carregado;
    std::string erro;          // of the save; "" when it succeeds
    std::string copia_depois;  // the data folder's backup copy at the end
    std::function<void()> conferir;
    bool ligacao_fica = false;  // the data file's name stays a link
    Falhas falhas = {};         // what the file system refuses during the save
    fs::path pasta_depois = {};  // where the data folder is by then, when moved
    std::optional<Dados> no_fim = {};  // what the next start loads at the end, when not the obvious
    // Texts of others that stood at the data file's name: each must still be in some
    // file under the folder at the end.
    std::vector<std::string> alheios = {};
    // A file another program puts at one of the save's names during the row: the
    // backup copy may end up holding it (put there after the program's copy took the
    // name), and so may a temporary name the save no longer uses.
    std::optional<std::string> ou_copia = {};
  };
  const Recursos recursos = sondar();
  const auto precisa = [](bool tem, const char* qual) {
    if (!tem) throw SemRecurso{qual};
  };
  const auto com_filas = [&] { precisa(recursos.filas, "named pipes"); };
  const auto com_ligacoes = [&] { precisa(recursos.ligacoes, "symbolic links"); };
  const auto com_modos = [&] { precisa(recursos.modos, "permission bits"); };
  const auto com_troca = [&] { precisa(recursos.troca, "the exchange"); };
  const auto com_vinculos = [&] { precisa(recursos.um_so_no, "hard links under one inode number"); };
  const fs::path fora = raiz_ / "fora.json";
  const fs::path vitima = raiz_ / "vitima.txt";
  const fs::path fila = raiz_ / "fila";
  const fs::path sincronizada = raiz_ / "sincronizada";
  const fs::path movida = raiz_ / "movida";
  const auto guardados_em = [](const fs::path& pasta, std::string_view prefixo) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta))
      if (e.path().filename().string().rfind(prefixo, 0) == 0) r.push_back(ler(e.path()));
    return r;
  };
  // Every file kept aside in the data folder, by either name.
  const auto mantidos = [&] {
    auto r = guardados_em(pasta_, "dados.json.guardado-");
    for (auto& i : guardados_em(pasta_, "dados.json.ilegivel-")) r.push_back(i);
    return r;
  };
  const auto uma_fila_guardada = [&] {
    int filas = 0;
    for (const auto& e : fs::directory_iterator(pasta_))
      filas += e.path().filename().string().starts_with("dados.json.ilegivel-") && fs::is_fifo(e.symlink_status());
    EXPECT_EQ(filas, 1);
  };
  // A sync client puts another device's version in place: written beside, renamed over.
  // … or at another name of the save's.
  const auto sincronizar_em = [&](const fs::path& nome) {
    gravar(do_cliente(pasta_ / "sinc"), outro);
    fs::rename(do_cliente(pasta_ / "sinc"), do_cliente(nome));
  };
  const auto sincronizar = [&] { sincronizar_em(arquivo()); };
  // A writer on the sshfs server that keeps old versions, right after a link: what
  // stands at the name goes aside, once. Through the mount, so that the mount sees it.
  const auto arquivar_uma_vez = [this] {
    return [this, vezes = std::make_shared<int>(0)] {
      if ((*vezes)++ == 0) fs::rename(arquivo(), pasta_ / "antiga");
    };
  };
  // The data file and its backup copy as they were, two files; the next save goes through.
  const auto ultimo_passo_falhou = [&] {
    EXPECT_EQ(ler(copia()), boa);
    EXPECT_FALSE(fs::equivalent(arquivo(), copia()));
    ASSERT_TRUE(salvar(com("Depois")));
  };
  std::vector<Caso> casos = {
      {"pasta no lugar dos dados", [&] { gravar(arquivo() / "dentro.txt", "guardado"); }, [] {}, com("Copia"),
       "Is a directory (os error 21)", boa, [&] { EXPECT_EQ(ler(arquivo() / "dentro.txt"), "guardado"); }},
      // A named pipe at the name is moved aside whole, never read nor removed.
      {"fila nomeada", [&] {
         com_filas();
         ASSERT_EQ(::mkfifo(arquivo().c_str(), 0600), 0);
       }, [] {}, com("Copia"), "", boa,
       uma_fila_guardada},
      {"fila nomeada, sem flags", [&] {
         com_filas();
         ASSERT_EQ(::mkfifo(arquivo().c_str(), 0600), 0);
       }, [] {}, com("Copia"), "",
       boa, uma_fila_guardada, false, {.sem_flags = true}},
      // A synced folder's file: saved where the link points, backed up beside it,
      // and the link stays; the data folder's own backup copy is not touched.
      {"ligacao para dados de fora",
       [&] {
         com_ligacoes();
         com_modos();
         gravar(fora, outro);
         ::chmod(fora.c_str(), 0644);
         fs::create_symlink("../../fora.json", arquivo());
       },
       [] {}, com("Outro"), "", boa,
       [&] {
         EXPECT_EQ(fs::read_symlink(arquivo()), "../../fora.json");
         EXPECT_EQ(ler(fora), dados_para_json_indentado(com("Novo")));
         EXPECT_EQ(ler(raiz_ / "fora.json.bak"), outro);
         EXPECT_EQ(modo(fora), 0600u);
         EXPECT_EQ(modo(raiz_ / "fora.json.bak"), 0600u);
       },
       true},
      // A link is the user's: one to something that is no data file is refused,
      // never replaced by a file.
      {"ligacao para uma fila nomeada",
       [&] {
         com_filas();
         com_ligacoes();
         ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);
         fs::create_symlink(fila, arquivo());
       },
       [] {}, Dados{}, "Operation not supported (os error 95)", boa,
       [&] {
         EXPECT_TRUE(fs::is_fifo(fila));
         EXPECT_TRUE(guardados().empty());
       },
       true},
      {"ligacao para uma pasta", [&] {
         com_ligacoes();
         fs::create_directory_symlink(raiz_, arquivo());
       }, [] {}, Dados{},
       "Is a directory (os error 21)", boa, [] {}, true},
      // A link to a file not made yet, in a folder that is there: the file is made.
      {"ligacao para um arquivo ainda por fazer", [&] {
         com_ligacoes();
         fs::create_symlink(raiz_ / "nada.json", arquivo());
       }, [] {},
       Dados{}, "", boa,
       [&] {
         EXPECT_EQ(ler(raiz_ / "nada.json"), dados_para_json_indentado(com("Novo")));
         EXPECT_TRUE(guardados().empty());
       },
       true},
      // The synced folder is not there at start-up (a drive not mounted yet): the
      // program starts empty, and no save goes anywhere but to the user's file.
      {"ligacao cujo alvo esta longe no inicio", [&] {
         com_ligacoes();
         fs::create_symlink(sincronizada / "meus.json", arquivo());
       },
       [] {}, Dados{}, "No such file or directory (os error 2)", boa,
       [&] {
         EXPECT_FALSE(fs::exists(sincronizada));
         gravar(sincronizada / "meus.json", outro);
         ASSERT_TRUE(salvar(com("Depois")));
         EXPECT_EQ(ler(sincronizada / "meus.json"), dados_para_json_indentado(com("Depois")));
         // What the program never loaded is kept, not made its backup copy.
         EXPECT_EQ(guardados_em(sincronizada, "meus.json.guardado-"), std::vector<std::string>{outro});
         EXPECT_FALSE(fs::exists(sincronizada / "meus.json.bak"));
       },
       true, {}, {}, com("Depois")},
      // ... or goes away while it runs: the save fails, the next one goes through.
      {"ligacao cujo alvo sumiu num salvamento",
       [&] {
         com_ligacoes();
         gravar(sincronizada / "meus.json", outro);
         fs::create_symlink(sincronizada / "meus.json", arquivo());
       },
       [&] { fs::rename(sincronizada, raiz_ / "desmontada"); }, com("Outro"), "No such file or directory (os error 2)",
       boa,
       [&] {
         EXPECT_EQ(ler(raiz_ / "desmontada" / "meus.json"), outro);
         fs::rename(raiz_ / "desmontada", sincronizada);
         ASSERT_TRUE(salvar(com("Depois")));
         EXPECT_EQ(ler(sincronizada / "meus.json"), dados_para_json_indentado(com("Depois")));
         EXPECT_EQ(ler(sincronizada / "meus.json.bak"), outro);
       },
       true, {}, {}, com("Depois")},
      {"ilegivel desde o inicio", [&] { gravar(arquivo(), "{\"pessoas\": [{"); }, [] {}, com("Copia"), "", boa,
       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.ilegivel-"), std::vector<std::string>{"{\"pessoas\": [{"}); }},
      // Unreadable at start-up, whole since (a sync or a restore finishing): kept,
      // and never the backup copy that the next save replaces.
      {"completado depois do inicio", [&] { gravar(arquivo(), completo.substr(0, 150)); },
       [&] { gravar(arquivo(), completo); }, com("Copia"), "", dados_para_json_indentado(com("Novo")),
       [&] {
         ASSERT_TRUE(salvar(com("Novo 2")));
         EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{completo});
       },
       false, {}, {}, com("Novo 2")},
      {"aparecido durante a execucao", [] {}, [&] { gravar(arquivo(), outro); }, com("Copia"), "", boa,
       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro}); }},
      {"estragado no lugar depois de carregado", [&] { gravar(arquivo(), velho); },
       [&] { gravar(arquivo(), velho.substr(0, 20)); }, com("Velho"), "", boa,
       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.ilegivel-"), std::vector<std::string>{velho.substr(0, 20)}); }},
      {"trocado por outros dados inteiros", [&] { gravar(arquivo(), velho); },
       [&] {
         gravar(pasta_ / "outro", outro);
         fs::rename(pasta_ / "outro", arquivo());
       },
       com("Velho"), "", boa,
       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro}); }},
      // A sync client renames another device's version over the data file while the
      // save is under way, after the save has looked at the name: kept all the same,
      // also where the file system knows no exchange and the save looks again.
      {"posto no lugar durante o salvamento", [&] { gravar(arquivo(), velho); }, [] {}, com("Velho"), "", boa,
       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro}); }, false,
       {.sincronizar = sincronizar, .quando = Momento::por_no_lugar}, {}, {}, {outro}},
      // A folder or a link put at the name during the save is the user's own
      // arrangement: put back, and the save treats it as it treats one found there.
      {"pasta posta no lugar durante o salvamento", [&] { gravar(arquivo(), velho); }, [] {}, com("Velho"),
       "Is a directory (os error 21)", boa,
       [&] {
         EXPECT_EQ(ler(arquivo() / "dentro.txt"), outro);
         EXPECT_TRUE(mantidos().empty());
       },
       false,
       {.sincronizar =
            [&] {
              fs::remove(arquivo());
              gravar(arquivo() / "dentro.txt", outro);
            },
        .quando = Momento::por_no_lugar},
       {}, com("Copia"), {outro}},
      {"ligacao posta no lugar durante o salvamento",
       [&] {
         com_ligacoes();
         gravar(arquivo(), velho);
       }, [] {}, com("Velho"), "", boa,
       [&] {
         EXPECT_EQ(ler(fora), dados_para_json_indentado(com("Novo")));
         EXPECT_EQ(guardados_em(raiz_, "fora.json.guardado-"), std::vector<std::string>{outro});
       },
       true,
       {.sincronizar =
            [&] {
              gravar(fora, outro);
              fs::remove(arquivo());
              fs::create_symlink(fora, arquivo());
            },
        .quando = Momento::por_no_lugar},
       {}, {}, {outro}},
      {"posto no nome vazio durante o salvamento", [] {}, [] {}, com("Copia"), "", boa,
       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro}); }, false,
       {.sincronizar = [&] { gravar(arquivo(), outro); }, .quando = Momento::por_no_lugar}, {}, {}, {outro}},
      {"posto no lugar do alvo da ligacao durante o salvamento",
       [&] {
         com_ligacoes();
         gravar(sincronizada / "meus.json", velho);
         fs::create_symlink(sincronizada / "meus.json", arquivo());
       },
       [] {}, com("Velho"), "", boa,
       [&] {
         EXPECT_EQ(ler(sincronizada / "meus.json"), dados_para_json_indentado(com("Novo")));
         EXPECT_EQ(guardados_em(sincronizada, "meus.json.guardado-"), std::vector<std::string>{outro});
         EXPECT_FALSE(fs::exists(sincronizada / "meus.json.bak"));
       },
       true,
       {.sincronizar =
            [&] {
              gravar(sincronizada / "sinc", outro);
              fs::rename(sincronizada / "sinc", sincronizada / "meus.json");
            },
        .quando = Momento::por_no_lugar,
        .nome = "meus.json"},
       {}, {}, {outro}},
      // FUSE mounts keep no modes either: the backup copy is made all the same.
      {"modos recusados, fuse", [&] { gravar(arquivo(), velho); }, [] {}, com("Velho"), "", velho,
       [&] { EXPECT_TRUE(mantidos().empty()); }, false, {.modos = EPERM, .fuse = true}},
      // The keep-aside fails after the exchange, and the undo finds another version
      // put at the name meanwhile: that one is never taken for the new text.
      {"desfeito com um arquivo chegando",
       [&] {
         com_troca();
         gravar(arquivo(), velho);
       },
       [] {}, com("Velho"),
       "No space left on device (os error 28)", velho,
       [&] {
         EXPECT_EQ(ler(arquivo()), outro);
         EXPECT_EQ(ler(copia()), boa);
         // What the exchange handed back stays at the temporary name. The next save
         // moves it aside, finds it the program's last text, and makes it the backup
         // copy once its own text is in place; the newcomer stays kept.
         ASSERT_TRUE(salvar(com("Depois")));
         EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro});
       },
       // The second look at the name is the undo's, after the exchange.
       false, {.guardar = ENOSPC, .sincronizar = sincronizar, .quando = Momento::olhar, .vez = 2}, {},
       com("Depois"), {outro}},
      // FUSE mounts renumber a file the kernel forgot: the program's own text is still
      // its own, and becomes the backup copy.
      {"proprio arquivo renumerado", [&] { gravar(arquivo(), velho); },
       [&] {
         gravar(pasta_ / "renumerado", velho);
         fs::rename(pasta_ / "renumerado", arquivo());
       },
       com("Velho"), "", velho, [&] { EXPECT_TRUE(mantidos().empty()); }},
      // Rewritten in place with the same length and time: another text all the same.
      {"reescrito no lugar com o mesmo tamanho e hora", [&] { gravar(arquivo(), velho); },
       [&] {
         struct stat antes{};
         ASSERT_EQ(::stat(arquivo().c_str(), &antes), 0);
         ASSERT_EQ(velha.size(), velho.size());
         std::fstream(arquivo(), std::ios::in | std::ios::out | std::ios::binary) << velha;
         const struct timespec horas[2] = {antes.st_atim, antes.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, arquivo().c_str(), horas, 0), 0);
       },
       com("Velho"), "", boa,
       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{velha}); }, false, {},
       {}, {}, {velha}},
      // What a save killed after putting its text in place left at the temporary name:
      // the file it had replaced, kept by the next save.
      {"sobra de um salvamento interrompido", [&] { gravar(arquivo(), velho); },
       [&] { gravar(temporario(), outro); }, com("Velho"), "", velho,
       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro}); }, false, {},
       {}, {}, {outro}},
      // Half a text at the save's own names: perhaps someone's half-synced file, kept.
      {"sobra ilegivel no temporario", [&] { gravar(arquivo(), velho); }, [&] { gravar(temporario(), "{\"pess"); },
       com("Velho"), "", velho,
       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.ilegivel-"), std::vector<std::string>{"{\"pess"}); }, false,
       {}, {}, {}, {"{\"pess"}},
      // The same bytes as the data file: a copy stays, nothing is kept twice.
      {"sobra igual aos dados", [&] { gravar(arquivo(), velho); }, [&] { gravar(temporario(), velho); }, com("Velho"),
       "", velho, [&] { EXPECT_TRUE(mantidos().empty()); }},
      // A data file that cannot be looked at may be anything: it is not replaced.
      {"exame dos dados falha", [&] { gravar(arquivo(), velho); }, [] {}, com("Velho"),
       "Input/output error (os error 5)", boa,
       [&] {
         EXPECT_EQ(ler(arquivo()), velho);
         EXPECT_TRUE(guardados().empty());
       },
       false, {.exame_dos_dados = EIO}},
      // The new temporary file cannot be examined: nothing is written yet, and the
      // empty file goes again.
      {"exame do temporario falha", [&] { gravar(arquivo(), velho); }, [] {}, com("Velho"),
       "Input/output error (os error 5)", boa,
       [&] {
         EXPECT_EQ(ler(arquivo()), velho);
         EXPECT_FALSE(fs::exists(fs::symlink_status(temporario())));
       },
       false, {.exame_do_temporario = EIO}},
      // vfat, exFAT and many FUSE mounts keep no modes and refuse chmod: the backup
      // copy is made all the same.
      {"modos recusados", [&] { gravar(arquivo(), velho); }, [] {}, com("Velho"), "", velho, [] {}, false,
       {.modos = EPERM}},
      {"temporario que e uma ligacao",
       [&] {
         com_ligacoes();
         gravar(arquivo(), velho);
       },
       [&] {
         gravar(vitima, "intocada");
         fs::create_symlink(vitima, temporario());
       },
       com("Velho"), "", velho,
       [&] {
         EXPECT_EQ(ler(vitima), "intocada");
         EXPECT_FALSE(fs::exists(fs::symlink_status(temporario())));
       }},
      // Another name of the data file itself, left by a restore or another program:
      // writing into it would empty the data file, and the backup copy would become
      // a third name of the same file.
      {"temporario que e outro nome dos dados",
       [&] {
         com_vinculos();
         gravar(arquivo(), velho);
       },
       [&] { fs::create_hard_link(arquivo(), temporario()); }, com("Velho"), "", velho,
       [&] {
         EXPECT_FALSE(fs::equivalent(arquivo(), copia()));
         EXPECT_EQ(fs::hard_link_count(arquivo()), 1u);
         EXPECT_EQ(fs::hard_link_count(copia()), 1u);
       }},
      {"restaurado legivel por todos",
       [&] {
         com_modos();
         gravar(arquivo(), velho);
         ::chmod(arquivo().c_str(), 0644);
         ::chmod(copia().c_str(), 0644);
       },
       [] {}, com("Velho"), "", velho,
       [&] {
         EXPECT_EQ(modo(arquivo()), 0600u);
         EXPECT_EQ(modo(copia()), 0600u);
       }},
      {"sobra de uma copia interrompida", [&] { gravar(arquivo(), velho); },
       [&] { gravar(pasta_ / "dados.json.bak.tmp", "{\"pess"); }, com("Velho"), "", velho,
       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.ilegivel-"), std::vector<std::string>{"{\"pess"}); }, false,
       {}, {}, {}, {"{\"pess"}},
      // The folder the program holds is the folder it writes: moved, it still
      // receives the saves; removed, they fail; nothing is made at the old name.
      {"pasta renomeada", [&] { gravar(arquivo(), velho); }, [&] { fs::rename(pasta_, movida); }, com("Velho"), "",
       velho,
       [&] {
         EXPECT_FALSE(fs::exists(pasta_));
         EXPECT_EQ(ler(movida / "dados.json"), dados_para_json_indentado(com("Novo")));
       },
       false, {}, movida},
      {"pasta removida", [&] { gravar(arquivo(), velho); }, [&] { fs::remove_all(pasta_); }, com("Velho"),
       recursos.na_pasta_removida, "", [&] { EXPECT_FALSE(fs::exists(pasta_)); }, false, {}, {},
       Dados{}},
      {"pasta trocada por uma ligacao",
       [&] {
         com_ligacoes();
         gravar(arquivo(), velho);
       },
       [&] {
         fs::rename(pasta_, movida);
         gravar(raiz_ / "outra" / "dados.json", outro);
         fs::create_directory_symlink(raiz_ / "outra", pasta_);
       },
       com("Velho"), "", velho,
       [&] {
         EXPECT_EQ(ler(raiz_ / "outra" / "dados.json"), outro);
         EXPECT_FALSE(fs::exists(raiz_ / "outra" / "dados.json.bak"));
         EXPECT_EQ(ler(movida / "dados.json"), dados_para_json_indentado(com("Novo")));
       },
       false, {}, movida},
  };
  // Each kind of file system as it answers, under the same cases: each way of
  // placing the text. A kind whose refusals the save never met fails its rows, so
  // none passes by the exchange where it was meant to go without.
  struct Sistema : Tipo {
    Falhas chegada;  // when a sync client's version arrives at the emptied name
    std::string copia_apos_chegada;
  };
  const Sistema sistemas[] = {
      // The sync client's version comes right before the exchange: the program's own
      // last text was the client's to replace, and the older backup copy stays.
      {TIPOS[0], {.quando = Momento::por_no_lugar}, boa},
      {TIPOS[1], {.quando = Momento::por_no_lugar}, velho},
      {TIPOS[2], {.quando = Momento::por_no_lugar}, velho},
      {TIPOS[3], {.quando = Momento::por_no_lugar}, velho},
      // Looks at the name: the start's, the save's, the kernel's for the exchange, one
      // for each of two ways that move the program's own file aside, and the kernel's
      // for the refusing rename, right before which the version comes.
      {TIPOS[4], {.quando = Momento::olhar, .vez = 6}, velho},
  };
  // Whether some file under the folder holds `bytes`.
  const auto em_algum_arquivo = [&](const std::string& bytes) {
    for (const auto& e : fs::recursive_directory_iterator(raiz_))
      if (e.is_regular_file() && ler(e.path()) == bytes) return true;
    return false;
  };
  std::vector<std::string> pulados;
  std::vector<std::pair<fs::path, std::string>> tomados;
  for (const Sistema& sistema : sistemas) {
    if (sistema.precisa && !(recursos.*sistema.precisa)) {
      pulados.push_back(std::string("the rows of ") + sistema.nome);
      continue;
    }
    const auto em = [&](const Falhas& f) { return sistema.sob(f); };
    const std::string de = std::string(", ") + sistema.nome;
    const bool troca = &sistema == sistemas;
    const auto carregado_velho = [&] { gravar(arquivo(), velho); };
    // The program's own file becomes the backup copy; nothing else is left.
    casos.push_back({"salvamento" + de, carregado_velho, [] {}, com("Velho"), "", velho,
                     [&] { EXPECT_TRUE(mantidos().empty()); }, false, em({})});
    casos.push_back({"primeiro salvamento" + de, [&] { fs::remove(copia()); }, [] {}, Dados{}, "", "",
                     [&] { EXPECT_TRUE(mantidos().empty()); }, false, em({})});
    casos.push_back({"trocado por outros dados" + de, carregado_velho,
                     [&] {
                       gravar(pasta_ / "outro", outro);
                       fs::rename(pasta_ / "outro", arquivo());
                     },
                     com("Velho"), "", boa,
                     [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro}); },
                     false, em({}), {}, {}, {outro}});
    // A version put at the name while it is empty is moved aside too, never replaced.
    Falhas chegada = sistema.chegada;
    chegada.sincronizar = sincronizar;
    casos.push_back({"posto no nome esvaziado" + de, carregado_velho, [] {}, com("Velho"), "",
                     sistema.copia_apos_chegada,
                     [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro}); },
                     false, em(chegada), {}, {}, {outro}});
    // On sshfs a link onto a name taken since the look is refused with EPERM: the
    // version is kept like any other, and the folder still takes links: the next save
    // goes by a link again, not by a look and a plain rename.
    if (sistema.falhas.numerados)
      casos.push_back({"ligacao recusada com EPERM no nome tomado" + de, carregado_velho, [] {}, com("Velho"), "",
                       dados_para_json_indentado(com("Novo")),
                       [&, so_o_sistema = em({})] {
                         EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro});
                         ligacoes_feitas = 0;
                         ASSERT_TRUE(salvar_sob(so_o_sistema, com("Depois")));
                         EXPECT_GT(ligacoes_feitas, 0) << "the folder no longer takes links";
                       },
                       false, em(chegada), {}, com("Depois"), {outro}});
    // A folder put at the emptied name is the user's: it stays, and the save fails
    // as for one found there, with the program's last text as the backup copy.
    Falhas pasta_chegando = sistema.chegada;
    pasta_chegando.sincronizar = [&] {
      fs::remove(arquivo());
      gravar(arquivo() / "dentro.txt", outro);
    };
    casos.push_back({"pasta posta no nome esvaziado" + de, carregado_velho, [] {}, com("Velho"),
                     "Is a directory (os error 21)", sistema.copia_apos_chegada,
                     [&] { EXPECT_EQ(ler(arquivo() / "dentro.txt"), outro); }, false, em(pasta_chegando), {},
                     sistema.copia_apos_chegada == velho ? com("Velho") : com("Copia"), {outro}});
    // FUSE finds no file at the name for a moment while a rename over it is under
    // way: a file that stood there the whole time is never taken for none, wherever
    // in the save two looks in a row miss it, or on FUSE every look for a millisecond
    // (the fifth is the look before the refusing rename, whose own look by the kernel
    // misses it too): only a look after a pause counts there.
    for (const int desde : {1, 2, 3, 4, 5})
      casos.push_back({"a olhada " + std::to_string(desde) + " nao acha nada" + de, carregado_velho,
                       [&] {
                         gravar(pasta_ / "outro", outro);
                         fs::rename(pasta_ / "outro", arquivo());
                       },
                       com("Velho"), "", boa,
                       [&] {
                         EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro});
                       },
                       false, em({.ausente = 2, .ausente_ms = 1, .ausente_desde = desde}), {}, {}, {outro}});
    // A folder put at the name between the save's look and its rename: it goes back.
    if (&sistema != sistemas)
      casos.push_back({"pasta posta no lugar antes de afastar" + de, carregado_velho,
                       [&] {
                         gravar(pasta_ / "outro", outro);
                         fs::rename(pasta_ / "outro", arquivo());
                       },
                       com("Velho"), "Is a directory (os error 21)", boa,
                       [&] { EXPECT_EQ(ler(arquivo() / "dentro.txt"), velha); }, false,
                       em({.sincronizar =
                               [&] {
                                 fs::rename(arquivo(), pasta_ / "afastado");
                                 gravar(arquivo() / "dentro.txt", velha);
                               },
                           .quando = Momento::tirar}),
                       {}, com("Copia"), {outro, velha}});
    // Where links are, the folder goes back by a rename: a link of a folder is refused
    // as if the folder took no links, which a later save would go on believing. Once
    // the folder is gone, the next save of the same run links its text into place.
    if (sistema.falhas.sem_flags)
      casos.push_back({"pasta reposta sem ligacao" + de, carregado_velho,
                       [&] {
                         gravar(pasta_ / "outro", outro);
                         fs::rename(pasta_ / "outro", arquivo());
                       },
                       com("Velho"), "Is a directory (os error 21)", boa,
                       [&, so_o_sistema = em({})] {
                         fs::remove_all(arquivo());
                         ligacoes_feitas = 0;
                         ASSERT_TRUE(salvar_sob(so_o_sistema, com("Depois")));
                         EXPECT_GT(ligacoes_feitas, 0) << "the folder no longer takes links";
                       },
                       false,
                       em({.sincronizar =
                               [&] {
                                 fs::rename(arquivo(), pasta_ / "afastado");
                                 gravar(arquivo() / "dentro.txt", velha);
                               },
                           .quando = Momento::tirar}),
                       {}, com("Depois"), {outro}});
    // A version put at the name right before the program's own file goes to the
    // backup copy's name: that version went there instead, and is kept aside; the
    // older backup copy comes back.
    if (&sistema != sistemas)
      casos.push_back({"posto no lugar antes de ir para a copia" + de, carregado_velho, [] {}, com("Velho"), "", boa,
                       [&] { EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro}); },
                       false, em({.sincronizar = sincronizar, .quando = Momento::tirar}), {}, {}, {outro}});
    // A version put at the backup copy's name right before the save sets the older
    // copy aside: it went in the older copy's stead, and is kept, not removed as the
    // older copy (sshfs gives it the number the name had).
    if (!troca)
      casos.push_back({"posto no lugar da copia antes de afasta-la" + de, carregado_velho, [] {}, com("Velho"), "",
                       velho,
                       [&] {
                         EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.guardado-"), std::vector<std::string>{outro});
                       },
                       false, em({.sincronizar = [&] { sincronizar_em(copia()); }, .quando = Momento::tirar_copia}),
                       {}, {}, {outro}});
    // Once the older copy is aside, a version put at the emptied backup copy's name
    // arrived during the save: moved aside when the program's last text meets it
    // there, and kept, never removed as the older copy. So too where a save cut short
    // left the last text at the backup copy's temporary name and the older copy at the
    // backup copy's name: that copy goes aside only as the last text is about to take
    // the name, and a version put there in between is no older copy either.
    if (!troca) {
      const auto na_copia_guardada = [&] {
        EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.guardado-"), std::vector<std::string>{outro});
      };
      casos.push_back({"posto no lugar da copia esvaziada durante a colocacao" + de, carregado_velho, [] {},
                       com("Velho"), "", velho, na_copia_guardada, false,
                       em({.sincronizar = [&] { sincronizar_em(copia()); }, .quando = Momento::por_no_lugar}), {}, {},
                       {outro}});
      casos.push_back({"posto no lugar da copia esvaziada, ultimo texto na copia temporaria" + de,
                       [&] { gravar(pasta_ / "dados.json.bak.tmp", velho); }, [] {}, com("Velho"), "", velho,
                       na_copia_guardada, false,
                       em({.na_descarga =
                               [&, posto = std::make_shared<bool>(false)] {
                                 if (!*posto && !fs::exists(fs::symlink_status(copia()))) {
                                   *posto = true;
                                   sincronizar_em(copia());
                                 }
                               }}),
                       {}, {}, {outro}});
    }
    // The names a save keeps files under are taken for the next seconds: a file
    // there is never replaced, the next number is.
    // Each holds bytes of its own, so that one overwritten cannot pass for another.
    casos.push_back({"nomes guardados tomados" + de, carregado_velho,
                     [&] {
                       gravar(pasta_ / "outro", outro);
                       fs::rename(pasta_ / "outro", arquivo());
                       tomados.clear();
                       for (const std::string& carimbo : carimbos_seguintes(3)) {
                         tomados.emplace_back(pasta_ / ("dados.json.guardado-" + carimbo), "tomado " + carimbo);
                         gravar(tomados.back().first, tomados.back().second);
                       }
                     },
                     com("Velho"), "", boa,
                     [&] {
                       for (const auto& [caminho, bytes] : tomados) EXPECT_EQ(ler(caminho), bytes) << caminho;
                     },
                     false, em({}), {}, {}, {outro}});
    // The data file cannot be read during the save. With the exchange the new text
    // is in place before anything reads what it handed back, which, unproven the
    // program's own, stays kept and does not become the backup copy. Without it the
    // save cannot tell whether what it must move aside is its own last text, and
    // changes nothing: kept aside as another's, a crash before the new text took the
    // name would leave the next start only the older backup copy.
    for (const Falhas& leitura : {Falhas{.leitura = EIO}, Falhas{.abertura = EIO}, Falhas{.abertura = EACCES}}) {
      if (!troca || leitura.leitura)
        casos.push_back({std::string(leitura.leitura ? "leitura" : "abertura") + " dos dados falha com " +
                             strerrorname_np(leitura.leitura + leitura.abertura) + de,
                         carregado_velho, [] {}, com("Velho"),
                         troca ? "" : texto_do_sistema(leitura.leitura + leitura.abertura), boa,
                         [&, troca] {
                           if (troca) {
                             EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{velho});
                           } else {
                             EXPECT_EQ(ler(arquivo()), velho);
                             EXPECT_TRUE(mantidos().empty());
                           }
                         },
                         false, em(leitura)});
    }
    // FUSE answers an open with ENOENT for a file that stands there while a rename
    // over the name is under way: the save looks again, and finds its own file.
    if (!troca)
      casos.push_back({"abertura dos dados nao acha nada" + de, carregado_velho, [] {}, com("Velho"), "", velho,
                       [&] { EXPECT_TRUE(mantidos().empty()); }, false, em({.abertura = ENOENT})});
    // A backup copy that does not read as data, met by a process that loaded the data
    // file (it never tried the copy): kept aside, never removed or replaced.
    casos.push_back({"copia ilegivel" + de,
                     [&] {
                       gravar(arquivo(), velho);
                       gravar(copia(), "estragada");
                     },
                     [] {}, com("Velho"), "", dados_para_json_indentado(com("Novo")),
                     [&] {
                       EXPECT_EQ(ler(copia()), velho);
                       EXPECT_EQ(guardados_em(pasta_, "dados.json.bak."), std::vector<std::string>{"estragada"});
                       // The next save replaces the copy it made itself, and keeps nothing more.
                       ASSERT_TRUE(salvar(com("Depois")));
                       EXPECT_EQ(guardados_em(pasta_, "dados.json.bak."), std::vector<std::string>{"estragada"});
                       EXPECT_TRUE(mantidos().empty());
                     },
                     false, em({}), {}, com("Depois"), {"estragada"}});
    // A file put at the backup copy's name while the program runs, renamed in or
    // written over the copy the last save made, is read before a newer copy takes
    // the name: one that does not read as data is kept aside, never replaced. The
    // save before it takes long enough for the copy it made to be known untouched.
    // The data file was written long before, and the save's last flush outlasts the
    // coarse clock's tick: only then can the copy's view prove anything.
    for (const bool no_lugar : {false, true})
      casos.push_back({std::string(no_lugar ? "copia reescrita no lugar" : "copia trocada") + " durante a execucao" + de,
                       carregado_velho,
                       [&, no_lugar, so_o_sistema = em({.descarga_lenta = 20})] {
                         envelhecer(arquivo());
                         ASSERT_TRUE(salvar_sob(so_o_sistema, com("Meio")));
                         if (no_lugar) {
                           std::fstream(copia(), std::ios::in | std::ios::out | std::ios::binary) << estragada;
                         } else {
                           gravar(pasta_ / "estragada", estragada);
                           fs::rename(pasta_ / "estragada", copia());
                         }
                       },
                       com("Velho"), "", meio,
                       [&] {
                         EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.ilegivel-"), std::vector<std::string>{estragada});
                       },
                       false, em({}), {}, {}, {estragada}});
    // A program that holds the backup copy open writes over it right after the save
    // has read it: the older copy gives way only while it still holds what was read,
    // and what the program wrote stays. The copy is renamed in with the bytes of the
    // one the last save made, so that the save reads it, and reads it once; last
    // written long before, so that the write shows in its modification time.
    auto aberta = std::make_shared<int>(-1);
    casos.push_back({"copia aberta e reescrita ao fim da leitura" + de, carregado_velho,
                     [&, aberta, so_o_sistema = em({})] {
                       ASSERT_TRUE(salvar_sob(so_o_sistema, com("Meio")));
                       gravar(pasta_ / "renomeada", velho);
                       envelhecer(pasta_ / "renomeada");
                       *aberta = ::open((pasta_ / "renomeada").c_str(), O_WRONLY | O_CLOEXEC);
                       fs::rename(pasta_ / "renomeada", copia());
                     },
                     com("Velho"), "", meio,
                     [&, aberta] {
                       EXPECT_LT(*aberta, 0) << "the save never read the copy to its end";
                       if (*aberta >= 0) ::close(std::exchange(*aberta, -1));
                       EXPECT_EQ(guardados_em(pasta_, "dados.json.bak."), std::vector<std::string>{estragada});
                     },
                     false,
                     em({.sincronizar =
                             [&, aberta] {
                               if (::pwrite(*aberta, estragada.data(), estragada.size(), 0) ==
                                   static_cast<ssize_t>(estragada.size()))
                                 ::close(std::exchange(*aberta, -1));
                             },
                         .quando = Momento::fim_da_leitura}),
                     {}, {}, {estragada}});
    // A backup copy that opens to nothing once is looked at again: FUSE may answer
    // ENOENT for a file that stands there. One that does not read as data is kept.
    casos.push_back({"copia ilegivel que a abertura nao acha" + de,
                     [&] {
                       gravar(arquivo(), velho);
                       gravar(copia(), "estragada");
                     },
                     [] {}, com("Velho"), "", velho,
                     [&] {
                       EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.ilegivel-"), std::vector<std::string>{"estragada"});
                     },
                     false, em({.abertura = ENOENT, .abertura_de = "dados.json.bak"}), {}, {}, {"estragada"}});
    // The data file's link leads into another folder between two saves (a synced
    // copy of the first): what the saves knew of the first folder's backup copy says
    // nothing of this one's, which is read and kept when it does not read as data.
    casos.push_back({"ligacao levada a outra pasta entre salvamentos" + de,
                     [&] {
                       com_ligacoes();
                       gravar(sincronizada / "meus.json", velho);
                       fs::create_symlink(sincronizada / "meus.json", arquivo());
                     },
                     [&, so_o_sistema = em({})] {
                       ASSERT_TRUE(salvar_sob(so_o_sistema, com("Meio")));
                       gravar(movida / "meus.json", meio);
                       gravar(movida / "meus.json.bak", "estragada");
                       fs::remove(arquivo());
                       fs::create_symlink(movida / "meus.json", arquivo());
                     },
                     com("Velho"), "", boa,
                     [&] {
                       EXPECT_EQ(ler(movida / "meus.json"), dados_para_json_indentado(com("Novo")));
                       EXPECT_EQ(ler(movida / "meus.json.bak"), meio);
                       EXPECT_EQ(guardados_em(movida, "meus.json.bak.ilegivel-"), std::vector<std::string>{"estragada"});
                     },
                     true, em({}), {}, {}, {"estragada"}});
    // A data file readable by all, restored so: the backup copy it becomes is the
    // user's alone, whichever way it took the name.
    casos.push_back({"restaurado legivel por todos" + de,
                     [&] {
                       com_modos();
                       gravar(arquivo(), velho);
                       ::chmod(arquivo().c_str(), 0644);
                     },
                     [] {}, com("Velho"), "", velho,
                     [&] {
                       EXPECT_EQ(modo(arquivo()), 0600u);
                       EXPECT_EQ(modo(copia()), 0600u);
                     },
                     false, em({})});
    // Another account's data file (restored as root, say) becomes the backup copy as
    // a copy that is the user's own. Where no step can put that copy at the backup
    // copy's name, the file it copied stays: it alone holds the program's last text.
    casos.push_back({"de outra conta e a copia nao se coloca" + de,
                     [&] {
                       gravar(arquivo(), velho);
                       struct stat st{};
                       precisa(::geteuid() == 0 && ::chown(arquivo().c_str(), NINGUEM, NINGUEM) == 0 &&
                                   ::stat(arquivo().c_str(), &st) == 0 && st.st_uid == NINGUEM,
                               "another account's files, as root");
                     },
                     [] {}, com("Velho"), "", troca ? boa : "",
                     [&] { EXPECT_TRUE(em_algum_arquivo(velho)) << "the program's last text is lost"; }, false,
                     em({.sobre_a_copia = EIO})});
    // The program's last text cannot take the backup copy's name once: it stays kept
    // aside, and the older copy stays the backup copy, back at its name where it had
    // been set aside.
    casos.push_back({"ultimo texto nao se coloca na copia" + de, carregado_velho, [] {}, com("Velho"), "", boa,
                     [&] {
                       EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{velho});
                       EXPECT_TRUE(guardados_em(pasta_, "dados.json.bak.").empty());
                     },
                     false, em({.sobre_a_copia = EIO, .sobre_a_copia_vezes = 1}), {}, {}, {velho}});
    // A save cut short left the last text at the backup copy's temporary name and the
    // older copy at the backup copy's; another program puts a version at the backup
    // copy's name whenever it finds it empty, before every step onto it: the last text
    // never takes the name, and the older copy, which gives way only to it, is kept.
    if (!troca)
      casos.push_back({"chega uma versao na copia a cada passo, ultimo texto na copia temporaria" + de,
                     [&] { gravar(pasta_ / "dados.json.bak.tmp", velho); }, [] {}, com("Velho"), "", outro, [] {},
                     false,
                     em({.sincronizar =
                             [&] {
                               if (!fs::exists(fs::symlink_status(copia()))) sincronizar_em(copia());
                             },
                         .quando = Momento::para_a_copia,
                         .sempre = true}),
                     {}, {}, {boa, velho, outro}});
    // Where the program's own file went to the backup copy's temporary name, what it
    // holds there cannot be read back: nobody can tell what went, so everything goes
    // back and the save fails. Taken for another's, it would leave a crash before the
    // new text took the name only the older copy to start from.
    if (!troca)
      casos.push_back({"leitura do proprio afastado falha" + de, carregado_velho, [] {}, com("Velho"),
                       "Input/output error (os error 5)", boa,
                       [&] {
                         EXPECT_EQ(ler(arquivo()), velho);
                         EXPECT_TRUE(mantidos().empty());
                         EXPECT_TRUE(guardados_em(pasta_, "dados.json.bak.").empty());
                       },
                       false, em({.leitura = EIO, .leitura_de = "dados.json.bak.tmp"})});
    // The placing fails, and another writer puts a version at the data file's name
    // right before the program's own file would go back there: the version stays,
    // and the program's last text stays at the backup copy's name. (FUSE has no call
    // that refuses a taken name: there the put-back looks, then renames.)
    if (!troca && !sistema.falhas.fuse)
      casos.push_back({"ultimo passo falha e chega uma versao antes de repor" + de, carregado_velho, [] {}, com("Velho"),
                       "Input/output error (os error 5)", velho,
                       [&] {
                         EXPECT_EQ(ler(arquivo()), outro);
                         EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.guardado-"), std::vector<std::string>{boa});
                       },
                       false,
                       em({.por_no_lugar = EIO, .sincronizar = sincronizar, .quando = Momento::por_no_lugar, .vez = 2}),
                       {}, com("Outro"), {outro, boa}});
    // A writer on the sshfs server that keeps old versions moves the version at the
    // name aside before it puts its next. A link onto the name refused while one stood
    // there, the name found empty right after: the folder still takes links, and the
    // next save goes by a link again.
    if (sistema.falhas.numerados)
      casos.push_back({"ligacao recusada e o nome esvaziado" + de, carregado_velho, [] {}, com("Velho"), "",
                       dados_para_json_indentado(com("Novo")),
                       [&, so_o_sistema = em({})] {
                         EXPECT_EQ(ler(pasta_ / "antiga"), outro);
                         ligacoes_feitas = 0;
                         ASSERT_TRUE(salvar_sob(so_o_sistema, com("Depois")));
                         EXPECT_GT(ligacoes_feitas, 0) << "the folder no longer takes links";
                       },
                       false,
                       em({.apos_ligar =
                               arquivar_uma_vez(),
                           .sincronizar = sincronizar,
                           .quando = Momento::por_no_lugar}),
                       {}, com("Depois"), {outro}});
    // The same writer moves the new text aside right after the link put it at the
    // name: sshfs, looking the name up then, answers ENOENT for a link it made. The
    // save looks again and puts its text there anew, and answers ok.
    if (sistema.falhas.numerados)
      casos.push_back({"ligacao feita e o nome esvaziado antes da resposta" + de, carregado_velho, [] {}, com("Velho"),
                       "", velho,
                       [&] { EXPECT_EQ(ler(pasta_ / "antiga"), dados_para_json_indentado(com("Novo"))); }, false,
                       em({.apos_ligar =
                               arquivar_uma_vez()})});
    // A leftover of an earlier save that cannot be kept aside: the save fails with
    // what the file system said, and replaces nothing.
    casos.push_back({"sobra que nao se guarda" + de, carregado_velho, [&] { gravar(temporario(), "{\"pess"); },
                     com("Velho"), texto_do_sistema(ENOSPC), velho,
                     [&] {
                       EXPECT_EQ(ler(arquivo()), velho);
                       EXPECT_EQ(ler(copia()), boa);
                       EXPECT_EQ(ler(temporario()), "{\"pess");
                       ASSERT_TRUE(salvar(com("Depois")));
                     },
                     false, em({.guardar = ENOSPC}), {}, com("Depois"), {"{\"pess"}});
    // Another file at the name, a sync client's version at the emptied name, and then
    // the last step fails: what stood there first goes back, the newcomer stays kept.
    if (&sistema != sistemas) {
      Falhas f = sistema.chegada;
      f.sincronizar = sincronizar;
      f.por_no_lugar = EIO;
      f.na_vez = sistema.falhas.fuse ? 1 : 2;
      casos.push_back({"outro no lugar, chegada e ultimo passo falha" + de, carregado_velho,
                       [&] {
                         gravar(pasta_ / "velha", velha);
                         fs::rename(pasta_ / "velha", arquivo());
                       },
                       com("Velho"), "Input/output error (os error 5)", boa,
                       [&] {
                         EXPECT_EQ(ler(arquivo()), velha);
                         EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{outro});
                       },
                       false, em(f), {}, com("Velha"), {outro, velha}});
    }
    // Where links are, another program's file that stood at the name goes back by a
    // link after the last step failed, and its kept name goes only while the name
    // holds the same bytes: a version renamed over the name right after that link
    // leaves it kept.
    if (sistema.falhas.sem_flags)
      casos.push_back({"reposto e trocado logo depois" + de, carregado_velho,
                       [&] {
                         gravar(pasta_ / "velha", velha);
                         fs::rename(pasta_ / "velha", arquivo());
                       },
                       com("Velho"), "Input/output error (os error 5)", boa,
                       [&] {
                         EXPECT_EQ(ler(arquivo()), outro);
                         EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{velha});
                       },
                       false,
                       em({.por_no_lugar = EIO,
                           .apos_ligar =
                               [&, vezes = std::make_shared<int>(0)] {
                                 if ((*vezes)++ == 0) sincronizar();
                               }}),
                       {}, com("Outro"), {velha, outro}});
    // The last step fails, and so does putting the program's own file back: no data
    // file, its last text at the backup copy's name, where the next start finds it,
    // and the older backup copy kept.
    if (!troca)
      casos.push_back({"ultimo passo e desfazer falham" + de, carregado_velho, [] {}, com("Velho"),
                       "Input/output error (os error 5)", velho,
                       [&] {
                         EXPECT_FALSE(fs::exists(fs::symlink_status(arquivo())));
                         EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.guardado-"), std::vector<std::string>{boa});
                       },
                       false, em({.por_no_lugar = EIO, .na_vez = 1, .vezes = 2}), {}, com("Velho"), {boa}});
    // With the exchange, what it handed back cannot be kept aside and the undo fails
    // too: the new text is in place, so the save has succeeded; what it displaced
    // stays at the temporary name, and the next save keeps it.
    if (troca)
      casos.push_back({"desfazer a troca falha" + de, carregado_velho, [] {}, com("Velho"), "",
                       dados_para_json_indentado(com("Novo")),
                       [&] {
                         EXPECT_EQ(ler(arquivo()), dados_para_json_indentado(com("Novo")));
                         EXPECT_EQ(ler(temporario()), velho);
                         ASSERT_TRUE(salvar(com("Depois")));
                         EXPECT_EQ(guardados_em(pasta_, "dados.json.guardado-"), std::vector<std::string>{velho});
                       },
                       false, em({.por_no_lugar = EIO, .na_vez = 2, .guardar = ENOSPC}), {}, com("Depois"), {velho}});
    // The last step fails: the data file and its backup copy stay as they were, two
    // files, and the next save leaves nothing beside them.
    casos.push_back({"ultimo passo falha" + de, carregado_velho, [] {}, com("Velho"),
                     "Input/output error (os error 5)", velho, ultimo_passo_falhou, false, em({.por_no_lugar = EIO}),
                     {}, com("Depois")});
    // A full disk: the temporary file cannot be written or flushed.
    for (const Falhas& disco : {Falhas{.escrita = ENOSPC}, Falhas{.descarga = EIO}})
      casos.push_back({std::string(disco.escrita ? "escrita" : "descarga") + " do temporario falha" + de,
                       carregado_velho, [] {}, com("Velho"), texto_do_sistema(disco.escrita ? ENOSPC : EIO), boa,
                       [&] {
                         EXPECT_EQ(ler(arquivo()), velho);
                         EXPECT_TRUE(mantidos().empty());
                       },
                       false, em(disco)});
    // A name kept aside that cannot be made (a full disk, a FUSE daemon that answers
    // ENOENT under load, a refusal) fails the save, which then changes nothing.
    for (const int erro : {ENOENT, ENOSPC, EPERM})
      casos.push_back({std::string("guardar a parte falha com ") + strerrorname_np(erro) + de, carregado_velho, [] {},
                       com("Velho"), texto_do_sistema(erro), boa,
                       [&] {
                         EXPECT_EQ(ler(arquivo()), velho);
                         EXPECT_TRUE(mantidos().empty());
                       },
                       false, em({.guardar = erro})});
    // A save's calls that name a file or flush the folder on this kind, counted on a
    // save like the rows' (`antes_do_temporario`: those before it creates its
    // temporary file), for the rows that put a file somewhere before each of them.
    const auto contar_chamadas = [&](const std::function<void()>& preparar, bool antes_do_temporario) {
      fs::remove_all(raiz_);
      fs::create_directories(pasta_);
      gravar(copia(), boa);
      preparar();
      carregar();
      sal.clear();
      sal_do_descritor.clear();
      temporario_aberto = -1;
      momentos = 0;
      int n = 0;
      Falhas f = em({.quando = Momento::chamada, .sempre = true});
      f.sincronizar = [&n, antes_do_temporario] { n += !antes_do_temporario || temporario_aberto == -1; };
      (void)salvar_sob(f, com("Novo"));
      aberta_.reset();
      momentos = 0;
      return n;
    };
    // Another program renames a file that does not read as data onto `nome` right
    // before the `vez`-th call, if the save makes that many (the last look at the
    // backup copy comes only when the clock allows a view of it); `posta` says
    // whether it did, and whether that was FUSE's window.
    struct Posta {
      bool feita = false, perdoada = false;
    };
    const auto por_antes_da_chamada = [&](const fs::path& nome, const std::string& bytes, int vez,
                                          std::shared_ptr<Posta> posta) {
      return em({.sincronizar =
                     [&, nome, bytes, posta, olhando = sistema.falhas.fuse] {
                       posta->feita = true;
                       posta->perdoada = olhando && renomeia_sobre == nome.filename().string();
                       gravar(do_cliente(pasta_ / "alheia"), bytes);
                       ASSERT_EQ(::syscall(SYS_renameat2, AT_FDCWD, do_cliente(pasta_ / "alheia").c_str(), AT_FDCWD,
                                           do_cliente(nome).c_str(), 0),
                                 0);
                     },
                 .quando = Momento::chamada,
                 .vez = vez});
    };
    // Another program puts a file that does not read as data at one of the save's
    // names right before each call of a save in turn: at the backup copy's name before
    // any call; at the backup copy's temporary name, where a leftover holds the backup
    // copy's bytes (a save killed there leaves one), before each call up to the
    // temporary file's creation. None is ever replaced or removed unseen: the backup
    // copy's name is taken only by a step that refuses a taken name or hands back what
    // stood there, and what is moved is judged where it went. FUSE has no such step:
    // there a file put at the backup copy's name between the save's second look and
    // its plain rename is replaced.
    const auto sobra_igual_a_copia = [&] {
      gravar(arquivo(), velho);
      gravar(pasta_ / "dados.json.bak.tmp", boa);
    };
    // The leftover alone goes, and nothing else is kept.
    casos.push_back({"sobra igual a copia" + de, sobra_igual_a_copia, [] {}, com("Velho"), "", velho,
                     [&] { EXPECT_TRUE(mantidos().empty()); }, false, em({})});
    struct Alvo {
      std::string linha, nome;
      std::function<void()> preparar;
      bool antes_do_temporario;
      int minimo;  // calls a save surely makes there
    };
    std::vector<Alvo> alvos = {Alvo{"posta na copia", "dados.json.bak", carregado_velho, false, 10},
                               Alvo{"posta na copia temporaria", "dados.json.bak.tmp", sobra_igual_a_copia, true, 3}};
    // A folder without a backup copy yet: the exchange finds the name empty, and the
    // program's last text then takes it only while it stays empty. A file put there
    // right before that step is handed back by the next exchange, never replaced.
    if (troca)
      alvos.push_back({"posta na copia vazia", "dados.json.bak",
                       [&] {
                         gravar(arquivo(), velho);
                         fs::remove(copia());
                       },
                       false, 8});
    for (const Alvo& alvo : alvos) {
      const int chamadas = contar_chamadas(alvo.preparar, alvo.antes_do_temporario);
      EXPECT_GT(chamadas, alvo.minimo) << sistema.nome << ", " << alvo.nome;
      for (int vez = 1; vez <= chamadas; ++vez) {
        const std::string alheia = alvo.linha + " antes da chamada " + std::to_string(vez);
        auto posta = std::make_shared<Posta>();
        casos.push_back({alheia + de, alvo.preparar, [] {}, com("Velho"), "", velho,
                         [&, alheia, posta] {
                           if (posta->feita && !posta->perdoada) {
                             EXPECT_TRUE(em_algum_arquivo(alheia)) << "lost";
                           }
                         },
                         false, por_antes_da_chamada(pasta_ / alvo.nome, alheia, vez, posta), {}, {}, {}, alheia});
      }
    }
    // A sync client that puts a new version at the name before every look: where
    // the save must look before it takes the name (FUSE) it gives up with a message
    // of its own; elsewhere the name is taken by a call that refuses a taken one.
    // Every version it had a hold of is kept. The exchange looks at nothing: there
    // the program's own text becomes the backup copy.
    const bool olhando = sistema.falhas.fuse;
    casos.push_back({"muda sem parar" + de, carregado_velho, [] {}, com("Velho"),
                     olhando ? traduzir_com("erro-dados-mudando") : "", &sistema == sistemas ? velho : boa,
                     [&, olhando] {
                       if (olhando) {
                         EXPECT_EQ(ler(arquivo()), outro);
                       }
                       for (const auto& g : guardados_em(pasta_, "dados.json.guardado-")) EXPECT_EQ(g, outro);
                     },
                     false, em({.sincronizar = sincronizar, .quando = Momento::olhar, .vez = 2, .sempre = true}), {},
                     olhando ? com("Outro") : com("Novo"), olhando ? std::vector<std::string>{outro} : std::vector<std::string>{}});
  }
  // Where change times keep whole seconds, a copy rewritten in place within the
  // second the last save made it shows what it showed then: only a copy whose change
  // the clock has left a grain behind is taken as untouched; this one is read.
  casos.push_back({"copia reescrita no lugar no mesmo segundo",
                   [&] {
                     com_troca();
                     gravar(arquivo(), velho);
                   },
                   [&] {
                     ASSERT_TRUE(salvar_sob({.segundos = true}, com("Meio")));
                     std::fstream(copia(), std::ios::in | std::ios::out | std::ios::binary) << estragada;
                   },
                   com("Velho"), "", meio,
                   [&] {
                     EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.ilegivel-"), std::vector<std::string>{estragada});
                   },
                   false, {.segundos = true}, {}, {}, {estragada}});
  // The new temporary file cannot be examined right after a leftover of an earlier
  // save was kept aside: the empty file goes only once the folder holds that move.
  casos.push_back({"sobra guardada e exame do temporario falha", [&] { gravar(arquivo(), velho); },
                   [&] { gravar(temporario(), "{\"pess"); }, com("Velho"), texto_do_sistema(EIO), boa,
                   [&] {
                     EXPECT_EQ(ler(arquivo()), velho);
                     EXPECT_EQ(guardados_em(pasta_, "dados.json.ilegivel-"), std::vector<std::string>{"{\"pess"});
                   },
                   false, {.exame_do_temporario = EIO}, {}, {}, {"{\"pess"}});
  // A backup copy this run made and the clock has left behind is handed back by the
  // next save's exchange unread: an open of it would fail, and nothing is kept aside.
  casos.push_back({"copia intacta nao e lida",
                   [&] {
                     com_troca();
                     gravar(arquivo(), velho);
                   },
                   [&] {
                     envelhecer(arquivo());
                     ASSERT_TRUE(salvar_sob({.descarga_lenta = 20}, com("Meio")));
                   },
                   com("Velho"), "", meio,
                   [&] {
                     EXPECT_TRUE(mantidos().empty());
                     EXPECT_TRUE(guardados_em(pasta_, "dados.json.bak.ilegivel-").empty());
                   },
                   false,
                   {.abertura_devolvida = EIO}});
  // Another program writes over the backup copy in place right after the program's
  // last text took its name, before the save looks at it: the change time may be the
  // rename's, but the modification time is not the one the save judged the file by,
  // and the next save reads what its exchange hands back.
  casos.push_back({"copia reescrita logo depois da troca",
                   [&] {
                     com_troca();
                     gravar(arquivo(), velho);
                   },
                   [&] { envelhecer(arquivo()); }, com("Velho"), "", dados_para_json_indentado(com("Novo")),
                   [&] {
                     EXPECT_EQ(ler(copia()), estragada);
                     ASSERT_TRUE(salvar(com("Depois")));
                     EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.ilegivel-"), std::vector<std::string>{estragada});
                   },
                   false,
                   {.descarga_lenta = 20,
                    .sincronizar =
                        [&] { std::fstream(copia(), std::ios::in | std::ios::out | std::ios::binary) << estragada; },
                    .quando = Momento::copia_trocada},
                   {}, com("Depois"), {estragada}});
  // A program holds the backup copy open and writes over it through its descriptor
  // while the folder is flushed after the exchange has handed the copy back: the
  // save looks at the copy only after that flush, sees the write, and keeps it.
  auto aberta_na_copia = std::make_shared<int>(-1);
  casos.push_back({"copia aberta e reescrita depois da troca",
                   [&] {
                     com_troca();
                     gravar(arquivo(), velho);
                   },
                   [&, aberta_na_copia] {
                     envelhecer(arquivo());
                     ASSERT_TRUE(salvar_sob({.descarga_lenta = 20}, com("Meio")));
                     *aberta_na_copia = ::open(copia().c_str(), O_WRONLY | O_CLOEXEC);
                   },
                   com("Velho"), "", meio,
                   [&, aberta_na_copia] {
                     ::close(std::exchange(*aberta_na_copia, -1));
                     EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.ilegivel-"), std::vector<std::string>{estragada});
                   },
                   false,
                   {.na_descarga =
                        [&, aberta_na_copia] {
                          if (!devolvida.empty() && *aberta_na_copia >= 0 &&
                              ::pwrite(*aberta_na_copia, estragada.data(), estragada.size(), 0) ==
                                  static_cast<ssize_t>(estragada.size()))
                            ::close(std::exchange(*aberta_na_copia, -1));
                        }},
                   {}, {}, {estragada}});
  // A copy rewritten in place during the save's last flush, after the view taken
  // right after it took the name: the view at the end differs, and the next save
  // reads it.
  casos.push_back({"copia reescrita durante a ultima descarga",
                   [&] {
                     com_troca();
                     gravar(arquivo(), velho);
                   },
                   [&] {
                     envelhecer(arquivo());
                     Falhas f{.descarga_lenta = 20};
                     f.na_descarga = [&] {
                       if (ler(copia()) == velho)
                         std::fstream(copia(), std::ios::in | std::ios::out | std::ios::binary) << estragada;
                     };
                     ASSERT_TRUE(salvar_sob(f, com("Meio")));
                   },
                   com("Velho"), "", meio,
                   [&] {
                     EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.ilegivel-"), std::vector<std::string>{estragada});
                   },
                   false, {}, {}, {}, {estragada}});
  // The start loads the backup copy, which is rewritten in place at once, within the
  // second, where change times keep whole seconds: the load's view is not firm, and
  // the save reads what its exchange hands back.
  casos.push_back({"copia carregada e reescrita no mesmo segundo",
                   [&] {
                     com_troca();
                     // Right after a second begins, so that the whole row falls within one.
                     const auto agora = std::chrono::system_clock::now();
                     std::this_thread::sleep_until(std::chrono::ceil<std::chrono::seconds>(agora));
                   },
                   [&] {
                     falhas = {.segundos = true};
                     const bool carregou = carregar().dados == com("Copia");
                     falhas = {};
                     ASSERT_TRUE(carregou);
                     std::fstream(copia(), std::ios::in | std::ios::out | std::ios::binary) << estragada_boa;
                     // The first save finds no data file and makes no backup copy.
                     ASSERT_TRUE(salvar_sob({.segundos = true}, com("Meio")));
                     ASSERT_EQ(ler(copia()), estragada_boa);
                   },
                   com("Copia"), "", meio,
                   [&] {
                     EXPECT_EQ(guardados_em(pasta_, "dados.json.bak.ilegivel-"), std::vector<std::string>{estragada_boa});
                   },
                   false, {.segundos = true}, {}, {}, {estragada_boa}});
  // NFS answers EEXIST to the link that puts the program's own file back after a
  // failed placing when its first answer was lost: the link count tells it was made,
  // and the data file and its backup copy stay two files.
  casos.push_back({"ligacao de reposicao feita mas recusada, nfs",
                   [&] {
                     com_vinculos();
                     gravar(arquivo(), velho);
                   },
                   [] {}, com("Velho"), "Input/output error (os error 5)", velho, ultimo_passo_falhou, false,
                   {.por_no_lugar = EIO, .sem_flags = true, .eco = true}, {}, com("Depois")});
  // NFS answers EEXIST to a link it made when its first answer was lost: the new
  // text is in place, and is not kept aside as a newcomer.
  casos.push_back({"ligacao feita mas recusada, nfs",
                   [&] {
                     com_vinculos();
                     gravar(arquivo(), velho);
                   },
                   [] {}, com("Velho"), "", velho,
                   [&] { EXPECT_TRUE(mantidos().empty()); }, false, {.sem_flags = true, .eco = true}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    momentos = 0;
    sobre_os_dados = 0;
    olhadas = 0;
    aberturas = 0;
    leituras = 0;
    renomeado_sobre = false;
    leitura_armada = -1;
    temporario_aberto = -1;
    recusas = 0;
    sal.clear();
    sal_do_descritor.clear();
    aberta_.reset();
    fs::remove_all(raiz_);
    fs::create_directories(pasta_);
    gravar(copia(), boa);
    try {
      c.antes_de_carregar();
    } catch (const SemRecurso& s) {
      pulados.push_back(c.nome + " (" + s.qual + ")");
      continue;
    }
    EXPECT_EQ(carregar().dados, c.carregado);
    c.depois_de_carregar();
    devolvida.clear();
    copia_trocada = false;
    copia_aberta.reset();
    falhas = c.falhas;
    const bool havia = fs::exists(fs::symlink_status(arquivo()));
    por_descarregar = true;
    salvamento_por_descarregar = false;
    remocoes_antes_da_descarga = 0;
    copias_antes_da_descarga = 0;
    descargas_a_toa = 0;
    auto r = salvar(com("Novo"));
    if (r) {
      EXPECT_FALSE(por_descarregar) << "ok while names changed are not on disk yet";
    }
    EXPECT_EQ(remocoes_antes_da_descarga, 0) << "a file removed before the folder held the names made before";
    EXPECT_EQ(copias_antes_da_descarga, 0) << "the backup copy filed before the names made before it were on disk";
    EXPECT_EQ(descargas_a_toa, 0) << "the folder flushed with nothing new";
    const bool so_a_troca = !c.falhas.sem_flags && !c.falhas.sem_troca && !c.falhas.fuse;
    if (r && havia) {
      EXPECT_EQ(recusas > 0, !so_a_troca) << "the kind of file system was never met";
    }
    falhas = {};
    if (c.erro.empty() != bool(r)) {
      ADD_FAILURE() << (r ? "saved" : std::get<ErroComando::Disco>(r.erro().v).mensagem);
      continue;
    }
    if (!r) {
      const auto* disco = std::get_if<ErroComando::Disco>(&r.erro().v);
      EXPECT_EQ(r.erro(), ErroComando::disco(c.erro)) << (disco ? disco->mensagem : "not a disk error");
    }
    c.conferir();
    const fs::path pasta = c.pasta_depois.empty() ? pasta_ : c.pasta_depois;
    EXPECT_EQ(fs::is_symlink(pasta / "dados.json"), c.ligacao_fica);
    if (!c.ou_copia || ler(pasta / "dados.json.bak") != *c.ou_copia) {
      EXPECT_EQ(ler(pasta / "dados.json.bak"), c.copia_depois);
    }
    // Nothing a save made is left beside the files it wrote, and the backup copy is
    // never another name of the data file.
    for (const auto& e : fs::recursive_directory_iterator(raiz_))
      if (!c.ou_copia || !e.is_regular_file() || ler(e.path()) != *c.ou_copia) {
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
      }
    if (fs::exists(pasta / "dados.json.bak") && fs::exists(pasta / "dados.json")) {
      EXPECT_FALSE(fs::equivalent(pasta / "dados.json", pasta / "dados.json.bak"));
    }
    // The next start finds what the save left: the change, or what the failed save found.
    EXPECT_EQ(no_disco(pasta), c.no_fim.value_or(c.erro.empty() ? com("Novo") : c.carregado));
    for (const std::string& alheio : c.alheios) {
      bool achado = false;
      for (const auto& e : fs::recursive_directory_iterator(raiz_))
        achado = achado || (e.is_regular_file() && ler(e.path()) == alheio);
      EXPECT_TRUE(achado) << "lost: " << alheio;
    }
  }
  for (const std::string& p : pulados) std::printf("skipped, the file system lacks it: %s\n", p.c_str());
}

// Folders where the last text the program wrote stands at a name the start loads,
// with the save's read of it about to fail (each open, examination and read of it in
// turn, as a failing disk fails them): a save cut short where the file system has no
// exchange left it at the backup copy's temporary name, the older copy at the backup
// copy's and no data file, and the start loaded it from there; or the start could not
// read it there, or at the data file's name, and loaded the backup copy. The save
// never guesses: a crash after any change of the folder (a picture taken before each
// call) leaves the next start the last text or the new one, and a save that cannot
// tell fails with the system's message and changes nothing. Read, the cut-short last
// text becomes the backup copy on every kind of file system, and nothing else is
// left; one the start could not read is kept aside once the new text is in place.
TEST_F(ArquivoDeDados, UltimoTextoQueNaoSeLe) {
  const std::string velho = dados_para_json_indentado(com("Velho"));
  const std::string boa = dados_para_json_indentado(com("Copia"));
  const Recursos recursos = sondar();
  // The older copy that could not be read once the new text was in place is kept
  // aside, as every unread older copy is, and left out.
  const auto o_que_ha = [&](const fs::path& pasta) {
    Pasta r = pessoas_em(pasta);
    std::erase_if(r, [](const auto& par) { return par.first == "dados.json.bak.ilegivel-*" && par.second == "Copia"; });
    return r;
  };
  const auto armar = [](const Falhas& f) {
    lido = -1;
    vezes_lido = 0;
    momentos = 0;
    falhas = f;
  };
  struct Comeco {
    const char* nome;
    const char* ultimo;  // where the last text stands
    std::function<void()> preparar;
    Dados carregado;
    Pasta antes, depois;
    bool para_a_troca;  // a failed read stops the save where the file system has the exchange too
  };
  const Comeco comecos[] = {
      {"cut short",
       "dados.json.bak.tmp",
       [&] { gravar(pasta_ / "dados.json.bak.tmp", velho); },
       com("Velho"),
       {{"dados.json.bak.tmp", "Velho"}, {"dados.json.bak", "Copia"}},
       {{"dados.json", "Novo"}, {"dados.json.bak", "Velho"}},
       true},
      {"cut short, unread at the start",
       "dados.json.bak.tmp",
       [&] {
         gravar(pasta_ / "dados.json.bak.tmp", velho);
         armar({.falha_ao_ler = EIO, .ao_ler = "dados.json.bak.tmp"});
       },
       com("Copia"),
       {{"dados.json.bak.tmp", "Velho"}, {"dados.json.bak", "Copia"}},
       {{"dados.json", "Novo"}, {"dados.json.bak", "Copia"}, {"dados.json.guardado-*", "Velho"}},
       true},
      {"the data file unread at the start",
       "dados.json",
       [&] {
         gravar(arquivo(), velho);
         armar({.falha_ao_ler = EIO, .ao_ler = "dados.json"});
       },
       com("Copia"),
       {{"dados.json", "Velho"}, {"dados.json.bak", "Copia"}},
       {{"dados.json", "Novo"}, {"dados.json.bak", "Copia"}, {"dados.json.guardado-*", "Velho"}},
       false},
  };
  for (const Comeco& comeco : comecos) {
    SCOPED_TRACE(comeco.nome);
    const auto comecar = [&] {
      fs::remove_all(raiz_);
      sal.clear();
      sal_do_descritor.clear();
      gravar(copia(), boa);
      comeco.preparar();
      const Dados carregado = carregar().dados;
      falhas = {};
      ASSERT_EQ(carregado, comeco.carregado);
    };
    for (const Tipo& tipo : TIPOS) {
      SCOPED_TRACE(tipo.nome);
      if (!tipo.cabe_em(recursos)) continue;
      comecar();
      ASSERT_TRUE(salvar_sob(tipo.sob({}), com("Novo")));
      EXPECT_EQ(o_que_ha(pasta_), comeco.depois);

      bool falhou = false;
      for (int vez = 1;; ++vez) {
        SCOPED_TRACE("the read " + std::to_string(vez) + " of the last text fails");
        comecar();
        const fs::path fotos = raiz_ / "fotos";
        int tiradas = 0;
        armar(tipo.sob({.falha_ao_ler = EIO,
                        .ao_ler = comeco.ultimo,
                        .ao_ler_na_vez = vez,
                        .sincronizar =
                            [&] {
                              const fs::path foto = fotos / std::to_string(tiradas++);
                              fs::create_directories(foto);
                              for (const auto& e : fs::directory_iterator(pasta_))
                                if (fs::is_regular_file(e.symlink_status()))
                                  gravar(foto / e.path().filename(), ler(e.path()));
                            },
                        .quando = Momento::chamada,
                        .sempre = true}));
        const auto r = salvar(com("Novo"));
        falhas = {};
        for (int i = 0; i < tiradas; ++i) {
          const Dados d = no_disco(fotos / std::to_string(i));
          EXPECT_TRUE(d == com("Velho") || d == com("Novo"))
              << "a crash before call " << i + 1 << " leaves " << (d.pessoas.empty() ? "nothing" : d.pessoas[0].nome);
        }
        // The last row: a save with none of its reads failing.
        if (vezes_lido < vez) {
          EXPECT_TRUE(r);
          EXPECT_EQ(o_que_ha(pasta_), comeco.depois);
          break;
        }
        if (r) {
          EXPECT_EQ(o_que_ha(pasta_), comeco.depois);
        } else {
          falhou = true;
          EXPECT_EQ(r.erro(), ErroComando::disco(texto_do_sistema(EIO)));
          EXPECT_EQ(o_que_ha(pasta_), comeco.antes);
        }
      }
      EXPECT_EQ(falhou, comeco.para_a_troca || tipo.nome != EXT4) << "whether a failed read stopped the save";
    }
  }
}

// The backup copy's name found empty, and another program's data file put there
// right before the program's last text takes it: it arrived during the save, and is
// kept aside whole, never judged as an older copy that may give way.
TEST_F(ArquivoDeDados, RecemChegadoNaCopiaVazia) {
  const std::string outro = dados_para_json_indentado(com("Outro"));
  const Recursos recursos = sondar();
  for (const Tipo& tipo : TIPOS) {
    SCOPED_TRACE(tipo.nome);
    if (!tipo.cabe_em(recursos)) continue;
    fs::remove_all(raiz_);
    sal.clear();
    sal_do_descritor.clear();
    gravar(arquivo(), dados_para_json_indentado(com("Velho")));
    ASSERT_EQ(carregar().dados, com("Velho"));
    momentos = 0;
    // The exchange tells the name empty first; the step that takes it comes next.
    const bool troca = tipo.nome == EXT4;
    ASSERT_TRUE(salvar_sob(tipo.sob({.sincronizar = [&] { gravar(copia(), outro); },
                                     .quando = Momento::para_a_copia,
                                     .vez = troca ? 2 : 1}),
                           com("Novo")));
    ASSERT_GE(momentos, troca ? 2 : 1);
    EXPECT_EQ(pessoas_em(pasta_),
              (Pasta{{"dados.json", "Novo"}, {"dados.json.bak", "Velho"}, {"dados.json.bak.guardado-*", "Outro"}}));
  }
}

// A data file reached through a link to a name of up to 255 bytes saves like any
// other: each name made from it is cut short to fit, at a character's boundary, and
// keeps its time and number; start-up finds the backup copy under its cut name.
TEST_F(ArquivoDeDados, NomesLongos) {
  const fs::path sincronizada = raiz_ / "sincronizada";
  const std::string velho = dados_para_json_indentado(com("Velho"));
  const std::string outro = dados_para_json_indentado(com("Outro"));
  for (const std::size_t tamanho : {230u, 250u, 252u, 255u})
    for (const bool sem_troca : {false, true}) {
      SCOPED_TRACE(std::to_string(tamanho) + (sem_troca ? ", sem troca" : ""));
      std::string nome;
      while (nome.size() + 3 <= tamanho - 5) nome += "写";
      nome.resize(tamanho - 5, 'a');
      nome += ".json";
      ASSERT_EQ(nome.size(), tamanho);
      ASSERT_EQ(comecar_ligado_a(sincronizada / nome, velho).dados, com("Velho"));

      falhas = {.sem_troca = sem_troca};
      ASSERT_TRUE(salvar(com("Um")));
      // A sync client's version, kept under a cut name by the next save.
      gravar(sincronizada / "sinc", outro);
      fs::rename(sincronizada / "sinc", sincronizada / nome);
      ASSERT_TRUE(salvar(com("Dois")));
      ASSERT_TRUE(salvar(com("Tres")));
      falhas = {};

      EXPECT_EQ(carregar().dados, com("Tres"));
      bool guardado = false;
      for (const auto& e : fs::directory_iterator(sincronizada)) {
        const std::string n = e.path().filename();
        EXPECT_LE(n.size(), 255u) << n;
        // Never half a character where the cut falls.
        EXPECT_TRUE(utf8_valido(n)) << n;
        if (n.find(".guardado-") != std::string::npos) {
          EXPECT_EQ(ler(e.path()), outro) << n;
          guardado = true;
        }
      }
      EXPECT_TRUE(guardado);
      gravar(sincronizada / nome, "estragado");
      const Carga c = carregar();
      EXPECT_EQ(c.origem, OrigemDosDados::copia_de_seguranca);
      EXPECT_EQ(c.dados, com("Dois"));
    }
}

// A name so long that no cut tells the names a save makes from it apart from the
// name itself (the backup copy's name of "<…>.json.bak" is that very name, the
// temporary file's of "<…>.json.tmp", the backup copy's temporary file's of
// "<…>.json.bak.tmp"): the save fails as the system does for a name too long, and
// changes nothing.
TEST_F(ArquivoDeDados, NomesLongosDemaisParaCortar) {
  const fs::path sincronizada = raiz_ / "sincronizada";
  const std::string velho = dados_para_json_indentado(com("Velho"));
  for (const std::string_view fim : {".json.bak", ".json.tmp", ".json.bak.tmp"})
    for (const bool sem_troca : {false, true}) {
      SCOPED_TRACE(std::string(fim) + (sem_troca ? ", sem troca" : ""));
      std::string nome(255 - fim.size(), 'a');
      nome += fim;
      ASSERT_EQ(comecar_ligado_a(sincronizada / nome, velho).dados, com("Velho"));
      falhas = {.sem_troca = sem_troca};
      const auto r = salvar(com("Novo"));
      falhas = {};
      ASSERT_FALSE(r);
      EXPECT_EQ(r.erro(), ErroComando::disco(texto_do_sistema(ENAMETOOLONG)));
      EXPECT_EQ(ler(sincronizada / nome), velho);
      std::vector<fs::path> arquivos;
      for (const auto& e : fs::directory_iterator(sincronizada)) arquivos.push_back(e.path().filename());
      EXPECT_EQ(arquivos, std::vector<fs::path>{nome});
      EXPECT_EQ(carregar().dados, com("Velho"));
    }
}

// Through a link to the user's own file, the backup copy that start-up falls back
// on is the one beside that file, not one that happens to lie in the data folder.
TEST_F(ArquivoDeDados, LigacaoUsaACopiaAoLadoDoAlvo) {
  const fs::path alvo = raiz_ / "sincronizada" / "meus-dados.json";
  gravar(alvo, dados_para_json_indentado(com("Um")));
  fs::create_directories(pasta_);
  fs::create_symlink(alvo, arquivo());
  gravar(copia(), dados_para_json_indentado(com("Alheia")));
  ASSERT_EQ(carregar().dados, com("Um"));
  ASSERT_TRUE(salvar(com("Dois")));
  EXPECT_EQ(ler(raiz_ / "sincronizada" / "meus-dados.json.bak"), dados_para_json_indentado(com("Um")));

  gravar(alvo, "estragado");
  auto c = carregar();
  EXPECT_EQ(c.origem, OrigemDosDados::copia_de_seguranca);
  EXPECT_TRUE(c.arquivo_ilegivel);
  EXPECT_EQ(c.dados, com("Um"));
  // The unreadable file is kept beside itself before the save replaces it.
  ASSERT_TRUE(salvar(com("Tres")));
  EXPECT_TRUE(fs::is_symlink(arquivo()));
  EXPECT_EQ(ler(alvo), dados_para_json_indentado(com("Tres")));
  int guardados_ao_lado = 0;
  for (const auto& e : fs::directory_iterator(alvo.parent_path()))
    if (e.path().filename().string().rfind("meus-dados.json.ilegivel-", 0) == 0) {
      ++guardados_ao_lado;
      EXPECT_EQ(ler(e.path()), "estragado");
    }
  EXPECT_EQ(guardados_ao_lado, 1);
  EXPECT_EQ(ler(copia()), dados_para_json_indentado(com("Alheia")));
}

// The backup copy is the previous data file itself under a new name: no byte is
// copied, so it can never be caught half written.
TEST_F(ArquivoDeDados, CopiaEOProprioArquivoAnterior) {
  ASSERT_TRUE(salvar(com("Um")));
  struct stat primeiro{};
  ASSERT_EQ(::stat(arquivo().c_str(), &primeiro), 0);
  ASSERT_TRUE(salvar(com("Dois")));
  struct stat copia_de_seguranca{};
  ASSERT_EQ(::stat(copia().c_str(), &copia_de_seguranca), 0);
  EXPECT_EQ(copia_de_seguranca.st_ino, primeiro.st_ino);
  EXPECT_EQ(copia_de_seguranca.st_nlink, 1u);  // no second name left behind
  EXPECT_EQ(ler(copia()), dados_para_json_indentado(com("Um")));
}

// The file's text is the JSON writer's indented form, for small and large data,
// with empty lists between full ones.
TEST(TextoDoArquivo, EOTextoIndentadoDoEscritor) {
  auto um_escritor = [](const Dados& d) {
    std::string s;
    json::Escritor e(s, json::Escritor::Forma::indentada);
    json::escrever(e, d);
    return s;
  };
  Dados grande = com("Ana \"A\"\t/é");
  for (int i = 0; i < 3000; ++i) {
    Pedido p;
    p.id = "p" + std::to_string(i);
    p.pessoa = "id-Ana";
    p.empresa = "Empresa\u00e9 " + std::to_string(i);
    if (i % 3 == 0) p.enviado = i;
    grande.pedidos.push_back(p);
  }
  for (int i = 0; i < 12000; ++i)
    grande.marcas.push_back(Marca{"id-Ana", "site-" + std::to_string(i), EstadoSite::removido, i - 100, "", "n\n"});
  Dados sem_pedidos = grande;
  sem_pedidos.pedidos.clear();
  Dados so_marcas;
  so_marcas.marcas = grande.marcas;
  for (const Dados& d : {Dados{}, com("Bia"), grande, sem_pedidos, so_marcas})
    EXPECT_EQ(dados_para_json_indentado(d), um_escritor(d));
}

// The program's own file, owned by another account (restored as root, say): the
// backup copy is a flushed byte copy that is the user's own and owner-only, renamed
// into place whole, and nothing else of it is left.
TEST_F(ArquivoDeDados, CopiaDeArquivoDeOutraConta) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another account on root's file";
  const std::string um = dados_para_json_indentado(com("Um"));
  gravar(arquivo(), um);
  ::chmod(arquivo().c_str(), 0644);
  ASSERT_EQ(::chown((raiz_ / "Kelbrin").c_str(), NINGUEM, NINGUEM), 0);
  ASSERT_EQ(::chown(pasta_.c_str(), NINGUEM, NINGUEM), 0);
  struct stat original{};
  ASSERT_EQ(::stat(arquivo().c_str(), &original), 0);

  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(NINGUEM) != 0 || ::setuid(NINGUEM) != 0) ::_exit(2);
    if (carregar().dados != com("Um")) ::_exit(4);
    remocoes_antes_da_descarga = copias_antes_da_descarga = 0;
    if (!salvar(com("Dois"))) ::_exit(5);
    // The copy took the backup copy's name, and the kept original went, only once the
    // exchange was on disk.
    ::_exit(copias_antes_da_descarga == 0 && remocoes_antes_da_descarga == 0 ? 0 : 6);
  }
  int status = 0;
  ::waitpid(filho, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(ler(arquivo()), dados_para_json_indentado(com("Dois")));
  EXPECT_EQ(ler(copia()), um);
  struct stat st{};
  ASSERT_EQ(::stat(copia().c_str(), &st), 0);
  EXPECT_NE(st.st_ino, original.st_ino);
  EXPECT_EQ(st.st_uid, NINGUEM);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_FALSE(fs::exists(pasta_ / "dados.json.bak.tmp"));
  for (const auto& e : fs::directory_iterator(pasta_))
    EXPECT_TRUE(e.path().filename() == "dados.json" || e.path().filename() == "dados.json.bak") << e.path();
}
