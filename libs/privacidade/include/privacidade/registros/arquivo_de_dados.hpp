#pragma once

// The data file "dados.json" in the data folder, its temporary file
// "dados.json.tmp" and its backup copy "dados.json.bak". The folder is created
// owner-only (0700) and every file owner-only (0600); a save is durable: the new
// text reaches the disk before it replaces the old one.
//
// The folder is held open (`PastaDeDados`) and every file is named relative to it,
// so the program writes into the folder it holds whatever later happens to its name:
// a folder renamed while the program runs keeps receiving the saves, one removed
// makes them fail, and a new folder made at the old name is never written by it.
//
// A save removes a file only when it is provably its own: the temporary file it
// wrote (checked against the descriptor it still holds), or a file byte-equal to
// one that stays under another name; and the older backup copy gives way to the
// newer while it reads as data and holds what it held when the save set it aside.
// The program knows its own file by content, the bytes it last loaded or wrote, and
// judges what a save moved by what it holds when read back, never by an inode
// number: sshfs gives a name the number it had when another writer renames a file
// over it. Anything else found at the data file's name or at one of the save's own
// names is kept as "<name>.guardado-<UTC time>" when it reads as data, else as
// "<name>.ilegivel-<UTC time>". The folder is flushed before a save removes a file
// or files one over the backup copy.

#include <sys/types.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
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

// `pasta` joined with "dados.json"; the backup copy beside the data file `arquivo`:
// its extension replaced by "json.bak", cut to fit as the save cuts it.
std::filesystem::path caminho_dos_dados(const std::filesystem::path& pasta);
std::filesystem::path caminho_da_copia(const std::filesystem::path& arquivo);

namespace detalhe {
// The print of a file's content: its length and a 128-bit hash of its bytes. Inode
// numbers cannot tell the program's own file: FUSE mounts renumber a file the kernel
// forgot, and a rewrite in place keeps the number, the size and (to FAT's two
// seconds) the time.
struct Impressao {
  std::uint64_t tamanho = 0, alta = 0, baixa = 0;
  bool operator==(const Impressao&) const = default;
};

// How a file system lets a save put its text at the data file's name, best first:
// an exchange that hands back what stood there (ext4, tmpfs, btrfs, XFS); a rename
// that refuses to replace, without the exchange (the kernel's exFAT, vfat before
// Linux 6.0); neither flag, but hard links (NFS, sshfs); neither (FUSE).
enum class Colocacao : std::uint8_t { troca, sem_substituir, ligacoes, olhando };

// A file as fstat showed it: the same file, untouched since, shows the same. The
// change time moves with every write, rename or change of mode and cannot be set
// back; the modification time moves with every write but not with a rename, so a
// file renamed since still shows by it whether it was written. Either moves only by
// the clock's grain: a view taken within one grain of a stamp proves nothing, since
// a write later in that grain leaves it equal.
struct Vista {
  dev_t dispositivo = 0;
  ino_t numero = 0;
  off_t tamanho = 0;
  struct timespec mudanca{};
  struct timespec modificacao{};
  // The same file with the same bytes, whatever renames it met since.
  bool mesmo_escrito(const Vista& o) const {
    return dispositivo == o.dispositivo && numero == o.numero && tamanho == o.tamanho &&
           modificacao.tv_sec == o.modificacao.tv_sec && modificacao.tv_nsec == o.modificacao.tv_nsec;
  }
  bool operator==(const Vista& o) const {
    return mesmo_escrito(o) && mudanca.tv_sec == o.mudanca.tv_sec && mudanca.tv_nsec == o.mudanca.tv_nsec;
  }
};

// A folder by its device and inode number.
struct Identidade {
  dev_t dispositivo = 0;
  ino_t numero = 0;
  bool operator==(const Identidade&) const = default;
};

// What the saves of one process know of the data file and the folder it stands in.
struct Saber {
  // The content of the data file as this process loaded it or last wrote it: only a
  // file with that content becomes the backup copy.
  std::optional<Impressao> conhecido;
  // The content of the backup copy as this process made it or loaded it: one with it
  // reads as data.
  std::optional<Impressao> copia_conhecida;
  // The backup copy as this process put it at its name or read it there, when that
  // view can prove it unwritten later: what a newer copy's exchange hands back is
  // read unless it is that file with those bytes, and kept aside when it does not
  // read as data.
  std::optional<Vista> copia_vista;
  // The way the folder has shown it takes; learnt by the first save that meets a
  // refusal, kept for the later ones.
  Colocacao colocacao = Colocacao::troca;
  // The folder the data file stood in when all of the above was learnt: the link at
  // the data file's name may lead elsewhere later.
  std::optional<Identidade> pasta;
};
}  // namespace detalhe

// The data folder held open, and what the saves of this process know of the data
// file in it. Move-only; the descriptor is its own.
class PastaDeDados {
 public:
  // Opens the folder `caminho` (following a link at its name), first creating it
  // and every missing folder above it owner-only; `disco` with the system's text.
  static ResultadoComando<PastaDeDados> abrir(const std::filesystem::path& caminho);
  // The folder already open as `descritor` (the start-up lock's), with a
  // descriptor of its own; `disco` when it cannot be had.
  static ResultadoComando<PastaDeDados> do_descritor(const std::filesystem::path& caminho, int descritor);

  PastaDeDados(PastaDeDados&& outra) noexcept;
  PastaDeDados& operator=(PastaDeDados&& outra) noexcept;
  PastaDeDados(const PastaDeDados&) = delete;
  PastaDeDados& operator=(const PastaDeDados&) = delete;
  ~PastaDeDados();

  // The name the folder had when it was opened: for what is shown, never for a file
  // operation.
  const std::filesystem::path& caminho() const { return caminho_; }

  // Whether `destino`, once the links at its end are followed, is a file of the
  // data: the data file, its temporary file, its backup copy or a file kept aside
  // (any name that begins with the data file's own), or in this folder one of
  // `outros`, in this folder or, for a linked data file, beside the file it leads
  // to. Writing a copy there would replace the only older version or be lost at the
  // next save. Names are compared blind to ASCII case, as vfat, exFAT and
  // case-insensitive folders compare them, and an existing destination is also one
  // of them when it is the same file as one of them under another spelling.
  bool guarda(const std::filesystem::path& destino, std::initializer_list<std::string_view> outros = {}) const;

 private:
  PastaDeDados(std::filesystem::path caminho, int descritor) : caminho_(std::move(caminho)), descritor_(descritor) {}

  friend Carga carregar_dados(PastaDeDados& pasta);
  friend ResultadoComando<Nada> salvar_dados(const Dados& dados, PastaDeDados& pasta);

  std::filesystem::path caminho_;
  int descritor_ = -1;
  detalhe::Saber saber_;
};

// One data file, or nothing when it is missing, not a regular file (a named pipe
// never blocks the start), unreadable or does not parse.
std::optional<Dados> ler_dados(const std::filesystem::path& arquivo);

// "dados.json", else the backup copy, else empty data. Writes nothing. A data file
// that is a link to a regular file is read at its target, and its backup copy is
// the one beside the target; a link that leads nowhere reachable gives empty data.
// Remembers in `pasta`, for its saves, the content of the file it loaded.
Carga carregar_dados(PastaDeDados& pasta);

// Writes the temporary file (created anew, flushed to disk, never through a link)
// and puts it at the data file's name: by an exchange that hands back what stood
// there; else what stands there is moved away first (the program's own file straight
// to the backup copy's name, the older backup copy kept aside until the new text is
// in place; anything else to a kept name) and the new text takes the empty name only
// while it is empty: by a rename that refuses to replace (the kernel's exFAT), a hard
// link (NFS, sshfs), or a plain rename once two looks a moment apart found the name
// empty (FUSE); a try that does not place its text puts the program's own file back
// the same way, so that it never replaces a version put at the name meanwhile. A
// refused link teaches that the folder has no links only when a link onto a fresh
// name of the save's own is refused too. A crash at any point leaves the last text
// written or the new one where the next start looks. What stood at the name becomes the backup copy when its
// content is the program's own, and is kept aside otherwise (where the run knows no
// text of its own, one that reads as data waits first at the backup copy's temporary
// name, which the start loads); the older backup copy gives way only to the
// program's own, is read first unless it shows exactly what it showed when this
// process put it there or read it (where the exchange is), and is kept aside when it
// does not read as data. A data file that is a
// link is saved at its final target, created there when missing in an existing
// folder, the link kept, with the temporary file and the backup copy beside the
// target; a link is never replaced. Afterwards data file and backup copy are
// owner-only where the file system keeps modes. Fails only with `disco`: the
// system's text (also where a file that may be the program's own last text cannot
// be read: at the data file's name without the exchange, or at the backup copy's
// temporary name, where a save cut short leaves it; and "File name too long" where the
// names made from a long data file name cannot be told apart from it), or, when the
// data file kept changing under every try, a message in the current language. The
// data file and its backup copy then still are what they were, but for leftovers of
// an earlier save already kept aside and, without the exchange, the program's last
// text left at the backup copy's name (the older copy kept aside) when something put
// at the emptied name stays there or the rename back fails. Once the new text is in
// place nothing can fail any more.
ResultadoComando<Nada> salvar_dados(const Dados& dados, PastaDeDados& pasta);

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
// replaced in the target's folder; a replaced file keeps its permissions where the
// file system keeps modes (and its owner and group where allowed), a new one is
// owner-only; an existing file the user
// may not write is refused with the system's text, and so is a folder that takes no
// new file: an existing copy is never rewritten in place. Only a regular file is
// replaced: a folder is refused as "Is a directory (os error 21)", a named pipe, a
// device or a socket as "Operation not supported (os error 95)". Fails only with
// `disco`.
ResultadoComando<Nada> substituir_arquivo(const std::filesystem::path& destino, std::string_view bytes);

}  // namespace privacidade
