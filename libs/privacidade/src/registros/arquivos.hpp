#pragma once

// The file calls under the data file's code, its saves and the exports: a descriptor
// that closes itself, whole reads and writes, new owner-only files flushed to disk,
// and the print of a file's content by which a save knows its own file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "privacidade/registros/arquivo_de_dados.hpp"

namespace privacidade::arquivos {

using detalhe::Impressao;
using detalhe::Vista;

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
  // Closes now; 0 or the errno of close.
  int fechar();

 private:
  int fd_;
};

ErroComando erro_do_sistema(int codigo);

// `nome` in the folder open as `pasta` (AT_FDCWD: a path of its own), close-on-exec,
// again after EINTR; -1 with errno.
int abrir_em(int pasta, const char* nome, int flags, mode_t modo = 0);

// The whole of `bytes`; 0 or the errno.
int escrever_tudo(int fd, std::string_view bytes);

// The whole content of an open file, its length first taken from `st`; 0 or the errno.
int ler_tudo(int fd, const struct stat& st, std::unique_ptr<char[]>& bytes, std::size_t& lidos);

// fsync, where a file system that cannot flush (EINVAL) counts as done; 0 or the errno.
int descarregar(int fd);

// Creates `nome` in `pasta`, which must not exist yet (EEXIST, also for a link),
// owner-only, open for writing in `fd`; 0 or the errno.
int criar_novo(int pasta, const char* nome, Descritor& fd);

// Creates `nome` as `criar_novo` does; `ajustar` may change the open file before
// anything is written to it. Then writes `bytes` and flushes them. 0 or the errno;
// on failure the new file is removed again.
template <class Ajuste>
int gravar_novo(int pasta, const char* nome, std::string_view bytes, Ajuste&& ajustar) {
  Descritor fd;
  if (int e = criar_novo(pasta, nome, fd)) return e;
  int e = ajustar(fd.get());
  if (!e) e = escrever_tudo(fd.get(), bytes);
  if (!e) e = descarregar(fd.get());
  if (!e) e = fd.fechar();
  if (e) ::unlinkat(pasta, nome, 0);
  return e;
}

// The print of `bytes`, and of the whole content of the open file `fd` read from its
// first byte (0 or the errno).
Impressao impressao_de(std::string_view bytes);
int impressao_do_arquivo(int fd, Impressao& impressao);

// Copies the whole content of the open file `origem`, from its first byte, into the
// open file `destino` and flushes it; `impressao` receives the print of what was
// copied. 0 or the errno.
int copiar(int origem, int destino, Impressao& impressao);

bool mesmo_arquivo(const struct stat& a, const struct stat& b);

// Whether `nome` in `pasta` is, not through a link, the file `st`.
bool e_o_arquivo(int pasta, const char* nome, const struct stat& st);

// What `st` shows of its file.
Vista vista_de(const struct stat& st);

// Whether any change after now stamps a file differently from `estampa`: the coarse
// clock that stamps changes has passed it by the grain its digits allow (two seconds
// where they are whole seconds, as FAT's are).
bool estampa_firme(const struct timespec& estampa);

// What `st` shows of its file, as a view that can prove the file untouched later:
// nothing when its change or modification time is not firm.
std::optional<Vista> vista_firme(const struct stat& st);

// The time now as "20261217T164100Z", for the names of files kept aside.
std::string carimbo_utc();

}  // namespace privacidade::arquivos
