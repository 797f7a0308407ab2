/*
 * Runs the program's commands as a caller would, with a command name and a JSON argument text
 * going in and one JSON reply coming out. Each fixture test gets its own temporary folder and an
 * `Estado` opened on a data folder inside it, and most steps go through `ok` or `falha`, which
 * call `chamar` and check the outcome. Effects are then read back in two places, the `painel`
 * reply for the data in memory and dados.json for the data on disk, since a command must keep both
 * in step. The language is shared by the whole process, so the setup resets it. A few plain tests
 * call the address rule and the UTF-8 repair directly.
 */
#include "comandos.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "privacidade/regras/cartas.hpp"
#include "privacidade/regras/cartas_json.hpp"
#include "privacidade/catalogo/catalogo.hpp"
#include "privacidade/configuracao.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/regras/leis.hpp"
#include "privacidade/regras/prazos.hpp"

namespace fs = std::filesystem;
namespace json = privacidade::json;
using privacidade::Dados;
using sorvanta::Chamada;
using sorvanta::Estado;
using sorvanta::Resposta;

namespace {

// Reads in binary so that comparisons are byte for byte. A file that does not exist reads as "",
// so tests that mean absence ask fs::exists instead.
std::string ler_arquivo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A save puts a new file in place by renaming, so the inode changes even when the bytes come out
// the same. Comparing inodes thus shows a needless save that comparing contents would miss.
ino_t inode(const fs::path& p) {
  struct stat st{};
  ::stat(p.c_str(), &st);
  return st.st_ino;
}

// Opening truncates an existing file but keeps its inode and permissions, which the export test
// relies on when it sets permissions on an old copy. The stream closes on return, so the whole
// text is on disk before the next command runs. The parent folder must exist.
void gravar(const fs::path& p, std::string_view texto) {
  std::ofstream out(p, std::ios::binary);
  out << texto;
}

// Holds one test's folder tree, its open state and the changes to PATH that must be undone.
// `raiz_` is the scratch folder for copies, reports and scripts; `pasta_`, below it, is the data
// folder that `estado_` works on.
class Comandos : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running side by side out of each
    // other's folders. An earlier run that stopped halfway may have left a folder with the same
    // name, so it is removed first.
    raiz_ = fs::temp_directory_path() /
            ("sorvanta-comandos-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(raiz_);
    fs::create_directories(raiz_);
    // Only `raiz_` is created here; making the two levels below it is left to PastaDeDados::abrir.
    // The state starts with empty `Dados`, so a test begins without people, requests or marks.
    pasta_ = raiz_ / "Kelbrin" / "Sorvanta";
    estado_ = std::make_unique<Estado>(privacidade::PastaDeDados::abrir(pasta_).valor(), Dados{});
    // Error texts and names depend on the language, and some tests finish in another one, so every
    // test sets its starting point here.
    privacidade::mudar_idioma("pt-BR");
  }
  void TearDown() override {
    // PATH is put back only when xdg_open_falso changed it, and always to the value saved there,
    // even if the test set PATH once more afterwards. It belongs to the process, so later tests
    // would otherwise look for programs in a folder that is gone.
    if (restaurar_path_) setenv("PATH", path_antigo_.c_str(), 1);
    fs::permissions(raiz_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(raiz_);
  }

  // Runs one command and gives its reply; fails the test when none comes or two do.
  Resposta chamar(std::string comando, std::string argumentos = "{}") {
    int respostas = 0;
    Resposta r;
    Chamada c{std::move(comando), std::move(argumentos), [&](Resposta x) {
                ++respostas;
                r = std::move(x);
              }};
    // The dispatcher runs the work at once on this thread, so the reply has arrived before the
    // next line. That is what lets the responder capture `respostas` and `r` by reference and the
    // count be checked right away.
    bool conhecido = sorvanta::gerenciador_de_comandos(*estado_, [](std::function<void()> f) { f(); }, std::move(c));
    EXPECT_TRUE(conhecido);
    EXPECT_EQ(respostas, 1);
    return r;
  }
  // `ok` and `falha` hand back the JSON whatever the outcome, so the caller can still compare the
  // text. They use EXPECT, so a wrong outcome marks the test as failed without stopping it.
  std::string ok(std::string comando, std::string argumentos = "{}") {
    auto r = chamar(comando, argumentos);
    EXPECT_TRUE(r.sucesso) << comando << " " << argumentos << " -> " << r.json;
    return r.json;
  }
  std::string falha(std::string comando, std::string argumentos = "{}") {
    auto r = chamar(comando, argumentos);
    EXPECT_FALSE(r.sucesso) << comando << " " << argumentos << " -> " << r.json;
    return r.json;
  }
  // Registers a person and gives the id the handler made.
  std::string nova_pessoa(std::string nome = "Ana Souza", std::string pais = "br") {
    // An empty id asks for a new person. The name and the country are pasted in unescaped, so they
    // must hold no quotes or backslashes; `js` is there for texts that might.
    auto j = ok("salvar_pessoa", R"({"pessoa":{"id":"","nome":")" + nome + R"(","pais":")" + pais + R"("}})");
    // The searched text `"id":"` is six characters long, so adding 6 lands on the first character
    // of the value. In `{"id":"ab",...` it is found at 1, the value starts at 7 and ends before
    // the quote at 9, which gives "ab".
    auto ini = j.find("\"id\":\"") + 6;
    return j.substr(ini, j.find('"', ini) - ini);
  }
  fs::path arquivo() const { return pasta_ / "dados.json"; }
  // The JSON form of a text, for building argument objects.
  static std::string js(std::string_view texto) {
    // The result already carries its surrounding quotes, so callers paste it straight after the
    // colon and add none.
    std::string s;
    json::escrever_texto(s, texto);
    return s;
  }
  // Imports `conteudo` as a copy file, so that data the commands would never store
  // (blank names, requests of nobody) can be set up.
  void importar_copia(std::string_view conteudo) {
    // An import replaces all the data held, so whatever the test stored before this call is gone
    // afterwards.
    auto origem = raiz_ / "preparo.json";
    gravar(origem, conteudo);
    EXPECT_EQ(ok("importar", R"({"origem":)" + js(origem.string()) + "}"), "null");
  }
  // Puts a stand-in for xdg-open first on PATH; `aberto()` then gives the one
  // argument it was started with, or "" when it was not started.
  void xdg_open_falso() {
    auto bin = raiz_ / "bin";
    fs::create_directories(bin);
    registro_ = raiz_ / "aberto.txt";
    std::ofstream script(bin / "xdg-open");
    // The argument goes to a .tmp file that is then renamed, because `aberto` polls for the final
    // name and must not read a half-written record. printf '%s' adds no newline, so the record
    // equals the argument exactly.
    script << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << registro_.string() << ".tmp\"\nmv \"" << registro_.string()
           << ".tmp\" \"" << registro_.string() << "\"\n";
    script.close();
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    path_antigo_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path_antigo_).c_str(), 1);
    restaurar_path_ = true;
  }
  // The opener runs as a separate process and may finish after the command has replied, so this
  // polls up to 500 times for 10 ms, about five seconds. After a refusal, `esperar` = false looks
  // just once and spares that wait. The record is deleted after reading, so the next call cannot
  // see an old one.
  std::string aberto(bool esperar = true) {
    for (int i = 0; esperar && i < 500 && !fs::exists(registro_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fs::exists(registro_)) return "";
    auto s = ler_arquivo(registro_);
    fs::remove(registro_);
    return s;
  }

  fs::path raiz_, pasta_, registro_;
  std::unique_ptr<Estado> estado_;
  std::string path_antigo_;
  bool restaurar_path_ = false;
};

}  // namespace

// An unknown name is left to the caller to refuse, with the responder still there
// and the argument text, whatever it held, wiped in place.
TEST_F(Comandos, NomesDesconhecidosNaoRespondem) {
  // The argument text stands for a password sent under a mistyped name; "conferir-senha" and
  // "conferir_senha " come close to the real command. It is long enough to need a buffer of its
  // own outside the string object.
  const std::string segredo = R"({"senha":"uma senha longa que o nome errado levou"})";
  for (std::string nome : {"Sobre", "sobre ", "", "conferir-senha", "painelx", "conferir_senha "}) {
    bool respondeu = false;
    Chamada c{nome, segredo, [&](Resposta) { respondeu = true; }};
    // Address and capacity are noted before the call, since the emptied string no longer tells how
    // far the old text reached.
    const char* buffer = c.argumentos.data();
    const std::size_t capacidade = c.argumentos.capacity();
    // The handler takes the call by rvalue reference, and std::move alone moves nothing, so `c`
    // can still be inspected after a refusal. The empty dispatcher goes with this: an unknown name
    // must not hand on any work.
    EXPECT_FALSE(sorvanta::gerenciador_de_comandos(*estado_, {}, std::move(c))) << nome;
    EXPECT_FALSE(respondeu);
    EXPECT_EQ(c.comando, nome);
    EXPECT_TRUE(c.responder) << nome;
    EXPECT_TRUE(c.argumentos.empty()) << nome;
    ASSERT_EQ(c.argumentos.data(), buffer) << "the text kept its buffer, so the wipe reached the bytes";
    // The size is 0 by now, so the check covers the whole old capacity. A single byte other than
    // zero would mean that part of the password text stayed in memory.
    EXPECT_EQ(std::string_view(buffer, capacidade).find_first_not_of('\0'), std::string_view::npos) << nome;
  }
  EXPECT_EQ(sorvanta::comando_desconhecido("Sobre"), R"("Command Sobre not found")");
}

TEST_F(Comandos, SobreEPainelVazio) {
  // Version and catalogue date are written out in full, so this text has to change together with
  // them.
  EXPECT_EQ(ok("sobre"), std::string(R"({"url":")") + privacidade::configuracao::SITE_OFICIAL +
                             R"(","versao":"0.1.1","catalogo_conferido":"2026-10-29"})");
  EXPECT_EQ(ok("painel"), R"({"dados":{"pessoas":[],"pedidos":[],"marcas":[]},"avisos":[]})");
}

TEST_F(Comandos, ArgumentosRecusadosAntesDeRodar) {
  struct Caso {
    const char* comando;
    const char* args;
    const char* erro;
  };
  // A refused argument answers with a bare JSON string naming the key, the command and the reason,
  // unlike the `{"erro":...}` objects for an unknown id or a blank field. Numbers are named after
  // parsing, so 1e2 shows as `100.0` and -0 as `-0.0`. A record may also come as an array in field
  // order; a mark has six fields, so seven elements are too many.
  const Caso casos[] = {
      {"sites", R"({"pessoa":5})",
       R"("invalid args `pessoa` for command `sites`: invalid type: integer `5`, expected a string")"},
      {"sites", R"({})", R"("invalid args `pessoa` for command `sites`: command sites missing required key pessoa")"},
      {"sites", R"({"pessoa":null})",
       R"("invalid args `pessoa` for command `sites`: invalid type: null, expected a string")"},
      {"salvar_pessoa", R"({"pessoa":{"nome":"Ana"}})",
       R"("invalid args `pessoa` for command `salvar_pessoa`: missing field `pais`")"},
      {"marcar", R"({"marca":["p","s","encontrado",1,"","",7]})",
       R"("invalid args `marca` for command `marcar`: invalid length 7, expected fewer elements in array")"},
      {"definir_idioma", R"({"codigo":1.5})",
       R"("invalid args `codigo` for command `definir_idioma`: invalid type: floating point `1.5`, expected a string")"},
      {"salvar_relatorio", R"({"pessoa":"x"})",
       R"("invalid args `destino` for command `salvar_relatorio`: command salvar_relatorio missing required key destino")"},
      // Found values as the JSON reader names them.
      {"abrir_link", R"({"url":true})",
       R"("invalid args `url` for command `abrir_link`: invalid type: boolean `true`, expected a string")"},
      {"exportar", R"({"destino":{"a":1}})",
       R"("invalid args `destino` for command `exportar`: invalid type: map, expected a string")"},
      {"importar", R"({"origem":["a"]})",
       R"("invalid args `origem` for command `importar`: invalid type: sequence, expected a string")"},
      {"cobranca", R"({"pedido":-5})",
       R"("invalid args `pedido` for command `cobranca`: invalid type: integer `-5`, expected a string")"},
      {"apagar_pessoa", R"({"id":1e2})",
       R"("invalid args `id` for command `apagar_pessoa`: invalid type: floating point `100.0`, expected a string")"},
      {"apagar_pedido", R"({"id":-0})",
       R"("invalid args `id` for command `apagar_pedido`: invalid type: floating point `-0.0`, expected a string")"},
      {"definir_idioma", R"({"codigo":5})",
       R"("invalid args `codigo` for command `definir_idioma`: invalid type: integer `5`, expected a string")"},
      {"abrir_relatorio", R"({"caminho":false})",
       R"("invalid args `caminho` for command `abrir_relatorio`: invalid type: boolean `false`, expected a string")"},
      // Arguments are read in their order: the first one decides.
      {"salvar_relatorio", R"({"destino":5})",
       R"("invalid args `pessoa` for command `salvar_relatorio`: command salvar_relatorio missing required key pessoa")"},
      {"abrir_email", R"({"carta":5,"para":5})",
       R"("invalid args `para` for command `abrir_email`: invalid type: integer `5`, expected a string")"},
      {"abrir_email", R"({"para":""})",
       R"("invalid args `carta` for command `abrir_email`: command abrir_email missing required key carta")"},
      {"abrir_email", R"({"para":"","carta":{"assunto":"a","corpo":"b"}})",
       R"("invalid args `carta` for command `abrir_email`: missing field `idioma`")"},
      // Records: the reader's own message, members in key order, then missing fields
      // in declaration order.
      {"salvar_pedido", R"({"pedido":{"pessoa":"p"}})",
       R"("invalid args `pedido` for command `salvar_pedido`: missing field `empresa`")"},
      {"salvar_pedido", R"({"pedido":{"pessoa":"p","empresa":"E","lei":"lgpd","pais":"br","tipo":"acesso","idioma":"pt","criado":3.0,"estado":"x"}})",
       R"("invalid args `pedido` for command `salvar_pedido`: invalid type: floating point `3.0`, expected i64")"},
      {"salvar_pessoa", R"({"pessoa":{"nome":"A","pais":"us-ca"}})",
       R"("invalid args `pessoa` for command `salvar_pessoa`: unknown variant `us-ca`, expected one of `br`, `pt`, `es`, `fr`, `de`, `it`, `ue`, `uk`, `us_ca`, `us`, `ca`, `jp`, `ar`, `mx`, `co`, `outro`")"},
      {"salvar_pessoa", R"({"pessoa":"Ana"})",
       R"("invalid args `pessoa` for command `salvar_pessoa`: invalid type: string \"Ana\", expected struct Pessoa")"},
      {"marcar", R"({"marca":{"pessoa":"p","site":"s","estado":"removido","quando":1,"pagina":null}})",
       R"("invalid args `marca` for command `marcar`: invalid type: null, expected a string")"},
      {"carta", R"({"p":{"lei":"lgpd","pais":"br","tipo":"acesso","idioma":"fr","empresa":"E","identificacao":{"nome":"A"}}})",
       R"("invalid args `p` for command `carta`: unknown variant `fr`, expected one of `pt`, `en`, `es`")"},
      {"carta", R"({"p":{"lei":"lgpd","pais":"br","tipo":"acesso","idioma":"pt","identificacao":{"nome":"A"}}})",
       R"("invalid args `p` for command `carta`: missing field `empresa`")"},
      // An argument text that is no object holds no key.
      {"sites", "null", R"("invalid args `pessoa` for command `sites`: command sites missing required key pessoa")"},
      {"sites", R"(["x"])", R"("invalid args `pessoa` for command `sites`: command sites missing required key pessoa")"},
  };
  for (const auto& c : casos) EXPECT_EQ(falha(c.comando, c.args), c.erro) << c.comando << " " << c.args;
  // Checked once after the whole table: no refused definir_idioma changed the language, and no
  // refused record led to a first save of the data file.
  EXPECT_EQ(privacidade::idioma_atual(), "pt-BR");
  EXPECT_FALSE(fs::exists(arquivo()));
}

TEST_F(Comandos, PessoaNovaSubstituidaEApagada) {
  // The name is stored trimmed and with inner runs of spaces reduced to one, so "  Ana   Souza "
  // must appear in the file as "Ana Souza".
  auto id = nova_pessoa("  Ana   Souza ");
  ASSERT_FALSE(id.empty());
  EXPECT_TRUE(fs::exists(arquivo()));
  // The file holds personal data, so only its owner may read and write it, with no bits for group
  // or others.
  EXPECT_EQ(fs::status(arquivo()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(ler_arquivo(arquivo()).find("\"nome\": \"Ana Souza\""), std::string::npos);

  auto outra = nova_pessoa("Bia");
  // Saving with a known id replaces the whole record rather than merging it: the lists left out of
  // the argument come back empty.
  EXPECT_EQ(ok("salvar_pessoa", R"({"pessoa":{"id":")" + id + R"(","nome":"Ana S.","pais":"pt"}})"),
            R"({"id":")" + id + R"(","nome":"Ana S.","outros_nomes":[],"emails":[],"telefones":[],"enderecos":[],"pais":"pt"})");
  auto painel = ok("painel");
  EXPECT_LT(painel.find(id), painel.find(outra)) << "a replaced person keeps its place";

  // An id that is not empty must already exist; it is never taken as the id of a new person. A
  // name of blanks only counts as empty.
  EXPECT_EQ(falha("salvar_pessoa", R"({"pessoa":{"id":"nada","nome":"X","pais":"br"}})"),
            R"({"erro":"nao_existe","id":"nada"})");
  EXPECT_EQ(falha("salvar_pessoa", R"({"pessoa":{"id":"","nome":" \t ","pais":"br"}})"), R"({"erro":"vazio"})");

  // A sent request that names a site also writes a mark for that person and site, with the state
  // "pedido_feito". This gives the person an entry in all three lists before the deletion.
  ok("salvar_pedido", R"({"pedido":{"pessoa":")" + id +
                          R"(","site":"google-remocao","empresa":"Google","lei":"lgpd","pais":"br","tipo":"exclusao","idioma":"pt","criado":20000,"enviado":20000,"estado":"enviado"}})");
  EXPECT_NE(ok("painel").find(R"("estado":"pedido_feito")"), std::string::npos);
  EXPECT_EQ(ok("apagar_pessoa", R"({"id":")" + id + R"("})"), "null");
  painel = ok("painel");
  EXPECT_EQ(painel.find(id), std::string::npos) << "requests and marks go with the person";
  EXPECT_NE(painel.find(outra), std::string::npos);
  // An id that names nobody is no error, and the file is written all the same.
  fs::remove(arquivo());
  EXPECT_EQ(ok("apagar_pessoa", R"({"id":"ninguem"})"), "null");
  EXPECT_TRUE(fs::exists(arquivo()));
}

TEST_F(Comandos, PedidoRecusadoNaoMudaNada) {
  auto id = nova_pessoa();
  auto antes = ler_arquivo(arquivo());
  const auto inode_antes = inode(arquivo());
  const std::string base =
      R"("lei":"lgpd","pais":"br","tipo":"exclusao","idioma":"pt","criado":20000,"estado":"rascunho")";
  // The person is unknown and the company is blank too, and the reply names the person, so
  // salvar_pedido looks up the person before it checks the company.
  EXPECT_EQ(falha("salvar_pedido", R"({"pedido":{"pessoa":"outro","empresa":"",)" + base + "}}"),
            R"({"erro":"nao_existe","id":"outro"})");
  EXPECT_EQ(falha("salvar_pedido", R"({"pedido":{"pessoa":")" + id + R"(","empresa":"  ",)" + base + "}}"),
            R"({"erro":"vazio"})");
  EXPECT_EQ(falha("salvar_pedido", R"({"pedido":{"id":"x","pessoa":")" + id + R"(","empresa":"A",)" + base + "}}"),
            R"({"erro":"nao_existe","id":"x"})");
  EXPECT_EQ(falha("marcar", R"({"marca":{"pessoa":"outro","site":"s","estado":"encontrado","quando":1}})"),
            R"({"erro":"nao_existe","id":"outro"})");
  EXPECT_EQ(falha("salvar_pessoa", R"({"pessoa":{"id":"sem-dono","nome":"Ana","pais":"br"}})"),
            R"({"erro":"nao_existe","id":"sem-dono"})");
  EXPECT_EQ(falha("salvar_pessoa", R"({"pessoa":{"id":"sem-dono","nome":"\u00a0\t","pais":"br"}})"),
            R"({"erro":"vazio"})");
  EXPECT_EQ(ler_arquivo(arquivo()), antes);
  EXPECT_EQ(inode(arquivo()), inode_antes) << "a save would have renamed a new file into place";
  EXPECT_FALSE(fs::exists(pasta_ / "dados.json.tmp"));
}

TEST_F(Comandos, FalhaAoSalvarDesfazAMudanca) {
  auto id = nova_pessoa();
  auto painel_antes = ok("painel");
  auto copia = raiz_ / "copia.json";
  // The copy is a valid one, so the import gets past reading and fails only when it saves.
  gravar(copia, "{}");
  // A folder where the data file should be: the rename over it fails.
  fs::remove(arquivo());
  fs::create_directory(arquivo());
  // Each of these commands has to reach the save. Even deleting a request that does not exist
  // writes the file, so it fails here like the others.
  const std::string mudancas[][2] = {
      {"salvar_pessoa", R"({"pessoa":{"id":"","nome":"Caio","pais":"br"}})"},
      {"apagar_pessoa", R"({"id":")" + id + R"("})"},
      {"marcar", R"({"marca":{"pessoa":")" + id + R"(","site":"serasa","estado":"encontrado","quando":5}})"},
      {"apagar_pedido", R"({"id":"qualquer"})"},
      // A sent request would also write its mark; the rollback takes both back.
      {"salvar_pedido", R"({"pedido":{"pessoa":")" + id +
                            R"(","site":"serasa","empresa":"Serasa","lei":"lgpd","pais":"br","tipo":"exclusao","idioma":"pt","criado":20000,"enviado":20001,"estado":"enviado"}})"},
      {"importar", R"({"origem":)" + js(copia.string()) + "}"},
  };
  for (const auto& [cmd, args] : mudancas) {
    auto e = falha(cmd, args);
    // `rfind(text, 0)` can match only at position 0, so comparing its result with 0 asks whether
    // the reply starts with that text. The rest of the message comes from the system and is
    // checked only for its error number.
    EXPECT_EQ(e.rfind(R"({"erro":"disco","mensagem":")", 0), 0u) << e;
    EXPECT_NE(e.find("(os error "), std::string::npos) << e;
    // The panel is compared after each command, not once at the end, because a change that was not
    // rolled back would also be the starting point of the commands that follow.
    EXPECT_EQ(ok("painel"), painel_antes) << cmd;
  }
}

// The folder the program holds is gone and a file stands at its name: the save
// fails, writes nothing there, and the data stay as they were.
TEST_F(Comandos, PastaQueEArquivo) {
  fs::remove_all(pasta_);
  gravar(pasta_, "não sou uma pasta");
  EXPECT_EQ(falha("salvar_pessoa", R"({"pessoa":{"nome":"Ana","pais":"br"}})").rfind(R"({"erro":"disco")", 0), 0u);
  EXPECT_EQ(ok("painel"), R"({"dados":{"pessoas":[],"pedidos":[],"marcas":[]},"avisos":[]})");
  EXPECT_EQ(ler_arquivo(pasta_), "não sou uma pasta");
}

TEST_F(Comandos, TravaEnvenenada) {
  auto id = nova_pessoa();
  auto copia = raiz_ / "copia.json";
  // A readable copy is needed so that the import is stopped by the lock and not by its source
  // file.
  gravar(copia, "{}");
  const std::string antes = ler_arquivo(arquivo());
  // The exception leaves the block while the guard `a` is still held, and its release during
  // unwinding marks the lock as poisoned. Catching it here lets the test go on with a state no
  // command may trust any more.
  try {
    auto a = estado_->travar();
    throw std::runtime_error("falha dentro");
  } catch (const std::runtime_error&) {
  }
  const std::string disco = R"({"erro":"disco","mensagem":"poisoned lock: another task failed inside"})";
  // The arguments are well formed, so only the lock can refuse these calls. "x" names no request,
  // yet cobranca must answer with the lock error and not "nao_existe", which shows that the lock
  // is taken before the lookup.
  const std::pair<std::string, std::string> com_trava[] = {
      {"painel", "{}"},
      {"sites", R"({"pessoa":")" + id + R"("})"},
      {"salvar_pessoa", R"({"pessoa":{"nome":"Bia","pais":"br"}})"},
      {"apagar_pessoa", R"({"id":")" + id + R"("})"},
      {"marcar", R"({"marca":{"pessoa":")" + id + R"(","site":"s","estado":"encontrado","quando":1}})"},
      {"salvar_pedido", R"({"pedido":{"pessoa":")" + id +
                            R"(","empresa":"E","lei":"lgpd","pais":"br","tipo":"acesso","idioma":"pt","criado":1,"estado":"rascunho"}})"},
      {"apagar_pedido", R"({"id":"x"})"},
      {"cobranca", R"({"pedido":"x"})"},
      {"salvar_relatorio", R"({"pessoa":")" + id + R"(","destino":)" + js((raiz_ / "r").string()) + "}"},
      {"exportar", R"({"destino":)" + js((raiz_ / "e.json").string()) + "}"},
      {"importar", R"({"origem":)" + js(copia.string()) + "}"},
  };
  for (const auto& [cmd, args] : com_trava) EXPECT_EQ(falha(cmd, args), disco) << cmd;
  EXPECT_EQ(ler_arquivo(arquivo()), antes);
  EXPECT_FALSE(fs::exists(raiz_ / "r.html"));
  EXPECT_FALSE(fs::exists(raiz_ / "e.json"));

  // The commands that never take the lock still answer.
  ok("sobre");
  ok("paises");
  EXPECT_EQ(ok("definir_idioma", R"({"codigo":"en"})"), R"("en")");
  ok("carta", R"({"p":["lgpd","br","acesso","pt","ACME",["Ana"]]})");
  EXPECT_EQ(falha("abrir_link", R"({"url":"http://x"})"), R"({"erro":"endereco_nao_permitido","url":"http://x"})");
  EXPECT_EQ(falha("abrir_relatorio", R"({"caminho":"/nada"})"), R"("not a report: /nada")");
  bool respondeu = false;
  sorvanta::gerenciador_de_comandos(*estado_, [](std::function<void()> f) { f(); },
                                    Chamada{"conferir_senha", "{}", [&](Resposta) { respondeu = true; }},
                                    [](Chamada c, sorvanta::Despachante) { c.responder({true, "null"}); });
  EXPECT_TRUE(respondeu);
}

TEST_F(Comandos, IdiomaMudaOsTextos) {
  auto id = nova_pessoa("Ana", "br");
  auto paises_pt = ok("paises");
  EXPECT_NE(paises_pt.find(R"("nome":"Brasil")"), std::string::npos);
  auto sites_pt = ok("sites", R"({"pessoa":")" + id + R"("})");
  struct Caso {
    const char* codigo;
    const char* tag;
  };
  // The reply is the language chosen, which need not be the code sent. Case and underscore do not
  // matter ("pt_pt" gives "pt-PT"), an empty code gives pt-BR, and a language that is not offered
  // falls back to English, as "zh-Hans" does.
  for (auto c : {Caso{"pt_pt", "pt-PT"}, Caso{"", "pt-BR"}, Caso{"zh-Hans", "en"}, Caso{"FR", "fr"}})
    EXPECT_EQ(ok("definir_idioma", std::string(R"({"codigo":")") + c.codigo + R"("})"), std::string("\"") + c.tag + "\"");
  ok("definir_idioma", R"({"codigo":"en"})");
  EXPECT_NE(ok("paises"), paises_pt);
  EXPECT_NE(ok("sites", R"({"pessoa":")" + id + R"("})"), sites_pt);
  EXPECT_NE(ok("paises").find(R"("nome":"Brazil")"), std::string::npos);
}

TEST_F(Comandos, PaisesESites) {
  auto paises = ok("paises");
  EXPECT_EQ(paises.rfind(R"([{"pais":"br","nome":"Brasil","lei":{"lei":"lgpd",)", 0), 0u) << paises.substr(0, 80);
  EXPECT_NE(paises.find(R"({"pais":"outro",)"), std::string::npos);
  EXPECT_NE(paises.find(R"(["exclusao",{"tipo":"corridos","dias":45},)"), std::string::npos);

  EXPECT_EQ(falha("sites", R"({"pessoa":"nao-ha"})"), R"({"erro":"nao_existe","id":"nao-ha"})");
  auto id = nova_pessoa("José da Silva");
  // The second save adds another name. Each entry in `buscas` is a pair of the name as stored and
  // its link, so both names must show up as the first half of a pair.
  ok("salvar_pessoa", R"({"pessoa":{"id":")" + id + R"(","nome":"José da Silva","outros_nomes":["Zé Silva"],"pais":"br"}})");
  auto sites = ok("sites", R"({"pessoa":")" + id + R"("})");
  EXPECT_EQ(sites.front(), '[');
  EXPECT_NE(sites.find(R"("buscas":[["José da Silva",")"), std::string::npos) << "the name goes as stored";
  EXPECT_NE(sites.find(R"(["Zé Silva",")"), std::string::npos);
  EXPECT_NE(sites.find(R"("categoria_nome":")"), std::string::npos);
  // Ids are compared exactly: a leading space makes another id, and the reply repeats it
  // untrimmed.
  EXPECT_EQ(falha("sites", R"({"pessoa":" )" + id + R"("})"), R"({"erro":"nao_existe","id":" )" + id + R"("})");
}

TEST_F(Comandos, CopiaExportadaEImportada) {
  auto id = nova_pessoa("Ana");
  auto destino = raiz_ / "copia.json";
  gravar(destino, "copia antiga");
  // Group read is a permission the program's own data file does not have, so finding it after the
  // export proves that the old file's mode was carried over.
  fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(ok("exportar", R"({"destino":")" + destino.string() + R"("})"), "null");
  EXPECT_EQ(ler_arquivo(destino), ler_arquivo(arquivo()));
  // The copy it replaced keeps its permissions.
  EXPECT_EQ(fs::status(destino).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A folder that does not exist: disco, and nothing is created.
  auto perdido = raiz_ / "nao" / "existe.json";
  EXPECT_EQ(falha("exportar", R"({"destino":")" + perdido.string() + R"("})").rfind(R"({"erro":"disco")", 0), 0u);
  EXPECT_FALSE(fs::exists(perdido.parent_path()));

  // The person is deleted so that only the import can bring the id back into the panel.
  ok("apagar_pessoa", R"({"id":")" + id + R"("})");
  EXPECT_EQ(ok("importar", R"({"origem":")" + destino.string() + R"("})"), "null");
  EXPECT_NE(ok("painel").find(id), std::string::npos);

  struct Caso {
    const char* conteudo;
    const char* mensagem;
  };
  // The reader's own reason and position end up in the message. In the duplicate case the second
  // key takes up columns 15 to 23 and is refused at its closing quote, hence column 23. A byte
  // order mark is not skipped, so it already fails at column 1.
  const Caso quebradas[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
      {R"({"pessoas":[],"pessoas":[]})", "duplicate field `pessoas` at line 1 column 23"},
      {"{} x", "trailing characters at line 1 column 4"},
  };
  auto antes = ok("painel");
  auto arquivo_antes = ler_arquivo(arquivo());
  for (const auto& c : quebradas) {
    gravar(destino, c.conteudo);
    EXPECT_EQ(falha("importar", R"({"origem":")" + destino.string() + R"("})"),
              std::string("{\"erro\":\"disco\",\"mensagem\":\"o arquivo não é uma cópia do Sorvanta (") + c.mensagem + ")\"}");
    EXPECT_EQ(ok("painel"), antes);
    EXPECT_EQ(ler_arquivo(arquivo()), arquivo_antes);
  }
  auto sumido = raiz_ / "sumido.json";
  // The raw string needs the delimiter x because the message itself contains `)"`, which would end
  // a plain one. A missing file gives the system's error, without the text about not being a copy.
  EXPECT_EQ(falha("importar", R"({"origem":")" + sumido.string() + R"("})"),
            R"x({"erro":"disco","mensagem":"No such file or directory (os error 2)"})x");

  // An empty object is a valid copy: it empties everything.
  gravar(destino, "{}");
  ok("importar", R"({"origem":")" + destino.string() + R"("})");
  EXPECT_EQ(ok("painel"), R"({"dados":{"pessoas":[],"pedidos":[],"marcas":[]},"avisos":[]})");
}

TEST_F(Comandos, CartaECobranca) {
  // Every field is present and well typed, so the parameters are accepted, and the letter is then
  // refused only because the name is blank.
  EXPECT_EQ(falha("carta", R"({"p":{"lei":"lgpd","pais":"br","tipo":"exclusao","idioma":"pt","empresa":"X","identificacao":{"nome":"  ","emails":[],"telefones":[],"enderecos":[],"paginas":[],"outro":""}}})"),
            R"({"erro":"vazio"})");
  auto carta = ok("carta", R"({"p":["lgpd","br","acesso","en","ACME",{"nome":"Ana","emails":[],"telefones":[],"enderecos":[],"paginas":[],"outro":""}]})");
  EXPECT_EQ(carta.rfind(R"({"assunto":")", 0), 0u);
  EXPECT_NE(carta.find(R"(,"idioma":"en"})"), std::string::npos);

  EXPECT_EQ(falha("cobranca", R"({"pedido":"nada"})"), R"({"erro":"nao_existe","id":"nada"})");
  auto id = nova_pessoa("Ana");
  auto pedido = ok("salvar_pedido", R"({"pedido":{"pessoa":")" + id +
                                        R"(","empresa":"ACME","lei":"lgpd","pais":"br","tipo":"exclusao","idioma":"pt","criado":20000,"estado":"rascunho"}})");
  auto ini = pedido.find("\"id\":\"") + 6;
  auto pid = pedido.substr(ini, pedido.find('"', ini) - ini);
  // The panel is taken before the two calls and compared after them. Asking for a follow-up letter
  // must not fill in `cobrado` or change the request in any other way.
  auto painel = ok("painel");
  auto c1 = ok("cobranca", R"({"pedido":")" + pid + R"("})");
  EXPECT_EQ(ok("cobranca", R"({"pedido":")" + pid + R"("})"), c1);
  EXPECT_NE(c1.find("Ana"), std::string::npos);
  EXPECT_EQ(ok("painel"), painel) << "a follow-up changes nothing";
}

TEST_F(Comandos, Relatorio) {
  EXPECT_EQ(falha("salvar_relatorio", R"({"pessoa":"x","destino":")" + (raiz_ / "r").string() + R"("})"),
            R"({"erro":"nao_existe","id":"x"})");
  EXPECT_FALSE(fs::exists(raiz_ / "r.html"));
  auto id = nova_pessoa("Ana");
  auto destino = (raiz_ / "Ana").string();
  // ".html" is added to a destination that lacks it, and the reply gives the path really written.
  // An existing report is not overwritten: the second call with the same destination goes to "Ana
  // (2).html".
  EXPECT_EQ(ok("salvar_relatorio", R"({"pessoa":")" + id + R"(","destino":")" + destino + R"("})"),
            "\"" + destino + ".html\"");
  EXPECT_EQ(ok("salvar_relatorio", R"({"pessoa":")" + id + R"(","destino":")" + destino + R"("})"),
            "\"" + destino + " (2).html\"");

  // Opening takes only an existing regular file with the right extension. The list covers a wrong
  // extension, a last extension that is not .html, none at all and a missing file; the folder
  // named pasta.html below covers the wrong kind of file.
  for (std::string nome : {"r.htm", "r.html.txt", "semext", "falta.html"}) {
    auto caminho = (raiz_ / nome).string();
    if (nome != "falta.html") gravar(caminho, "x");
    EXPECT_EQ(falha("abrir_relatorio", R"({"caminho":")" + caminho + R"("})"),
              "\"não é um relatório: " + caminho + "\"");
  }
  fs::create_directory(raiz_ / "pasta.html");
  EXPECT_EQ(falha("abrir_relatorio", R"({"caminho":")" + (raiz_ / "pasta.html").string() + R"("})"),
            "\"não é um relatório: " + (raiz_ / "pasta.html").string() + "\"");
}

TEST(EnderecoPermitido, Regras) {
  const std::string site = privacidade::configuracao::SITE_OFICIAL;
  struct Caso {
    std::string url;
    bool permitido;
  };
  const Caso casos[] = {
      {site, true},
      {site + "/", true},
      {site + "/ajuda?x=1", true},
      {site + "?x=1", false},
      {"HTTPS://" + site.substr(8), false},
      {"", false},
      {"http://evil.example/", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
  };
  for (const auto& c : casos) EXPECT_EQ(sorvanta::endereco_permitido(c.url), c.permitido) << c.url;
}

TEST_F(Comandos, MarcasDosComandos) {
  auto id = nova_pessoa();
  // The text stops after the key `estado`, so each call adds its own state, the remaining fields
  // and the closing braces.
  const std::string marca = R"({"marca":{"pessoa":")" + id + R"(","site":"serasa","estado":)";
  EXPECT_EQ(ok("marcar", marca + R"("encontrado","quando":5,"pagina":" http://p ","nota":"a"}})"), "null");
  // A mark for another site goes in between the two calls for serasa, so the panel shows where a
  // replaced mark ends up. It moves to the end of the list, whereas a replaced person keeps its
  // place.
  ok("marcar", R"({"marca":{"pessoa":")" + id + R"(","site":"outro-site","estado":"encontrado","quando":5}})");
  // This call leaves out `pagina`, and the stored mark then has an empty one: the old value is not
  // kept. The note " b " is stored trimmed.
  EXPECT_EQ(ok("marcar", marca + R"("removido","quando":6,"nota":" b "}})"), "null");
  auto painel = ok("painel");
  EXPECT_NE(painel.find(R"("marcas":[{"pessoa":")" + id + R"(","site":"outro-site",)"), std::string::npos) << painel;
  EXPECT_NE(painel.find(R"(,{"pessoa":")" + id +
                        R"(","site":"serasa","estado":"removido","quando":6,"pagina":"","nota":"b"}]})"),
            std::string::npos)
      << "one mark, the last, with the second call's values: " << painel;

  // A sent request moves the mark; deleting the request leaves it.
  auto pedido = ok("salvar_pedido", R"({"pedido":{"pessoa":")" + id +
                                        R"(","site":"serasa","empresa":"Serasa","lei":"lgpd","pais":"br","tipo":"exclusao","idioma":"pt","criado":20000,"enviado":20002,"estado":"enviado"}})");
  EXPECT_EQ(pedido.find("marca"), std::string::npos) << "the reply is the request only";
  // The mark takes its date from `enviado`, 20002, and not from `criado`, 20000. The note "b" from
  // the earlier mark is kept, unlike with `marcar`, which replaces the mark as a whole.
  const std::string feita = R"({"pessoa":")" + id + R"(","site":"serasa","estado":"pedido_feito","quando":20002,"pagina":"","nota":"b"}]})";
  EXPECT_NE(ok("painel").find(feita), std::string::npos);
  auto ini = pedido.find("\"id\":\"") + 6;
  const std::string pid = pedido.substr(ini, pedido.find('"', ini) - ini);
  EXPECT_EQ(ok("apagar_pedido", R"({"id":")" + pid + R"("})"), "null");
  painel = ok("painel");
  EXPECT_EQ(painel.find(pid), std::string::npos);
  EXPECT_NE(painel.find(feita), std::string::npos);
}

TEST_F(Comandos, PaisesNaOrdemComLeisEPrazos) {
  auto v = json::ler_valor(ok("paises"));
  ASSERT_TRUE(v) << v.erro();
  const auto* lista = v->como_lista();
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->size(), 16u);
  const char* ordem[] = {"br", "pt", "es", "fr", "de", "it", "ue", "uk", "us_ca", "us", "ca", "jp", "ar", "mx", "co", "outro"};
  for (std::size_t i = 0; i < 16; ++i) {
    const auto& p = (*lista)[i];
    EXPECT_EQ(*p.membro("pais")->como_texto(), ordem[i]);
    // The parsed object gives its keys in alphabetical order, whatever order they were sent in.
    // The order on the wire can therefore only be checked on the raw text, as is done further
    // down.
    std::vector<std::string> chaves;
    for (const auto& [k, _] : *p.membro("lei")->como_objeto()) chaves.push_back(k);
    EXPECT_EQ(chaves, (std::vector<std::string>{"lei", "nome", "nota", "sigla"}));
    const auto& prazos = *p.membro("prazos")->como_lista();
    ASSERT_EQ(prazos.size(), 3u);
    const char* tipos[] = {"exclusao", "acesso", "oposicao"};
    for (std::size_t t = 0; t < 3; ++t) {
      ASSERT_EQ(prazos[t].como_lista()->size(), 3u);
      EXPECT_EQ(*(*prazos[t].como_lista())[0].como_texto(), tipos[t]);
    }
  }
  // Writes the parsed deadlines out again, so the keys come back sorted: here `dias` stands before
  // `tipo`, while the raw reply has `tipo` first. The expected texts below differ for that reason.
  // An unknown country gives "".
  auto prazos_de = [&](const char* pais) {
    for (const auto& p : *lista)
      if (*p.membro("pais")->como_texto() == pais) return json::para_json(*p.membro("prazos"));
    return std::string();
  };
  // The key order of each entry, and of each deadline object, as sent.
  const std::string texto = ok("paises");
  EXPECT_NE(texto.find(R"({"pais":"outro","nome":")"), std::string::npos);
  EXPECT_NE(texto.find(R"(","lei":{"lei":"generica","sigla":")"), std::string::npos);
  EXPECT_NE(texto.find(R"(,"idioma":"en","autoridade":")"), std::string::npos);
  const auto& outro = (*lista)[15];
  EXPECT_EQ(*outro.membro("idioma")->como_texto(), "en");
  EXPECT_EQ(*outro.membro("autoridade_url")->como_texto(), "");
  EXPECT_EQ(*outro.membro("lei")->membro("lei")->como_texto(), "generica");
  const std::string us_ca = prazos_de("us_ca");
  EXPECT_NE(us_ca.find(R"(["exclusao",{"dias":45,"tipo":"corridos"},)"), std::string::npos) << us_ca;
  EXPECT_NE(us_ca.find(R"(["acesso",{"dias":45,"tipo":"corridos"},)"), std::string::npos) << us_ca;
  EXPECT_NE(us_ca.find(R"(["oposicao",{"dias":15,"tipo":"uteis"},)"), std::string::npos) << us_ca;
  EXPECT_NE(texto.find(R"(["exclusao",{"tipo":"corridos","dias":45},")"), std::string::npos);
  // These six answer within one calendar month for all three kinds of request, and this is sent as
  // 1 of `meses`, not as a number of days.
  for (const char* gdpr : {"pt", "es", "fr", "de", "it", "ue"})
    for (const char* tipo : {"exclusao", "acesso", "oposicao"})
      EXPECT_NE(prazos_de(gdpr).find(std::string("[\"") + tipo + R"(",{"dias":1,"tipo":"meses"},)"), std::string::npos)
          << gdpr << " " << tipo;
  // Entry 1 is `pt`, and the third element of a deadline is its wording in the current language,
  // which must be what texto_do_prazo gives for one month.
  EXPECT_EQ(*(*(*lista)[1].membro("prazos")->como_lista())[0].como_lista()->at(2).como_texto(),
            privacidade::texto_do_prazo(privacidade::TipoPrazo::meses, 1));
}

TEST_F(Comandos, SitesDaPessoa) {
  // Data the commands would never store: a blank name, a person of "outro".
  importar_copia(R"({"pessoas":[{"id":"branco","nome":" \t","outros_nomes":["  "],"pais":"br"},)"
                 R"({"id":"longe","nome":"Ana Lima","outros_nomes":["Ana Lima"],"pais":"outro"}]})");
  // The extra argument `ignorada` is passed over: keys a command does not know are no error. The
  // sites still come back for a person with only blank names, but each has an empty `buscas`.
  auto branco = json::ler_valor(ok("sites", R"({"pessoa":"branco","ignorada":[1,2]})"));
  ASSERT_TRUE(branco) << branco.erro();
  ASSERT_FALSE(branco->como_lista()->empty());
  for (const auto& site : *branco->como_lista()) {
    EXPECT_TRUE(site.membro("buscas")->como_lista()->empty()) << *site.membro("id")->como_texto();
    // Twelve site fields, then the category's name and the searches.
    std::vector<std::string> chaves;
    for (const auto& [k, _] : *site.como_objeto()) chaves.push_back(k);
    std::sort(chaves.begin(), chaves.end());
    EXPECT_EQ(chaves, (std::vector<std::string>{"busca", "buscas", "categoria", "categoria_nome", "como", "dominio", "id",
                                                "idioma", "mostra", "nome", "paises", "pedido", "reaparece", "remocao"}));
  }
  const std::string primeiro = ok("sites", R"({"pessoa":"branco"})");
  EXPECT_EQ(primeiro.rfind(R"([{"id":")", 0), 0u);
  EXPECT_NE(primeiro.find(R"(","nome":")"), std::string::npos);
  const auto ordem = {"\"id\":", "\"nome\":", "\"dominio\":", "\"paises\":", "\"categoria\":", "\"mostra\":",
                      "\"busca\":", "\"remocao\":", "\"como\":", "\"pedido\":", "\"idioma\":", "\"reaparece\":",
                      "\"categoria_nome\":", "\"buscas\":"};
  // Each search starts where the previous key was found, so the loop passes only if the keys
  // appear in this order. The quotes and the colon are part of the searched text, which keeps
  // "busca" from matching "buscas".
  std::size_t pos = 0;
  for (const char* chave : ordem) {
    auto achado = primeiro.find(chave, pos);
    ASSERT_NE(achado, std::string::npos) << chave;
    pos = achado;
  }
  // "},{" first occurs between the first site and the second. The last key must lie before it, or
  // the loop would have picked up keys from a later site.
  EXPECT_LT(pos, primeiro.find("},{"));

  auto longe = json::ler_valor(ok("sites", R"({"pessoa":"longe"})"));
  ASSERT_TRUE(longe);
  ASSERT_FALSE(longe->como_lista()->empty());
  // Counts the sites that gave searches. Without the check after the loop, the test would also
  // pass if no site had given any.
  std::size_t com_busca = 0;
  for (const auto& site : *longe->como_lista()) {
    // `outro` has no sites of its own, so every site listed for this person must carry the code
    // "*".
    const auto& paises = *site.membro("paises")->como_lista();
    EXPECT_NE(std::find(paises.begin(), paises.end(), json::Valor::texto("*")), paises.end())
        << *site.membro("id")->como_texto();
    const auto& buscas = *site.membro("buscas")->como_lista();
    if (site.membro("busca")->e_nulo()) {
      EXPECT_TRUE(buscas.empty());
    } else if (!buscas.empty()) {
      ++com_busca;
      // The same name twice gives two pairs.
      ASSERT_EQ(buscas.size(), 2u);
      EXPECT_EQ(buscas[0], buscas[1]);
      EXPECT_EQ(*buscas[0].como_lista()->at(0).como_texto(), "Ana Lima");
    }
  }
  EXPECT_GT(com_busca, 0u);
  EXPECT_EQ(falha("sites", R"({"pessoa":"LONGE"})"), R"({"erro":"nao_existe","id":"LONGE"})");
}

TEST_F(Comandos, CopiasAceitasComoEstao) {
  auto destino = raiz_ / "copia.json";
  EXPECT_EQ(ok("exportar", R"({"destino":)" + js(destino.string()) + "}"), "null");
  // Empty data still name all three lists, indented by two spaces and without a newline at the
  // end. The import then writes the same bytes to the data file.
  EXPECT_EQ(ler_arquivo(destino), "{\n  \"pessoas\": [],\n  \"pedidos\": [],\n  \"marcas\": []\n}");
  EXPECT_EQ(ok("importar", R"({"origem":)" + js(destino.string()) + "}"), "null");
  EXPECT_EQ(ler_arquivo(arquivo()), ler_arquivo(destino));

  // A request of a person who does not exist, an extra key, a blank company: as they stand.
  const std::string pedido =
      R"({"id":"q","pessoa":"ninguem","site":null,"empresa":"  ","para":"","lei":"gdpr","pais":"fr","tipo":"acesso",)"
      R"("idioma":"en","criado":-1,"enviado":null,"estado":"atendido","protocolo":"","notas":" n ","cobrado":null,"encerrado":null})";
  // The request must come back exactly as written: the blank company, the date -1 and the
  // untrimmed note all stay, though salvar_pedido would refuse that company. The unknown key
  // `versao` is dropped, and the lists that are missing count as empty.
  importar_copia(R"({"versao":2,"pedidos":[)" + pedido + "]}");
  EXPECT_EQ(ok("painel"), R"({"dados":{"pessoas":[],"pedidos":[)" + pedido + R"(],"marcas":[]},"avisos":[]})");
  EXPECT_EQ(ler_arquivo(arquivo()).find("versao"), std::string::npos);

  // The live data file is a copy too: importing it changes nothing and backs it up.
  const std::string vivo = ler_arquivo(arquivo());
  // Source and target are the same file here, so the import must have read all of it before it
  // saves. The backup holds what the data file contained before the import.
  EXPECT_EQ(ok("importar", R"({"origem":)" + js(arquivo().string()) + "}"), "null");
  EXPECT_EQ(ler_arquivo(arquivo()), vivo);
  EXPECT_EQ(ler_arquivo(pasta_ / "dados.json.bak"), vivo);

  // An empty array is also taken as a copy without entries, as an empty object is.
  importar_copia("[]");
  EXPECT_EQ(ok("painel"), R"({"dados":{"pessoas":[],"pedidos":[],"marcas":[]},"avisos":[]})");

  // Exporting over a file replaces all of it and leaves nothing beside it.
  nova_pessoa("Ana");
  // The old content is far longer than the export, so any tail left by writing over it in place
  // would show in the comparison.
  gravar(destino, std::string(100000, 'x'));
  ok("exportar", R"({"destino":)" + js(destino.string()) + "}");
  EXPECT_EQ(ler_arquivo(destino), ler_arquivo(arquivo()));
  for (const auto& e : fs::directory_iterator(raiz_))
    EXPECT_EQ(e.path().filename().string().find("sorvanta-tmp"), std::string::npos) << e.path();

  // A folder is no file to read or to replace.
  EXPECT_EQ(falha("importar", R"({"origem":)" + js(raiz_.string()) + "}"),
            R"x({"erro":"disco","mensagem":"Is a directory (os error 21)"})x");
  fs::create_directory(raiz_ / "pasta.json");
  EXPECT_EQ(falha("exportar", R"({"destino":)" + js((raiz_ / "pasta.json").string()) + "}"),
            R"x({"erro":"disco","mensagem":"Is a directory (os error 21)"})x");
}

// What is not a copy is refused at once and changes nothing: a file that cannot be
// read to its end (a named pipe would hold the window forever), and an object with
// none of the three lists (another program's settings), which would empty all data.
TEST_F(Comandos, ImportarRecusaOQueNaoECopia) {
  nova_pessoa("Ana");
  const std::string painel_antes = ok("painel");
  const std::string arquivo_antes = ler_arquivo(arquivo());
  const fs::path fila = raiz_ / "fila";
  // Opening a pipe for reading waits until someone writes to it, and nobody does here. An import
  // that opened it without checking its kind first would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);
  // The link's own name looks like an ordinary copy, so the kind has to be judged on the file it
  // leads to.
  fs::create_symlink(fila, raiz_ / "ligacao-para-fila.json");
  fs::create_directory(raiz_ / "pasta.json");
  gravar(raiz_ / "alheio.json", R"({"hello": 1})");
  gravar(raiz_ / "config.json", "{\n  \"tema\": \"escuro\",\n  \"abas\": [1, {\"x\": null}]\n}\n");
  // Ends with the opening parenthesis; each case below adds its reason and the closing part.
  const std::string nao_e_copia = R"({"erro":"disco","mensagem":"o arquivo não é uma cópia do Sorvanta ()";
  const std::pair<fs::path, std::string> casos[] = {
      {fila, nao_e_copia + "not a regular file)\"}"},
      {raiz_ / "ligacao-para-fila.json", nao_e_copia + "not a regular file)\"}"},
      {"/dev/zero", nao_e_copia + "not a regular file)\"}"},
      {raiz_ / "pasta.json", R"x({"erro":"disco","mensagem":"Is a directory (os error 21)"})x"},
      {raiz_ / "alheio.json", nao_e_copia + "missing field `pessoas` at line 1 column 12)\"}"},
      {raiz_ / "config.json", nao_e_copia + "missing field `pessoas` at line 4 column 1)\"}"},
  };
  for (const auto& [origem, resposta] : casos) {
    SCOPED_TRACE(origem);
    EXPECT_EQ(falha("importar", R"({"origem":)" + js(origem.string()) + "}"), resposta);
    EXPECT_EQ(ok("painel"), painel_antes);
    EXPECT_EQ(ler_arquivo(arquivo()), arquivo_antes);
  }

  // One of the lists beside foreign keys is a copy, also when empty; a copy reached
  // through a link is read where the link points.
  gravar(raiz_ / "copia.json", R"({"hello": 1, "marcas": []})");
  fs::create_symlink(raiz_ / "copia.json", raiz_ / "ligacao.json");
  EXPECT_EQ(ok("importar", R"({"origem":)" + js((raiz_ / "ligacao.json").string()) + "}"), "null");
  EXPECT_EQ(ok("painel"), R"({"dados":{"pessoas":[],"pedidos":[],"marcas":[]},"avisos":[]})");
}

TEST_F(Comandos, CobrancaUsaOsDadosDoPedido) {
  const std::string pessoa = R"({"id":"p1","nome":" Ana  Lima ","pais":"br"})";
  const std::string base = R"("lei":"lgpd","pais":"br","tipo":"exclusao","idioma":"pt","criado":20000,)"
                           R"("protocolo":"X-1","empresa":"ACME",)";
  // Three requests share the same base: a draft without a send date, one sent on day 20005, and
  // one whose person is not in the list.
  importar_copia(R"({"pessoas":[)" + pessoa + R"(],"pedidos":[)" +
                 R"({"id":"rascunho","pessoa":"p1",)" + base + R"("estado":"rascunho"},)" +
                 R"({"id":"enviado","pessoa":"p1",)" + base + R"("enviado":20005,"estado":"enviado"},)" +
                 R"({"id":"orfao","pessoa":"sumida",)" + base + R"("estado":"enviado"}]})");
  // Builds the expected reply with the library's own letter function, so the test pins down which
  // values the command passes on and not the wording. The last argument is today's date, as the
  // letter depends on the day it is asked for.
  auto esperada = [](std::string_view nome, privacidade::Dia enviado) {
    std::string s;
    privacidade::carta_para_json(
        s, privacidade::carta_de_cobranca(privacidade::Lei::lgpd, privacidade::Pais::br, privacidade::TipoPedido::exclusao,
                                          privacidade::Idioma::pt, "ACME", nome, enviado, "X-1", privacidade::hoje()));
    return s;
  };
  // Without a send date the follow-up counts from `criado`, 20000; the sent request uses 20005
  // instead. A request whose person is gone still gets its letter, with an empty name. The stored
  // name goes in with its spaces as they are.
  EXPECT_EQ(ok("cobranca", R"({"pedido":"rascunho"})"), esperada(" Ana  Lima ", 20000));
  EXPECT_EQ(ok("cobranca", R"({"pedido":"enviado"})"), esperada(" Ana  Lima ", 20005));
  EXPECT_EQ(ok("cobranca", R"({"pedido":"orfao"})"), esperada("", 20000));
  EXPECT_EQ(falha("cobranca", R"({"pedido":"Enviado"})"), R"({"erro":"nao_existe","id":"Enviado"})");
}

TEST_F(Comandos, AbrirLinkEmailERelatorio) {
  xdg_open_falso();
  const std::string site = privacidade::configuracao::SITE_OFICIAL;
  const std::string autoridade(privacidade::autoridade_do_pais(privacidade::Pais::br).url);
  ASSERT_FALSE(autoridade.empty());
  // Besides the official site, the address of a country's authority may be opened, but only
  // exactly as listed: the next loop adds an "x" to it and is refused.
  for (const std::string& url : {site, site + "/", site + "/ajuda?x=1&y=2", autoridade}) {
    EXPECT_EQ(ok("abrir_link", R"({"url":)" + js(url) + "}"), "null") << url;
    EXPECT_EQ(aberto(), url);
  }
  for (const std::string& url : {std::string(), site + "?x=1", autoridade + "x", std::string("file:///etc/passwd")}) {
    EXPECT_EQ(falha("abrir_link", R"({"url":)" + js(url) + "}"), R"({"erro":"endereco_nao_permitido","url":)" + js(url) + "}");
    EXPECT_EQ(aberto(false), "") << url;
  }

  // The mail program opens with subject and body, and no recipient.
  EXPECT_EQ(ok("abrir_email", R"({"para":"","carta":{"assunto":"Pedido","corpo":"Olá","idioma":"pt"}})"), "null");
  // The same letter is built directly, so the address handed to the mail program can be compared
  // whole with what link_mailto gives. With no recipient it starts with "mailto:?".
  privacidade::Carta carta{"Pedido", "Olá", privacidade::Idioma::pt};
  const std::string link = aberto();
  EXPECT_EQ(link, privacidade::link_mailto("", carta));
  EXPECT_EQ(link.rfind("mailto:?", 0), 0u) << link;

  // The extension is compared without case. "..html" passes because its extension is ".html" after
  // the name ".", whereas a file called just ".html" counts as a name without extension and is
  // refused below.
  for (const char* nome : {"r.HTML", "r.Html", "..html"}) {
    auto caminho = (raiz_ / nome).string();
    gravar(caminho, "<p>");
    EXPECT_EQ(ok("abrir_relatorio", R"({"caminho":)" + js(caminho) + "}"), "null") << nome;
    EXPECT_EQ(aberto(), caminho);
  }
  gravar(raiz_ / ".html", "<p>");
  EXPECT_EQ(falha("abrir_relatorio", R"({"caminho":)" + js((raiz_ / ".html").string()) + "}"),
            js("não é um relatório: " + (raiz_ / ".html").string()));

  // Without the desktop's opener: the shell's failures, each in its own form.
  setenv("PATH", (raiz_ / "vazia").c_str(), 1);
  EXPECT_EQ(falha("abrir_link", R"({"url":)" + js(site) + "}"), R"({"erro":"disco","mensagem":"program not found"})");
  EXPECT_EQ(falha("abrir_email", R"({"para":"a@b.c","carta":["s","c","en"]})"), R"("program not found")");
  EXPECT_EQ(falha("abrir_relatorio", R"({"caminho":)" + js((raiz_ / "r.HTML").string()) + "}"), R"("program not found")");
}

TEST(Utf8ComSubstituicao, CadaSequenciaMalFormadaViraUmCaractere) {
  // The replacement is U+FFFD, the bytes EF BF BD. A sequence that begins correctly but is cut
  // short gives one of them, so F0 9F 98 becomes a single character; bytes that can never form a
  // character are replaced one by one, so ED A0 80 becomes three. The literal before "b" is split
  // because \x would otherwise read the b as another hex digit.
  const std::pair<std::string, std::string> casos[] = {
      {"/tmp/Relatório.html", "/tmp/Relatório.html"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xE2\x82" "x", "\xEF\xBF\xBD" "x"},             // a cut sequence is one character
      {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong: each byte
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xF0\x9F\x98", "\xEF\xBF\xBD"},
      {"", ""},
  };
  for (const auto& [entrada, esperado] : casos) EXPECT_EQ(sorvanta::utf8_com_substituicao(entrada), esperado) << entrada;
}
