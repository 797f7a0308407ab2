// The save of the data file, one procedure top to bottom (`salvar_em`): keep what
// earlier saves left at the save's names, write the temporary file, put it at the
// data file's name by the way the file system allows, and file away what stood there.
// Two rules hold every step up: a save removes a name only when the file there is
// provably its own, and it knows its own file by content. And one more: a crash at
// any point leaves, where the next start looks, the last text the program wrote or
// the new one.
//
// Every name another program may write (the data file's, the backup copy's) is
// handled one way. A file leaves it only by a move to a fresh name of the save's own,
// which nobody else writes (the temporary names, kept names found free); a file takes
// it only by a step that refuses a taken name (RENAME_NOREPLACE, a hard link) or
// hands back what stood there (RENAME_EXCHANGE). What a save judges, it judges where
// it moved it, and it removes only there. FUSE, which has neither step, is the one
// exception: two looks, then a plain rename.
#include <errno.h>
#include <time.h>

#include <new>
#include <vector>

#include "pasta_de_dados.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace privacidade {

namespace {

using arquivos::abrir_em;
using arquivos::Descritor;
using arquivos::Impressao;
using detalhe::Colocacao;

// Whole tries, each looking at the name afresh and writing the text anew.
constexpr int TENTATIVAS = 4;
// Files put at the emptied name during one try that it keeps aside before it gives
// the name up and tries again.
constexpr int CHEGADAS = 3;
// How many numbered names a file kept aside may take within one second.
constexpr int NUMEROS = 1000;

// How a step ended.
enum class Desfecho {
  feito,
  mudou,      // the name changed under it (taken, or a folder or a link put there): look again
  nao_serve,  // the file system lacks what this way needs; the step moved nothing
  falhou,     // with the errno in `erro`
};
struct Passo {
  Desfecho desfecho = Desfecho::feito;
  int erro = 0;
  bool feito() const { return desfecho == Desfecho::feito; }
};
constexpr Passo FEITO{};
constexpr Passo MUDOU{Desfecho::mudou};
constexpr Passo NAO_SERVE{Desfecho::nao_serve};
Passo falha(int e) { return {Desfecho::falhou, e}; }

// renameat2's flags unknown to the file system (NFS, FUSE, vfat before Linux 6.0).
bool flags_desconhecidas(int e) { return e == EINVAL || e == ENOSYS || e == EOPNOTSUPP; }
// Hard links unknown to it (vfat, exFAT, most FUSE mounts).
bool ligacoes_desconhecidas(int e) { return e == EPERM || e == EOPNOTSUPP || e == ENOSYS; }

// The file at `nome` itself, for reading: never through a link, never blocking on a
// named pipe or a device.
int abrir_para_ler(int pasta, const std::string& nome) {
  return abrir_em(pasta, nome.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
}

bool sumiu(int pasta, const std::string& nome) {
  struct stat st{};
  return ::fstatat(pasta, nome.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

bool pasta_ou_ligacao(const struct stat& st) { return S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode); }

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

// One try of a save into the folder the data file's links lead to, and what it
// moved: each field is set right after the call that moved the file it names.
struct Salvamento {
  Salvamento(const Local& l, detalhe::Saber& saber, const Impressao& novo) : local(l), saber(saber), novo(novo) {}

  const Local& local;
  detalhe::Saber& saber;  // what this process knows of the folder, learnt as the try goes
  const Impressao& novo;  // the print of the new text
  const std::string temporario = nome_temporario(local.nome);
  const std::string copia = nome_da_copia(local.nome);
  const std::string copia_temporaria = nome_da_copia_temporaria(local.nome);
  // The time in the names of files kept aside, taken before anything moves: the
  // first call reads the time zone, and a displaced file must leave the save's
  // names in the very next call.
  const std::string carimbo = arquivos::carimbo_utc();
  // The temporary file, held open: a name is this save's own only while it leads
  // here. Only the save writes at that name.
  Descritor escrito;
  struct stat st_escrito{};
  // The new text took the name: from here on the save has succeeded.
  bool no_lugar = false;
  // What stood at the data file's name, at the kept names it went to, first first.
  // Room is made before anything moves: recording a move never fails.
  std::vector<std::string> deslocados;
  // Without the exchange: the program's own file went from the data file's name to
  // the backup copy's temporary name (`proprio` held open on what its content showed
  // it to be there), where the next start finds it until it takes the backup copy's
  // name; and the older backup copy to `copia_velha`, with the content it had when it
  // went (`velha`, when it could be read and read as data: only then may it give way).
  bool proprio_fora = false;
  // … left there by a save cut short: the backup copy's name still holds the older copy.
  bool proprio_da_sobra = false;
  // Where the run knows no text of its own (its start could not read the file it
  // should have loaded), a file that reads as data at a name the start loads may be
  // the last text an earlier run wrote. It waits at the backup copy's temporary name,
  // moved there from the data file's or left there by a save cut short (`da_sobra`),
  // until the new text is in place, and is kept aside then.
  bool incerto_fora = false;
  bool incerto_da_sobra = false;
  Descritor proprio;
  struct stat st_proprio{};
  std::string copia_velha;
  std::optional<Impressao> velha;
  // A leftover of a save cut short that holds the program's own last text, at the
  // kept name it was moved to: the backup copy, once the new text is in place.
  std::string sobra_propria;
  // The program's own last text became the backup copy, and what fstat showed of it
  // right after it took the name.
  bool copia_feita = false;
  std::optional<detalhe::Vista> copia_posta;
  // Names were changed after the folder was last flushed.
  bool por_descarregar = false;

  int pasta() const { return local.pasta; }
  const char* nome() const { return local.nome.c_str(); }
  Colocacao& colocacao() const { return saber.colocacao; }
  bool e_nosso(const std::string& nome) const {
    return escrito.valido() && arquivos::e_o_arquivo(pasta(), nome.c_str(), st_escrito);
  }
  // Cut to fit, names made from a long data file name may meet it: the temporary
  // file or the backup copy would be the data file. They never meet one another: each
  // keeps its own suffix whole.
  bool nomes_se_encontram() const {
    return temporario == local.nome || copia == local.nome || copia_temporaria == local.nome;
  }
  bool nome_do_salvamento(const std::string& nome) const {
    return nome == local.nome || nome == temporario || nome == copia || nome == copia_temporaria;
  }
};

// The `n`-th name for a file kept aside beside `base`: "<base><tipo><carimbo>", then
// "-2", "-3"…, `base` cut short where the whole would not fit.
std::string nome_guardado(const std::string& base, std::string_view tipo, const std::string& carimbo, int n) {
  std::string sufixo(tipo);
  sufixo += carimbo;
  if (n > 1) sufixo += "-" + std::to_string(n);
  return nome_que_cabe(base, sufixo);
}

// Moves the file at `de`, in one rename, to a name kept beside `base` that nothing
// else writes; `para` receives it. The rename refuses to replace where the folder
// knows how; elsewhere the name is looked at right before a plain rename. In the way
// without the exchange a refusal of the flag moves nothing and says so.
Passo tirar_do_caminho(Salvamento& s, const std::string& de, const std::string& base, std::string_view tipo,
                       Colocacao colocacao, std::string& para) {
  const auto feito = [&s] {
    s.por_descarregar = true;
    return FEITO;
  };
  bool recusa = colocacao <= Colocacao::sem_substituir;
  for (int n = 1; n < NUMEROS; ++n) {
    para = nome_guardado(base, tipo, s.carimbo, n);
    // A cut base may give back one of the save's own names.
    if (s.nome_do_salvamento(para)) continue;
    if (recusa) {
      if (::renameat2(s.pasta(), de.c_str(), s.pasta(), para.c_str(), RENAME_NOREPLACE) == 0) return feito();
      const int e = errno;
      if (e == EEXIST) continue;
      if (!flags_desconhecidas(e)) return falha(e);
      if (colocacao == Colocacao::sem_substituir) return NAO_SERVE;
      recusa = false;
    }
    struct stat st{};
    if (::fstatat(s.pasta(), para.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (errno != ENOENT) return falha(errno);
    return ::renameat(s.pasta(), de.c_str(), s.pasta(), para.c_str()) == 0 ? feito() : falha(errno);
  }
  return falha(EEXIST);
}

// Whether the file `st` at `nome` holds the same bytes as the data file or its
// backup copy. By content alone: where a file system numbers names rather than
// files (sshfs), equal numbers prove nothing.
bool repetido(const Salvamento& s, const std::string& nome, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) return false;
  for (const std::string& outro : {s.local.nome, s.copia}) {
    struct stat o{};
    if (::fstatat(s.pasta(), outro.c_str(), &o, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(o.st_mode) ||
        o.st_size != st.st_size)
      continue;
    if (mesmo_conteudo(s.pasta(), nome, outro)) return true;
  }
  return false;
}

// Whether the file `st` may hold the program's own last text: a regular file of its
// length, or any regular file while the run knows no text of its own (the start
// could not read the one an earlier run left).
bool pode_ser_proprio(const Salvamento& s, const struct stat& st) {
  const auto& conhecido = s.saber.conhecido;
  return S_ISREG(st.st_mode) && (!conhecido || static_cast<std::uint64_t>(st.st_size) == conhecido->tamanho);
}

// Whether the open file `fd` (`st`) holds the program's own last text: 0 with the
// answer in `proprio`, or the errno of a read that failed, when nobody can tell.
int conferir_proprio(const Salvamento& s, int fd, const struct stat& st, bool& proprio) {
  proprio = false;
  const auto& conhecido = s.saber.conhecido;
  if (!conhecido || !pode_ser_proprio(s, st)) return 0;
  Impressao impressao;
  if (int e = arquivos::impressao_do_arquivo(fd, impressao)) return e;
  proprio = impressao == *conhecido;
  return 0;
}

// Where the run knows no text of its own, whether the open file `fd` may be the last
// text an earlier run wrote: it reads as data. 0 with the answer in `incerto`, or the
// errno of an examination or read that failed: a failed read is never taken for "not
// data".
int conferir_incerto(const Salvamento& s, int fd, bool& incerto) {
  incerto = false;
  if (s.saber.conhecido) return 0;
  int e = 0;
  incerto = ler_dados_de(fd, nullptr, nullptr, &e).has_value();
  return e;
}

// The names changed so far, on disk before the next step that replaces or removes a
// name: a power loss must not keep that step and lose the renames before it.
void descarregar_pasta(Salvamento& s) {
  if (s.por_descarregar) ::fsync(s.pasta());
  s.por_descarregar = false;
}

// Removes `nome`, a file whose bytes are kept elsewhere, once the folder holds the
// names that keep them.
void remover(Salvamento& s, const std::string& nome) {
  descarregar_pasta(s);
  ::unlinkat(s.pasta(), nome.c_str(), 0);
}

// What a save cut short (a crash, a power loss, an undo that could not finish) left
// at the save's own names may be the only copy of something: its new text, its own
// last text, or a file it had displaced. The program's own last text at the backup
// copy's temporary name, under no other name, is where the next start finds it: it
// stays there as the program's own file, and takes the backup copy's name once the
// new text is in place. Any other leftover first leaves the name for a kept one, and
// is judged there: removed when the same bytes stay under the data file's or the
// backup copy's name, kept otherwise (".ilegivel-" when it does not read as data);
// the program's own last text among them becomes the backup copy once the new text is
// in place.
int guardar_sobras(Salvamento& s) {
  const Colocacao colocacao = s.colocacao() <= Colocacao::sem_substituir ? Colocacao::troca : s.colocacao();
  for (const std::string& sobra : {s.temporario, s.copia_temporaria}) {
    struct stat st{};
    if (::fstatat(s.pasta(), sobra.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      return errno;
    }
    if (sobra == s.copia_temporaria && pode_ser_proprio(s, st) && !repetido(s, sobra, st)) {
      // The start loads this name: one that may hold the last text and cannot be read
      // stays where it is, and the save fails rather than guess. Filed away as
      // another's, a crash before the new text took the data file's name would leave
      // the next start an older text.
      Descritor fd(abrir_para_ler(s.pasta(), sobra));
      struct stat visto{};
      bool proprio = false;
      bool incerto = false;
      int e = !fd.valido() ? errno : ::fstat(fd.get(), &visto) != 0 ? errno : 0;
      if (!e) e = conferir_proprio(s, fd.get(), visto, proprio);
      if (!e) e = conferir_incerto(s, fd.get(), incerto);
      if (e) {
        if (e == ENOENT && sumiu(s.pasta(), sobra)) continue;
        return e;
      }
      if (proprio) {
        s.proprio = std::move(fd);
        s.st_proprio = visto;
        s.proprio_fora = s.proprio_da_sobra = true;
        continue;
      }
      if (incerto) {
        s.incerto_fora = s.incerto_da_sobra = true;
        continue;
      }
    }
    std::string guardado;
    const Passo p = tirar_do_caminho(s, sobra, s.local.nome, GUARDADO, colocacao, guardado);
    if (!p.feito()) {
      if (p.erro == ENOENT && sumiu(s.pasta(), sobra)) continue;
      return p.erro;
    }
    // One that cannot be opened or examined stays kept as it is.
    Descritor fd(abrir_para_ler(s.pasta(), guardado));
    if (!fd.valido() || ::fstat(fd.get(), &st) != 0) continue;
    if (repetido(s, guardado, st)) {
      remover(s, guardado);
      continue;
    }
    bool proprio = false;
    if (conferir_proprio(s, fd.get(), st, proprio) == 0 && proprio) {
      if (s.sobra_propria.empty()) s.sobra_propria = guardado;
      continue;
    }
    if (ler_dados_de(fd.get())) continue;
    std::string para;
    (void)tirar_do_caminho(s, guardado, s.local.nome, ILEGIVEL, colocacao, para);
  }
  return 0;
}

void remover_temporario(Salvamento& s) {
  if (s.e_nosso(s.temporario)) remover(s, s.temporario);
}

// The new text in a file of its own at the temporary name, flushed to disk.
Passo gravar_temporario(Salvamento& s, std::string_view texto) {
  if (int e = arquivos::criar_novo(s.pasta(), s.temporario.c_str(), s.escrito)) return e == EEXIST ? MUDOU : falha(e);
  if (::fstat(s.escrito.get(), &s.st_escrito) != 0) {
    const int e = errno;
    // Nothing is written yet: an empty file at the name holds nothing to lose,
    // whoever made it.
    s.escrito = Descritor();
    struct stat st{};
    if (::fstatat(s.pasta(), s.temporario.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_size == 0)
      remover(s, s.temporario);
    return falha(e);
  }
  int e = arquivos::escrever_tudo(s.escrito.get(), texto);
  if (!e) e = arquivos::descarregar(s.escrito.get());
  if (!e) return FEITO;
  remover_temporario(s);
  return falha(e);
}

// ---- The exchange (ext4, tmpfs, btrfs, XFS) -------------------------------------

// After the exchange, what it handed back could not be kept aside: the exchange is
// undone, but only while the new text is still at the name, so that a file that
// arrived meanwhile is never taken for it. Where the undo itself fails the new text
// stays in place, the save has succeeded, and what it displaced stays at the
// temporary name for the next save to keep.
Passo desfazer_troca(Salvamento& s, Passo falhou) {
  if (!s.e_nosso(s.local.nome)) {
    s.no_lugar = false;
    return falhou;
  }
  if (::renameat2(s.pasta(), s.temporario.c_str(), s.pasta(), s.nome(), RENAME_EXCHANGE) != 0) return FEITO;
  s.no_lugar = false;
  return falhou;
}

// A folder or a link put at the name since the save looked is the user's own
// arrangement: back in place, and the save looks again.
Passo repor_pasta_ou_ligacao(Salvamento& s) {
  const std::string& guardado = s.deslocados.back();
  struct stat st{};
  if (::fstatat(s.pasta(), guardado.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !pasta_ou_ligacao(st)) return FEITO;
  if (!s.e_nosso(s.local.nome) ||
      ::renameat2(s.pasta(), guardado.c_str(), s.pasta(), s.nome(), RENAME_EXCHANGE) != 0)
    return FEITO;
  s.no_lugar = false;
  s.por_descarregar = true;
  if (s.e_nosso(guardado)) remover(s, guardado);
  s.deslocados.pop_back();
  return MUDOU;
}

// The new text takes the name in one step that hands back what stood there, which
// leaves the save's names in the next, before anything reads it. An empty name is
// taken only while it is still empty. Nothing is ever without a name.
Passo trocar(Salvamento& s) {
  if (s.local.existe) {
    if (::renameat2(s.pasta(), s.temporario.c_str(), s.pasta(), s.nome(), RENAME_EXCHANGE) == 0) {
      s.no_lugar = true;
      s.por_descarregar = true;
      std::string para;
      const Passo p = tirar_do_caminho(s, s.temporario, s.local.nome, GUARDADO, Colocacao::troca, para);
      if (p.feito()) {
        s.deslocados.push_back(std::move(para));
        return repor_pasta_ou_ligacao(s);
      }
      if (p.erro == ENOENT && sumiu(s.pasta(), s.temporario)) return FEITO;  // taken away meanwhile
      return desfazer_troca(s, p);
    }
    const int e = errno;
    if (flags_desconhecidas(e)) return NAO_SERVE;
    if (e != ENOENT) return falha(e);
  }
  if (::renameat2(s.pasta(), s.temporario.c_str(), s.pasta(), s.nome(), RENAME_NOREPLACE) == 0) {
    s.no_lugar = true;
    s.por_descarregar = true;
    return FEITO;
  }
  const int e = errno;
  if (e == EEXIST) return MUDOU;
  return flags_desconhecidas(e) ? NAO_SERVE : falha(e);
}

// ---- Without the exchange -------------------------------------------------------

// The link made `de` another name of the file now at `para`; `de` goes, but only
// while it still holds what `para` does: the temporary file while it is the file the
// save wrote; the program's own last text at the backup copy's temporary name, a
// fresh name nobody else writes, judged its own there; any other while its bytes are
// the same.
void desligar(Salvamento& s, const std::string& de, const std::string& para) {
  const bool igual = de == s.temporario ? arquivos::e_o_arquivo(s.pasta(), de.c_str(), s.st_escrito)
                                        : (de == s.copia_temporaria && s.proprio.valido()) ||
                                              mesmo_conteudo(s.pasta(), de, para);
  if (igual) remover(s, de);
}

// Whether the name `de` holds a regular file.
bool arquivo_comum(int pasta, const std::string& de) {
  struct stat st{};
  return ::fstatat(pasta, de.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// Whether links are unknown to the folder, asked by a link of `de` onto a kept name
// found free, which no other writer takes: NAO_SERVE when they are, MUDOU when they
// are not (the refusal that led here came from the name, which changed), or the
// failure of a link refused otherwise.
Passo sondar_ligacoes(Salvamento& s, const std::string& de) {
  for (int n = 1; n < NUMEROS; ++n) {
    const std::string sonda = nome_guardado(s.local.nome, GUARDADO, s.carimbo, n);
    if (s.nome_do_salvamento(sonda) || !sumiu(s.pasta(), sonda)) continue;
    if (::linkat(s.pasta(), de.c_str(), s.pasta(), sonda.c_str(), 0) == 0) {
      s.por_descarregar = true;
      if (mesmo_conteudo(s.pasta(), sonda, de)) remover(s, sonda);
      return MUDOU;
    }
    const int e = errno;
    if (e == EEXIST) continue;
    if (ligacoes_desconhecidas(e) && sumiu(s.pasta(), sonda)) return NAO_SERVE;
    return ligacoes_desconhecidas(e) ? MUDOU : falha(e);
  }
  return falha(EEXIST);
}

// A hard link of the regular file `de` at `para`, the data file's or the backup
// copy's name, which refuses a taken name (NFS, sshfs).
Passo ligar(Salvamento& s, const std::string& de, const std::string& para) {
  if (::linkat(s.pasta(), de.c_str(), s.pasta(), para.c_str(), 0) == 0) return FEITO;
  const int e = errno;
  if (e == EEXIST) {
    // NFS answers EEXIST to a link it made when its first answer was lost: the link
    // count tells (open(2)). sshfs always says 1, and never retransmits.
    const bool temporario = de == s.temporario;
    const Descritor& fd = temporario ? s.escrito : s.proprio;
    const struct stat& antes = temporario ? s.st_escrito : s.st_proprio;
    struct stat agora{};
    if ((temporario || de == s.copia_temporaria) && fd.valido() && ::fstat(fd.get(), &agora) == 0 &&
        agora.st_nlink > antes.st_nlink)
      return FEITO;
    return MUDOU;
  }
  if (e == ENOENT && !sumiu(s.pasta(), de)) {
    // sshfs looks the new name up once the server has made the link: a writer there
    // that moved the file away meanwhile turns a link made into ENOENT. The new text
    // still at the name was placed; else the name is looked at again.
    Impressao la;
    return de == s.temporario && impressao_de(s.pasta(), para, la) && la == s.novo ? FEITO : MUDOU;
  }
  if (!ligacoes_desconhecidas(e)) return falha(e);
  // sshfs answers EPERM, not EEXIST, to a link onto a name a file took on the server
  // since the kernel looked, and a writer there may have moved that file away again
  // before anyone looks: a name found empty proves nothing of the folder, and only the
  // probe tells. A name found taken spares the probe its link and its reads.
  struct stat st{};
  if (::fstatat(s.pasta(), para.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return MUDOU;
  if (errno != ENOENT) return falha(errno);
  return sondar_ligacoes(s, de);
}

// Puts the file at `de` at the name `para` only while `para` is empty, never
// replacing what stands there (MUDOU then).
Passo ocupar(Salvamento& s, const std::string& de, const std::string& para) {
  const auto feito = [&s] {
    s.por_descarregar = true;
    return FEITO;
  };
  if (s.colocacao() <= Colocacao::sem_substituir) {
    if (::renameat2(s.pasta(), de.c_str(), s.pasta(), para.c_str(), RENAME_NOREPLACE) == 0) return feito();
    const int e = errno;
    if (e == EEXIST) return MUDOU;
    return flags_desconhecidas(e) ? NAO_SERVE : falha(e);
  }
  const bool nome_comum = para == s.local.nome || para == s.copia;
  if (s.colocacao() == Colocacao::ligacoes && nome_comum && (de == s.temporario || arquivo_comum(s.pasta(), de))) {
    // A hard link refuses an existing name (NFS, sshfs): the new text, the program's
    // last text, and a file put back after a try that failed, take the names other
    // writers may write this way. Then `de` goes, only while it holds the same.
    const Passo p = ligar(s, de, para);
    if (p.feito()) {
      s.por_descarregar = true;
      desligar(s, de, para);
    }
    if (p.desfecho != Desfecho::nao_serve) return p;
    s.colocacao() = Colocacao::olhando;
  }
  // Neither flag, and no link for this file. The refusing rename is tried all the
  // same: on FUSE the kernel answers EEXIST for a name it knows before the file
  // system is asked.
  if (::renameat2(s.pasta(), de.c_str(), s.pasta(), para.c_str(), RENAME_NOREPLACE) == 0) return feito();
  const int e = errno;
  if (e == EEXIST) return MUDOU;
  if (!flags_desconhecidas(e)) return falha(e);
  if (nome_comum) {
    // FUSE answers a look with ENOENT while a rename over the name is under way:
    // a name others write counts as empty only if it still is a moment later.
    const struct timespec pausa{0, 2'000'000};
    ::nanosleep(&pausa, nullptr);
  }
  struct stat st{};
  if (::fstatat(s.pasta(), para.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return MUDOU;
  if (errno != ENOENT) return falha(errno);
  if (::renameat(s.pasta(), de.c_str(), s.pasta(), para.c_str()) != 0) return falha(errno);
  return feito();
}

// The older backup copy set aside goes back to its name, only while that is empty.
void repor_copia_velha(Salvamento& s) {
  if (!s.copia_velha.empty() && ocupar(s, s.copia_velha, s.copia).feito()) {
    s.copia_velha.clear();
    s.velha.reset();
  }
}

// A try that did not place its text puts back what it moved, each only while its
// name is empty: what stood at the data file's name when it began (the program's own
// file, one that may be an earlier run's last text, or the first other one), then the
// older backup copy. The program's own file
// that cannot go back takes the backup copy's name instead, where the next start
// finds it, and the older copy stays kept.
void desfazer(Salvamento& s) {
  if (s.proprio_fora) {
    if (ocupar(s, s.copia_temporaria, s.local.nome).feito()) {
      s.proprio_fora = false;
    } else if (descarregar_pasta(s), ocupar(s, s.copia_temporaria, s.copia).feito()) {
      s.proprio_fora = false;
      return;
    }
  } else if (s.incerto_fora) {
    // One that cannot go back waits where it is, where the next start finds it.
    if (!s.incerto_da_sobra && ocupar(s, s.copia_temporaria, s.local.nome).feito()) s.incerto_fora = false;
  } else if (!s.deslocados.empty() && ocupar(s, s.deslocados.front(), s.local.nome).feito()) {
    s.deslocados.erase(s.deslocados.begin());
  }
  repor_copia_velha(s);
}

// The older backup copy, about to be set aside: the content it has now, when it
// can be read and reads as data. Only such a copy gives way to a newer one, and only
// while its kept name still holds that content.
std::optional<Impressao> copia_que_cede(const Salvamento& s, int fd) {
  struct stat st{};
  Impressao impressao;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || arquivos::impressao_do_arquivo(fd, impressao) != 0)
    return std::nullopt;
  if (impressao == s.saber.copia_conhecida || ler_dados_de(fd)) return impressao;
  return std::nullopt;
}

// The older backup copy is kept aside; then the program's own file leaves the data
// file's name for the backup copy's temporary name, a fresh name of the save's own,
// and is judged there. A crash before the new text takes the data file's name leaves
// the last text where the next start falls back on, and it takes the backup copy's
// name once the new text is in place.
Passo afastar_proprio(Salvamento& s) {
  struct stat b{};
  if (::fstatat(s.pasta(), s.copia.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0) {
    Descritor velha(abrir_para_ler(s.pasta(), s.copia));
    std::optional<Impressao> cede = velha.valido() ? copia_que_cede(s, velha.get()) : std::nullopt;
    std::string para;
    // An older copy that does not read may be the only trace of something.
    const std::string_view tipo = cede ? GUARDADO : ILEGIVEL;
    const Passo p = tirar_do_caminho(s, s.copia, s.copia, tipo, s.colocacao(), para);
    if (p.desfecho == Desfecho::falhou && p.erro == ENOENT && sumiu(s.pasta(), s.copia)) return MUDOU;
    if (!p.feito()) return p;
    s.copia_velha = std::move(para);
    s.velha = cede;
  } else if (errno != ENOENT) {
    return falha(errno);
  }
  const Passo p = ocupar(s, s.local.nome, s.copia_temporaria);
  if (!p.feito()) {
    desfazer(s);
    return p.desfecho == Desfecho::falhou && p.erro == ENOENT && sumiu(s.pasta(), s.local.nome) ? MUDOU : p;
  }
  s.proprio_fora = true;
  // What went is judged by what it is now: where a file system numbers names rather
  // than files (sshfs), a version renamed over the data file on the server since the
  // look went in its stead, under the number the name had.
  Descritor foi(abrir_para_ler(s.pasta(), s.copia_temporaria));
  struct stat st{};
  bool proprio = false;
  int e = !foi.valido() ? errno : ::fstat(foi.get(), &st) != 0 ? errno : conferir_proprio(s, foi.get(), st, proprio);
  if (e) {
    // Nobody can tell what went: everything goes back.
    desfazer(s);
    return e == ENOENT ? MUDOU : falha(e);
  }
  if (proprio) {
    s.proprio = std::move(foi);
    s.st_proprio = st;
    return FEITO;
  }
  // Another file took the data file's name between the look and the rename, and
  // went in its stead: kept aside as a file of others, and the older copy goes back.
  std::string para;
  const Passo q = tirar_do_caminho(s, s.copia_temporaria, s.local.nome, GUARDADO, s.colocacao(), para);
  if (!q.feito()) {
    desfazer(s);
    return q;
  }
  s.proprio_fora = false;
  s.deslocados.push_back(std::move(para));
  repor_copia_velha(s);
  return FEITO;
}

// A file that reads as data at the data file's name, where the run knows no text of
// its own: it leaves the name for the backup copy's temporary name, where the next
// start finds it, and the backup copy stays as it is.
Passo afastar_incerto(Salvamento& s) {
  const Passo p = ocupar(s, s.local.nome, s.copia_temporaria);
  if (p.feito()) {
    s.incerto_fora = true;
    return FEITO;
  }
  return p.desfecho == Desfecho::falhou && p.erro == ENOENT && sumiu(s.pasta(), s.local.nome) ? MUDOU : p;
}

// Moves aside whatever stands at the data file's name now: the program's own file, or
// one that may be an earlier run's last text, to the backup copy's temporary name,
// anything else to a kept name. FEITO once the name is empty.
Passo afastar(Salvamento& s) {
  struct stat st{};
  if (::fstatat(s.pasta(), s.nome(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? FEITO : falha(errno);
  // The user's own arrangement: the next look treats it as one found there.
  if (pasta_ou_ligacao(st)) return MUDOU;
  if (S_ISREG(st.st_mode) && !s.proprio_fora && !s.incerto_fora) {
    // A file that cannot be read may be the program's own last text: moved aside as
    // another's, a crash before the new text takes the name would leave the next
    // start only the older backup copy. The save does not guess.
    Descritor visto(abrir_para_ler(s.pasta(), s.local.nome));
    // FUSE answers ENOENT for a file that stands there while a rename over the name
    // is under way: look again.
    if (!visto.valido()) return errno == ENOENT ? MUDOU : falha(errno);
    if (::fstat(visto.get(), &st) != 0) return falha(errno);
    bool proprio = false, incerto = false;
    if (int e = conferir_proprio(s, visto.get(), st, proprio)) return falha(e);
    if (proprio) return afastar_proprio(s);
    if (int e = conferir_incerto(s, visto.get(), incerto)) return falha(e);
    if (incerto) return afastar_incerto(s);
  }
  // Anything else is moved aside whole, a named pipe or a device unread.
  std::string para;
  const std::string_view tipo = S_ISREG(st.st_mode) ? GUARDADO : ILEGIVEL;
  const Passo p = tirar_do_caminho(s, s.local.nome, s.local.nome, tipo, s.colocacao(), para);
  if (p.desfecho == Desfecho::falhou && p.erro == ENOENT && sumiu(s.pasta(), s.local.nome)) return MUDOU;
  if (!p.feito()) return p;
  s.deslocados.push_back(std::move(para));
  // What went may be a folder or a link put at the name since the look: back in place.
  struct stat foi{};
  if (::fstatat(s.pasta(), s.deslocados.back().c_str(), &foi, AT_SYMLINK_NOFOLLOW) == 0 && pasta_ou_ligacao(foi)) {
    if (ocupar(s, s.deslocados.back(), s.local.nome).feito()) s.deslocados.pop_back();
    return MUDOU;
  }
  return FEITO;
}

// Without the exchange (the kernel's exFAT and vfat; NFS and sshfs; FUSE): what
// stands at the name is moved aside in one rename, and the new text takes the name
// only while it is empty; a file put there meanwhile is moved aside too. A try that
// does not place its text puts back what it moved.
Passo tirar_e_ocupar(Salvamento& s) {
  try {
    Passo p = afastar(s);
    for (int chegadas = 0; p.feito(); ++chegadas) {
      p = ocupar(s, s.temporario, s.local.nome);
      if (p.feito()) {
        s.no_lugar = true;
        return FEITO;
      }
      if (p.desfecho != Desfecho::mudou || chegadas == CHEGADAS) break;
      p = afastar(s);
    }
    desfazer(s);
    return p;
  } catch (const std::bad_alloc&) {
    if (!s.no_lugar) desfazer(s);
    throw;
  }
}

// `passo` by the best way the folder has shown it takes; a way the file system lacks
// moves nothing and hands on to the next, which the folder keeps.
template <class Tentativa>
Passo aprendendo(Salvamento& s, Tentativa&& passo) {
  for (;;) {
    const Passo p = passo();
    if (p.desfecho != Desfecho::nao_serve) return p;
    if (s.colocacao() == Colocacao::olhando) return falha(EINVAL);
    s.colocacao() = static_cast<Colocacao>(static_cast<int>(s.colocacao()) + 1);
  }
}

// The new text at the data file's name.
Passo por_no_lugar(Salvamento& s) {
  return aprendendo(s, [&s] { return s.colocacao() == Colocacao::troca ? trocar(s) : tirar_e_ocupar(s); });
}

// ---- Filing away ----------------------------------------------------------------

// The program's own last text, open as `fd`, has taken the backup copy's name; where
// a view of it can serve a later save, what it shows now, when its modification time
// is still `escrito`, firm before it moved: nothing wrote it since it was judged.
void copia_feita(Salvamento& s, int fd, const std::optional<struct timespec>& escrito) {
  s.copia_feita = true;
  struct stat st{};
  if (s.colocacao() == Colocacao::troca && escrito && ::fstat(fd, &st) == 0 &&
      st.st_mtim.tv_sec == escrito->tv_sec && st.st_mtim.tv_nsec == escrito->tv_nsec)
    s.copia_posta = arquivos::vista_de(st);
}

// A file that stood at the backup copy's name, now at `guardado`, a kept name of this
// save's. The older copy the exchange handed back (`anterior`) gives way: unread when
// it is the copy this process made or loaded with the bytes it had then (its view's
// file, size and modification time: the exchange moved its change time), else when it
// reads as data. A file put at the name during the save is another program's and
// stays. What stays and does not read as data is kept as ".ilegivel-"; false when it
// cannot be, and stays at `guardado`. A program that still has the file open may
// write to it after the judgement: the folder is flushed first, and a file read is
// looked at again after the read, so that the removal follows the last look at once.
bool julgar_da_copia(Salvamento& s, const std::string& guardado, bool anterior) {
  descarregar_pasta(s);
  struct stat st{};
  if (::fstatat(s.pasta(), guardado.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (anterior && S_ISREG(st.st_mode) && s.saber.copia_vista &&
      arquivos::vista_de(st).mesmo_escrito(*s.saber.copia_vista)) {
    remover(s, guardado);
    return true;
  }
  Descritor fd(abrir_para_ler(s.pasta(), guardado));
  if (anterior) {
    struct stat antes{}, depois{};
    if (fd.valido() && ::fstat(fd.get(), &antes) == 0 && copia_que_cede(s, fd.get()) &&
        ::fstat(fd.get(), &depois) == 0 && arquivos::vista_de(antes).mesmo_escrito(arquivos::vista_de(depois))) {
      remover(s, guardado);
      return true;
    }
  } else if (fd.valido() && ler_dados_de(fd.get())) {
    return true;
  }
  std::string para;
  return tirar_do_caminho(s, guardado, s.copia, ILEGIVEL, s.colocacao(), para).feito();
}

// The program's last text at `de`, a fresh name of the save's own (open as `fd`,
// last modified at `escrito` as seen when it was judged), takes the backup copy's
// name by a step that refuses a taken name or hands back what stood there: with the
// exchange, what it hands back comes to `de` and is judged there; elsewhere a file
// that took the name meanwhile is moved to a kept name, the step tried again, and the
// file judged where it went. Whatever takes the backup copy's name does so once the names before
// it are on disk.
void tomar_copia(Salvamento& s, const std::string& de, int fd, const struct timespec& escrito) {
  // Only a modification time the clock has left a grain behind shows a write after now.
  const auto firme = arquivos::estampa_firme(escrito) ? std::optional(escrito) : std::nullopt;
  std::vector<std::pair<std::string, bool>> afastados;
  afastados.reserve(CHEGADAS + 1);
  // Once the name was found empty, whatever stands there came during the save.
  bool achada_vazia = false;
  for (int vez = 0; vez <= CHEGADAS; ++vez) {
    descarregar_pasta(s);
    if (s.colocacao() == Colocacao::troca) {
      if (::renameat2(s.pasta(), de.c_str(), s.pasta(), s.copia.c_str(), RENAME_EXCHANGE) == 0) {
        s.por_descarregar = true;
        copia_feita(s, fd, firme);
        if (achada_vazia) {
          // Another program's file, handed back: kept, never judged as the older copy.
          std::string para;
          if (tirar_do_caminho(s, de, s.copia, GUARDADO, Colocacao::troca, para).feito())
            julgar_da_copia(s, para, false);
          return;
        }
        if (julgar_da_copia(s, de, true)) return;
        // A copy that does not read as data and cannot be kept aside (every kept name
        // taken) goes back to its name, while the program's copy still holds it, until
        // a later save can keep it; the program's copy stays at `de`.
        struct stat nosso{};
        if (::fstat(fd, &nosso) == 0 && arquivos::e_o_arquivo(s.pasta(), s.copia.c_str(), nosso) &&
            ::renameat2(s.pasta(), de.c_str(), s.pasta(), s.copia.c_str(), RENAME_EXCHANGE) == 0) {
          s.copia_feita = false;
          s.copia_posta.reset();
        }
        return;
      }
      // Nothing at the name: taken below only while it stays empty. A folder whose
      // new text took an empty data file's name has not shown whether it has the
      // exchange (the kernel's exFAT has not): it learns here, and goes on its way.
      if (errno == ENOENT) {
        achada_vazia = true;
      } else if (flags_desconhecidas(errno)) {
        s.colocacao() = Colocacao::sem_substituir;
      } else {
        return;
      }
    }
    const Passo p = aprendendo(s, [&] { return ocupar(s, de, s.copia); });
    if (p.feito()) {
      copia_feita(s, fd, firme);
      break;
    }
    if (p.desfecho != Desfecho::mudou) break;
    if (s.colocacao() == Colocacao::troca) continue;
    // What took the name goes to a kept name, and is judged there only once the next
    // try is over: the name stays empty as briefly as the save can leave it.
    std::string para;
    const Passo q =
        aprendendo(s, [&] { return tirar_do_caminho(s, s.copia, s.copia, GUARDADO, s.colocacao(), para); });
    if (q.feito()) {
      // What stood there first is the older copy where the program's own file was
      // left aside by a save cut short; anything later arrived during the save.
      afastados.emplace_back(std::move(para), vez == 0 && s.proprio_da_sobra);
    } else if (!(q.erro == ENOENT && sumiu(s.pasta(), s.copia))) {
      break;
    }
  }
  // The older copy gives way only to the program's last text: where that could not
  // take the name, it goes back there while the name stands empty, and is kept.
  for (const auto& [guardado, anterior] : afastados) {
    if (anterior && !s.copia_feita && ocupar(s, guardado, s.copia).feito()) continue;
    julgar_da_copia(s, guardado, anterior && s.copia_feita);
  }
}

// The program's own last text, open as `fd` at `onde` (a fresh name of the save's
// own; `st` as seen when it was judged), becomes the backup copy the user owns, in
// place of the older one; the backup copy is never rewritten in place.
void fazer_copia(Salvamento& s, const std::string& onde, const Descritor& fd, const struct stat& st) {
  if (st.st_uid == ::geteuid()) {
    // The data file may have been readable by all.
    (void)::fchmod(fd.get(), 0600);
    tomar_copia(s, onde, fd.get(), st.st_mtim);
    return;
  }
  // Another account's file (one restored as root, say) cannot be made owner-only:
  // the backup copy is a copy of it that is the user's own, made at the other
  // temporary name (both are the save's own, and `onde` may be one), which takes the
  // backup copy's name whole; then `onde` goes.
  const std::string& copia_nova = onde == s.copia_temporaria ? s.temporario : s.copia_temporaria;
  Descritor nova;
  struct stat st_nova{};
  if (arquivos::criar_novo(s.pasta(), copia_nova.c_str(), nova) != 0) return;
  Impressao copiada;
  int e = ::fstat(nova.get(), &st_nova) == 0 ? 0 : errno;
  if (!e) e = arquivos::copiar(fd.get(), nova.get(), copiada);
  struct stat escrita{};
  if (!e && copiada == *s.saber.conhecido && ::fstat(nova.get(), &escrita) == 0)
    tomar_copia(s, copia_nova, nova.get(), escrita.st_mtim);
  // Still at its name: not placed, or placed by a link that left it there too.
  if (arquivos::e_o_arquivo(s.pasta(), copia_nova.c_str(), st_nova)) remover(s, copia_nova);
  if (s.copia_feita) remover(s, onde);
}

// A file that stood at the name, now kept aside: after a save that placed its text,
// the program's own last text (by content) becomes the backup copy; anything else
// stays kept, renamed ".ilegivel-" when it does not read as data.
void arquivar_deslocado(Salvamento& s, const std::string& guardado, bool posto) {
  Descritor fd(abrir_para_ler(s.pasta(), guardado));
  struct stat st{};
  if (!fd.valido() || ::fstat(fd.get(), &st) != 0) return;
  bool proprio = false;
  // One that cannot be read stays kept: it is never taken for the program's own.
  if (posto && !s.proprio_fora && !s.copia_feita && conferir_proprio(s, fd.get(), st, proprio) == 0 && proprio) {
    fazer_copia(s, guardado, fd, st);
    return;
  }
  // It stood at a name that may have been readable by all.
  if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) (void)::fchmod(fd.get(), 0600);
  if (guardado.find(GUARDADO) == std::string::npos || ler_dados_de(fd.get())) return;
  std::string para;
  (void)tirar_do_caminho(s, guardado, s.local.nome, ILEGIVEL, s.colocacao(), para);
}

void arquivar(Salvamento& s, bool posto) {
  if (posto && s.proprio_fora) {
    fazer_copia(s, s.copia_temporaria, s.proprio, s.st_proprio);
    // One that could not take the backup copy's name leaves the save's names.
    std::string para;
    if (!s.copia_feita && !sumiu(s.pasta(), s.copia_temporaria))
      (void)tirar_do_caminho(s, s.copia_temporaria, s.local.nome, GUARDADO, s.colocacao(), para);
  }
  // The older backup copy gives way once the newer took its name, judged by what its
  // kept name holds now; one that did not read as data stays kept. Where the newer
  // could not, it goes back to its name while that stands empty: the folder keeps a
  // backup copy.
  if (posto && !s.copia_feita) {
    repor_copia_velha(s);
  } else if (posto && !s.copia_velha.empty() && s.velha) {
    Impressao agora;
    if (impressao_de(s.pasta(), s.copia_velha, agora) && agora == *s.velha) remover(s, s.copia_velha);
  }
  if (posto && s.incerto_fora) {
    std::string para;
    (void)tirar_do_caminho(s, s.copia_temporaria, s.local.nome, GUARDADO, s.colocacao(), para);
  }
  for (const std::string& guardado : s.deslocados) arquivar_deslocado(s, guardado, posto);
  if (!s.sobra_propria.empty()) arquivar_deslocado(s, s.sobra_propria, posto);
}

// One try, top to bottom.
Passo salvar_em(Salvamento& s, std::string_view texto) {
  if (int e = guardar_sobras(s)) return falha(e);
  s.deslocados.reserve(CHEGADAS + 3);
  if (Passo p = gravar_temporario(s, texto); !p.feito()) return p;
  Passo p;
  try {
    p = por_no_lugar(s);
  } catch (const std::bad_alloc&) {
    // Out of memory on the way: what counts is whether the new text is in place.
    // Whatever the step had in hand stays where it is, for the next save to keep.
    if (!s.no_lugar) {
      remover_temporario(s);
      throw;
    }
    p = FEITO;
  }
  if (!p.feito()) remover_temporario(s);
  try {
    arquivar(s, p.feito());
  } catch (const std::bad_alloc&) {
    // Each stays kept under the name it has: filing them is no part of the outcome.
  }
  // The new text in place reaches the disk before the save says so; a folder that
  // cannot be flushed changes nothing the caller could undo.
  if (p.feito()) descarregar_pasta(s);
  return p;
}

}  // namespace

ResultadoComando<Nada> salvar_dados(const Dados& dados, PastaDeDados& pasta) {
  const std::string texto = dados_para_json_indentado(dados);
  const Impressao novo = arquivos::impressao_de(texto);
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
    // What was learnt holds for the folder it was learnt in: a link at the data
    // file's name may lead into another folder now, on the same disk or not.
    const auto onde = identidade_da_pasta(local.pasta);
    if (!onde) return Falha{arquivos::erro_do_sistema(errno)};
    if (onde != pasta.saber_.pasta) {
      pasta.saber_.pasta = onde;
      pasta.saber_.colocacao = Colocacao::troca;
      pasta.saber_.copia_vista.reset();
    }

    Salvamento s{local, pasta.saber_, novo};
    // No cut makes them differ: the name is too long for the names a save needs.
    if (s.nomes_se_encontram()) return Falha{arquivos::erro_do_sistema(ENAMETOOLONG)};
    const Passo p = salvar_em(s, texto);
    if (p.feito()) {
      if (s.copia_feita) {
        pasta.saber_.copia_conhecida = pasta.saber_.conhecido;
        // Where the exchange is, looked at again once the folder is flushed, the end
        // of the save: a view taken then can prove the copy untouched when the clock
        // has moved on from its last change, and the same view as right after it took
        // the name shows nothing else touched it since.
        struct stat st{};
        pasta.saber_.copia_vista.reset();
        if (s.copia_posta && ::fstatat(local.pasta, s.copia.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
          const auto firme = arquivos::vista_firme(st);
          if (firme == s.copia_posta) pasta.saber_.copia_vista = firme;
        }
      }
      pasta.saber_.conhecido = novo;
      return Nada{};
    }
    if (p.desfecho != Desfecho::mudou) return Falha{arquivos::erro_do_sistema(p.erro)};
  }
  return Falha{ErroComando::disco(traduzir_com("erro-dados-mudando"))};
}

}  // namespace privacidade
