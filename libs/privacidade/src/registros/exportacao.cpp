// What the exports and imports of a copy need of the file system: reading a chosen
// file, replacing one whole, and refusing the data folder's own files as a
// destination.
#include <dirent.h>
#include <errno.h>

#include <charconv>
#include <cstdint>
#include <random>

#include "pasta_de_dados.hpp"

namespace privacidade {

namespace fs = std::filesystem;
using arquivos::abrir_em;
using arquivos::Descritor;
using arquivos::erro_do_sistema;

namespace {

// The folder a file's name stands in, for open: "." for a bare name.
fs::path pasta_de(const fs::path& arquivo) {
  fs::path pasta = arquivo.parent_path();
  return pasta.empty() ? fs::path(".") : pasta;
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

// Whether `nome` is the name of a file kept aside beside `base` that had to be cut
// short to fit: what stands before the kept mark is the start of `base`, and `base`
// whole with what follows would not have fitted.
bool guardado_encurtado(std::string_view nome, std::string_view base, bool exato) {
  for (std::string_view marca : {GUARDADO, ILEGIVEL})
    for (std::size_t k = 0; k < nome.size(); ++k) {
      if (!comeca_com(nome.substr(k), marca, exato)) continue;
      if (k > 0 && k < base.size() && comeca_com(base, nome.substr(0, k), exato) &&
          base.size() + (nome.size() - k) > NOME_MAXIMO)
        return true;
    }
  return false;
}

// Whether `nome` is one of the names the saves of the data file `arquivo` give out
// beside it: the file, its temporary file, its backup copy and their temporary
// names, a file kept aside, or one of `mais`.
bool e_do_arquivo(std::string_view nome, const std::string& arquivo, std::initializer_list<std::string_view> mais,
                  bool exato) {
  const std::string copia = nome_da_copia(arquivo);
  if (igual(nome, arquivo, exato) || igual(nome, nome_temporario(arquivo), exato) || igual(nome, copia, exato) ||
      igual(nome, nome_da_copia_temporaria(arquivo), exato) || comeca_com(nome, arquivo + ".", exato) ||
      comeca_com(nome, copia + ".", exato) ||
      guardado_encurtado(nome, arquivo, exato) || guardado_encurtado(nome, copia, exato))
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
    if (::fstat(pasta, &st) != 0 || !arquivos::mesmo_arquivo(st, onde)) return false;
    // vfat, exFAT and case-insensitive folders take "DADOS.JSON.BAK" for the backup
    // copy, also while there is none yet.
    if (e_do_arquivo(nome, arquivo, mais, false)) return true;
    // Any other spelling the file system takes for one of them: what counts is the
    // file the name reaches.
    return existe && algum_nome(pasta, [&](const char* entrada) {
             return e_do_arquivo(entrada, arquivo, mais, true) && arquivos::e_o_arquivo(pasta, entrada, alvo);
           });
  };
  if (dos_dados(descritor_, NOME_DOS_DADOS, outros)) return true;
  auto local = localizar(descritor_);
  return local && local.valor().ligacao && dos_dados(local.valor().pasta, local.valor().nome, {});
}

ResultadoComando<std::optional<std::string>> ler_arquivo(const fs::path& caminho) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer that never comes.
  Descritor fd(abrir_em(AT_FDCWD, caminho.c_str(), O_RDONLY | O_NONBLOCK));
  if (!fd.valido()) return Falha{erro_do_sistema(errno)};
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return Falha{erro_do_sistema(errno)};
  if (S_ISDIR(st.st_mode)) return Falha{erro_do_sistema(EISDIR)};
  if (!S_ISREG(st.st_mode)) return std::optional<std::string>();
  std::unique_ptr<char[]> bytes;
  std::size_t lidos = 0;
  if (int e = arquivos::ler_tudo(fd.get(), st, bytes, lidos)) return Falha{erro_do_sistema(e)};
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
    int e = arquivos::gravar_novo(AT_FDCWD, temporario.c_str(), bytes, como_o_existente);
    if (e == EEXIST) continue;
    if (!e && ::rename(temporario.c_str(), destino.c_str()) != 0) {
      e = errno;
      ::unlink(temporario.c_str());
    }
    if (e) return Falha{erro_do_sistema(e)};
    if (Descritor d(abrir_em(AT_FDCWD, pasta.c_str(), O_RDONLY | O_DIRECTORY)); d.valido()) ::fsync(d.get());
    return Nada{};
  }
  return Falha{erro_do_sistema(EEXIST)};
}

}  // namespace privacidade
