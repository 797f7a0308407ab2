#pragma once

// The data file as the held folder and its links lead to it: what the load, the
// saves and the exports share.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "arquivos.hpp"

namespace privacidade {

inline constexpr const char* NOME_DOS_DADOS = "dados.json";

// Where the data file is: the folder it stands in, open, and its name there.
struct Local {
  int pasta = -1;               // the data folder's descriptor, or `propria`'s
  arquivos::Descritor propria;  // a linked file's folder, opened to find it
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
ResultadoComando<Local> localizar(int pasta);

// The data read from the open file `fd` from where it stands, or nothing when it is
// no regular file, cannot be read or does not parse; `impressao`, when given,
// receives the print of the bytes read, `visto` what fstat showed of the file
// before they were read, and `erro` the errno of an examination or read that failed
// (left alone otherwise).
std::optional<Dados> ler_dados_de(int fd, detalhe::Impressao* impressao = nullptr, struct stat* visto = nullptr,
                                  int* erro = nullptr);

// The folder open as `pasta`, by its device and inode number; nothing when it cannot
// be examined.
std::optional<detalhe::Identidade> identidade_da_pasta(int pasta);

// The longest file name a folder takes, in bytes.
inline constexpr std::size_t NOME_MAXIMO = 255;

// What follows the data file's name in the names of the files a save keeps aside,
// then the time and, where that name is taken, a number.
inline constexpr std::string_view GUARDADO = ".guardado-";  // reads as data
inline constexpr std::string_view ILEGIVEL = ".ilegivel-";  // does not

// `base` and `sufixo` joined, `base` cut short at a UTF-8 character boundary where
// the whole would not fit NOME_MAXIMO bytes: a data file reached through a link may
// have a name of up to 255 bytes, and the names made from it must fit too.
std::string nome_que_cabe(std::string_view base, std::string_view sufixo);

// The temporary file's, the backup copy's and the backup copy's own temporary
// file's names beside the data file `nome`. Cut to fit, they may meet `nome` or one
// another: the save checks before it uses them.
std::string nome_temporario(const std::string& nome);
std::string nome_da_copia(const std::string& nome);
std::string nome_da_copia_temporaria(const std::string& nome);

}  // namespace privacidade
