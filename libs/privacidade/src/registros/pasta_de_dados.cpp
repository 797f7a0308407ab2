/*
 * Finds and opens the folder that holds the data file, and works out the names of the files kept
 * beside it. `PastaDeDados` owns one open descriptor of the folder, obtained by path or by
 * duplicating another, and closes it when destroyed. `localizar` starts from such a descriptor and
 * follows links step by step to the folder and name where the data really stands. System failures
 * come back as a `Falha` built from errno, or as a plain errno number from `criar_pastas`.
 */
#include "pasta_de_dados.hpp"

#include <errno.h>

#include <filesystem>
#include <utility>

namespace privacidade {

namespace fs = std::filesystem;
using arquivos::abrir_em;
using arquivos::Descritor;
using arquivos::erro_do_sistema;

// Tries the whole path first and climbs only on ENOENT. For a/b/c with just a present, the first
// mkdir fails, the call for a/b makes it, and the second mkdir makes c. New folders are open to
// their owner alone. Returns 0 or an errno value.
int criar_pastas(const fs::path& pasta) {
  if (pasta.empty()) return 0;
  if (::mkdir(pasta.c_str(), 0700) == 0) return 0;
  int e = errno;
  if (e != ENOENT) {
    struct stat st{};
    // mkdir also fails on a folder that is already there, which counts as success here. stat
    // follows links, so a link to a folder is accepted too.
    if (::stat(pasta.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    return e;
  }
  fs::path acima = pasta.parent_path();
  // A root is its own parent; without this test the recursion would not end.
  if (acima == pasta) return e;
  if (int r = criar_pastas(acima)) return r;
  if (::mkdir(pasta.c_str(), 0700) == 0) return 0;
  e = errno;
  struct stat st{};
  // Another process may have made the folder since the first attempt, so the outcome is judged
  // again by what stands there.
  if (::stat(pasta.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
  return e;
}

fs::path caminho_dos_dados(const fs::path& pasta) { return pasta / NOME_DOS_DADOS; }

std::string nome_que_cabe(std::string_view base, std::string_view sufixo) {
  // The suffix is kept whole and the base gives way: ".json.tmp" takes 9 bytes and leaves 246.
  // `base[cabe]` is then the first byte dropped, and if it continues a character, the cut moves
  // back to where that character starts.
  std::size_t cabe = sufixo.size() < NOME_MAXIMO ? NOME_MAXIMO - sufixo.size() : 0;
  if (base.size() > cabe) {
    // Never half a character: back over continuation bytes (10xxxxxx).
    while (cabe > 0 && (static_cast<unsigned char>(base[cabe]) & 0xC0) == 0x80) --cabe;
    base = base.substr(0, cabe);
  }
  std::string nome;
  nome.reserve(base.size() + sufixo.size());
  return nome.append(base).append(sufixo);
}

namespace {
// The path with its extension replaced by `extensao`, the stem cut short where needed.
std::string com_extensao(const std::string& nome, std::string_view extensao) {
  // dados.json becomes dados.json.tmp, and taking the extension's length off the end leaves the
  // stem dados for `nome_que_cabe` to shorten.
  const std::string inteiro = fs::path(nome).replace_extension(extensao).string();
  return nome_que_cabe(std::string_view(inteiro).substr(0, inteiro.size() - extensao.size()), extensao);
}
}  // namespace

std::string nome_temporario(const std::string& nome) { return com_extensao(nome, ".json.tmp"); }
std::string nome_da_copia(const std::string& nome) { return com_extensao(nome, ".json.bak"); }
std::string nome_da_copia_temporaria(const std::string& nome) { return com_extensao(nome, ".json.bak.tmp"); }

fs::path caminho_da_copia(const fs::path& arquivo) {
  return arquivo.parent_path() / nome_da_copia(arquivo.filename().string());
}

ResultadoComando<PastaDeDados> PastaDeDados::abrir(const fs::path& caminho) {
  if (int e = criar_pastas(caminho)) return Falha{erro_do_sistema(e)};
  const int fd = abrir_em(AT_FDCWD, caminho.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return Falha{erro_do_sistema(errno)};
  return PastaDeDados(caminho, fd);
}

ResultadoComando<PastaDeDados> PastaDeDados::do_descritor(const fs::path& caminho, int descritor) {
  // The object gets a descriptor of its own, closed on exec; the caller keeps `descritor` and
  // still has to close it.
  const int fd = ::fcntl(descritor, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return Falha{erro_do_sistema(errno)};
  return PastaDeDados(caminho, fd);
}

// The source is left with -1, which its destructor skips, so the descriptor is not closed twice.
PastaDeDados::PastaDeDados(PastaDeDados&& outra) noexcept
    : caminho_(std::move(outra.caminho_)),
      descritor_(std::exchange(outra.descritor_, -1)),
      saber_(outra.saber_) {}

// Swapping hands the old descriptor to `outra`, whose destructor will close it.
PastaDeDados& PastaDeDados::operator=(PastaDeDados&& outra) noexcept {
  std::swap(caminho_, outra.caminho_);
  std::swap(descritor_, outra.descritor_);
  std::swap(saber_, outra.saber_);
  return *this;
}

PastaDeDados::~PastaDeDados() {
  if (descritor_ >= 0) ::close(descritor_);
}

std::optional<detalhe::Identidade> identidade_da_pasta(int pasta) {
  struct stat st{};
  if (::fstat(pasta, &st) != 0) return std::nullopt;
  return detalhe::Identidade{st.st_dev, st.st_ino};
}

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
    // Up to 40 links are followed. Rereading a link that changed also uses up a turn, so the loop
    // ends even if the link keeps changing.
    if (saltos == 40) return Falha{erro_do_sistema(ELOOP)};
    // One byte more than the link's length tells a link rewritten longer meanwhile.
    std::string alvo(static_cast<std::size_t>(local.st.st_size > 0 ? local.st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlinkat(local.pasta, local.nome.c_str(), alvo.data(), alvo.size());
    if (n < 0) return Falha{erro_do_sistema(errno)};
    if (static_cast<std::size_t>(n) == alvo.size()) continue;  // look again, and read it whole
    alvo.resize(static_cast<std::size_t>(n));
    const fs::path caminho(alvo);
    const std::string nome = caminho.filename().string();
    if (nome.empty() || nome == "." || nome == "..") return Falha{erro_do_sistema(EISDIR)};
    if (!caminho.parent_path().empty()) {
      // The link's folder part is resolved from the folder the link stands in, which `propria` may
      // be holding open. `propria` is therefore replaced only after the new folder has been
      // opened. A target without a folder part, such as outro.json, stays in the current folder.
      Descritor pasta_do_alvo(abrir_em(local.pasta, caminho.parent_path().c_str(), O_RDONLY | O_DIRECTORY));
      if (!pasta_do_alvo.valido()) return Falha{erro_do_sistema(errno)};
      local.propria = std::move(pasta_do_alvo);
      local.pasta = local.propria.get();
    }
    local.nome = nome;
    local.ligacao = true;
  }
}

}  // namespace privacidade
