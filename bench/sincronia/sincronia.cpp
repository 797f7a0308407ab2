// The save against a busy sync client, on whatever file system holds the data
// folder: what the client renamed into place and no file of the folder holds any
// more is a version lost.
//
//   sorvanta_sincronia <data folder> <saves> <cadence ms | min-max ms | sem-cliente>
//                      [--substitui | --arquiva | --na-copia renomeia|reescreve|recria] [--semente N]
//                      [--entre MS] [--ate S] [--rotulo TEXT] [--servidor DIR [--cliente-no-servidor]]
//                      [--controle]
//
// The program opens the folder as Sorvanta does, loads, and saves changing data N
// times in a row on its main thread. Meanwhile a separate process, the sync client,
// writes whole data texts (version n carries "Versão sincronizada n" as its first
// person's name) to ".sinc-<n>" beside the data file (beside its target when
// "dados.json" is a link) and renames each over the data file with plain rename(2),
// one every <cadence> ms (0: as fast as it can), or, given as "min-max" (say
// "0-5"), after a wait drawn anew each time between min and max ms, from a
// sequence `--semente` fixes: a client whose next version may come at once or a
// few milliseconds later, so that it meets each step of a save sooner or later
// rather than the same ones at a steady beat. Before each rename it reads the
// data file. By default it replaces only a version the program has already taken
// from the name: while its last version still stands there it waits for the next
// tick (counted as "waits"), so every version that left the name left it through a
// save, and one whose bytes are in no file of the folders afterwards was lost by a
// save. With `--substitui` it renames at every tick, over its own last version too,
// as a client syncing a busy remote does; a version it read back at the name right
// before replacing it (or could not read there) is its own doing, and counts as
// neither lost nor one a save could lose. A version a save replaced unseen between
// that read and the client's rename counts as the client's too, so in that mode the
// loss is a lower bound.
//
// `--arquiva` is a client that keeps old versions: at every tick it first renames
// whatever stands at the data file's name aside to a name of its own
// (".sinc-antiga-<n>", in the same folder; nothing there is no failure), then
// renames its next version into place. Nothing it replaces is gone, so it never
// waits and no version is its own doing: its versions moved aside are found in
// those files, and a lost one is exactly one a save lost. It moves the program's own
// saved text aside too, which the save then has to live with; those files are
// counted apart, and a save's text is no version. As the other clients it works
// through the mount or with `--cliente-no-servidor`.
//
// `--na-copia` is a client of another kind: another program that keeps a file of its
// own at the backup copy's name ("dados.json.bak", beside the data file's target),
// at the same cadence, and leaves the data file alone. Its texts are not data (a
// marker "copia-alheia-<n>" on the first line, then plain text), so no save may
// take one for an older backup copy that gives way to a newer: each must stay in
// some file of the folder, kept aside under a name of the save's or still at the
// name. It puts them there in one of three manners: `renomeia` writes
// ".sinc-copia-<n>" and renames it over the name; `reescreve` opens the file at the
// name, never creating or truncating it on open, reads it and overwrites its bytes
// with a text of the same size, of another size (then cut to it), or after cutting
// it to nothing (nothing at the name: it waits for the next tick); `recria`
// removes the name and creates a new file there, which it never does over a file
// the name took meanwhile. A version whose marker it read at the name right before
// it replaced or removed that file (or rewrote it, where the read and the write go
// through one descriptor and the count is exact) is its own doing; as with
// `--substitui`, one a save moved away between that read and the client's rename or
// removal counts as the client's too, so the loss is a lower bound. A version is
// lost when its marker is in no file of the folder and the client did not replace
// it. With `--controle` the bare save first renames the data file over the backup
// copy's name, as a save that keeps a backup copy without looking does.
//
// `--ate` stops saving after S seconds, fewer saves than asked then being all there
// is to count: under a busy client a save on fusefat takes a good part of a second.
// `--servidor` names the data file's folder as the sshfs server sees it: the
// backup copy's identity and the files are looked at there too, since sshfs
// numbers each name of a file on its own.
//
// `--cliente-no-servidor` (with `--servidor`) runs the client on the server's
// side: it writes its ".sinc-<n>" files and renames them over the data file in that
// folder, as a sync client on the server or another machine writing there does,
// while the program saves through the mount. The mount then learns of each rename
// only when it asks again, and may still give the data file's name the number it
// had before. What is lost is counted from the files there, as the client sees them.
//
// `--controle` puts each text in place by a bare write and rename(2) instead of the
// save, which keeps nothing: the measurement's own check, where nearly every version
// must come out lost.
//
// "sem-cliente" saves alone and checks that only the data file and its backup copy
// are left, both loading. Exit status: 0 measured (and, alone, the check held), 3
// the check failed, 1 could not measure.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xxhash.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gerador_de_dados.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "privacidade/registros/arquivo_de_dados.hpp"

namespace fs = std::filesystem;
using namespace privacidade;

namespace {

using Relogio = std::chrono::steady_clock;

double ms_desde(Relogio::time_point t) { return std::chrono::duration<double, std::milli>(Relogio::now() - t).count(); }

// Files are told apart by a 128-bit hash of their bytes: the folders may hold
// thousands of them, and the versions to look for run to hundreds of thousands.
struct Marca128 {
  std::uint64_t baixa = 0, alta = 0;
  bool operator==(const Marca128&) const = default;
};
struct HashDaMarca {
  std::size_t operator()(const Marca128& m) const { return static_cast<std::size_t>(m.baixa ^ (m.alta * 31)); }
};
Marca128 marca_de(std::string_view bytes) {
  const XXH128_hash_t h = XXH3_128bits(bytes.data(), bytes.size());
  return {h.low64, h.high64};
}

struct Opcoes {
  fs::path pasta;
  long salvamentos = 0;
  // The client's wait between versions, drawn from [menor, maior] ms; none: no client.
  struct Cadencia {
    double menor_ms = 0, maior_ms = 0;
  };
  std::optional<Cadencia> cadencia;
  std::uint64_t semente = 1;
  double entre_ms = 0;
  double ate_s = 0;  // 0: no limit
  std::string rotulo;
  std::optional<fs::path> servidor;
  bool substitui = false;  // the client replaces its own version still in place
  bool arquiva = false;    // the client renames what stands at the name aside first
  bool controle = false;   // plain rename instead of the save
  bool cliente_no_servidor = false;  // the client writes in `servidor`, not through the mount
  // How another program puts its files at the backup copy's name; none: the client
  // puts versions at the data file's.
  enum class Maneira { renomeia, reescreve, recria };
  std::optional<Maneira> na_copia;
};

const char* nome_da_maneira(Opcoes::Maneira m) {
  switch (m) {
    case Opcoes::Maneira::renomeia:
      return "renamed-in";
    case Opcoes::Maneira::reescreve:
      return "rewritten-in-place";
    case Opcoes::Maneira::recria:
      return "deleted-recreated";
  }
  return "?";
}

[[noreturn]] void uso(const char* motivo) {
  fprintf(stderr,
          "sorvanta_sincronia: %s\n"
          "usage: sorvanta_sincronia <data folder> <saves> <cadence ms | min-max ms | sem-cliente>"
          " [--substitui | --arquiva | --na-copia renomeia|reescreve|recria] [--semente N]"
          " [--entre MS] [--ate S] [--rotulo TEXT] [--servidor DIR [--cliente-no-servidor]] [--controle]\n",
          motivo);
  exit(1);
}

Opcoes ler_opcoes(int argc, char** argv) {
  if (argc < 4) uso("missing arguments");
  Opcoes o;
  o.pasta = argv[1];
  o.salvamentos = std::strtol(argv[2], nullptr, 10);
  if (o.salvamentos <= 0) uso("the number of saves must be positive");
  if (const std::string_view v = argv[3]; v != "sem-cliente") {
    // Milliseconds, or a range "min-max" of them: no cadence is negative, so a dash
    // can only part the two ends.
    auto ler_ms = [](std::string_view t, double& ms) {
      const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), ms);
      return erro == std::errc{} && fim == t.data() + t.size() && ms >= 0;
    };
    Opcoes::Cadencia c;
    const std::size_t traco = v.find('-');
    const bool certa = traco == std::string_view::npos
                           ? ler_ms(v, c.menor_ms) && ler_ms(v, c.maior_ms)
                           : ler_ms(v.substr(0, traco), c.menor_ms) && ler_ms(v.substr(traco + 1), c.maior_ms) &&
                                 c.menor_ms <= c.maior_ms;
    if (!certa) uso("the cadence is milliseconds between versions, a range min-max of them, or sem-cliente");
    o.cadencia = c;
  }
  for (int i = 4; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--substitui" || a == "--arquiva" || a == "--controle" || a == "--cliente-no-servidor") {
      (a == "--substitui"  ? o.substitui
       : a == "--arquiva"  ? o.arquiva
       : a == "--controle" ? o.controle
                           : o.cliente_no_servidor) = true;
      continue;
    }
    if (i + 1 >= argc) uso("an option without its value");
    const char* v = argv[++i];
    if (a == "--semente")
      o.semente = std::strtoull(v, nullptr, 10);
    else if (a == "--entre")
      o.entre_ms = std::strtod(v, nullptr);
    else if (a == "--ate")
      o.ate_s = std::strtod(v, nullptr);
    else if (a == "--rotulo")
      o.rotulo = v;
    else if (a == "--servidor")
      o.servidor = v;
    else if (a == "--na-copia") {
      const std::string_view m = v;
      if (m == "renomeia")
        o.na_copia = Opcoes::Maneira::renomeia;
      else if (m == "reescreve")
        o.na_copia = Opcoes::Maneira::reescreve;
      else if (m == "recria")
        o.na_copia = Opcoes::Maneira::recria;
      else
        uso("--na-copia takes renomeia, reescreve or recria");
    } else
      uso("unknown option");
  }
  if (o.cliente_no_servidor && !o.servidor) uso("--cliente-no-servidor needs --servidor");
  if (o.cliente_no_servidor && !o.cadencia) uso("--cliente-no-servidor needs a client");
  if (o.substitui + o.arquiva + o.na_copia.has_value() > 1)
    uso("--substitui, --arquiva and --na-copia are different clients");
  if (o.na_copia && !o.cadencia) uso("--na-copia needs a cadence");
  return o;
}

// The same records each time; only the first person's name changes, so that every
// text is distinct and each says whose it is.
Dados com_nome(const Dados& base, const std::string& nome) {
  Dados d = base;
  d.pessoas.front().nome = nome;
  return d;
}
Dados dados_do_salvamento(const Dados& base, long i) {
  return com_nome(base, "Sorvanta salvamento " + std::to_string(i));
}
std::string texto_da_versao(const Dados& base, std::uint64_t n) {
  return dados_para_json_indentado(com_nome(base, "Versão sincronizada " + std::to_string(n)));
}

// Another program's file at the backup copy's name: its marker, then plain text to
// `tamanho` bytes (never less than the marker's line). A first byte no JSON text
// starts with keeps it from ever reading as data.
constexpr std::string_view MARCA_ALHEIA = "copia-alheia-";
std::string texto_alheio(std::uint64_t n, std::size_t tamanho) {
  std::string s = std::string(MARCA_ALHEIA) + std::to_string(n) + "\n";
  constexpr std::string_view linha = "not data: a file another program keeps at this name\n";
  while (s.size() < tamanho) s.append(linha.substr(0, std::min(linha.size(), tamanho - s.size())));
  return s;
}

// Every marker of another program's text in `bytes`. A marker counts only whole,
// up to its line's end: an overwrite in place may have cut one short.
void marcas_alheias(std::string_view bytes, std::vector<std::uint64_t>& marcas) {
  for (std::size_t i = bytes.find(MARCA_ALHEIA); i != std::string_view::npos; i = bytes.find(MARCA_ALHEIA, i + 1)) {
    const char* inicio = bytes.data() + i + MARCA_ALHEIA.size();
    const char* fim_dos_bytes = bytes.data() + bytes.size();
    std::uint64_t n = 0;
    const auto [fim, erro] = std::from_chars(inicio, fim_dos_bytes, n);
    if (erro == std::errc{} && fim < fim_dos_bytes && *fim == '\n') marcas.push_back(n);
  }
}

std::string nome_do_erro(int e) {
  const char* n = strerrorname_np(e);
  return n ? n : std::to_string(e);
}

bool escrever_tudo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The whole regular file at `nome` in `pasta`, never through a link nor blocking.
std::optional<std::string> ler_inteiro(int pasta, const char* nome) {
  const int fd = ::openat(pasta, nome, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string s;
  char bloco[65536];
  ssize_t n;
  while ((n = ::read(fd, bloco, sizeof bloco)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) s.append(bloco, static_cast<std::size_t>(n));
  ::close(fd);
  if (n < 0) return std::nullopt;
  return s;
}

// ---- The sync client, a process of its own --------------------------------------

struct Relatorio {
  std::vector<std::uint64_t> renomeadas;
  std::vector<std::uint64_t> substituidas;  // by the client itself, read back right before
  std::map<std::string, long> falhas;
  long esperas = 0;
  long ilegiveis = 0;  // reads of the data file that failed
  long arquivados = 0;  // files the client renamed aside from the data file's name
  long nome_vazio = 0;  // ticks at which it found nothing there to rename aside (or rewrite, or remove)
  // The client at the backup copy's name, rewriting in place: how each rewrite went,
  // and the versions it wrote into a file that no name held any more, as its link
  // count showed right before the write, or only right after it.
  long mesmo_tamanho = 0, outro_tamanho = 0, esvaziado_antes = 0;
  std::vector<std::pair<std::uint64_t, int>> formas;
  std::vector<std::uint64_t> sem_nome_antes, sem_nome_depois;
  double intervalo_medio_ms = 0;
};

// The report's counts and lists, each by the letter its lines start with; the
// average interval ('t'), the failures ('f') and the rewrites' kinds ('k') have lines
// of their own shape.
constexpr std::pair<char, long Relatorio::*> CONTAGENS[] = {
    {'e', &Relatorio::esperas},       {'i', &Relatorio::ilegiveis},     {'a', &Relatorio::arquivados},
    {'n', &Relatorio::nome_vazio},    {'m', &Relatorio::mesmo_tamanho}, {'o', &Relatorio::outro_tamanho},
    {'z', &Relatorio::esvaziado_antes},
};
constexpr std::pair<char, std::vector<std::uint64_t> Relatorio::*> LISTAS[] = {
    {'v', &Relatorio::renomeadas},
    {'s', &Relatorio::substituidas},
    {'u', &Relatorio::sem_nome_antes},
    {'w', &Relatorio::sem_nome_depois},
};

// The waits between versions, each drawn anew in the cadence's range from the seed.
class Passos {
 public:
  Passos(const Opcoes::Cadencia& cadencia, std::uint64_t semente) : cadencia_(cadencia), sorteio_(semente) {}
  Relogio::duration proximo() {
    // 53 bits of the draw make a double in [0, 1) exactly, the same on every build.
    const double fracao = static_cast<double>(sorteio_.proximo() >> 11) * 0x1.0p-53;
    const double ms = cadencia_.menor_ms + (cadencia_.maior_ms - cadencia_.menor_ms) * fracao;
    return std::chrono::duration_cast<Relogio::duration>(std::chrono::duration<double, std::milli>(ms));
  }

 private:
  Opcoes::Cadencia cadencia_;
  sorvanta_bench::Sorteio sorteio_;
};

// The client's report, one line a figure, down the pipe to the program; its exit
// status says whether it got there.
[[noreturn]] void relatar(Relatorio& r, Relogio::time_point primeira, Relogio::time_point ultima, int saida) {
  if (r.renomeadas.size() > 1)
    r.intervalo_medio_ms =
        std::chrono::duration<double, std::milli>(ultima - primeira).count() / double(r.renomeadas.size() - 1);
  std::string s;
  for (const auto& [letra, campo] : CONTAGENS) s += std::string{letra, ' '} + std::to_string(r.*campo) + "\n";
  s += "t " + std::to_string(r.intervalo_medio_ms) + "\n";
  for (const auto& [texto, vezes] : r.falhas) s += "f " + std::to_string(vezes) + " " + texto + "\n";
  for (const auto& [letra, lista] : LISTAS)
    for (std::uint64_t v : r.*lista) s += std::string{letra, ' '} + std::to_string(v) + "\n";
  for (const auto& [v, forma] : r.formas) s += "k " + std::to_string(v) + " " + std::to_string(forma) + "\n";
  _exit(escrever_tudo(saida, s) ? 0 : 1);
}

// Whether `parar` was closed by the program before `ate`; waits until then.
bool parar_ate(int parar, Relogio::time_point ate) {
  const auto falta = ate - Relogio::now();
  timespec t{};
  if (falta > Relogio::duration::zero()) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(falta).count();
    t.tv_sec = ns / 1000000000;
    t.tv_nsec = ns % 1000000000;
  }
  pollfd p{parar, POLLIN, 0};
  return ::ppoll(&p, 1, &t, nullptr) > 0;
}

[[noreturn]] void cliente(const Dados& base, int pasta, const std::string& nome, const Opcoes::Cadencia& cadencia,
                          std::uint64_t semente, bool substitui, bool arquiva, int parar, int saida) {
  Relatorio r;
  Passos passos(cadencia, semente);
  auto proximo = Relogio::now();
  Relogio::time_point primeira{}, ultima{};
  std::string anterior;  // the last version renamed into place, and its number
  std::uint64_t n = 0, n_anterior = 0;
  while (!parar_ate(parar, proximo)) {
    proximo += passos.proximo();
    if (const auto agora = Relogio::now(); proximo < agora) proximo = agora;
    if (!arquiva && !anterior.empty()) {
      // A name that cannot be read may still hold the last version (FUSE shows the
      // name empty for a moment during a rename over it): waited on like one that
      // holds it, or, when replacing, counted as replaced by the client.
      const auto la = ler_inteiro(pasta, nome.c_str());
      if (!la) ++r.ilegiveis;
      if (!la || *la == anterior) {
        if (!substitui) {
          ++r.esperas;
          continue;
        }
        r.substituidas.push_back(n_anterior);
      }
    }
    const std::string texto = texto_da_versao(base, ++n);
    const std::string lado = ".sinc-" + std::to_string(n);
    const int fd = ::openat(pasta, lado.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      ++r.falhas["create " + nome_do_erro(errno)];
      continue;
    }
    const bool escrito = escrever_tudo(fd, texto);
    const int e = errno;
    if (::close(fd) != 0 || !escrito) {
      ++r.falhas["write " + nome_do_erro(escrito ? errno : e)];
      ::unlinkat(pasta, lado.c_str(), 0);
      continue;
    }
    if (arquiva) {
      // Written first, so that the name stands empty only between the two renames.
      const std::string antiga = ".sinc-antiga-" + std::to_string(n);
      if (::renameat(pasta, nome.c_str(), pasta, antiga.c_str()) == 0) {
        ++r.arquivados;
      } else if (errno == ENOENT) {
        ++r.nome_vazio;
      } else {
        // Putting the version in place now would replace whatever stands there.
        ++r.falhas["rename aside " + nome_do_erro(errno)];
        ::unlinkat(pasta, lado.c_str(), 0);
        continue;
      }
    }
    if (::renameat(pasta, lado.c_str(), pasta, nome.c_str()) != 0) {
      ++r.falhas["rename " + nome_do_erro(errno)];
      ::unlinkat(pasta, lado.c_str(), 0);
      continue;
    }
    ultima = Relogio::now();
    if (r.renomeadas.empty()) primeira = ultima;
    r.renomeadas.push_back(n);
    anterior = texto;
    n_anterior = n;
  }
  relatar(r, primeira, ultima, saida);
}

// Another program's files at the backup copy's name `copia`, one at every tick, in
// one manner; see the header. The markers it reads at the name right before it
// replaces, rewrites or removes that file are its own doing.
[[noreturn]] void cliente_da_copia(int pasta, const std::string& copia, Opcoes::Maneira maneira,
                                   const Opcoes::Cadencia& cadencia, std::uint64_t semente, int parar, int saida) {
  Relatorio r;
  Passos passos(cadencia, semente);
  // The texts' sizes and the rewrites' kinds from a sequence of their own, so that
  // the cadence is the same as the other clients' under the same seed.
  sorvanta_bench::Sorteio sorteio(semente ^ 0x636f706961ULL);
  auto proximo = Relogio::now();
  Relogio::time_point primeira{}, ultima{};
  std::uint64_t n = 0, ultima_posta = 0;
  std::vector<std::uint64_t> lidas;
  auto falhou = [&](const char* o_que) { ++r.falhas[std::string(o_que) + " " + nome_do_erro(errno)]; };
  // What the name holds right before the client replaces or removes it by name. As
  // with the client at the data file's name, a name that cannot be read may still
  // hold its last version (FUSE answers ENOENT for a file that stands there while a
  // rename over it is under way): that one then counts as its own doing.
  auto ler_o_que_la_esta = [&] {
    if (const auto la = ler_inteiro(pasta, copia.c_str())) {
      marcas_alheias(*la, lidas);
      return;
    }
    ++r.ilegiveis;
    if (ultima_posta) lidas.push_back(ultima_posta);
  };
  while (!parar_ate(parar, proximo)) {
    proximo += passos.proximo();
    if (const auto agora = Relogio::now(); proximo < agora) proximo = agora;
    const std::uint64_t versao = ++n;
    const std::size_t tamanho = 64 + sorteio.ate(4000);
    lidas.clear();
    bool posta = false;
    switch (maneira) {
      case Opcoes::Maneira::renomeia: {
        const std::string lado = ".sinc-copia-" + std::to_string(versao);
        const int fd = ::openat(pasta, lado.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
          falhou("create");
          break;
        }
        const bool escrito = escrever_tudo(fd, texto_alheio(versao, tamanho));
        const int e = errno;
        if (::close(fd) != 0 || !escrito) {
          errno = escrito ? errno : e;
          falhou("write");
          ::unlinkat(pasta, lado.c_str(), 0);
          break;
        }
        ler_o_que_la_esta();
        if (::renameat(pasta, lado.c_str(), pasta, copia.c_str()) != 0) {
          falhou("rename");
          ::unlinkat(pasta, lado.c_str(), 0);
          lidas.clear();
          break;
        }
        posta = true;
        break;
      }
      case Opcoes::Maneira::reescreve: {
        // Neither created nor cut short on open: the file stays the one at the name.
        const int fd = ::openat(pasta, copia.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
          if (errno == ENOENT)
            ++r.nome_vazio;
          else
            falhou("open");
          break;
        }
        struct stat st{};
        std::string antes;
        char bloco[65536];
        ssize_t lido = 0;
        for (off_t onde = 0; (lido = ::pread(fd, bloco, sizeof bloco, onde)) > 0 || (lido < 0 && errno == EINTR);)
          if (lido > 0) {
            antes.append(bloco, static_cast<std::size_t>(lido));
            onde += lido;
          }
        if (lido < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
          if (lido >= 0 && S_ISREG(st.st_mode)) errno = EINVAL;
          falhou("read before rewriting");
          ::close(fd);
          break;
        }
        marcas_alheias(antes, lidas);
        // A third of the rewrites keep the size, which a look at size and time alone
        // does not tell from no change; a third write a text of its own size and cut
        // what is left; a third cut the file to nothing first.
        const std::size_t forma = sorteio.ate(3);
        const bool mesmo = forma == 0 && antes.size() >= texto_alheio(versao, 0).size();
        const std::string texto = texto_alheio(versao, mesmo ? antes.size() : tamanho);
        // A save may remove the file while the client holds it open: a version written
        // into it then, or already into a file with no name, is lost, and which of the
        // two the link count, looked at right before the write and right after it,
        // tells on a file system that keeps one (not sshfs's mount).
        struct stat agora{};
        const bool sem_nome = ::fstat(fd, &agora) == 0 && agora.st_nlink == 0;
        bool escrito = false;
        if (mesmo) {
          escrito = ::pwrite(fd, texto.data(), texto.size(), 0) == static_cast<ssize_t>(texto.size());
          ++r.mesmo_tamanho;
        } else if (forma != 2) {
          escrito = ::pwrite(fd, texto.data(), texto.size(), 0) == static_cast<ssize_t>(texto.size()) &&
                    ::ftruncate(fd, static_cast<off_t>(texto.size())) == 0;
          ++r.outro_tamanho;
        } else {
          escrito = ::ftruncate(fd, 0) == 0 && escrever_tudo(fd, texto);
          ++r.esvaziado_antes;
        }
        if (!escrito) falhou("rewrite");
        if (escrito) {
          const bool apos = !sem_nome && ::fstat(fd, &agora) == 0 && agora.st_nlink == 0;
          r.formas.emplace_back(versao, mesmo ? 0 : forma == 2 ? 2 : 1);
          if (sem_nome) r.sem_nome_antes.push_back(versao);
          if (apos) r.sem_nome_depois.push_back(versao);
        }
        ::close(fd);
        // What it read there is gone whether or not its own text got in whole.
        posta = escrito;
        if (!escrito) r.substituidas.insert(r.substituidas.end(), lidas.begin(), lidas.end());
        break;
      }
      case Opcoes::Maneira::recria: {
        ler_o_que_la_esta();
        if (::unlinkat(pasta, copia.c_str(), 0) == 0) {
          // Removed: what it read there is its own doing, whatever the create does.
          r.substituidas.insert(r.substituidas.end(), lidas.begin(), lidas.end());
        } else if (errno == ENOENT) {
          ++r.nome_vazio;
        } else {
          falhou("unlink");
          break;
        }
        lidas.clear();
        // A file the name took since the removal is not removed again.
        const int fd = ::openat(pasta, copia.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
          falhou("create");
          break;
        }
        const bool escrito = escrever_tudo(fd, texto_alheio(versao, tamanho));
        const int e = errno;
        posta = ::close(fd) == 0 && escrito;
        if (!posta) {
          errno = escrito ? errno : e;
          falhou("write");
        }
        break;
      }
    }
    if (!posta) continue;
    r.substituidas.insert(r.substituidas.end(), lidas.begin(), lidas.end());
    ultima_posta = versao;
    ultima = Relogio::now();
    if (r.renomeadas.empty()) primeira = ultima;
    r.renomeadas.push_back(versao);
  }
  relatar(r, primeira, ultima, saida);
}

Relatorio ler_relatorio(int entrada) {
  std::string s;
  char bloco[65536];
  ssize_t n;
  while ((n = ::read(entrada, bloco, sizeof bloco)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) s.append(bloco, static_cast<std::size_t>(n));
  Relatorio r;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t fim = s.find('\n', i);
    if (fim == std::string::npos) fim = s.size();
    const std::string linha = s.substr(i, fim - i);
    i = fim + 1;
    if (linha.size() < 2) continue;
    const std::string resto = linha.substr(2);
    const auto contagem = std::find_if(std::begin(CONTAGENS), std::end(CONTAGENS),
                                       [&](const auto& c) { return c.first == linha[0]; });
    if (contagem != std::end(CONTAGENS)) {
      r.*(contagem->second) = std::stol(resto);
      continue;
    }
    const auto lista =
        std::find_if(std::begin(LISTAS), std::end(LISTAS), [&](const auto& l) { return l.first == linha[0]; });
    if (lista != std::end(LISTAS)) {
      (r.*(lista->second)).push_back(std::stoull(resto));
      continue;
    }
    const std::size_t espaco = resto.find(' ');
    switch (linha[0]) {
      case 't':
        r.intervalo_medio_ms = std::stod(resto);
        break;
      case 'k':
        r.formas.emplace_back(std::stoull(resto.substr(0, espaco)), std::stoi(resto.substr(espaco + 1)));
        break;
      case 'f':
        r.falhas[resto.substr(espaco + 1)] = std::stol(resto.substr(0, espaco));
        break;
    }
  }
  return r;
}

// ---- What the folders hold afterwards --------------------------------------------

// The backup copy's own kept names ("dados.json.bak.guardado-…") are apart from the
// data file's, which the other clients' figures count.
enum class Tipo {
  dados,
  copia,
  guardado,
  ilegivel,
  copia_guardada,
  copia_ilegivel,
  temporario,
  lado_do_cliente,
  arquivado,
  ligacao,
  outro
};
const char* nome_do_tipo(Tipo t) {
  switch (t) {
    case Tipo::dados:
      return "data";
    case Tipo::copia:
      return "backup";
    case Tipo::guardado:
      return "guardado";
    case Tipo::ilegivel:
      return "ilegivel";
    case Tipo::copia_guardada:
      return "bak-guardado";
    case Tipo::copia_ilegivel:
      return "bak-ilegivel";
    case Tipo::temporario:
      return "tmp";
    case Tipo::lado_do_cliente:
      return "client-side";
    case Tipo::arquivado:
      return "client-archived";
    case Tipo::ligacao:
      return "link";
    case Tipo::outro:
      return "other";
  }
  return "?";
}

struct Arquivo {
  std::string caminho;
  Tipo tipo = Tipo::outro;
  bool regular = false;
  Marca128 marca;
  std::vector<std::uint64_t> alheias;  // the markers of another program's texts in it
};

Tipo tipo_de(const std::string& n, const std::string& dados) {
  auto comeca = [&](const std::string& p) { return n.compare(0, p.size(), p) == 0; };
  if (n == dados) return Tipo::dados;
  if (n == dados + ".bak") return Tipo::copia;
  if (n == dados + ".tmp" || n == dados + ".bak.tmp") return Tipo::temporario;
  if (comeca(dados + ".bak.guardado-")) return Tipo::copia_guardada;
  if (comeca(dados + ".bak.ilegivel-")) return Tipo::copia_ilegivel;
  if (comeca(dados + ".guardado-")) return Tipo::guardado;
  if (comeca(dados + ".ilegivel-")) return Tipo::ilegivel;
  if (comeca(".sinc-antiga-")) return Tipo::arquivado;
  if (comeca(".sinc-")) return Tipo::lado_do_cliente;
  return Tipo::outro;
}

// Every file in `pasta`, each regular one read and marked.
bool examinar(const fs::path& pasta, const std::string& dados, std::vector<Arquivo>& arquivos) {
  const int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!d) {
    fprintf(stderr, "sorvanta_sincronia: cannot list %s: %s\n", pasta.c_str(), strerror(errno));
    if (fd >= 0) ::close(fd);
    return false;
  }
  std::vector<std::string> nomes;
  while (dirent* e = ::readdir(d))
    if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) nomes.push_back(e->d_name);
  for (const std::string& n : nomes) {
    Arquivo a;
    a.caminho = (pasta / n).string();
    a.tipo = tipo_de(n, dados);
    struct stat st{};
    if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) a.tipo = Tipo::ligacao;
    if (::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
      if (auto bytes = ler_inteiro(fd, n.c_str())) {
        a.regular = true;
        a.marca = marca_de(*bytes);
        marcas_alheias(*bytes, a.alheias);
      } else {
        fprintf(stderr, "sorvanta_sincronia: cannot read %s: %s\n", a.caminho.c_str(), strerror(errno));
      }
    }
    arquivos.push_back(std::move(a));
  }
  ::closedir(d);
  return true;
}

// The file system under `pasta`, as /proc/self/mountinfo names it.
std::string tipo_de_montagem(const fs::path& pasta) {
  std::error_code erro;
  const std::string alvo = fs::canonical(pasta, erro).string();
  FILE* f = fopen("/proc/self/mountinfo", "r");
  if (!f) return "?";
  std::string melhor_ponto, melhor_tipo = "?";
  char* linha = nullptr;
  size_t tamanho = 0;
  while (getline(&linha, &tamanho, f) > 0) {
    char ponto[4096], tipo[256];
    // id parent major:minor root mount-point options [optional fields] - type source options
    if (sscanf(linha, "%*s %*s %*s %*s %4095s", ponto) != 1) continue;
    const char* traco = strstr(linha, " - ");
    if (!traco || sscanf(traco + 3, "%255s", tipo) != 1) continue;
    const std::string p = ponto;
    const bool dentro = alvo == p || p == "/" || (alvo.compare(0, p.size(), p) == 0 && alvo[p.size()] == '/');
    if (dentro && p.size() >= melhor_ponto.size()) {
      melhor_ponto = p;
      melhor_tipo = tipo;
    }
  }
  free(linha);
  fclose(f);
  return melhor_tipo;
}

std::string identidade(const fs::path& arquivo) {
  struct stat st{};
  if (::lstat(arquivo.c_str(), &st) != 0) return std::string("(") + nome_do_erro(errno) + ")";
  return "ino " + std::to_string(st.st_ino) + " nlink " + std::to_string(st.st_nlink);
}

// Whether both names stand for one file: the same device and inode number.
std::optional<bool> mesmo_arquivo(const fs::path& a, const fs::path& b) {
  struct stat sa{};
  struct stat sb{};
  if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0) return std::nullopt;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The name the links at `caminho` end at, each relative to its own folder, as the
// save follows them; the last may name nothing yet.
fs::path final_das_ligacoes(fs::path caminho) {
  for (int i = 0; i < 40; ++i) {
    std::error_code erro;
    if (!fs::is_symlink(fs::symlink_status(caminho, erro))) break;
    const fs::path destino = fs::read_symlink(caminho, erro);
    if (erro) break;
    caminho = destino.is_absolute() ? destino : caminho.parent_path() / destino;
  }
  return fs::weakly_canonical(caminho.parent_path()) / caminho.filename();
}

// The control: the text written beside the data file and renamed over it, unlooked;
// `com_copia`, the data file first renamed over the backup copy's name, unlooked too.
ResultadoComando<Nada> salvar_sem_olhar(const fs::path& pasta, const std::string& nome, const std::string& texto,
                                        bool com_copia) {
  const fs::path temporario = pasta / (nome + ".tmp");
  const int fd = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool certo = fd >= 0 && escrever_tudo(fd, texto);
  if (fd >= 0 && ::close(fd) != 0) certo = false;
  if (certo && com_copia && ::rename((pasta / nome).c_str(), caminho_da_copia(pasta / nome).c_str()) != 0 &&
      errno != ENOENT)
    certo = false;
  if (certo && ::rename(temporario.c_str(), (pasta / nome).c_str()) == 0) return Nada{};
  return Falha{ErroComando::disco(texto_do_sistema(errno))};
}

const char* sim_nao(std::optional<bool> v) { return !v ? "n/a" : *v ? "yes" : "no"; }

}  // namespace

int main(int argc, char** argv) {
  const Opcoes o = ler_opcoes(argc, argv);
  mudar_idioma("en");

  auto aberta = PastaDeDados::abrir(o.pasta);
  if (!aberta) {
    fprintf(stderr, "sorvanta_sincronia: cannot open %s: %s\n", o.pasta.c_str(),
            serializar_erro(aberta.erro()).c_str());
    return 1;
  }
  PastaDeDados pasta = std::move(aberta).valor();
  const Carga carga = carregar_dados(pasta);

  // Where the data file really is: beside the last target of its links.
  const fs::path ligacao = caminho_dos_dados(o.pasta);
  struct stat st_ligacao{};
  const bool via_ligacao = ::lstat(ligacao.c_str(), &st_ligacao) == 0 && S_ISLNK(st_ligacao.st_mode);
  const fs::path alvo = via_ligacao ? final_das_ligacoes(ligacao) : ligacao;
  const fs::path pasta_do_alvo = alvo.parent_path();
  const std::string nome = alvo.filename().string();
  const std::string montagem = tipo_de_montagem(pasta_do_alvo);
  // Where the client writes, and whose files are counted afterwards: on the server's
  // side, the folder as it is there, not as the mount last heard of it.
  const fs::path pasta_contada = o.cliente_no_servidor ? *o.servidor : pasta_do_alvo;
  const fs::path alvo_contado = pasta_contada / nome;

  const Dados base = sorvanta_bench::gerar_dados(4, 12, 20, o.semente);
  const std::size_t bytes_do_texto = dados_para_json_indentado(dados_do_salvamento(base, o.salvamentos)).size();

  // The client starts before the first save and stops after the last.
  pid_t pid = -1;
  int parar = -1, relatorio = -1;
  if (o.cadencia) {
    const int pasta_do_cliente = ::open(pasta_contada.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int p_parar[2], p_relatorio[2];
    if (pasta_do_cliente < 0 || ::pipe2(p_parar, O_CLOEXEC) != 0 || ::pipe2(p_relatorio, O_CLOEXEC) != 0) {
      fprintf(stderr, "sorvanta_sincronia: cannot start the client: %s\n", strerror(errno));
      return 1;
    }
    fflush(nullptr);
    pid = ::fork();
    if (pid < 0) {
      fprintf(stderr, "sorvanta_sincronia: fork: %s\n", strerror(errno));
      return 1;
    }
    if (pid == 0) {
      ::close(p_parar[1]);
      ::close(p_relatorio[0]);
      if (o.na_copia)
        cliente_da_copia(pasta_do_cliente, caminho_da_copia(alvo_contado).filename().string(), *o.na_copia,
                         *o.cadencia, o.semente, p_parar[0], p_relatorio[1]);
      cliente(base, pasta_do_cliente, nome, *o.cadencia, o.semente, o.substitui, o.arquiva, p_parar[0],
              p_relatorio[1]);
    }
    ::close(pasta_do_cliente);
    ::close(p_parar[0]);
    ::close(p_relatorio[1]);
    parar = p_parar[1];
    relatorio = p_relatorio[0];
  }

  std::unordered_set<Marca128, HashDaMarca> proprios;
  std::map<std::string, long> falhas;
  long feitos = 0, certos = 0, ultimo_certo = 0;
  double soma_ms = 0, maior_ms = 0;
  const auto inicio = Relogio::now();
  for (long i = 1; i <= o.salvamentos; ++i) {
    if (o.ate_s > 0 && ms_desde(inicio) > o.ate_s * 1000) break;
    feitos = i;
    const Dados d = dados_do_salvamento(base, i);
    proprios.insert(marca_de(dados_para_json_indentado(d)));
    const auto t = Relogio::now();
    auto r = o.controle ? salvar_sem_olhar(pasta_do_alvo, nome, dados_para_json_indentado(d), o.na_copia.has_value())
                        : salvar_dados(d, pasta);
    const double ms = ms_desde(t);
    soma_ms += ms;
    maior_ms = std::max(maior_ms, ms);
    if (r.ok()) {
      ++certos;
      ultimo_certo = i;
    } else if (const auto* disco = std::get_if<ErroComando::Disco>(&r.erro().v)) {
      ++falhas[disco->mensagem];
    } else {
      ++falhas[serializar_erro(r.erro())];
    }
    if (o.entre_ms > 0) ::usleep(static_cast<useconds_t>(o.entre_ms * 1000));
  }
  const double total_ms = ms_desde(inicio);

  Relatorio cli;
  if (pid > 0) {
    ::close(parar);
    cli = ler_relatorio(relatorio);
    ::close(relatorio);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
      fprintf(stderr, "sorvanta_sincronia: the client did not report (status %d)\n", estado);
      return 1;
    }
  }

  std::vector<Arquivo> arquivos;
  if (!examinar(pasta_contada, nome, arquivos)) return 1;
  if (via_ligacao && fs::weakly_canonical(o.pasta) != pasta_do_alvo && !examinar(o.pasta, nome, arquivos)) return 1;
  std::unordered_map<Marca128, std::vector<const Arquivo*>, HashDaMarca> por_marca;
  std::map<std::string, long> por_tipo;
  for (const Arquivo& a : arquivos) {
    ++por_tipo[nome_do_tipo(a.tipo)];
    if (a.regular) por_marca[a.marca].push_back(&a);
  }
  std::unordered_set<Marca128, HashDaMarca> e_versao;

  // Another program's texts, by the marker each carries: a rewrite in place leaves
  // no two alike.
  std::unordered_map<std::uint64_t, const Arquivo*> por_alheia;
  for (const Arquivo& a : arquivos)
    for (std::uint64_t v : a.alheias) por_alheia.emplace(v, &a);

  // Each version put in place, looked for in every file.
  const std::unordered_set<std::uint64_t> pelo_cliente(cli.substituidas.begin(), cli.substituidas.end());
  long perdidas = 0, do_cliente = 0;
  std::vector<std::uint64_t> exemplos, perdidas_todas;
  std::map<std::string, long> onde;
  for (std::uint64_t v : cli.renomeadas) {
    const Arquivo* achado = nullptr;
    if (o.na_copia) {
      if (const auto a = por_alheia.find(v); a != por_alheia.end()) achado = a->second;
    } else {
      const Marca128 m = marca_de(texto_da_versao(base, v));
      e_versao.insert(m);
      if (const auto a = por_marca.find(m); a != por_marca.end()) achado = a->second.front();
    }
    if (achado) {
      ++onde[nome_do_tipo(achado->tipo)];
    } else if (pelo_cliente.count(v)) {
      ++do_cliente;
    } else {
      ++perdidas;
      if (exemplos.size() < 8) exemplos.push_back(v);
      perdidas_todas.push_back(v);
    }
  }
  // The lost rewrites in place: written into a file a save had removed already (no
  // save can keep what is written there after it), or one removed as it wrote, or
  // else one removed after the write, unseen; and by the rewrite's kind.
  long sem_nome_antes = 0, sem_nome_depois = 0;
  long perdidas_por_forma[3] = {0, 0, 0};
  if (o.na_copia == Opcoes::Maneira::reescreve) {
    const std::unordered_set<std::uint64_t> antes(cli.sem_nome_antes.begin(), cli.sem_nome_antes.end());
    const std::unordered_set<std::uint64_t> depois(cli.sem_nome_depois.begin(), cli.sem_nome_depois.end());
    std::unordered_map<std::uint64_t, int> forma_de(cli.formas.begin(), cli.formas.end());
    for (std::uint64_t v : perdidas_todas) {
      sem_nome_antes += antes.count(v);
      sem_nome_depois += depois.count(v);
      if (const auto f = forma_de.find(v); f != forma_de.end() && f->second >= 0 && f->second < 3)
        ++perdidas_por_forma[f->second];
    }
  }
  // The versions only a save could have taken from the name.
  const long em_jogo = static_cast<long>(cli.renomeadas.size()) - do_cliente;
  long guardados = 0, guardados_proprios = 0, guardados_versoes = 0, guardados_outros = 0;
  for (const Arquivo& a : arquivos) {
    if (a.tipo != Tipo::guardado && a.tipo != Tipo::ilegivel) continue;
    ++guardados;
    if (!a.regular)
      ++guardados_outros;
    else if (proprios.count(a.marca))
      ++guardados_proprios;
    else if (e_versao.count(a.marca))
      ++guardados_versoes;
    else
      ++guardados_outros;
  }
  // What the saves kept aside from the backup copy's name: another program's texts
  // there must all stay; the program's own older copies may give way.
  long copias_guardadas = 0, copias_alheias = 0, copias_proprias = 0;
  for (const Arquivo& a : arquivos) {
    if (a.tipo != Tipo::copia_guardada && a.tipo != Tipo::copia_ilegivel) continue;
    ++copias_guardadas;
    if (!a.alheias.empty())
      ++copias_alheias;
    else if (a.regular && proprios.count(a.marca))
      ++copias_proprias;
  }
  // What the archiving client moved aside: its own versions, found there and so not
  // lost, and the program's saved texts, which are no versions.
  long arquivados = 0, arquivados_proprios = 0, arquivados_versoes = 0;
  for (const Arquivo& a : arquivos) {
    if (a.tipo != Tipo::arquivado) continue;
    ++arquivados;
    if (a.regular && proprios.count(a.marca)) ++arquivados_proprios;
    if (a.regular && e_versao.count(a.marca)) ++arquivados_versoes;
  }

  auto conteudo_de = [&](const fs::path& caminho) -> std::string {
    for (const Arquivo& a : arquivos)
      if (a.caminho == caminho.string()) {
        if (!a.regular) return "not a readable file";
        if (proprios.count(a.marca)) return "a save's text";
        if (e_versao.count(a.marca)) return "a client version";
        if (!a.alheias.empty()) return "another program's text";
        return "other bytes";
      }
    return "missing";
  };
  const fs::path copia = caminho_da_copia(alvo);
  const fs::path copia_contada = caminho_da_copia(alvo_contado);

  std::string texto_da_cadencia;
  if (o.cadencia) {
    char c[64];
    if (o.cadencia->maior_ms > o.cadencia->menor_ms)
      snprintf(c, sizeof c, "%g-%g", o.cadencia->menor_ms, o.cadencia->maior_ms);
    else
      snprintf(c, sizeof c, "%g", o.cadencia->menor_ms);
    texto_da_cadencia = c;
  }

  printf("conditions: folder %s, data file %s%s, mount %s%s%s, text %zu bytes, loaded %s%s%s\n", o.pasta.c_str(),
         via_ligacao ? "linked to " : "", via_ligacao ? alvo.c_str() : "direct", montagem.c_str(),
         o.rotulo.empty() ? "" : " ", o.rotulo.c_str(), bytes_do_texto,
         carga.origem == OrigemDosDados::vazio ? "nothing" : "a file",
         o.cliente_no_servidor ? ", client writing on the server's side in " : "",
         o.cliente_no_servidor ? pasta_contada.c_str() : "");
  const std::string parou = feitos < o.salvamentos ? " of " + std::to_string(o.salvamentos) + " (time limit)" : "";
  printf("saves: %ld%s, ok %ld, failed %ld, %.2f ms each on average, longest %.1f ms, all in %.1f s\n", feitos,
         parou.c_str(), certos, feitos - certos, soma_ms / double(feitos), maior_ms, total_ms / 1000);
  for (const auto& [mensagem, vezes] : falhas) printf("  failed %ld times: %s\n", vezes, mensagem.c_str());
  if (o.na_copia) {
    printf(
        "client at the backup copy's name, %s: cadence %s ms%s, versions put %zu (one every %.2f ms on average),"
        " nothing at the name %ld times, the name unreadable to it %ld times; replaced, rewritten or removed by"
        " the client itself (read there right before, or unreadable): %zu, of which nowhere now %ld\n",
        nome_da_maneira(*o.na_copia), texto_da_cadencia.c_str(),
        o.cadencia->maior_ms > o.cadencia->menor_ms ? " (each wait drawn at random)" : "", cli.renomeadas.size(),
        cli.intervalo_medio_ms, cli.nome_vazio, cli.ilegiveis, cli.substituidas.size(), do_cliente);
    if (*o.na_copia == Opcoes::Maneira::reescreve)
      printf("  rewrites: same size %ld, another size %ld, cut to nothing first %ld\n", cli.mesmo_tamanho,
             cli.outro_tamanho, cli.esvaziado_antes);
  } else if (o.cadencia) {
    printf(
        "client: cadence %s ms%s, versions renamed %zu (one every %.2f ms on average), waits for a version still"
        " in place %ld, data file unreadable to it %ld times\n",
        texto_da_cadencia.c_str(), o.cadencia->maior_ms > o.cadencia->menor_ms ? " (each wait drawn at random)" : "",
        cli.renomeadas.size(), cli.intervalo_medio_ms, cli.esperas, cli.ilegiveis);
  }
  if (o.cadencia) {
    for (const auto& [falha, vezes] : cli.falhas) printf("  client %s: %ld times\n", falha.c_str(), vezes);
    if (o.substitui)
      printf(
          "  replaced by the client's own next version (read back right before, or unreadable): %zu, of which"
          " nowhere now %ld\n",
          cli.substituidas.size(), do_cliente);
    if (o.arquiva)
      printf(
          "  moved aside by the client before its next version: %ld (nothing at the name %ld times); files it"
          " left: %ld, holding a client version %ld, a save's text %ld, something else %ld\n",
          cli.arquivados, cli.nome_vazio, arquivados, arquivados_versoes, arquivados_proprios,
          arquivados - arquivados_versoes - arquivados_proprios);
    printf("versions: lost %ld of %ld, found in", perdidas, em_jogo);
    for (const auto& [tipo, vezes] : onde) printf(" %s %ld", tipo.c_str(), vezes);
    printf("\n");
    if (!exemplos.empty()) {
      printf("  lost versions, first ones:");
      for (std::uint64_t v : exemplos) printf(" %llu", static_cast<unsigned long long>(v));
      printf("\n");
    }
    if (o.na_copia == Opcoes::Maneira::reescreve && perdidas > 0)
      printf(
          "  of the lost, written into a file that no name held any more (its link count) right before the write"
          " %ld, only right after it %ld; by the rewrite: same size %ld, another size %ld, cut to nothing first"
          " %ld\n",
          sem_nome_antes, sem_nome_depois, perdidas_por_forma[0], perdidas_por_forma[1], perdidas_por_forma[2]);
  }
  printf("files at the end: %zu:", arquivos.size());
  for (const auto& [tipo, vezes] : por_tipo) printf(" %s %ld", tipo.c_str(), vezes);
  printf("\n");
  printf("kept files: %ld, holding a save's text %ld, a client version %ld, something else %ld\n", guardados,
         guardados_proprios, guardados_versoes, guardados_outros);
  printf("kept from the backup copy's name: %ld, holding another program's text %ld, a save's text %ld, something"
         " else %ld\n",
         copias_guardadas, copias_alheias, copias_proprias, copias_guardadas - copias_alheias - copias_proprias);
  {
    // Those holding something else, named: an empty file or a text cut short is
    // another program's file caught half written, or a read that failed.
    int mostrados = 0;
    for (const Arquivo& a : arquivos) {
      if ((a.tipo != Tipo::copia_guardada && a.tipo != Tipo::copia_ilegivel) || !a.alheias.empty() ||
          (a.regular && proprios.count(a.marca)))
        continue;
      if (mostrados++ == 5) {
        printf("    ...\n");
        break;
      }
      struct stat st{};
      const bool visto = ::lstat(a.caminho.c_str(), &st) == 0;
      printf("    %s: %s, %lld bytes\n", a.caminho.c_str(), a.regular ? "read" : "not read",
             visto ? static_cast<long long>(st.st_size) : -1LL);
    }
  }
  printf("data file: %s; backup: %s; backup is the data file under another name (as the mount says): %s\n",
         conteudo_de(alvo_contado).c_str(), conteudo_de(copia_contada).c_str(), sim_nao(mesmo_arquivo(alvo, copia)));
  printf("  as the mount says: data file %s, backup %s\n", identidade(alvo).c_str(), identidade(copia).c_str());
  std::string no_servidor;
  if (o.servidor) {
    const fs::path sd = *o.servidor / nome, sc = caminho_da_copia(*o.servidor / nome);
    long nomes_do_dados = 0, arquivos_no_servidor = 0;
    struct stat st_dados{};
    const bool tem_dados = ::lstat(sd.c_str(), &st_dados) == 0;
    for (const auto& e : fs::directory_iterator(*o.servidor)) {
      ++arquivos_no_servidor;
      struct stat st{};
      if (tem_dados && ::lstat(e.path().c_str(), &st) == 0 && st.st_dev == st_dados.st_dev &&
          st.st_ino == st_dados.st_ino)
        ++nomes_do_dados;
    }
    const auto mesmo = mesmo_arquivo(sd, sc);
    printf(
        "on the server: files %ld, names of the data file's inode %ld, backup is the data file: %s (data file %s,"
        " backup %s)\n",
        arquivos_no_servidor, nomes_do_dados, sim_nao(mesmo), identidade(sd).c_str(), identidade(sc).c_str());
    no_servidor = " server-files=" + std::to_string(arquivos_no_servidor) + " server-backup-is-data=" + sim_nao(mesmo) +
                  " server-data-names=" + std::to_string(nomes_do_dados);
  }

  int saida = 0;
  std::string verificacao;
  if (!o.cadencia) {
    // Alone, a save leaves exactly the data file and its backup copy, both loading.
    std::vector<std::string> problemas;
    for (const Arquivo& a : arquivos)
      if (a.tipo != Tipo::dados && a.tipo != Tipo::copia && !(a.tipo == Tipo::ligacao && via_ligacao))
        problemas.push_back(a.caminho);
    std::string falta;
    if (!ler_dados(alvo)) falta += " the data file does not load;";
    if (!ler_dados(copia)) falta += " the backup copy does not load;";
    if (ultimo_certo && conteudo_de(alvo_contado) != "a save's text") falta += " the data file is not a save's text;";
    if (problemas.empty() && falta.empty()) {
      verificacao = " check=passed";
      printf("check: only the data file and its backup copy are left, and both load\n");
    } else {
      verificacao = " check=FAILED";
      printf("check FAILED:%s %zu other files", falta.c_str(), problemas.size());
      for (std::size_t i = 0; i < problemas.size() && i < 5; ++i) printf(" %s", problemas[i].c_str());
      printf("%s\n", problemas.size() > 5 ? " ..." : "");
      saida = 3;
    }
  }

  std::string porque;
  for (const auto& [mensagem, vezes] : falhas)
    porque += (porque.empty() ? "" : "; ") + std::to_string(vezes) + "x " + mensagem;
  const std::string cadencia = o.cadencia ? texto_da_cadencia + "ms" : "none";
  char perdas[96] = "n/a";
  if (o.cadencia)
    snprintf(perdas, sizeof perdas, "%ld (%.2f%%)", perdidas,
             em_jogo <= 0 ? 0.0 : 100.0 * double(perdidas) / double(em_jogo));
  std::string arquivo_do_cliente;
  if (o.arquiva)
    arquivo_do_cliente = " client-archived=" + std::to_string(arquivados) +
                         " client-archived-own=" + std::to_string(arquivados_proprios);
  std::string tipo_de_cliente = o.substitui ? "(replacing)" : o.arquiva ? "(archiving)" : o.cadencia ? "(waiting)" : "";
  std::string copias_do_salvamento;
  if (o.na_copia) {
    tipo_de_cliente = std::string(" client=backup-copy manner=") + nome_da_maneira(*o.na_copia);
    copias_do_salvamento = " kept-backup=" + std::to_string(copias_guardadas) +
                           " kept-backup-foreign=" + std::to_string(copias_alheias);
    if (*o.na_copia == Opcoes::Maneira::reescreve)
      copias_do_salvamento += " lost-unnamed-before-write=" + std::to_string(sem_nome_antes) +
                              " lost-unnamed-after-write=" + std::to_string(sem_nome_depois);
  }
  printf(
      "RESULT mount=%s%s%s data-file=%s%s saves=%ld%s cadence=%s%s%s %s=%zu client-replaced=%ld%s"
      " every=%.2fms lost=%s"
      " saves-ok=%ld saves-failed=%ld%s%s%s files=%zu kept=%ld kept-own=%ld%s backup-is-data=%s%s%s seed=%llu\n",
      montagem.c_str(), o.rotulo.empty() ? "" : ":", o.rotulo.c_str(), via_ligacao ? "link" : "direct",
      !o.controle ? ""
      : o.na_copia ? " save=control(bare-rename,data-over-backup)"
                   : " save=control(bare-rename)",
      feitos, parou.empty() ? "" : "(time-limit)", cadencia.c_str(), tipo_de_cliente.c_str(),
      o.cliente_no_servidor ? " client-at=server" : "", o.na_copia ? "versions-put" : "versions-renamed",
      cli.renomeadas.size(), do_cliente, arquivo_do_cliente.c_str(), cli.intervalo_medio_ms, perdas, certos,
      feitos - certos, porque.empty() ? "" : " (", porque.c_str(), porque.empty() ? "" : ")", arquivos.size(),
      guardados, guardados_proprios, copias_do_salvamento.c_str(), sim_nao(mesmo_arquivo(alvo, copia)),
      no_servidor.c_str(), verificacao.c_str(), static_cast<unsigned long long>(o.semente));
  return saida;
}
