#pragma once

// The data file "dados.json" in the data folder, its temporary file
// "dados.json.tmp" and its backup copy "dados.json.bak". The folder is created
// owner-only (0700) and every file owner-only (0600); a save is durable: the new
// text reaches the disk before it replaces the old one.
//
// The backup copy only ever becomes whole data: the data file this process loaded
// or last wrote (or another one that reads whole) takes the backup's name by a hard
// link and a rename, never by rewriting the backup in place. A data file that exists
// but does not load is never destroyed: before a save replaces it, it is kept as
// "<name>.ilegivel-<UTC time>"; a folder or a link at its name is left alone.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "privacidade/registros/erro.hpp"
#include "privacidade/registros/registros.hpp"

namespace privacidade {

enum class OrigemDosDados { arquivo, copia_de_seguranca, vazio };

// What start-up loaded, and from where.
struct Carga {
  Dados dados;
  OrigemDosDados origem = OrigemDosDados::vazio;
  bool arquivo_ilegivel = false;  // "dados.json" exists but did not load
  bool copia_ilegivel = false;    // "dados.json.bak" was tried, exists, did not load
};

// Every missing folder of `pasta`, created owner-only (0700); an existing folder is
// fine. 0 or the errno. The data folder's one maker: the saves and the start-up's
// folder lock both create it this way.
int criar_pastas(const std::filesystem::path& pasta);

// `pasta` joined with "dados.json"; the data file's path with its extension
// replaced by "json.tmp" and "json.bak".
std::filesystem::path caminho_dos_dados(const std::filesystem::path& pasta);
std::filesystem::path caminho_temporario(const std::filesystem::path& arquivo);
std::filesystem::path caminho_da_copia(const std::filesystem::path& arquivo);

// One data file, or nothing when it is missing, not a regular file (a named pipe
// never blocks the start), unreadable or does not parse.
std::optional<Dados> ler_dados(const std::filesystem::path& arquivo);

// "dados.json", else the backup copy, else empty data. Writes nothing. Remembers,
// for the saves of this process, which file it loaded and whether an unreadable
// backup copy must be set aside before it is replaced.
Carga carregar_dados(const std::filesystem::path& pasta);

// Writes the temporary file (created anew, flushed to disk, never through a link),
// makes the data file the backup copy, renames the temporary file over the data file
// and flushes the folder. A data file that is a link to a regular file is saved at
// its target, the link kept, with the temporary file and the backup copy beside the
// target. Afterwards data file and backup copy are owner-only. Fails only with
// `disco`, and then the data file still holds its previous text; once the new text
// is in place nothing can fail any more.
ResultadoComando<Nada> salvar_dados(const Dados& dados, const std::filesystem::path& arquivo);

// The one text of the data file and of the copy file: two-space indentation, line
// feeds, no line feed after the final brace.
std::string dados_para_json_indentado(const Dados& dados);

// The whole content of a regular file, following links; `disco` with the system's
// text when it cannot be opened or read, or is a folder ("Is a directory (os error
// 21)"). Any other kind of file (a named pipe, a device, a socket) is not read at
// all and gives nothing, at once: reading one could wait or run forever.
ResultadoComando<std::optional<std::string>> ler_arquivo(const std::filesystem::path& caminho);

// Replaces the file at `destino` by `bytes` as a whole: a new file with an
// unguessable name beside it is written, flushed and renamed over it, so a failure
// never leaves the destination half written. A link is followed and its target
// replaced in the target's folder; a replaced file keeps its permissions (and its
// owner and group where allowed), a new one is owner-only; an existing file the user
// may not write is refused with the system's text, and so is a folder that takes no
// new file: an existing copy is never rewritten in place. Fails only with `disco`.
ResultadoComando<Nada> substituir_arquivo(const std::filesystem::path& destino, std::string_view bytes);

// Writes `bytes` to a new owner-only file `caminho` and flushes it to disk; a name
// already taken (a file, a link) is refused with the system's text.
ResultadoComando<Nada> gravar_arquivo(const std::filesystem::path& caminho, std::string_view bytes);

}  // namespace privacidade
