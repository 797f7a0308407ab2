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
#include <map>
#include <mutex>
#include <random>

#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros_json.hpp"

namespace privacidade {

namespace fs = std::filesystem;

namespace {

// Which file stands at a name: the same file keeps its device, inode, size and
// modification time; a rename keeps all four, any write changes the last.
struct Identidade {
  dev_t dispositivo = 0;
  ino_t inode = 0;
  off_t tamanho = 0;
  std::int64_t segundos = 0;
  long nanossegundos = 0;
  bool operator==(const Identidade&) const = default;
};

Identidade identidade_de(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, static_cast<std::int64_t>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
}

// What the saves of this process know of one data file.
struct Registro {
  // The data file as this process loaded it or last wrote it: only that file
  // becomes the backup copy without being read again.
  std::optional<Identidade> conhecido;
  bool copia_ilegivel = false;  // the backup copy did not load at start-up and is not yet kept aside
};

std::mutex mutex_dos_registros;
std::map<std::string, Registro> registros;

std::string chave_de(const fs::path& arquivo) {
  std::error_code ec;
  fs::path absoluto = fs::absolute(arquivo, ec);
  return (ec ? arquivo : absoluto).lexically_normal().string();
}

void guardar_registro(const std::string& chave, const Registro& r) {
  std::lock_guard trava(mutex_dos_registros);
  registros[chave] = r;
}

ErroComando erro_do_sistema(int codigo) { return ErroComando::disco(texto_do_sistema(codigo)); }

class Descritor {
 public:
  explicit Descritor(int fd) : fd_(fd) {}
  ~Descritor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;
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

int abrir(const fs::path& p, int flags, mode_t modo = 0) {
  int fd;
  do fd = ::open(p.c_str(), flags | O_CLOEXEC, modo);
  while (fd < 0 && errno == EINTR);
  return fd;
}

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
// named pipe or a device standing at the data file's name. `abertura` adds to the
// flags of open (O_NOFOLLOW).
std::optional<Dados> ler_dados_de(const fs::path& arquivo, Identidade* identidade, int abertura = 0) {
  Descritor fd(abrir(arquivo, O_RDONLY | O_NONBLOCK | abertura));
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

void sincronizar_pasta(const fs::path& pasta) {
  Descritor d(abrir(pasta, O_RDONLY | O_DIRECTORY));
  if (d.valido()) ::fsync(d.get());
}

// Creates `caminho`, which must not exist yet (EEXIST when it does, also as a
// link), owner-only; `ajustar` may change the open file before anything is written
// to it. Then writes `bytes` and flushes them to disk; `escrito` receives the new
// file's metadata. 0 or the errno; on failure the new file is removed again.
template <class Ajuste>
int gravar_novo(const fs::path& caminho, std::string_view bytes, Ajuste&& ajustar, struct stat* escrito = nullptr) {
  Descritor fd(abrir(caminho, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
  if (!fd.valido()) return errno;
  int e = ajustar(fd.get());
  if (!e) e = escrever_tudo(fd.get(), bytes);
  if (!e && ::fsync(fd.get()) != 0 && errno != EINVAL) e = errno;
  if (!e && escrito && ::fstat(fd.get(), escrito) != 0) e = errno;
  if (!e) e = fd.fechar();
  if (e) ::unlink(caminho.c_str());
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

// Writes the rest of the open file `origem` to a new owner-only file `destino` that
// must not exist yet, flushed to disk. 0 or the errno; on failure
// `destino` is removed again.
int copiar_para_novo(int origem, const fs::path& destino) {
  Descritor para(abrir(destino, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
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
  if (e) ::unlink(destino.c_str());
  return e;
}

// Gives the file now at `arquivo`, which must still be the file `esperada`, the
// further name `nome`: a hard link where the file system has them (no byte is read,
// so also a file that can no longer be read is kept), else a flushed copy. 0 or the
// errno; EEXIST when `nome` is taken.
int dar_outro_nome(const fs::path& arquivo, const Identidade& esperada, const fs::path& nome) {
  if (::link(arquivo.c_str(), nome.c_str()) == 0) {
    // link() takes whatever stands at the name now; make sure it is still that file.
    struct stat st{};
    if (::lstat(nome.c_str(), &st) == 0 && S_ISREG(st.st_mode) && identidade_de(st) == esperada) return 0;
    ::unlink(nome.c_str());
    return ESTALE;
  }
  const int e = errno;
  if (e == EEXIST || e == ENOENT) return e;
  Descritor de(abrir(arquivo, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
  if (!de.valido()) return errno;
  struct stat st{};
  if (::fstat(de.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode) || identidade_de(st) != esperada) return ESTALE;
  return copiar_para_novo(de.get(), nome);
}

// Keeps the file at `arquivo` (the file `esperada`) as "<name>.ilegivel-<UTC time>",
// owner-only, under a name nothing overwrites. 0 or the errno.
int guardar_ilegivel(const fs::path& arquivo, const Identidade& esperada) {
  const std::string base = arquivo.string() + ".ilegivel-" + carimbo_utc();
  for (int n = 1; n < 1000; ++n) {
    const fs::path nome = n == 1 ? base : base + "-" + std::to_string(n);
    const int e = dar_outro_nome(arquivo, esperada, nome);
    if (e == EEXIST) continue;
    if (e == 0) ::chmod(nome.c_str(), 0600);
    return e == ENOENT ? 0 : e;  // a file gone in the meantime leaves nothing to keep
  }
  return EEXIST;
}

// Makes the data file `arquivo` (the file `esperada`) the backup copy: under a
// fresh temporary name beside the backup, then renamed over it, so the backup copy
// is at every moment either the previous one or the new one, whole. It is
// owner-only whatever bits the data file had (a restored file may be readable by
// all). The folder is flushed before the data file is replaced, so that after a
// power loss the backup copy never holds a later text than the data file. 0 or the
// errno; on failure the backup copy is untouched.
int fazer_copia_de_seguranca(const fs::path& arquivo, const Identidade& esperada, const fs::path& copia) {
  fs::path novo = copia;
  novo += ".tmp";
  // What a kill left between the two steps of an earlier save: another name of a
  // data file that has since been kept, or a partial copy.
  ::unlink(novo.c_str());
  if (int e = dar_outro_nome(arquivo, esperada, novo)) return e;
  // A hard link shares the bits with the data file, which the rename replaces next.
  int e = ::chmod(novo.c_str(), 0600) == 0 ? 0 : errno;
  if (!e && ::rename(novo.c_str(), copia.c_str()) != 0) e = errno;
  if (e) {
    ::unlink(novo.c_str());
    return e;
  }
  sincronizar_pasta(pasta_de(copia));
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

// Where the data file named `arquivo` really is. A link to a regular file (the
// user's own file in a synced or managed folder) is read and saved at its target,
// with the temporary file and the backup copy beside the target, and stays a link.
// Any other link (to nothing, to a folder, a named pipe or a device) is no data
// file: the name itself is, and a save puts a file in the link's place.
fs::path arquivo_real(const fs::path& arquivo) {
  auto alvo = seguir_ligacoes(arquivo);
  struct stat st{};
  if (alvo && ::lstat(alvo.valor().c_str(), &st) == 0 && S_ISREG(st.st_mode)) return std::move(alvo).valor();
  return arquivo;
}

// Whether the file at `arquivo` is still the file `esperada` and holds whole data.
bool dados_inteiros(const fs::path& arquivo, const Identidade& esperada) {
  Identidade lida;
  return ler_dados_de(arquivo, &lida, O_NOFOLLOW) && lida == esperada;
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

fs::path caminho_dos_dados(const fs::path& pasta) { return pasta / "dados.json"; }

fs::path caminho_temporario(const fs::path& arquivo) {
  fs::path p = arquivo;
  return p.replace_extension(".json.tmp");
}

fs::path caminho_da_copia(const fs::path& arquivo) {
  fs::path p = arquivo;
  return p.replace_extension(".json.bak");
}

std::optional<Dados> ler_dados(const fs::path& arquivo) { return ler_dados_de(arquivo, nullptr); }

Carga carregar_dados(const fs::path& pasta) {
  Carga carga;
  Registro registro;
  const fs::path nome = caminho_dos_dados(pasta);
  const fs::path arquivo = arquivo_real(nome);
  Identidade identidade;
  if (auto d = ler_dados_de(arquivo, &identidade)) {
    carga.dados = std::move(*d);
    carga.origem = OrigemDosDados::arquivo;
    registro.conhecido = identidade;
  } else {
    struct stat st{};
    carga.arquivo_ilegivel = ::lstat(arquivo.c_str(), &st) == 0;
    const fs::path copia = caminho_da_copia(arquivo);
    if (auto c = ler_dados(copia)) {
      carga.dados = std::move(*c);
      carga.origem = OrigemDosDados::copia_de_seguranca;
    } else {
      carga.copia_ilegivel = ::lstat(copia.c_str(), &st) == 0 && S_ISREG(st.st_mode);
      registro.copia_ilegivel = carga.copia_ilegivel;
    }
  }
  guardar_registro(chave_de(nome), registro);
  return carga;
}

std::string dados_para_json_indentado(const Dados& dados) {
  std::string s;
  s.reserve(128 + 400 * dados.pessoas.size() + 600 * dados.pedidos.size() + 200 * dados.marcas.size());
  json::Escritor e(s, json::Escritor::Forma::indentada);
  json::escrever(e, dados);
  return s;
}

ResultadoComando<Nada> salvar_dados(const Dados& dados, const fs::path& nome) {
  if (int e = criar_pastas(nome.parent_path())) return Falha{erro_do_sistema(e)};
  const std::string texto = dados_para_json_indentado(dados);

  const fs::path arquivo = arquivo_real(nome);
  const fs::path pasta = pasta_de(arquivo);
  const fs::path temporario = caminho_temporario(arquivo);
  const fs::path copia = caminho_da_copia(arquivo);

  // Whatever stands at the temporary name was left by another save or another
  // program and holds nothing to keep. Writing into it could rewrite another file:
  // a hard link left there is the data file itself.
  ::unlink(temporario.c_str());
  struct stat escrito{};
  if (int e = gravar_novo(temporario, texto, sem_ajuste, &escrito)) return Falha{erro_do_sistema(e)};
  const Identidade nova = identidade_de(escrito);

  // The saves of one data file run under the caller's data lock; this lock keeps
  // the table whole. Its entry exists before the rename, so that nothing after the
  // rename can fail.
  std::unique_lock trava(mutex_dos_registros);
  Registro& registro = registros[chave_de(nome)];

  struct stat st{};
  bool copia_livre = true;
  if (registro.copia_ilegivel) {
    // An unreadable backup copy is set aside before a save replaces it; one that
    // cannot be set aside now stays, and the next save tries again.
    if (::lstat(copia.c_str(), &st) == 0 && S_ISREG(st.st_mode) && guardar_ilegivel(copia, identidade_de(st)) != 0)
      copia_livre = false;
    else
      registro.copia_ilegivel = false;
  }

  // Only a regular file that is known data becomes the backup copy: the file this
  // process loaded or wrote, or another one that reads whole. Any other regular file
  // is kept aside before the rename replaces it; a folder, a link or any other kind
  // of file is left as it is, and the backup copy with it.
  if (::lstat(arquivo.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    const Identidade atual = identidade_de(st);
    if (registro.conhecido == atual || dados_inteiros(arquivo, atual)) {
      // A backup copy that cannot be made is no reason to refuse the save.
      if (copia_livre) fazer_copia_de_seguranca(arquivo, atual, copia);
    } else if (int e = guardar_ilegivel(arquivo, atual)) {
      return Falha{erro_do_sistema(e)};
    }
  }

  if (::rename(temporario.c_str(), arquivo.c_str()) != 0) return Falha{erro_do_sistema(errno)};
  registro.conhecido = nova;
  trava.unlock();
  // The new text is in place; a folder that cannot be flushed changes nothing the
  // caller could undo.
  sincronizar_pasta(pasta);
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
    int e = gravar_novo(temporario, bytes, como_o_existente);
    if (e == EEXIST) continue;
    if (!e && ::rename(temporario.c_str(), destino.c_str()) != 0) {
      e = errno;
      ::unlink(temporario.c_str());
    }
    if (e) return Falha{erro_do_sistema(e)};
    sincronizar_pasta(pasta);
    return Nada{};
  }
  return Falha{erro_do_sistema(EEXIST)};
}

ResultadoComando<Nada> gravar_arquivo(const fs::path& caminho, std::string_view bytes) {
  if (int e = gravar_novo(caminho, bytes, sem_ajuste)) return Falha{erro_do_sistema(e)};
  return Nada{};
}

}  // namespace privacidade
