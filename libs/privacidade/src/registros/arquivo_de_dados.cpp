#include "privacidade/registros/arquivo_de_dados.hpp"

#include <errno.h>

#include "pasta_de_dados.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros_json.hpp"

namespace privacidade {

namespace fs = std::filesystem;
using arquivos::abrir_em;
using arquivos::Descritor;

namespace {

// Never blocks on a named pipe or a device standing at the name. `abertura` adds to
// the flags of open (O_NOFOLLOW).
std::optional<Dados> ler_dados_em(int pasta, const char* nome, detalhe::Impressao* impressao, int abertura = 0,
                                  struct stat* visto = nullptr) {
  Descritor fd(abrir_em(pasta, nome, O_RDONLY | O_NONBLOCK | abertura));
  if (!fd.valido()) return std::nullopt;
  return ler_dados_de(fd.get(), impressao, visto);
}

}  // namespace

std::optional<Dados> ler_dados_de(int fd, detalhe::Impressao* impressao, struct stat* visto, int* erro) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    if (erro) *erro = errno;
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  if (visto) *visto = st;
  std::unique_ptr<char[]> bytes;
  std::size_t lidos = 0;
  if (const int e = arquivos::ler_tudo(fd, st, bytes, lidos)) {
    if (erro) *erro = e;
    return std::nullopt;
  }
  const std::string_view texto(bytes.get(), lidos);
  auto r = dados_de_json(texto);
  if (!r) return std::nullopt;
  if (impressao) *impressao = arquivos::impressao_de(texto);
  return std::move(r).valor();
}

std::optional<Dados> ler_dados(const fs::path& arquivo) { return ler_dados_em(AT_FDCWD, arquivo.c_str(), nullptr); }

Carga carregar_dados(PastaDeDados& pasta) {
  Carga carga;
  pasta.saber_ = {};
  // A data file out of reach (a link into a folder not there now) starts empty;
  // its saves fail until the folder is back.
  auto achado = localizar(pasta.descritor_);
  if (!achado) return carga;
  const Local& local = achado.valor();
  // What the load learns of the backup copy holds for the folder it read it in.
  pasta.saber_.pasta = identidade_da_pasta(local.pasta);
  if (local.existe) {
    detalhe::Impressao impressao;
    if (auto d = ler_dados_em(local.pasta, local.nome.c_str(), &impressao, O_NOFOLLOW)) {
      carga.dados = std::move(*d);
      carga.origem = OrigemDosDados::arquivo;
      pasta.saber_.conhecido = impressao;
      return carga;
    }
  }
  carga.arquivo_ilegivel = local.existe;
  // A name cut to fit may be the data file's own: then there is no backup copy.
  const std::string copia = nome_da_copia(local.nome);
  if (copia == local.nome) return carga;
  detalhe::Impressao impressao;
  // Where the file system has no exchange, a save moves the program's own last text
  // from the data file's name to this one before the new text takes that name, and
  // from here to the backup copy's once it has: a save cut short in between leaves the
  // last text here, newer than any backup copy.
  const std::string copia_temporaria = nome_da_copia_temporaria(local.nome);
  if (copia_temporaria != local.nome && copia_temporaria != copia) {
    if (auto c = ler_dados_em(local.pasta, copia_temporaria.c_str(), &impressao, O_NOFOLLOW)) {
      carga.dados = std::move(*c);
      carga.origem = OrigemDosDados::copia_de_seguranca;
      pasta.saber_.conhecido = impressao;
      return carga;
    }
  }
  struct stat visto{};
  if (auto c = ler_dados_em(local.pasta, copia.c_str(), &impressao, 0, &visto)) {
    carga.dados = std::move(*c);
    carga.origem = OrigemDosDados::copia_de_seguranca;
    pasta.saber_.copia_conhecida = impressao;
    pasta.saber_.copia_vista = arquivos::vista_firme(visto);
  } else {
    struct stat st{};
    carga.copia_ilegivel =
        ::fstatat(local.pasta, copia.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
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

}  // namespace privacidade
