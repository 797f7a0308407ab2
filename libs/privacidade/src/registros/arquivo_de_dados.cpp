#include "privacidade/registros/arquivo_de_dados.hpp"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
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

// Keeps the file `nome` in `pasta` (the file `esperada`) under a name nothing
// overwrites: "<name>.ilegivel-<UTC time>" when it does not read as data, else
// "<name>.guardado-<UTC time>". 0 or the errno.
int guardar_a_parte(int pasta, const std::string& nome, const Identidade& esperada) {
  const bool legivel = ler_dados_em(pasta, nome.c_str(), nullptr, O_NOFOLLOW).has_value();
  const std::string base = nome + (legivel ? ".guardado-" : ".ilegivel-") + carimbo_utc();
  for (int n = 1; n < 1000; ++n) {
    const std::string novo = n == 1 ? base : base + "-" + std::to_string(n);
    const int e = dar_outro_nome(pasta, nome.c_str(), esperada, novo.c_str());
    if (e == EEXIST) continue;
    return e == ENOENT ? 0 : e;  // a file gone in the meantime leaves nothing to keep
  }
  return EEXIST;
}

// Makes the data file (the file `esperada`) the backup copy: under a fresh
// temporary name beside the backup, then renamed over it, so the backup copy is at
// every moment either the previous one or the new one, whole. The folder is flushed
// before the data file is replaced, so that after a power loss the backup copy never
// holds a later text than the data file. 0 or the errno; on failure the backup copy
// is untouched and nothing is left beside it.
int fazer_copia_de_seguranca(const Local& local, const Identidade& esperada, const std::string& copia) {
  const std::string novo = copia + ".tmp";
  // What a kill left between the two steps of an earlier save: another name of a
  // data file that has since been kept, or a partial copy.
  ::unlinkat(local.pasta, novo.c_str(), 0);
  if (int e = dar_outro_nome(local.pasta, local.nome.c_str(), esperada, novo.c_str())) return e;
  if (::renameat(local.pasta, novo.c_str(), local.pasta, copia.c_str()) != 0) {
    const int e = errno;
    ::unlinkat(local.pasta, novo.c_str(), 0);
    return e;
  }
  ::fsync(local.pasta);
  return 0;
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

bool PastaDeDados::guarda(const fs::path& destino) const {
  auto seguido = seguir_ligacoes(destino);
  if (!seguido) return false;
  const fs::path final = std::move(seguido).valor();
  struct stat onde{};
  if (::stat(pasta_de(final).c_str(), &onde) != 0) return false;
  const std::string nome = final.filename().string();
  const auto dos_dados = [&](int pasta, const std::string& arquivo) {
    struct stat st{};
    if (::fstat(pasta, &st) != 0 || st.st_dev != onde.st_dev || st.st_ino != onde.st_ino) return false;
    const std::string copia = nome_da_copia(arquivo);
    return nome == arquivo || nome == nome_temporario(arquivo) || nome == copia || nome.starts_with(arquivo + ".") ||
           nome.starts_with(copia + ".");
  };
  if (dos_dados(descritor_, NOME_DOS_DADOS)) return true;
  auto local = localizar(descritor_);
  return local && local.valor().ligacao && dos_dados(local.valor().pasta, local.valor().nome);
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

  // A name that cannot be looked at fails the save before anything is written: a
  // file that may be there unseen is never replaced.
  auto achado = localizar(pasta.descritor_);
  if (!achado) return Falha{std::move(achado).erro()};
  const Local& local = achado.valor();
  // A link is the user's own arrangement: one that leads to anything but a regular
  // file is never replaced by one.
  if (local.ligacao && local.existe && !S_ISREG(local.st.st_mode))
    return Falha{erro_do_sistema(S_ISDIR(local.st.st_mode) ? EISDIR : ENOTSUP)};

  const std::string temporario = nome_temporario(local.nome);
  const std::string copia = nome_da_copia(local.nome);

  // Whatever stands at the temporary name was left by another save or another
  // program and holds nothing to keep. Writing into it could rewrite another file:
  // a hard link left there is the data file itself.
  ::unlinkat(local.pasta, temporario.c_str(), 0);
  struct stat escrito{};
  if (int e = gravar_novo(local.pasta, temporario.c_str(), texto, sem_ajuste, &escrito))
    return Falha{erro_do_sistema(e)};
  const auto desfazer = [&](int e) {
    ::unlinkat(local.pasta, temporario.c_str(), 0);
    return Falha{erro_do_sistema(e)};
  };

  bool copia_livre = true;
  if (pasta.copia_ilegivel_) {
    // An unreadable backup copy is set aside before a save replaces it; one that
    // cannot be set aside now stays, and the next save tries again.
    struct stat st{};
    if (::fstatat(local.pasta, copia.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        guardar_a_parte(local.pasta, copia, identidade_de(st)) != 0)
      copia_livre = false;
    else
      pasta.copia_ilegivel_ = false;
  }

  // Only the file this process loaded or last wrote becomes the backup copy. Any
  // other regular file (one that did not load at start-up and may be whole by now,
  // one another program put there) is kept aside before the rename replaces it;
  // a folder or any other kind of file at the data folder's own name is left as
  // it is, and the backup copy with it.
  if (local.existe && S_ISREG(local.st.st_mode)) {
    const Identidade atual = identidade_de(local.st);
    if (pasta.conhecido_ == atual) {
      // A backup copy that cannot be made is no reason to refuse the save.
      if (copia_livre) fazer_copia_de_seguranca(local, atual, copia);
    } else if (int e = guardar_a_parte(local.pasta, local.nome, atual)) {
      return desfazer(e);
    }
  }

  if (::renameat(local.pasta, temporario.c_str(), local.pasta, local.nome.c_str()) != 0) return desfazer(errno);
  pasta.conhecido_ = identidade_de(escrito);
  // The new text is in place; a folder that cannot be flushed changes nothing the
  // caller could undo.
  ::fsync(local.pasta);
  return Nada{};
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
    fs::path temporario = destino;
    temporario += ".sorvanta-tmp-" + std::string(sufixo, fim);

    // The copy that replaces another keeps its permissions, and its owner and group
    // where the system lets us.
    auto como_o_existente = [&](int fd) {
      if (!existe) return 0;
      struct stat novo{};
      if (::fstat(fd, &novo) == 0 && (novo.st_uid != existente.st_uid || novo.st_gid != existente.st_gid) &&
          ::fchown(fd, existente.st_uid, existente.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), existente.st_gid);
      return ::fchmod(fd, existente.st_mode & 0777) == 0 ? 0 : errno;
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
