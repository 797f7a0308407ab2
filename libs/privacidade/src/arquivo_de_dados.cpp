#include "privacidade/arquivo_de_dados.hpp"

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

#include "privacidade/json.hpp"
#include "privacidade/registros_json.hpp"

namespace privacidade {

namespace fs = std::filesystem;

namespace {

// Files found unreadable at start-up, per data file, until the saves of this
// process have set them aside.
struct Pendencias {
  bool arquivo_ilegivel = false;  // the data file on disk is still the unreadable one
  bool arquivo_guardado = false;
  bool copia_ilegivel = false;
  bool copia_guardada = false;
  bool copia_intocavel = false;  // could not be kept: never overwrite it in this run
};

std::mutex mutex_das_pendencias;
std::map<std::string, Pendencias> pendencias_por_arquivo;

std::string chave_de(const fs::path& arquivo) {
  std::error_code ec;
  fs::path absoluto = fs::absolute(arquivo, ec);
  return (ec ? arquivo : absoluto).lexically_normal().string();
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

bool e_arquivo_comum(const fs::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

// Opens for writing, truncating; created owner-only. With `exclusivo`, fails when
// the name exists.
int abrir_para_escrita(const fs::path& p, bool exclusivo) {
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (exclusivo ? O_EXCL : O_TRUNC);
  int fd;
  do fd = ::open(p.c_str(), flags, 0600);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Byte copy of `origem` to `destino`; 0 or the errno of the failure.
int copiar_bytes(const fs::path& origem, const fs::path& destino, bool exclusivo, bool sincronizar) {
  Descritor de(::open(origem.c_str(), O_RDONLY | O_CLOEXEC));
  if (!de.valido()) return errno;
  Descritor para(abrir_para_escrita(destino, exclusivo));
  if (!para.valido()) return errno;
  ::fchmod(para.get(), 0600);
  std::string buffer(1 << 16, '\0');
  for (;;) {
    const ssize_t n = ::read(de.get(), buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) break;
    if (int e = escrever_tudo(para.get(), std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return e;
  }
  if (sincronizar && ::fsync(para.get()) != 0) return errno;
  return para.fechar();
}

void sincronizar_pasta(const fs::path& pasta) {
  Descritor d(::open(pasta.empty() ? "." : pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (d.valido()) ::fsync(d.get());
}

// Every missing folder of `pasta`, created owner-only; an existing folder is fine.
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

std::string carimbo_utc() {
  std::time_t agora = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&agora, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Keeps `arquivo` under a new name that nothing overwrites, owner-only. A hard link
// serves a file that is only ever replaced by renaming (the data file); a file that
// is rewritten in place (the backup copy) needs a copy of its own. 0 or the errno.
int guardar_ilegivel(const fs::path& arquivo, bool pode_ligar) {
  const std::string base = arquivo.string() + ".ilegivel-" + carimbo_utc();
  for (int n = 1; n < 1000; ++n) {
    const std::string nome = n == 1 ? base : base + "-" + std::to_string(n);
    if (pode_ligar) {
      if (::link(arquivo.c_str(), nome.c_str()) == 0) {
        ::chmod(nome.c_str(), 0600);
        return 0;
      }
      if (errno == EEXIST) continue;
      if (errno == ENOENT) return 0;  // nothing left to keep
    }
    const int e = copiar_bytes(arquivo, nome, true, true);
    if (e == EEXIST) continue;
    if (e == ENOENT && !fs::exists(arquivo)) return 0;
    return e;
  }
  return EEXIST;
}

}  // namespace

fs::path caminho_dos_dados(const fs::path& pasta) { return pasta / "dados.json"; }

fs::path caminho_temporario(const fs::path& arquivo) {
  fs::path p = arquivo;
  return p.replace_extension(".json.tmp");
}

fs::path caminho_da_copia(const fs::path& arquivo) {
  fs::path p = arquivo;
  return p.replace_extension(".json.bak");
}

std::optional<Dados> ler_dados(const fs::path& arquivo) {
  Descritor fd(::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valido()) return std::nullopt;
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return std::nullopt;
  // Sized from the file and left uninitialised: a zero fill costs as much as the read.
  std::size_t capacidade = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  auto bytes = std::make_unique_for_overwrite<char[]>(capacidade + 1);
  std::size_t lidos = 0;
  for (;;) {
    if (lidos == capacidade + 1) {
      // The file grew while being read.
      auto maior = std::make_unique_for_overwrite<char[]>(2 * capacidade + 4096);
      std::memcpy(maior.get(), bytes.get(), lidos);
      bytes = std::move(maior);
      capacidade = 2 * capacidade + 4095;
    }
    const ssize_t n = ::read(fd.get(), bytes.get() + lidos, capacidade + 1 - lidos);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    lidos += static_cast<std::size_t>(n);
  }
  auto r = dados_de_json(std::string_view(bytes.get(), lidos));
  if (!r) return std::nullopt;
  return std::move(r).valor();
}

Carga carregar_dados(const fs::path& pasta) {
  Carga carga;
  const fs::path arquivo = caminho_dos_dados(pasta);
  if (auto d = ler_dados(arquivo)) {
    carga.dados = std::move(*d);
    carga.origem = OrigemDosDados::arquivo;
  } else {
    carga.arquivo_ilegivel = e_arquivo_comum(arquivo);
    const fs::path copia = caminho_da_copia(arquivo);
    if (auto c = ler_dados(copia)) {
      carga.dados = std::move(*c);
      carga.origem = OrigemDosDados::copia_de_seguranca;
    } else {
      carga.copia_ilegivel = e_arquivo_comum(copia);
    }
  }
  std::lock_guard trava(mutex_das_pendencias);
  const std::string chave = chave_de(arquivo);
  if (carga.arquivo_ilegivel || carga.copia_ilegivel)
    pendencias_por_arquivo[chave] = Pendencias{carga.arquivo_ilegivel, false, carga.copia_ilegivel, false};
  else
    pendencias_por_arquivo.erase(chave);
  return carga;
}

std::string dados_para_json_indentado(const Dados& dados) {
  std::string s;
  s.reserve(128 + 400 * dados.pessoas.size() + 600 * dados.pedidos.size() + 200 * dados.marcas.size());
  json::Escritor e(s, json::Escritor::Forma::indentada);
  json::escrever(e, dados);
  return s;
}

ResultadoComando<Nada> salvar_dados(const Dados& dados, const fs::path& arquivo) {
  const fs::path pasta = arquivo.parent_path();
  if (int e = criar_pastas(pasta)) return Falha{erro_do_sistema(e)};

  const fs::path temporario = caminho_temporario(arquivo);
  const std::string texto = dados_para_json_indentado(dados);
  {
    Descritor fd(abrir_para_escrita(temporario, false));
    if (!fd.valido()) return Falha{erro_do_sistema(errno)};
    ::fchmod(fd.get(), 0600);
    if (int e = escrever_tudo(fd.get(), texto)) return Falha{erro_do_sistema(e)};
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return Falha{erro_do_sistema(errno)};
    if (int e = fd.fechar()) return Falha{erro_do_sistema(e)};
  }

  // The saves of one data file run under the caller's data lock; this lock only
  // keeps the table itself consistent.
  std::unique_lock trava(mutex_das_pendencias);
  const std::string chave = chave_de(arquivo);
  auto it = pendencias_por_arquivo.find(chave);
  const bool tinha_pendencias = it != pendencias_por_arquivo.end();
  Pendencias pendentes = tinha_pendencias ? it->second : Pendencias{};
  trava.unlock();

  const fs::path copia = caminho_da_copia(arquivo);
  if (pendentes.copia_ilegivel && !pendentes.copia_guardada) {
    if (guardar_ilegivel(copia, false) != 0) pendentes.copia_intocavel = true;
    pendentes.copia_guardada = true;
  }
  if (pendentes.arquivo_ilegivel && !pendentes.arquivo_guardado) {
    if (int e = guardar_ilegivel(arquivo, true)) {
      trava.lock();
      pendencias_por_arquivo[chave] = pendentes;
      return Falha{erro_do_sistema(e)};
    }
    pendentes.arquivo_guardado = true;
  }

  struct stat st{};
  if (!pendentes.arquivo_ilegivel && !pendentes.copia_intocavel && ::stat(arquivo.c_str(), &st) == 0)
    copiar_bytes(arquivo, copia, false, false);

  const bool renomeou = ::rename(temporario.c_str(), arquivo.c_str()) == 0;
  const int erro_do_rename = errno;
  if (renomeou) pendentes.arquivo_ilegivel = false;
  if (tinha_pendencias) {
    trava.lock();
    if (!pendentes.arquivo_ilegivel && !pendentes.copia_intocavel &&
        (!pendentes.copia_ilegivel || pendentes.copia_guardada))
      pendencias_por_arquivo.erase(chave);
    else
      pendencias_por_arquivo[chave] = pendentes;
    trava.unlock();
  }
  if (!renomeou) return Falha{erro_do_sistema(erro_do_rename)};
  // The new text is in place; a folder that cannot be flushed changes nothing the
  // caller could undo.
  sincronizar_pasta(pasta);
  return Nada{};
}

ResultadoComando<std::string> ler_arquivo(const fs::path& caminho) {
  Descritor fd(::open(caminho.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valido()) return Falha{erro_do_sistema(errno)};
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return Falha{erro_do_sistema(errno)};
  std::string bytes;
  bytes.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
  std::size_t lidos = 0;
  for (;;) {
    if (lidos == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t n = ::read(fd.get(), bytes.data() + lidos, bytes.size() - lidos);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Falha{erro_do_sistema(errno)};
    }
    if (n == 0) break;
    lidos += static_cast<std::size_t>(n);
  }
  bytes.resize(lidos);
  return bytes;
}

ResultadoComando<Nada> substituir_arquivo(const fs::path& destino, std::string_view bytes) {
  const fs::path pasta = destino.parent_path();
  std::random_device aleatorio;
  for (int tentativa = 0; tentativa < 16; ++tentativa) {
    const std::uint64_t sorteio = (std::uint64_t{aleatorio()} << 32) ^ aleatorio();
    char sufixo[17];
    auto fim = std::to_chars(sufixo, sufixo + sizeof sufixo - 1, sorteio, 16).ptr;
    fs::path temporario = destino;
    temporario += ".sorvanta-tmp-" + std::string(sufixo, fim);

    int fd;
    do fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      const int e = errno;
      if (e == EEXIST) continue;
      // A folder that takes no new file may still hold a destination that can be
      // rewritten; that write then gives the answer, success or the system's error.
      if (e == EACCES || e == EPERM || e == EROFS) return gravar_arquivo(destino, bytes);
      return Falha{erro_do_sistema(e)};
    }
    Descritor arquivo(fd);
    int e = escrever_tudo(arquivo.get(), bytes);
    if (!e && ::fsync(arquivo.get()) != 0 && errno != EINVAL) e = errno;
    if (!e) e = arquivo.fechar();
    if (!e && ::rename(temporario.c_str(), destino.c_str()) != 0) e = errno;
    if (e) {
      ::unlink(temporario.c_str());
      return Falha{erro_do_sistema(e)};
    }
    sincronizar_pasta(pasta);
    return Nada{};
  }
  return Falha{erro_do_sistema(EEXIST)};
}

ResultadoComando<Nada> gravar_arquivo(const fs::path& caminho, std::string_view bytes) {
  Descritor fd(abrir_para_escrita(caminho, false));
  if (!fd.valido()) return Falha{erro_do_sistema(errno)};
  if (int e = escrever_tudo(fd.get(), bytes)) return Falha{erro_do_sistema(e)};
  if (::fsync(fd.get()) != 0) return Falha{erro_do_sistema(errno)};
  if (int e = fd.fechar()) return Falha{erro_do_sistema(e)};
  return Nada{};
}

}  // namespace privacidade
