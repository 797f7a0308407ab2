// The save of the data file, one procedure in a few named steps (`salvar_em`):
// keep what earlier saves left at the save's names, write the temporary file, put
// it in place, and file what stood at the name. Two rules hold every step up: a
// save removes a name only when the file there is provably its own, and it knows
// its own file by content. Each step returns 0 or an errno.
#include <errno.h>
#include <stdio.h>

#include <new>
#include <vector>

#include "pasta_de_dados.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace privacidade {

namespace {

using arquivos::abrir_em;
using arquivos::Descritor;
using arquivos::Impressao;

// A step found the name changed under it, and the save looks again from the start.
// The system's own EAGAIN asks no more than that either.
constexpr int DE_NOVO = EAGAIN;
// Whole tries, each looking at the name afresh and writing the text anew; and the
// changes one way of placing the text takes in its stride within a try.
constexpr int TENTATIVAS = 3;
constexpr int VOLTAS = 4;

constexpr const char* GUARDADO = ".guardado-";
constexpr const char* ILEGIVEL = ".ilegivel-";

// renameat2's flags are unknown to the file system (NFS, FUSE, vfat before Linux 6.0).
bool sem_flags(int e) { return e == EINVAL || e == ENOSYS || e == EOPNOTSUPP; }

// The file at `nome` itself, for reading: never through a link, never blocking on a
// named pipe or a device.
int abrir_para_ler(int pasta, const std::string& nome) {
  return abrir_em(pasta, nome.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
}

// The `n`-th name tried for a file kept aside: "<prefixo>", then "<prefixo>-2"…
std::string numerado(const std::string& prefixo, int n) {
  return n == 1 ? prefixo : prefixo + "-" + std::to_string(n);
}

bool sumiu(int pasta, const std::string& nome) {
  struct stat st{};
  return ::fstatat(pasta, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

// The same file, not written since: a rename keeps all four, a write changes the last two.
bool mesma_versao(const struct stat& a, const struct stat& b) {
  return arquivos::mesmo_arquivo(a, b) && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The print of the regular file at `nome`; false when there is none to be had.
bool impressao_de(int pasta, const std::string& nome, Impressao& impressao) {
  Descritor fd(abrir_para_ler(pasta, nome));
  struct stat st{};
  return fd.valido() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
         arquivos::impressao_do_arquivo(fd.get(), impressao) == 0;
}

bool mesmo_conteudo(int pasta, const std::string& a, const std::string& b) {
  Impressao ia, ib;
  return impressao_de(pasta, a, ia) && impressao_de(pasta, b, ib) && ia == ib;
}

bool le_como_dados(int pasta, const std::string& nome) {
  Descritor fd(abrir_para_ler(pasta, nome));
  return fd.valido() && ler_dados_de(fd.get()).has_value();
}

// Moves the file at `de`, in one rename, to "<base><tipo><carimbo>", with "-2",
// "-3"… where that is taken: a name nothing else writes. 0 with the name in `para`,
// or the errno. Where the file system knows no rename that refuses to replace, the
// name is looked at right before a plain rename; with `so_sem_substituir` it then
// moves nothing and says so (EINVAL).
int tirar_do_caminho(int pasta, const std::string& de, const std::string& base, const char* tipo,
                     const std::string& carimbo, std::string& para, bool so_sem_substituir = false) {
  const std::string prefixo = base + tipo + carimbo;
  for (int n = 1; n < 1000; ++n) {
    para = numerado(prefixo, n);
    if (::renameat2(pasta, de.c_str(), pasta, para.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int e = errno;
    if (sem_flags(e) && !so_sem_substituir) {
      if (!sumiu(pasta, para)) continue;
      if (::renameat(pasta, de.c_str(), pasta, para.c_str()) == 0) return 0;
      e = errno;
    }
    if (e != EEXIST) return e;
  }
  return EEXIST;
}

// Gives the regular file at `nome` the further name "<nome>.guardado-<UTC time>": a
// hard link where the file system has them (no byte is read, so a file that can no
// longer be read is kept too), else a flushed copy. `visto` is left open on the
// file that received the name (FUSE keeps its number while it is open), `st` its
// metadata. 0 or the errno.
int dar_segundo_nome(int pasta, const std::string& nome, const std::string& carimbo, std::string& para,
                     Descritor& visto, struct stat& st) {
  const std::string prefixo = nome + GUARDADO + carimbo;
  for (int n = 1; n < 1000; ++n) {
    para = numerado(prefixo, n);
    if (::linkat(pasta, nome.c_str(), pasta, para.c_str(), 0) == 0) {
      visto = Descritor(abrir_para_ler(pasta, para));
      if (!visto.valido() || ::fstat(visto.get(), &st) != 0) return errno;
      // A hard link shares the bits with the data file, which may be readable by all.
      (void)::fchmod(visto.get(), 0600);
      return 0;
    }
    int e = errno;
    if (e == EEXIST) continue;
    // No file at the name for a moment: on FUSE a rename over it is not one step.
    if (e == ENOENT) return DE_NOVO;
    visto = Descritor(abrir_para_ler(pasta, nome));
    if (!visto.valido()) return errno == ENOENT ? DE_NOVO : errno;
    if (::fstat(visto.get(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return DE_NOVO;
    Descritor copia;
    if ((e = arquivos::criar_novo(pasta, para.c_str(), copia))) {
      if (e == EEXIST) continue;
      return e;
    }
    struct stat nova{};
    Impressao copiada;
    if (::fstat(copia.get(), &nova) != 0) return errno;
    e = arquivos::copiar(visto.get(), copia.get(), copiada);
    if (!e) e = copia.fechar();
    if (e && arquivos::e_o_arquivo(pasta, para.c_str(), nova)) ::unlinkat(pasta, para.c_str(), 0);
    return e;
  }
  return EEXIST;
}

// One save into the folder the data file's links lead to.
struct Salvamento {
  Salvamento(const Local& l, const std::optional<Impressao>& c, bool& ilegivel)
      : local(l), conhecido(c), copia_ilegivel(ilegivel) {}

  const Local& local;
  const std::optional<Impressao>& conhecido;  // the program's own last text
  bool& copia_ilegivel;                       // the backup copy did not load at start-up
  const std::string temporario = nome_temporario(local.nome);
  const std::string copia = nome_da_copia(local.nome);
  const std::string copia_temporaria = copia + ".tmp";
  // The time in the names of files kept aside, taken before anything moves: the
  // first call reads the time zone, and a displaced file must leave the save's
  // names in the very next call.
  const std::string carimbo = arquivos::carimbo_utc();
  // The temporary file, held open: a name is this save's own only while it leads here.
  Descritor escrito;
  struct stat st_escrito{};
  // What stood at the data file's name, at the names it is kept under now.
  std::vector<std::string> deslocados;

  int pasta() const { return local.pasta; }
  const char* nome() const { return local.nome.c_str(); }
  bool e_nosso(const std::string& nome) const {
    return escrito.valido() && arquivos::e_o_arquivo(pasta(), nome.c_str(), st_escrito);
  }
};

// Whether the file `st` at `nome` is the data file or its backup copy under another
// name, or holds the same bytes as one of them.
bool repetido(const Salvamento& s, const std::string& nome, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return false;
  for (const std::string& outro : {s.local.nome, s.copia}) {
    struct stat o{};
    if (::fstatat(s.pasta(), outro.c_str(), &o, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(o.st_mode)) continue;
    if (arquivos::mesmo_arquivo(o, st) || (o.st_size == st.st_size && mesmo_conteudo(s.pasta(), nome, outro)))
      return true;
  }
  return false;
}

// What a save cut short (a crash, a power loss, an undo that could not finish) left
// at the save's own names may be the only copy of something: its new text, or the
// file it had displaced. Each is removed only when the same bytes stay under the
// data file's or the backup copy's name, and kept aside otherwise.
int guardar_sobras(const Salvamento& s) {
  for (const std::string& sobra : {s.temporario, s.copia_temporaria}) {
    struct stat st{};
    if (::fstatat(s.pasta(), sobra.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      return errno;
    }
    if (repetido(s, sobra, st)) {
      if (::unlinkat(s.pasta(), sobra.c_str(), 0) != 0 && errno != ENOENT) return errno;
      continue;
    }
    std::string para;
    const char* tipo = le_como_dados(s.pasta(), sobra) ? GUARDADO : ILEGIVEL;
    const int e = tirar_do_caminho(s.pasta(), sobra, s.local.nome, tipo, s.carimbo, para);
    if (e && !(e == ENOENT && sumiu(s.pasta(), sobra))) return e;
  }
  return 0;
}

void remover_temporario(const Salvamento& s) {
  if (s.e_nosso(s.temporario)) ::unlinkat(s.pasta(), s.temporario.c_str(), 0);
}

// The new text in a file of its own at the temporary name, flushed to disk.
int gravar_temporario(Salvamento& s, std::string_view texto) {
  if (int e = arquivos::criar_novo(s.pasta(), s.temporario.c_str(), s.escrito)) return e == EEXIST ? DE_NOVO : e;
  int e = ::fstat(s.escrito.get(), &s.st_escrito) == 0 ? 0 : errno;
  if (!e) e = arquivos::escrever_tudo(s.escrito.get(), texto);
  if (!e) e = arquivos::descarregar(s.escrito.get());
  if (e) remover_temporario(s);
  return e;
}

// After the exchange, what it handed back could not be kept aside: the exchange is
// undone, but only while the new text is still at the name, so that a file that
// arrived meanwhile is never taken for it. What the temporary name then holds, if
// not the new text, stays for the next save to keep.
void desfazer_troca(const Salvamento& s) {
  if (s.e_nosso(s.local.nome)) (void)::renameat2(s.pasta(), s.temporario.c_str(), s.pasta(), s.nome(), RENAME_EXCHANGE);
}

// A folder or a link put at the name since the save looked is the user's own
// arrangement: back in place, and the save looks again. 0 when what was handed back
// is a file.
int repor_pasta_ou_ligacao(Salvamento& s) {
  const std::string guardado = s.deslocados.back();
  struct stat st{};
  if (::fstatat(s.pasta(), guardado.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !(S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)))
    return 0;
  if (!s.e_nosso(s.local.nome) ||
      ::renameat2(s.pasta(), guardado.c_str(), s.pasta(), s.nome(), RENAME_EXCHANGE) != 0)
    return 0;
  s.deslocados.pop_back();
  if (s.e_nosso(guardado)) ::unlinkat(s.pasta(), guardado.c_str(), 0);
  return DE_NOVO;
}

// The exchange: the new text takes the name in one step that hands back what stood
// there, which leaves the save's names in the next, before anything reads it. An
// empty name is taken only while it is still empty.
int trocar(Salvamento& s) {
  bool ocupado = s.local.existe;
  for (int volta = 0; volta < VOLTAS; ++volta) {
    if (!ocupado) {
      if (::renameat2(s.pasta(), s.temporario.c_str(), s.pasta(), s.nome(), RENAME_NOREPLACE) == 0) return 0;
      if (errno != EEXIST) return errno;
      ocupado = true;
      continue;
    }
    if (::renameat2(s.pasta(), s.temporario.c_str(), s.pasta(), s.nome(), RENAME_EXCHANGE) != 0) {
      if (errno != ENOENT) return errno;
      ocupado = false;
      continue;
    }
    std::string para;
    const int e = tirar_do_caminho(s.pasta(), s.temporario, s.local.nome, GUARDADO, s.carimbo, para);
    if (e == ENOENT && sumiu(s.pasta(), s.temporario)) return 0;  // taken away meanwhile: nothing to keep
    if (e) {
      desfazer_troca(s);
      return e;
    }
    s.deslocados.push_back(para);
    return repor_pasta_ou_ligacao(s);
  }
  return DE_NOVO;
}

// Without the exchange but with a rename that refuses to replace (the kernel's vfat
// and exFAT): what stands at the name is moved aside in one rename, and the new text
// takes the name only while it is empty. A crash between the two leaves no data
// file, and the next start falls back on the backup copy; what was moved is kept.
int tirar_e_ocupar(Salvamento& s) {
  for (int volta = 0; volta < VOLTAS; ++volta) {
    if (::renameat2(s.pasta(), s.temporario.c_str(), s.pasta(), s.nome(), RENAME_NOREPLACE) == 0) return 0;
    int e = errno;
    if (e != EEXIST) {
      // The name was emptied for nothing: what stood there goes back, while it is empty.
      if (!s.deslocados.empty() && ::renameat2(s.pasta(), s.deslocados.back().c_str(), s.pasta(), s.nome(),
                                               RENAME_NOREPLACE) == 0)
        s.deslocados.pop_back();
      return e;
    }
    struct stat st{};
    if (::fstatat(s.pasta(), s.nome(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      return errno;
    }
    if (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)) return DE_NOVO;
    std::string para;
    e = tirar_do_caminho(s.pasta(), s.local.nome, s.local.nome, GUARDADO, s.carimbo, para, true);
    if (e == ENOENT && sumiu(s.pasta(), s.local.nome)) continue;
    if (e) return e;
    s.deslocados.push_back(para);
  }
  return DE_NOVO;
}

// The plain rename failed after the data file got its second name: that name goes
// again, but only while the data file still holds the same bytes.
void desfazer_segundo_nome(Salvamento& s) {
  const std::string guardado = s.deslocados.back();
  struct stat dados{}, segundo{};
  if (::fstatat(s.pasta(), s.nome(), &dados, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::fstatat(s.pasta(), guardado.c_str(), &segundo, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(dados.st_mode))
    return;
  if (arquivos::mesmo_arquivo(dados, segundo) || mesmo_conteudo(s.pasta(), s.local.nome, guardado)) {
    ::unlinkat(s.pasta(), guardado.c_str(), 0);
    s.deslocados.pop_back();
  }
}

// Neither flag (NFS, FUSE): what stands at the name gets a second name first, the
// name is looked at once more, and a plain rename puts the new text there. A file
// put at the name between that last look and the rename is replaced unseen.
int substituir_olhando(Salvamento& s) {
  for (int volta = 0; volta < VOLTAS; ++volta) {
    struct stat st{};
    if (::fstatat(s.pasta(), s.nome(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return errno;
      return ::renameat(s.pasta(), s.temporario.c_str(), s.pasta(), s.nome()) == 0 ? 0 : errno;
    }
    if (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode)) return DE_NOVO;
    std::string para;
    if (!S_ISREG(st.st_mode)) {
      // A named pipe, a device or a socket: moved aside whole, and the name looked at again.
      const int e = tirar_do_caminho(s.pasta(), s.local.nome, s.local.nome, ILEGIVEL, s.carimbo, para);
      if (e && !(e == ENOENT && sumiu(s.pasta(), s.local.nome))) return e;
      if (!e) s.deslocados.push_back(para);
      continue;
    }
    Descritor visto;
    struct stat st_visto{};
    int e = dar_segundo_nome(s.pasta(), s.local.nome, s.carimbo, para, visto, st_visto);
    // A create refused with ENOENT (FUSE vfat under load) is a failure unless the
    // file really is gone.
    if (e == DE_NOVO || (e == ENOENT && sumiu(s.pasta(), s.local.nome))) continue;
    if (e) return e;
    s.deslocados.push_back(para);
    struct stat agora{};
    // Changed since it got the second name: that file stays kept, and the name is looked at again.
    if (::fstatat(s.pasta(), s.nome(), &agora, AT_SYMLINK_NOFOLLOW) != 0 || !mesma_versao(agora, st_visto)) continue;
    if (::renameat(s.pasta(), s.temporario.c_str(), s.pasta(), s.nome()) == 0) return 0;
    e = errno;
    desfazer_segundo_nome(s);
    return e;
  }
  return DE_NOVO;
}

// The new text at the data file's name, by the safest way the file system knows.
// What stood there is in `s.deslocados` whatever the outcome, unless it could be
// put back.
int por_no_lugar(Salvamento& s) {
  int e = trocar(s);
  if (sem_flags(e)) e = tirar_e_ocupar(s);
  if (sem_flags(e)) e = substituir_olhando(s);
  return e;
}

// The program's own last text becomes the backup copy, in place of the older one,
// by a rename: the backup copy is never rewritten in place.
void fazer_copia(Salvamento& s, const std::string& guardado, const Descritor& fd, const struct stat& st) {
  if (s.copia_ilegivel) {
    // A backup copy that did not load at start-up may be the only trace of
    // something: kept aside before a newer one takes its name, or left as it is
    // until a later save can.
    struct stat b{};
    std::string para;
    if (::fstatat(s.pasta(), s.copia.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(b.st_mode) &&
        tirar_do_caminho(s.pasta(), s.copia, s.copia, ILEGIVEL, s.carimbo, para) != 0)
      return;
    s.copia_ilegivel = false;
  }
  // After a power loss the backup copy must not be found holding the text that the
  // data file still has: the data file's new name reaches the disk first.
  ::fsync(s.pasta());
  if (st.st_uid == ::geteuid()) {
    // The data file may have been readable by all.
    (void)::fchmod(fd.get(), 0600);
    (void)::renameat(s.pasta(), guardado.c_str(), s.pasta(), s.copia.c_str());
    return;
  }
  // Another account's file (one restored as root, say) cannot be made owner-only:
  // the backup copy is a copy of it that is the user's own, renamed into place
  // whole; the kept name then holds the backup copy's bytes and goes.
  Descritor nova;
  struct stat st_nova{};
  if (arquivos::criar_novo(s.pasta(), s.copia_temporaria.c_str(), nova) != 0) return;
  Impressao copiada;
  int e = ::fstat(nova.get(), &st_nova) == 0 ? 0 : errno;
  if (!e) e = arquivos::copiar(fd.get(), nova.get(), copiada);
  if (!e) e = nova.fechar();
  if (!e && copiada == *s.conhecido &&
      ::renameat(s.pasta(), s.copia_temporaria.c_str(), s.pasta(), s.copia.c_str()) == 0) {
    ::unlinkat(s.pasta(), guardado.c_str(), 0);
    return;
  }
  if (arquivos::e_o_arquivo(s.pasta(), s.copia_temporaria.c_str(), st_nova))
    ::unlinkat(s.pasta(), s.copia_temporaria.c_str(), 0);
}

// What stood at the name, now kept aside: the program's own last text (by content)
// becomes the backup copy; anything else stays kept, renamed ".ilegivel-" when it
// does not read as data.
void arquivar(Salvamento& s, const std::string& guardado) {
  Descritor fd(abrir_para_ler(s.pasta(), guardado));
  struct stat st{};
  if (!fd.valido() || ::fstat(fd.get(), &st) != 0) return;
  if (S_ISREG(st.st_mode) && s.conhecido && static_cast<std::uint64_t>(st.st_size) == s.conhecido->tamanho) {
    Impressao impressao;
    if (arquivos::impressao_do_arquivo(fd.get(), impressao) == 0 && impressao == *s.conhecido) {
      fazer_copia(s, guardado, fd, st);
      return;
    }
  }
  // It stood at a name that may have been readable by all.
  if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) (void)::fchmod(fd.get(), 0600);
  if (guardado.find(GUARDADO) == std::string::npos || ler_dados_de(fd.get())) return;
  std::string para;
  (void)tirar_do_caminho(s.pasta(), guardado, s.local.nome, ILEGIVEL, s.carimbo, para);
}

// One try, top to bottom.
int salvar_em(Salvamento& s, std::string_view texto) {
  if (int e = guardar_sobras(s)) return e;
  if (int e = gravar_temporario(s, texto)) return e;
  int e;
  try {
    e = por_no_lugar(s);
  } catch (const std::bad_alloc&) {
    // Out of memory on the way: what counts is whether the new text is in place.
    // Whatever the step had in hand stays where it is, for the next save to keep.
    if (!s.e_nosso(s.local.nome)) {
      remover_temporario(s);
      throw;
    }
    e = 0;
  }
  if (e) remover_temporario(s);
  try {
    for (const std::string& guardado : s.deslocados) arquivar(s, guardado);
  } catch (const std::bad_alloc&) {
    // Each stays kept under the name it has: filing them is no part of the outcome.
  }
  if (e) return e;
  // The new text is in place; a folder that cannot be flushed changes nothing the
  // caller could undo.
  ::fsync(s.pasta());
  return 0;
}

}  // namespace

ResultadoComando<Nada> salvar_dados(const Dados& dados, PastaDeDados& pasta) {
  const std::string texto = dados_para_json_indentado(dados);
  for (int tentativa = 0; tentativa < TENTATIVAS; ++tentativa) {
    // A name that cannot be looked at fails the save before anything is written: a
    // file that may be there unseen is never replaced.
    auto achado = localizar(pasta.descritor_);
    if (!achado) return Falha{std::move(achado).erro()};
    const Local& local = achado.valor();
    // A link is the user's own arrangement: one that leads to anything but a regular
    // file is never replaced by one. Nor is a folder at the data file's name.
    if (local.existe && S_ISDIR(local.st.st_mode)) return Falha{arquivos::erro_do_sistema(EISDIR)};
    if (local.ligacao && local.existe && !S_ISREG(local.st.st_mode))
      return Falha{arquivos::erro_do_sistema(ENOTSUP)};

    Salvamento s{local, pasta.conhecido_, pasta.copia_ilegivel_};
    const int e = salvar_em(s, texto);
    if (e == 0) {
      pasta.conhecido_ = arquivos::impressao_de(texto);
      return Nada{};
    }
    if (e != DE_NOVO) return Falha{arquivos::erro_do_sistema(e)};
  }
  return Falha{ErroComando::disco(traduzir_com("erro-dados-mudando"))};
}

}  // namespace privacidade
