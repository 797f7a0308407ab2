#include "arquivos.hpp"

#include <errno.h>
// The hash state lives on the stack; the one allocation of a read is its buffer,
// made before the first byte is read.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <cstring>
#include <ctime>
#include <vector>

namespace privacidade::arquivos {

namespace {

// Large enough that a 20 MB data file is a few hundred reads, small enough for the stack of no one.
constexpr std::size_t BLOCO = 1 << 18;

struct EstadoDoHash {
  XXH3_state_t estado;
  XXH3_state_t* s = &estado;
  EstadoDoHash() {
    XXH3_INITSTATE(s);
    XXH3_128bits_reset(s);
  }
  EstadoDoHash(const EstadoDoHash&) = delete;
  EstadoDoHash& operator=(const EstadoDoHash&) = delete;
  Impressao fim(std::uint64_t tamanho) const {
    const XXH128_hash_t h = XXH3_128bits_digest(s);
    return {tamanho, h.high64, h.low64};
  }
};

// Reads `fd` from its first byte to its end, handing each block to `bloco`, which
// returns 0 or an errno that ends the read. 0 or the errno.
template <class Bloco>
int percorrer(int fd, Bloco&& bloco) {
  std::vector<char> buffer(BLOCO);
  for (off_t onde = 0;;) {
    const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), onde);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    if (int e = bloco(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return e;
    onde += n;
  }
}

}  // namespace

int Descritor::fechar() {
  const int r = ::close(std::exchange(fd_, -1));
  return r == 0 || errno == EINTR ? 0 : errno;
}

ErroComando erro_do_sistema(int codigo) { return ErroComando::disco(texto_do_sistema(codigo)); }

int abrir_em(int pasta, const char* nome, int flags, mode_t modo) {
  int fd;
  do fd = ::openat(pasta, nome, flags | O_CLOEXEC, modo);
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

int descarregar(int fd) { return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno; }

int criar_novo(int pasta, const char* nome, Descritor& fd) {
  fd = Descritor(abrir_em(pasta, nome, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
  return fd.valido() ? 0 : errno;
}

Impressao impressao_de(std::string_view bytes) {
  const XXH128_hash_t h = XXH3_128bits(bytes.data(), bytes.size());
  return {bytes.size(), h.high64, h.low64};
}

int impressao_do_arquivo(int fd, Impressao& impressao) {
  EstadoDoHash hash;
  std::uint64_t tamanho = 0;
  const int e = percorrer(fd, [&](std::string_view bloco) {
    tamanho += bloco.size();
    return XXH3_128bits_update(hash.s, bloco.data(), bloco.size()) == XXH_OK ? 0 : ENOMEM;
  });
  if (!e) impressao = hash.fim(tamanho);
  return e;
}

int copiar(int origem, int destino, Impressao& impressao) {
  EstadoDoHash hash;
  std::uint64_t tamanho = 0;
  int e = percorrer(origem, [&](std::string_view bloco) {
    tamanho += bloco.size();
    if (XXH3_128bits_update(hash.s, bloco.data(), bloco.size()) != XXH_OK) return ENOMEM;
    return escrever_tudo(destino, bloco);
  });
  if (!e) e = descarregar(destino);
  if (!e) impressao = hash.fim(tamanho);
  return e;
}

bool mesmo_arquivo(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool e_o_arquivo(int pasta, const char* nome, const struct stat& st) {
  struct stat outro{};
  return ::fstatat(pasta, nome, &outro, AT_SYMLINK_NOFOLLOW) == 0 && mesmo_arquivo(outro, st);
}

Vista vista_de(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_ctim, st.st_mtim}; }

bool estampa_firme(const struct timespec& estampa) {
  constexpr long long SEGUNDO = 1'000'000'000;
  // The finest grain the stamp's digits allow: a stamp of whole seconds may come from
  // a clock of two (FAT), one ending in zeros from a clock of that step.
  long long grao = 2 * SEGUNDO;
  if (estampa.tv_nsec != 0)
    for (grao = 1; grao < SEGUNDO && estampa.tv_nsec % (grao * 10) == 0;) grao *= 10;
  // Changes are stamped from the coarse clock (or later, never earlier): once it has
  // passed the stamp by a grain, any later change stamps the file differently. A
  // stamp set ahead of the clock proves nothing either.
  struct timespec agora{};
  if (::clock_gettime(CLOCK_REALTIME_COARSE, &agora) != 0) return false;
  const long long desde =
      (static_cast<long long>(agora.tv_sec) - estampa.tv_sec) * SEGUNDO + (agora.tv_nsec - estampa.tv_nsec);
  return desde >= grao;
}

std::optional<Vista> vista_firme(const struct stat& st) {
  if (!estampa_firme(st.st_ctim) || !estampa_firme(st.st_mtim)) return std::nullopt;
  return vista_de(st);
}

std::string carimbo_utc() {
  std::time_t agora = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&agora, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

}  // namespace privacidade::arquivos
