#include "privacidade/registros/arquivo_de_dados.hpp"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <utility>

#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros_json.hpp"

namespace privacidade {

namespace fs = std::filesystem;

namespace {

using Identidade = detalhe::IdentidadeDeArquivo;

constexpr const char* NOME_DOS_DADOS = "dados.json";

Identidade identidade_de(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

ErroComando erro_do_sistema(int codigo) { return ErroComando::disco(texto_do_sistema(codigo)); }

class Descritor {
 public:
  explicit Descritor(int fd = -1) : fd_(fd) {}
  ~Descritor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descritor(Descritor&& outro) noexcept : fd_(std::exchange(outro.fd_, -1)) {}
  Descritor& operator=(Descritor&& outro) noexcept {
    std::swap(fd_, outro.fd_);
    return *this;
  }
  int get() const { return fd_; }
  bool valido() const { return fd_ >= 0; }
  // Closes now and reports the error of close.
  int fechar() {
    int r = ::close(fd_);
    fd_ = -1;
    return r == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  int fd_;
};

// `nome` in the folder open as `pasta` (AT_FDCWD: as a path of its own).
int abrir_em(int pasta, const char* nome, int flags, mode_t modo = 0) {
  int fd;
  do fd = ::openat(pasta, nome, flags | O_CLOEXEC, modo);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int abrir(const fs::path& p, int flags, mode_t modo = 0) { return abrir_em(AT_FDCWD, p.c_str(), flags, modo); }

int escrever_tudo(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t resta = bytes.size();
  while (resta > 0) {
    const ssize_t n = ::write(fd, p, resta);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    resta -= static_cast<std::size_t>(n);
  }
  return 0;
}

// The whole content of an open file, its length taken from `st`; 0 or the errno.
int ler_tudo(int fd, const struct stat& st, std::unique_ptr<char[]>& bytes, std::size_t& lidos) {
  // Sized from the file and left uninitialised: a zero fill costs as much as the read.
  std::size_t capacidade = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  bytes = std::make_unique_for_overwrite<char[]>(capacidade + 1);
  lidos = 0;
  for (;;) {
    if (lidos == capacidade + 1) {
      // The file grew while being read.
      auto maior = std::make_unique_for_overwrite<char[]>(2 * capacidade + 4096);
      std::memcpy(maior.get(), bytes.get(), lidos);
      bytes = std::move(maior);
      capacidade = 2 * capacidade + 4095;
    }
    const ssize_t n = ::read(fd, bytes.get() + lidos, capacidade + 1 - lidos);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    lidos += static_cast<std::size_t>(n);
  }
}

// One data file and the identity of the file it came from. Never blocks on a
// named pipe or a device standing at the name. `abertura` adds to the flags of
// open (O_NOFOLLOW).
std::optional<Dados> ler_dados_em(int pasta, const char* nome, Identidade* identidade, int abertura = 0) {
  Descritor fd(abrir_em(pasta, nome, O_RDONLY | O_NONBLOCK | abertura));
  if (!fd.valido()) return std::nullopt;
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::unique_ptr<char[]> bytes;
  std::size_t lidos = 0;
  if (ler_tudo(fd.get(), st, bytes, lidos) != 0) return std::nullopt;
  auto r = dados_de_json(std::string_view(bytes.get(), lidos));
  if (!r) return std::nullopt;
  if (identidade && ::fstat(fd.get(), &st) == 0) *identidade = identidade_de(st);
  return std::move(r).valor();
}

// The folder a file's name stands in, for open: "." for a bare name.
fs::path pasta_de(const fs::path& arquivo) {
  fs::path pasta = arquivo.parent_path();
  return pasta.empty() ? fs::path(".") : pasta;
}

// Creates `nome` in `pasta`, which must not exist yet (EEXIST when it does, also as
// a link), owner-only; `ajustar` may change the open file before anything is
// written to it. Then writes `bytes` and flushes them to disk; `escrito` receives
// the new file's metadata. 0 or the errno; on failure the new file is removed again.
template <class Ajuste>
int gravar_novo(int pasta, const char* nome, std::string_view bytes, Ajuste&& ajustar,
                struct stat* escrito = nullptr) {
  Descritor fd(abrir_em(pasta, nome, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
  if (!fd.valido()) return errno;
  int e = ajustar(fd.get());
  if (!e) e = escrever_tudo(fd.get(), bytes);
  if (!e && ::fsync(fd.get()) != 0 && errno != EINVAL) e = errno;
  if (!e && escrito && ::fstat(fd.get(), escrito) != 0) e = errno;
  if (!e) e = fd.fechar();
  if (e) ::unlinkat(pasta, nome, 0);
  return e;
}

int sem_ajuste(int) { return 0; }

std::string carimbo_utc() {
  std::time_t agora = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&agora, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Writes the rest of the open file `origem` to a new owner-only file `destino` in
// `pasta` that must not exist yet, flushed to disk. 0 or the errno; on failure
// `destino` is removed again.
int copiar_para_novo(int origem, int pasta, const char* destino) {
  Descritor para(abrir_em(pasta, destino, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
  if (!para.valido()) return errno;
  int e = 0;
  std::string buffer(1 << 16, '\0');
  for (;;) {
    const ssize_t n = ::read(origem, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      e = errno;
      break;
    }
    if (n == 0) break;
    if ((e = escrever_tudo(para.get(), std::string_view(buffer.data(), static_cast<std::size_t>(n))))) break;
  }
  if (!e && ::fsync(para.get()) != 0 && errno != EINVAL) e = errno;
  if (!e) e = para.fechar();
  if (e) ::unlinkat(pasta, destino, 0);
  return e;
}

// Gives the file now at `atual` in `pasta`, which must still be the file
// `esperada`, the further name `novo` there, owner-only where the file system keeps
// modes: a hard link where the file system has them (no byte is read, so also a
// file that can no longer be read is kept), else a flushed copy. A mode that cannot
// be changed (a file system without modes: vfat, exFAT, many FUSE mounts) keeps the
// file all the same. 0 or the errno; EEXIST when `novo` is taken.
int dar_outro_nome(int pasta, const char* atual, const Identidade& esperada, const char* novo) {
  if (::linkat(pasta, atual, pasta, novo, 0) == 0) {
    // linkat takes whatever stands at the name now; make sure it is still that file.
    Descritor fd(abrir_em(pasta, novo, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    struct stat st{};
    if (fd.valido() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && identidade_de(st) == esperada) {
      // A hard link shares the bits with the data file, which may be readable by all.
      (void)::fchmod(fd.get(), 0600);
      return 0;
    }
    ::unlinkat(pasta, novo, 0);
    return ESTALE;
  }
  const int e = errno;
  if (e == EEXIST || e == ENOENT) return e;
  Descritor de(abrir_em(pasta, atual, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
  if (!de.valido()) return errno;
  struct stat st{};
  if (::fstat(de.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode) || identidade_de(st) != esperada) return ESTALE;
  return copiar_para_novo(de.get(), pasta, novo);
}

// Where the data file is: the folder it stands in, open, and its name there.
struct Local {
  int pasta = -1;     // the data folder's descriptor, or `propria`'s
  Descritor propria;  // a linked file's folder, opened to find it
  std::string nome;
  bool ligacao = false;  // reached through a link
  bool existe = false;
  struct stat st{};  // what stands at the name, when `existe`
};

// Follows the links at the data file's name in the folder `pasta` to the name they
// lead to, each relative to the folder of the link that names it, and looks at what
// stands there. Fails with the system's text when any step cannot be looked at (a
// linked file's folder that is missing: an unmounted drive, a synced folder not
// there yet), or for a link to a folder; a missing name at the end is no failure.
ResultadoComando<Local> localizar(int pasta) {
  Local local;
  local.pasta = pasta;
  local.nome = NOME_DOS_DADOS;
  for (int saltos = 0;; ++saltos) {
    if (::fstatat(local.pasta, local.nome.c_str(), &local.st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return Falha{erro_do_sistema(errno)};
      local.existe = false;
      return local;
    }
    local.existe = true;
    if (!S_ISLNK(local.st.st_mode)) return local;
    if (saltos == 40) return Falha{erro_do_sistema(ELOOP)};
    std::string alvo(static_cast<std::size_t>(local.st.st_size > 0 ? local.st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlinkat(local.pasta, local.nome.c_str(), alvo.data(), alvo.size());
    if (n < 0) return Falha{erro_do_sistema(errno)};
    if (static_cast<std::size_t>(n) == alvo.size()) return Falha{erro_do_sistema(ESTALE)};  // changed meanwhile
    alvo.resize(static_cast<std::size_t>(n));
    const fs::path caminho(alvo);
    const std::string nome = caminho.filename().string();
    if (nome.empty() || nome == "." || nome == "..") return Falha{erro_do_sistema(EISDIR)};
    if (!caminho.parent_path().empty()) {
      Descritor pasta_do_alvo(abrir_em(local.pasta, caminho.parent_path().c_str(), O_RDONLY | O_DIRECTORY));
      if (!pasta_do_alvo.valido()) return Falha{erro_do_sistema(errno)};
      local.propria = std::move(pasta_do_alvo);
      local.pasta = local.propria.get();
    }
    local.nome = nome;
    local.ligacao = true;
  }
}

std::string nome_temporario(const std::string& nome) { return caminho_temporario(nome).string(); }
std::string nome_da_copia(const std::string& nome) { return caminho_da_copia(nome).string(); }

// Keeps the file `atual` in `pasta` (the file `esperada`), which stood at the name
// `base` or was left beside it, under a name nothing overwrites:
// "<base>.ilegivel-<UTC time>" when it does not read as data, else
// "<base>.guardado-<UTC time>". `legivel` when already known. 0 or the errno.
int guardar_a_parte(int pasta, const std::string& atual, const std::string& base, const Identidade& esperada,
                    std::optional<bool> legivel = std::nullopt) {
  if (!legivel) legivel = ler_dados_em(pasta, atual.c_str(), nullptr, O_NOFOLLOW).has_value();
  const std::string prefixo = base + (*legivel ? ".guardado-" : ".ilegivel-") + carimbo_utc();
  for (int n = 1; n < 1000; ++n) {
    const std::string novo = n == 1 ? prefixo : prefixo + "-" + std::to_string(n);
    const int e = dar_outro_nome(pasta, atual.c_str(), esperada, novo.c_str());
    if (e == EEXIST) continue;
    return e == ENOENT ? 0 : e;  // a file gone in the meantime leaves nothing to keep
  }
  return EEXIST;
}

bool mesmo_arquivo(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name `nome` in `pasta` is another name of the file `st`.
bool outro_nome_de(int pasta, const std::string& nome, const struct stat& st) {
  struct stat outro{};
  return ::fstatat(pasta, nome.c_str(), &outro, AT_SYMLINK_NOFOLLOW) == 0 && mesmo_arquivo(outro, st);
}

// Clears the name `sobra` (the temporary file's, or the backup copy's temporary
// name) before a save writes there. What an interrupted save left there may be the
// only copy of something: the new text of a save killed before it took the data
// file's place, or the file it had just taken the place of. A file that reads as
// data is kept aside; another name of the data file or of its backup copy, a part
// of a text and anything that is no regular file hold nothing to keep. 0 or the
// errno of keeping a file aside.
int arrumar_sobra(const Local& local, const std::string& sobra, const std::string& copia) {
  struct stat st{};
  if (::fstatat(local.pasta, sobra.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  if (S_ISREG(st.st_mode) && !outro_nome_de(local.pasta, local.nome, st) && !outro_nome_de(local.pasta, copia, st) &&
      ler_dados_em(local.pasta, sobra.c_str(), nullptr, O_NOFOLLOW)) {
    if (int e = guardar_a_parte(local.pasta, sobra, local.nome, identidade_de(st), true)) return e;
  }
  ::unlinkat(local.pasta, sobra.c_str(), 0);
  return 0;
}

// What a save needs to put its temporary file in the data file's place.
struct Troca {
  const Local& local;
  const std::string& temporario;
  const std::string& copia;
  const std::optional<Identidade>& conhecido;  // the file the backup copy may be made of
  bool copia_livre;                            // the backup copy's name may be replaced
};

// The save found at the data file's name, in the moment it put the new text there,
// a folder or a link that was not there when it looked: it is put back, and the
// save starts over from the look.
constexpr int OLHAR_DE_NOVO = -1;

// Puts back the file `deslocado` (now at that name) where the new text went, which
// is then gone. True when done; when it cannot be done the new text stays in place.
bool desfazer(const Troca& t, const std::string& deslocado, bool por_troca) {
  const char* nome = t.local.nome.c_str();
  if (!por_troca) return ::renameat(t.local.pasta, deslocado.c_str(), t.local.pasta, nome) == 0;
  if (::renameat2(t.local.pasta, deslocado.c_str(), t.local.pasta, nome, RENAME_EXCHANGE) != 0) return false;
  ::unlinkat(t.local.pasta, deslocado.c_str(), 0);
  return true;
}

// The new text is at the data file's name; what stood there is now at `deslocado`.
// The file this process loaded or last wrote becomes the backup copy; any other
// regular file is kept aside, and when it cannot be, it is put back and the save
// fails. `visto` is what stood at the name, when `deslocado` is a copy of it (a
// file system without hard links). 0, OLHAR_DE_NOVO or the errno; 0 also when the
// new text stayed in place, even if what it replaced could only be left for the
// next save to keep.
int arrumar_deslocado(const Troca& t, const std::string& deslocado, bool por_troca,
                      const std::optional<Identidade>& visto = std::nullopt) {
  const int pasta = t.local.pasta;
  struct stat st{};
  if (::fstatat(pasta, deslocado.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  if (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)) return desfazer(t, deslocado, por_troca) ? OLHAR_DE_NOVO : 0;
  // A named pipe, a device or a socket at the data folder's own name holds no data.
  if (!S_ISREG(st.st_mode)) {
    ::unlinkat(pasta, deslocado.c_str(), 0);
    return 0;
  }
  const Identidade identidade = identidade_de(st);
  if (t.conhecido == visto.value_or(identidade)) {
    // Renaming one name of a file over another name of the same file does nothing.
    if (!t.copia_livre || outro_nome_de(pasta, t.copia, st)) {
      ::unlinkat(pasta, deslocado.c_str(), 0);
      return 0;
    }
    // After a power loss the backup copy must not be found holding the text that the
    // data file still has: the data file's new name reaches the disk first.
    ::fsync(pasta);
    Descritor fd(abrir_em(pasta, deslocado.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    if (st.st_uid != ::geteuid()) {
      // Another account's file (one restored as root, say) cannot be made owner-only:
      // the backup copy is a copy of it that is the user's own, renamed into place
      // whole. The temporary name is whichever of the two the save has freed.
      const std::string para = deslocado == t.temporario ? t.copia + ".tmp" : t.temporario;
      if (!fd.valido() || copiar_para_novo(fd.get(), pasta, para.c_str()) != 0) return 0;
      if (::renameat(pasta, para.c_str(), pasta, t.copia.c_str()) != 0) {
        ::unlinkat(pasta, para.c_str(), 0);
        return 0;
      }
      ::unlinkat(pasta, deslocado.c_str(), 0);
      return 0;
    }
    // The data file may have been readable by all.
    if (fd.valido()) (void)::fchmod(fd.get(), 0600);
    // One that cannot take the backup copy's name is kept aside by the next save.
    (void)::renameat(pasta, deslocado.c_str(), pasta, t.copia.c_str());
    return 0;
  }
  if (const int e = guardar_a_parte(pasta, deslocado, t.local.nome, identidade)) {
    if (desfazer(t, deslocado, por_troca)) return e;
    return 0;
  }
  ::unlinkat(pasta, deslocado.c_str(), 0);
  return 0;
}

// For a file system that knows neither of renameat2's flags (NFS, many FUSE
// mounts): the name is looked at again right before a plain rename, and what stands
// there is first given the backup copy's temporary name. A file put at the name
// between that look and the rename, a matter of microseconds, is replaced unseen.
int por_no_lugar_sem_troca(const Troca& t) {
  const int pasta = t.local.pasta;
  const char* nome = t.local.nome.c_str();
  const std::string deslocado = t.copia + ".tmp";
  for (int vez = 0; vez < 3; ++vez) {
    struct stat st{};
    if (::fstatat(pasta, nome, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return errno;
      return ::renameat(pasta, t.temporario.c_str(), pasta, nome) == 0 ? 0 : errno;
    }
    if (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)) return OLHAR_DE_NOVO;
    if (!S_ISREG(st.st_mode)) return ::renameat(pasta, t.temporario.c_str(), pasta, nome) == 0 ? 0 : errno;
    const Identidade visto = identidade_de(st);
    const int e = dar_outro_nome(pasta, nome, visto, deslocado.c_str());
    if (e == ESTALE || e == ENOENT) continue;  // another file took the name meanwhile
    if (e) return e;
    // Without hard links that name is a copy, which takes a while: the name is
    // looked at once more right before the rename.
    struct stat agora{};
    if (::fstatat(pasta, nome, &agora, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(agora.st_mode) ||
        identidade_de(agora) != visto) {
      ::unlinkat(pasta, deslocado.c_str(), 0);
      continue;
    }
    if (::renameat(pasta, t.temporario.c_str(), pasta, nome) != 0) {
      const int falha = errno;
      ::unlinkat(pasta, deslocado.c_str(), 0);
      return falha;
    }
    return arrumar_deslocado(t, deslocado, false, visto);
  }
  return ESTALE;
}

// Puts the written temporary file at the data file's name in one step that leaves
// no moment in which a file put there by someone else is replaced unseen: an
// exchange hands back whatever stood at the name, and an empty name is only taken
// while it is still empty. 0 once the new text is in place, OLHAR_DE_NOVO, or the
// errno with the data file and its backup copy as they were.
int por_no_lugar(const Troca& t) {
  const int pasta = t.local.pasta;
  bool ocupado = t.local.existe;
  for (int vez = 0; vez < 3; ++vez) {
    const unsigned modo = ocupado ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(pasta, t.temporario.c_str(), pasta, t.local.nome.c_str(), modo) == 0)
      return ocupado ? arrumar_deslocado(t, t.temporario, true) : 0;
    const int e = errno;
    if (ocupado && e == ENOENT) {
      ocupado = false;  // the file went away meanwhile
    } else if (!ocupado && e == EEXIST) {
      ocupado = true;  // a file arrived meanwhile
    } else if (e == EINVAL || e == ENOSYS || e == EOPNOTSUPP) {
      return por_no_lugar_sem_troca(t);
    } else {
      return e;
    }
  }
  return ESTALE;
}

char em_minusculas(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `nome` begins with `prefixo`, to the letter or blind to ASCII case.
bool comeca_com(std::string_view nome, std::string_view prefixo, bool exato) {
  if (nome.size() < prefixo.size()) return false;
  if (exato) return nome.starts_with(prefixo);
  for (std::size_t i = 0; i < prefixo.size(); ++i)
    if (em_minusculas(nome[i]) != em_minusculas(prefixo[i])) return false;
  return true;
}

bool igual(std::string_view nome, std::string_view outro, bool exato) {
  return nome.size() == outro.size() && comeca_com(nome, outro, exato);
}

// Whether `nome` is one of the names the saves of the data file `arquivo` give out
// beside it: the file, its temporary file, its backup copy and their temporary
// names, a file kept aside, or one of `mais`.
bool e_do_arquivo(std::string_view nome, const std::string& arquivo, std::initializer_list<std::string_view> mais,
                  bool exato) {
  const std::string copia = nome_da_copia(arquivo);
  if (igual(nome, arquivo, exato) || igual(nome, nome_temporario(arquivo), exato) || igual(nome, copia, exato) ||
      comeca_com(nome, arquivo + ".", exato) || comeca_com(nome, copia + ".", exato))
    return true;
  for (std::string_view outro : mais)
    if (igual(nome, outro, exato)) return true;
  return false;
}

// Whether `encontrado` holds for the name of any entry of the folder `pasta`.
template <class Teste>
bool algum_nome(int pasta, Teste&& encontrado) {
  const int fd = abrir_em(pasta, ".", O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return false;
  }
  bool achou = false;
  while (const dirent* e = ::readdir(d))
    if ((achou = encontrado(static_cast<const char*>(e->d_name)))) break;
  ::closedir(d);
  return achou;
}

// The file a path names once the links at its end are followed: a link names its
// target, relative to the link's own folder. The target need not exist.
ResultadoComando<fs::path> seguir_ligacoes(fs::path caminho) {
  for (int saltos = 0;; ++saltos) {
    struct stat st{};
    if (::lstat(caminho.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return caminho;
    if (saltos == 40) return Falha{erro_do_sistema(ELOOP)};
    std::error_code ec;
    fs::path alvo = fs::read_symlink(caminho, ec);
    if (ec) return Falha{erro_do_sistema(ec.value())};
    caminho = alvo.is_absolute() ? alvo : caminho.parent_path() / alvo;
  }
}

}  // namespace

int criar_pastas(const fs::path& pasta) {
  if (pasta.empty()) return 0;
  if (::mkdir(pasta.c_str(), 0700) == 0) return 0;
  int e = errno;
  if (e != ENOENT) {
    struct stat st{};
    if (::stat(pasta.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    return e;
  }
  fs::path acima = pasta.parent_path();
  if (acima == pasta) return e;
  if (int r = criar_pastas(acima)) return r;
  if (::mkdir(pasta.c_str(), 0700) == 0) return 0;
  e = errno;
  struct stat st{};
  if (::stat(pasta.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
  return e;
}

fs::path caminho_dos_dados(const fs::path& pasta) { return pasta / NOME_DOS_DADOS; }

fs::path caminho_temporario(const fs::path& arquivo) {
  fs::path p = arquivo;
  return p.replace_extension(".json.tmp");
}

fs::path caminho_da_copia(const fs::path& arquivo) {
  fs::path p = arquivo;
  return p.replace_extension(".json.bak");
}

ResultadoComando<PastaDeDados> PastaDeDados::abrir(const fs::path& caminho) {
  if (int e = criar_pastas(caminho)) return Falha{erro_do_sistema(e)};
  const int fd = privacidade::abrir(caminho, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return Falha{erro_do_sistema(errno)};
  return PastaDeDados(caminho, fd);
}

ResultadoComando<PastaDeDados> PastaDeDados::do_descritor(const fs::path& caminho, int descritor) {
  const int fd = ::fcntl(descritor, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return Falha{erro_do_sistema(errno)};
  return PastaDeDados(caminho, fd);
}

PastaDeDados::PastaDeDados(PastaDeDados&& outra) noexcept
    : caminho_(std::move(outra.caminho_)),
      descritor_(std::exchange(outra.descritor_, -1)),
      conhecido_(outra.conhecido_),
      copia_ilegivel_(outra.copia_ilegivel_) {}

PastaDeDados& PastaDeDados::operator=(PastaDeDados&& outra) noexcept {
  std::swap(caminho_, outra.caminho_);
  std::swap(descritor_, outra.descritor_);
  std::swap(conhecido_, outra.conhecido_);
  std::swap(copia_ilegivel_, outra.copia_ilegivel_);
  return *this;
}

PastaDeDados::~PastaDeDados() {
  if (descritor_ >= 0) ::close(descritor_);
}

bool PastaDeDados::guarda(const fs::path& destino, std::initializer_list<std::string_view> outros) const {
  auto seguido = seguir_ligacoes(destino);
  if (!seguido) return false;
  const fs::path final = std::move(seguido).valor();
  struct stat onde{};
  if (::stat(pasta_de(final).c_str(), &onde) != 0) return false;
  const std::string nome = final.filename().string();
  struct stat alvo{};
  const bool existe = ::stat(final.c_str(), &alvo) == 0;
  const auto dos_dados = [&](int pasta, const std::string& arquivo, std::initializer_list<std::string_view> mais) {
    struct stat st{};
    if (::fstat(pasta, &st) != 0 || !mesmo_arquivo(st, onde)) return false;
    // vfat, exFAT and case-insensitive folders take "DADOS.JSON.BAK" for the backup
    // copy, also while there is none yet.
    if (e_do_arquivo(nome, arquivo, mais, false)) return true;
    // Any other spelling the file system takes for one of them: what counts is the
    // file the name reaches.
    return existe && algum_nome(pasta, [&](const char* entrada) {
             return e_do_arquivo(entrada, arquivo, mais, true) && outro_nome_de(pasta, entrada, alvo);
           });
  };
  if (dos_dados(descritor_, NOME_DOS_DADOS, outros)) return true;
  auto local = localizar(descritor_);
  return local && local.valor().ligacao && dos_dados(local.valor().pasta, local.valor().nome, {});
}

std::optional<Dados> ler_dados(const fs::path& arquivo) { return ler_dados_em(AT_FDCWD, arquivo.c_str(), nullptr); }

Carga carregar_dados(PastaDeDados& pasta) {
  Carga carga;
  pasta.conhecido_.reset();
  pasta.copia_ilegivel_ = false;
  // A data file out of reach (a link into a folder not there now) starts empty;
  // its saves fail until the folder is back.
  auto achado = localizar(pasta.descritor_);
  if (!achado) return carga;
  const Local& local = achado.valor();
  Identidade identidade;
  if (local.existe) {
    if (auto d = ler_dados_em(local.pasta, local.nome.c_str(), &identidade, O_NOFOLLOW)) {
      carga.dados = std::move(*d);
      carga.origem = OrigemDosDados::arquivo;
      pasta.conhecido_ = identidade;
      return carga;
    }
  }
  carga.arquivo_ilegivel = local.existe;
  const std::string copia = nome_da_copia(local.nome);
  if (auto c = ler_dados_em(local.pasta, copia.c_str(), nullptr)) {
    carga.dados = std::move(*c);
    carga.origem = OrigemDosDados::copia_de_seguranca;
  } else {
    struct stat st{};
    carga.copia_ilegivel =
        ::fstatat(local.pasta, copia.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    pasta.copia_ilegivel_ = carga.copia_ilegivel;
  }
  return carga;
}

std::string dados_para_json_indentado(const Dados& dados) {
  std::string s;
  s.reserve(128 + 400 * dados.pessoas.size() + 600 * dados.pedidos.size() + 200 * dados.marcas.size());
  json::Escritor e(s, json::Escritor::Forma::indentada);
  json::escrever(e, dados);
  return s;
}

ResultadoComando<Nada> salvar_dados(const Dados& dados, PastaDeDados& pasta) {
  const std::string texto = dados_para_json_indentado(dados);

  for (int tentativa = 0; tentativa < 3; ++tentativa) {
    // A name that cannot be looked at fails the save before anything is written: a
    // file that may be there unseen is never replaced.
    auto achado = localizar(pasta.descritor_);
    if (!achado) return Falha{std::move(achado).erro()};
    const Local& local = achado.valor();
    // A link is the user's own arrangement: one that leads to anything but a regular
    // file is never replaced by one. Nor is a folder at the data file's name.
    if (local.existe && S_ISDIR(local.st.st_mode)) return Falha{erro_do_sistema(EISDIR)};
    if (local.ligacao && local.existe && !S_ISREG(local.st.st_mode)) return Falha{erro_do_sistema(ENOTSUP)};

    const std::string temporario = nome_temporario(local.nome);
    const std::string copia = nome_da_copia(local.nome);

    // Writing into whatever stands at the temporary name could rewrite another file:
    // a hard link left there is the data file itself.
    for (const std::string& sobra : {temporario, copia + ".tmp"})
      if (int e = arrumar_sobra(local, sobra, copia)) return Falha{erro_do_sistema(e)};
    struct stat escrito{};
    if (int e = gravar_novo(local.pasta, temporario.c_str(), texto, sem_ajuste, &escrito))
      return Falha{erro_do_sistema(e)};

    bool copia_livre = true;
    if (pasta.copia_ilegivel_) {
      // An unreadable backup copy is set aside before a save replaces it; one that
      // cannot be set aside now stays, and the next save tries again.
      struct stat st{};
      if (::fstatat(local.pasta, copia.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
          guardar_a_parte(local.pasta, copia, copia, identidade_de(st)) != 0)
        copia_livre = false;
      else
        pasta.copia_ilegivel_ = false;
    }

    const int e = por_no_lugar(Troca{local, temporario, copia, pasta.conhecido_, copia_livre});
    if (e == 0) {
      pasta.conhecido_ = identidade_de(escrito);
      // The new text is in place; a folder that cannot be flushed changes nothing the
      // caller could undo.
      ::fsync(local.pasta);
      return Nada{};
    }
    ::unlinkat(local.pasta, temporario.c_str(), 0);
    if (e != OLHAR_DE_NOVO) return Falha{erro_do_sistema(e)};
  }
  return Falha{erro_do_sistema(ESTALE)};
}

ResultadoComando<std::optional<std::string>> ler_arquivo(const fs::path& caminho) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer that never comes.
  Descritor fd(abrir(caminho, O_RDONLY | O_NONBLOCK));
  if (!fd.valido()) return Falha{erro_do_sistema(errno)};
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return Falha{erro_do_sistema(errno)};
  if (S_ISDIR(st.st_mode)) return Falha{erro_do_sistema(EISDIR)};
  if (!S_ISREG(st.st_mode)) return std::optional<std::string>();
  std::unique_ptr<char[]> bytes;
  std::size_t lidos = 0;
  if (int e = ler_tudo(fd.get(), st, bytes, lidos)) return Falha{erro_do_sistema(e)};
  return std::optional<std::string>(std::in_place, bytes.get(), lidos);
}

ResultadoComando<Nada> substituir_arquivo(const fs::path& pedido, std::string_view bytes) {
  auto seguido = seguir_ligacoes(pedido);
  if (!seguido) return Falha{std::move(seguido).erro()};
  const fs::path destino = std::move(seguido).valor();

  struct stat existente{};
  const bool existe = ::stat(destino.c_str(), &existente) == 0;
  if (existe) {
    if (S_ISDIR(existente.st_mode)) return Falha{erro_do_sistema(EISDIR)};
    // A named pipe, a device or a socket is no copy: renaming over one would put a
    // file in the place of /dev/null.
    if (!S_ISREG(existente.st_mode)) return Falha{erro_do_sistema(ENOTSUP)};
    // Replacing goes by the folder's permissions; the user's answer is the file's own.
    if (::faccessat(AT_FDCWD, destino.c_str(), W_OK, AT_EACCESS) != 0) return Falha{erro_do_sistema(errno)};
  }

  const fs::path pasta = pasta_de(destino);
  std::random_device aleatorio;
  for (int tentativa = 0; tentativa < 16; ++tentativa) {
    const std::uint64_t sorteio = (std::uint64_t{aleatorio()} << 32) ^ aleatorio();
    char sufixo[17];
    auto fim = std::to_chars(sufixo, sufixo + sizeof sufixo - 1, sorteio, 16).ptr;
    // Short and of its own: a name the file system takes for the copy (up to 255
    // bytes) must not become too long with a suffix.
    const fs::path temporario = pasta / (".sorvanta-" + std::string(sufixo, fim));

    // The copy that replaces another keeps its permissions, and its owner and group
    // where the system lets us.
    auto como_o_existente = [&](int fd) {
      if (!existe) return 0;
      struct stat novo{};
      if (::fstat(fd, &novo) == 0 && (novo.st_uid != existente.st_uid || novo.st_gid != existente.st_gid) &&
          ::fchown(fd, existente.st_uid, existente.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), existente.st_gid);
      // A file system without modes (vfat, exFAT, many FUSE mounts) refuses the
      // call; the new copy then stays owner-only, which is never less private.
      (void)::fchmod(fd, existente.st_mode & 0777);
      return 0;
    };
    // A folder that takes no new file fails here with the system's text: the
    // destination is never rewritten in place, where a full disk would leave the
    // earlier copy half written.
    int e = gravar_novo(AT_FDCWD, temporario.c_str(), bytes, como_o_existente);
    if (e == EEXIST) continue;
    if (!e && ::rename(temporario.c_str(), destino.c_str()) != 0) {
      e = errno;
      ::unlink(temporario.c_str());
    }
    if (e) return Falha{erro_do_sistema(e)};
    if (Descritor d(abrir(pasta, O_RDONLY | O_DIRECTORY)); d.valido()) ::fsync(d.get());
    return Nada{};
  }
  return Falha{erro_do_sistema(EEXIST)};
}

}  // namespace privacidade
