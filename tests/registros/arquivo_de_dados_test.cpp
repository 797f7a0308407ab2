#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros_json.hpp"

using namespace privacidade;
namespace fs = std::filesystem;

namespace {

class ArquivoDeDados : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = fs::temp_directory_path() / ("sorvanta-dados-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(raiz_);
    fs::create_directories(raiz_);
    pasta_ = raiz_ / "Kelbrin" / "Sorvanta";
  }
  void TearDown() override { fs::remove_all(raiz_); }

  fs::path arquivo() const { return pasta_ / "dados.json"; }
  fs::path copia() const { return pasta_ / "dados.json.bak"; }
  fs::path temporario() const { return pasta_ / "dados.json.tmp"; }

  static std::string ler(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static void gravar(const fs::path& p, std::string_view bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::vector<std::string> guardados() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta_))
      if (e.path().filename().string().find(".ilegivel-") != std::string::npos) r.push_back(e.path().filename());
    std::sort(r.begin(), r.end());
    return r;
  }
  static unsigned modo(const fs::path& p) {
    struct stat st{};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
  }

  fs::path raiz_;
  fs::path pasta_;
};

Dados com(std::string nome) {
  Dados d;
  d.pessoas.push_back(Pessoa{"id-" + nome, nome, {}, {}, {}, {}, Pais::br});
  return d;
}

}  // namespace

TEST(CaminhosDoArquivo, ExtensaoTrocada) {
  EXPECT_EQ(caminho_dos_dados("/a/b"), fs::path("/a/b/dados.json"));
  EXPECT_EQ(caminho_temporario("/a/b/dados.json"), fs::path("/a/b/dados.json.tmp"));
  EXPECT_EQ(caminho_da_copia("/a/b/dados.json"), fs::path("/a/b/dados.json.bak"));
}

TEST_F(ArquivoDeDados, PrimeiroESegundoSalvamento) {
  auto c = carregar_dados(pasta_);
  EXPECT_EQ(c.origem, OrigemDosDados::vazio);
  EXPECT_FALSE(fs::exists(raiz_ / "Kelbrin"));  // loading creates nothing

  ASSERT_TRUE(salvar_dados(com("Ana"), arquivo()));
  EXPECT_EQ(modo(raiz_ / "Kelbrin"), 0700u);
  EXPECT_EQ(modo(pasta_), 0700u);
  EXPECT_EQ(modo(arquivo()), 0600u);
  EXPECT_FALSE(fs::exists(copia()));
  EXPECT_FALSE(fs::exists(temporario()));
  const std::string primeiro = ler(arquivo());
  EXPECT_EQ(primeiro, dados_para_json_indentado(com("Ana")));

  ASSERT_TRUE(salvar_dados(com("Bia"), arquivo()));
  EXPECT_EQ(ler(copia()), primeiro);
  EXPECT_EQ(modo(copia()), 0600u);
  EXPECT_EQ(carregar_dados(pasta_).dados, com("Bia"));

  ASSERT_TRUE(salvar_dados(com("Bia"), arquivo()));
  EXPECT_EQ(ler(copia()), ler(arquivo()));
  EXPECT_TRUE(guardados().empty());
}

TEST_F(ArquivoDeDados, VaziosSao52Bytes) {
  ASSERT_TRUE(salvar_dados(Dados{}, arquivo()));
  EXPECT_EQ(fs::file_size(arquivo()), 52u);
}

TEST_F(ArquivoDeDados, QuandoOArquivoNaoCarrega) {
  const std::string boa = dados_para_json_indentado(com("Copia"));
  const std::pair<const char*, std::string> ruins[] = {
      {"vazio", ""},
      {"so espacos", " \n\t\r"},
      {"marca de ordem", "\xEF\xBB\xBF{}"},
      {"segundo objeto", "{}{}"},
      {"virgula", "{},"},
      {"nul", std::string("{}\0", 3)},
      {"pessoas duas vezes", R"({"pessoas":[],"pessoas":[]})"},
      {"pais desconhecido", R"({"pessoas":[{"nome":"A","pais":"xx"}]})"},
      {"sem criado",
       R"({"pedidos":[{"pessoa":"p","empresa":"E","lei":"lgpd","pais":"br","tipo":"acesso","idioma":"pt","estado":"enviado"}]})"},
  };
  for (const auto& [nome, bytes] : ruins) {
    gravar(arquivo(), bytes);
    gravar(copia(), boa);
    auto c = carregar_dados(pasta_);
    EXPECT_EQ(c.origem, OrigemDosDados::copia_de_seguranca) << nome;
    EXPECT_TRUE(c.arquivo_ilegivel) << nome;
    EXPECT_EQ(c.dados, com("Copia")) << nome;
    EXPECT_EQ(ler(arquivo()), bytes) << nome;  // loading repairs nothing
  }
  const std::pair<const char*, std::string> bons[] = {
      {"objeto vazio", "{}"},
      {"lista vazia", " [] \n"},
      {"sem marcas", R"({"pessoas":[],"pedidos":[]})"},
      {"chave extra", R"({"extra":{"a":[1,{"b":null}]}})"},
  };
  for (const auto& [nome, bytes] : bons) {
    gravar(arquivo(), bytes);
    auto c = carregar_dados(pasta_);
    EXPECT_EQ(c.origem, OrigemDosDados::arquivo) << nome;
    EXPECT_EQ(c.dados, Dados{}) << nome;
  }
  ASSERT_TRUE(salvar_dados(Dados{}, arquivo()));
  EXPECT_EQ(ler(arquivo()).find("extra"), std::string::npos);

  fs::remove(arquivo());
  gravar(copia(), "nao e json");
  auto nada = carregar_dados(pasta_);
  EXPECT_EQ(nada.origem, OrigemDosDados::vazio);
  EXPECT_FALSE(nada.arquivo_ilegivel);
  EXPECT_TRUE(nada.copia_ilegivel);
  EXPECT_FALSE(fs::exists(arquivo()));
}

// An unreadable data file is kept, and never copied over a good backup copy.
TEST_F(ArquivoDeDados, ArquivoIlegivelNuncaApagaACopia) {
  const std::string estragado = R"({"pessoas":[{"nome":"Ana","pais":"br"},)";
  const std::string boa = dados_para_json_indentado(com("Copia"));
  gravar(arquivo(), estragado);
  gravar(copia(), boa);
  auto c = carregar_dados(pasta_);
  ASSERT_EQ(c.origem, OrigemDosDados::copia_de_seguranca);

  ASSERT_TRUE(salvar_dados(com("Um"), arquivo()));
  EXPECT_EQ(ler(copia()), boa);
  ASSERT_EQ(guardados().size(), 1u);
  EXPECT_EQ(ler(pasta_ / guardados()[0]), estragado);
  EXPECT_EQ(modo(pasta_ / guardados()[0]), 0600u);

  ASSERT_TRUE(salvar_dados(com("Dois"), arquivo()));
  EXPECT_EQ(ler(copia()), dados_para_json_indentado(com("Um")));
  ASSERT_EQ(guardados().size(), 1u);
  EXPECT_EQ(ler(pasta_ / guardados()[0]), estragado);
  EXPECT_EQ(carregar_dados(pasta_).dados, com("Dois"));
}

TEST_F(ArquivoDeDados, AmbosIlegiveisSaoGuardados) {
  gravar(arquivo(), "estragado 1");
  gravar(copia(), "estragado 2");
  auto c = carregar_dados(pasta_);
  ASSERT_EQ(c.origem, OrigemDosDados::vazio);
  ASSERT_TRUE(salvar_dados(com("Um"), arquivo()));
  ASSERT_TRUE(salvar_dados(com("Dois"), arquivo()));
  ASSERT_TRUE(salvar_dados(com("Tres"), arquivo()));
  auto g = guardados();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].rfind("dados.json.bak.ilegivel-", 0), 0u) << g[0];
  EXPECT_EQ(ler(pasta_ / g[0]), "estragado 2");
  EXPECT_EQ(g[1].rfind("dados.json.ilegivel-", 0), 0u) << g[1];
  EXPECT_EQ(ler(pasta_ / g[1]), "estragado 1");
}

// An unreadable backup copy that cannot be set aside now (every name it could be
// kept under is taken) is left as it is, and set aside by the next save that can.
TEST_F(ArquivoDeDados, CopiaIlegivelGuardadaNoSalvamentoSeguinte) {
  gravar(copia(), "estragado");
  ASSERT_EQ(carregar_dados(pasta_).origem, OrigemDosDados::vazio);

  // Names are made of the time to the second; take them for the next few seconds.
  std::vector<fs::path> ocupados;
  const std::time_t agora = std::time(nullptr);
  for (std::time_t t = agora; t < agora + 3; ++t) {
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char carimbo[32];
    std::strftime(carimbo, sizeof carimbo, "%Y%m%dT%H%M%SZ", &tm);
    const std::string base = copia().string() + ".ilegivel-" + carimbo;
    for (int n = 1; n < 1000; ++n) ocupados.push_back(n == 1 ? base : base + "-" + std::to_string(n));
  }
  for (const auto& p : ocupados) fs::create_directory(p);

  ASSERT_TRUE(salvar_dados(com("Um"), arquivo()));
  ASSERT_TRUE(salvar_dados(com("Dois"), arquivo()));
  EXPECT_EQ(ler(copia()), "estragado");

  for (const auto& p : ocupados) fs::remove(p);
  ASSERT_TRUE(salvar_dados(com("Tres"), arquivo()));
  EXPECT_EQ(ler(copia()), dados_para_json_indentado(com("Dois")));
  ASSERT_EQ(guardados().size(), 1u);
  EXPECT_EQ(ler(pasta_ / guardados()[0]), "estragado");
}

TEST_F(ArquivoDeDados, RenomeacaoFalhaMantemOAnterior) {
  ASSERT_TRUE(salvar_dados(com("Velho"), arquivo()));
  fs::rename(arquivo(), pasta_ / "guardado");
  fs::create_directory(arquivo());  // a folder where the data file should be
  auto r = salvar_dados(com("Novo"), arquivo());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erro(), ErroComando::disco("Is a directory (os error 21)"));
  EXPECT_EQ(ler(temporario()), dados_para_json_indentado(com("Novo")));
  EXPECT_TRUE(fs::is_directory(arquivo()));

  fs::remove(arquivo());
  fs::rename(pasta_ / "guardado", arquivo());
  ASSERT_TRUE(salvar_dados(com("Outro"), arquivo()));
  EXPECT_FALSE(fs::exists(temporario()));
  EXPECT_EQ(ler(copia()), dados_para_json_indentado(com("Velho")));
}

TEST_F(ArquivoDeDados, PastaImpossivelEDesfazer) {
  gravar(raiz_ / "Kelbrin", "um arquivo onde deveria haver uma pasta");
  Dados vivo = com("Antes");
  const Dados copia_de_seguranca = vivo;
  vivo.pessoas.push_back(Pessoa{"x", "Depois", {}, {}, {}, {}, Pais::br});
  auto r = salvar_dados(vivo, arquivo());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erro(), ErroComando::disco("Not a directory (os error 20)"));
  vivo = copia_de_seguranca;  // what every data-changing command does on failure
  EXPECT_EQ(vivo, com("Antes"));
  EXPECT_EQ(ler(raiz_ / "Kelbrin"), "um arquivo onde deveria haver uma pasta");

  gravar(raiz_ / "outra", "x");
  auto tmp_ocupado = salvar_dados(Dados{}, raiz_ / "outra" / "dados.json");
  EXPECT_EQ(tmp_ocupado.erro(), ErroComando::disco("File exists (os error 17)"));
}

TEST_F(ArquivoDeDados, GravarArquivoPrivado) {
  fs::create_directories(pasta_);
  ASSERT_TRUE(gravar_arquivo(pasta_ / "copia.json", "abc"));
  EXPECT_EQ(ler(pasta_ / "copia.json"), "abc");
  EXPECT_EQ(modo(pasta_ / "copia.json"), 0600u);
  EXPECT_EQ(gravar_arquivo(pasta_ / "nao" / "ha.json", "x").erro(),
            ErroComando::disco("No such file or directory (os error 2)"));
}

// What stands at the data file's name when a save comes: whatever it is, the good
// backup copy survives, and nothing that held data is lost.
TEST_F(ArquivoDeDados, FalhasNaoApagamNada) {
  const std::string boa = dados_para_json_indentado(com("Copia"));
  const std::string velho = dados_para_json_indentado(com("Velho"));
  const std::string outro = dados_para_json_indentado(com("Outro"));
  struct Caso {
    const char* nome;
    std::function<void()> antes_de_carregar;
    std::function<void()> depois_de_carregar;
    Dados carregado;
    std::string erro;          // of the save; "" when it succeeds
    std::string copia_depois;  // the backup copy after the save
    std::function<void()> conferir;
    bool ligacao_fica = false;  // the data file's name stays a link
  };
  const fs::path fora = raiz_ / "fora.json";
  const fs::path vitima = raiz_ / "vitima.txt";
  const fs::path fila = raiz_ / "fila";
  const Caso casos[] = {
      {"pasta no lugar dos dados", [&] { gravar(arquivo() / "dentro.txt", "guardado"); }, [] {}, com("Copia"),
       "Is a directory (os error 21)", boa, [&] { EXPECT_EQ(ler(arquivo() / "dentro.txt"), "guardado"); }},
      {"fila nomeada", [&] { ASSERT_EQ(::mkfifo(arquivo().c_str(), 0600), 0); }, [] {}, com("Copia"), "", boa, [] {}},
      // A synced folder's file: saved where the link points, backed up beside it,
      // and the link stays; the data folder's own backup copy is not touched.
      {"ligacao para dados de fora",
       [&] {
         gravar(fora, outro);
         ::chmod(fora.c_str(), 0644);
         fs::create_symlink("../../fora.json", arquivo());
       },
       [] {}, com("Outro"), "", boa,
       [&] {
         EXPECT_EQ(fs::read_symlink(arquivo()), "../../fora.json");
         EXPECT_EQ(ler(fora), dados_para_json_indentado(com("Novo")));
         EXPECT_EQ(ler(raiz_ / "fora.json.bak"), outro);
         EXPECT_EQ(modo(fora), 0600u);
         EXPECT_EQ(modo(raiz_ / "fora.json.bak"), 0600u);
         EXPECT_FALSE(fs::exists(raiz_ / "fora.json.tmp"));
         EXPECT_FALSE(fs::exists(temporario()));
       },
       true},
      {"ligacao para uma fila nomeada",
       [&] {
         ASSERT_EQ(::mkfifo(fila.c_str(), 0600), 0);
         fs::create_symlink(fila, arquivo());
       },
       [] {}, com("Copia"), "", boa,
       [&] {
         EXPECT_TRUE(fs::is_fifo(fila));
         EXPECT_TRUE(guardados().empty());
       }},
      {"ligacao quebrada", [&] { fs::create_symlink(raiz_ / "nada", arquivo()); }, [] {}, com("Copia"), "", boa,
       [&] { EXPECT_TRUE(guardados().empty()); }},
      {"ilegivel desde o inicio", [&] { gravar(arquivo(), "{\"pessoas\": [{"); }, [] {}, com("Copia"), "", boa,
       [&] {
         ASSERT_EQ(guardados().size(), 1u);
         EXPECT_EQ(ler(pasta_ / guardados()[0]), "{\"pessoas\": [{");
       }},
      {"estragado no lugar depois de carregado", [&] { gravar(arquivo(), velho); },
       [&] { gravar(arquivo(), velho.substr(0, 20)); }, com("Velho"), "", boa,
       [&] {
         ASSERT_EQ(guardados().size(), 1u);
         EXPECT_EQ(ler(pasta_ / guardados()[0]), velho.substr(0, 20));
       }},
      {"trocado por outros dados inteiros", [&] { gravar(arquivo(), velho); },
       [&] {
         gravar(pasta_ / "outro", outro);
         fs::rename(pasta_ / "outro", arquivo());
       },
       com("Velho"), "", outro, [&] { EXPECT_TRUE(guardados().empty()); }},
      {"temporario que e uma ligacao", [&] { gravar(arquivo(), velho); },
       [&] {
         gravar(vitima, "intocada");
         fs::create_symlink(vitima, temporario());
       },
       com("Velho"), "", velho,
       [&] {
         EXPECT_EQ(ler(vitima), "intocada");
         EXPECT_FALSE(fs::exists(fs::symlink_status(temporario())));
       }},
      // Another name of the data file itself, left by a restore or another program:
      // writing into it would empty the data file, and the backup copy would become
      // a third name of the same file.
      {"temporario que e outro nome dos dados", [&] { gravar(arquivo(), velho); },
       [&] { fs::create_hard_link(arquivo(), temporario()); }, com("Velho"), "", velho,
       [&] {
         EXPECT_FALSE(fs::exists(temporario()));
         EXPECT_FALSE(fs::equivalent(arquivo(), copia()));
         EXPECT_EQ(fs::hard_link_count(arquivo()), 1u);
         EXPECT_EQ(fs::hard_link_count(copia()), 1u);
       }},
      {"restaurado legivel por todos",
       [&] {
         gravar(arquivo(), velho);
         ::chmod(arquivo().c_str(), 0644);
         ::chmod(copia().c_str(), 0644);
       },
       [] {}, com("Velho"), "", velho,
       [&] {
         EXPECT_EQ(modo(arquivo()), 0600u);
         EXPECT_EQ(modo(copia()), 0600u);
       }},
      {"sobra de uma copia interrompida", [&] { gravar(arquivo(), velho); },
       [&] { gravar(pasta_ / "dados.json.bak.tmp", "{\"pess"); }, com("Velho"), "", velho,
       [&] { EXPECT_FALSE(fs::exists(pasta_ / "dados.json.bak.tmp")); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(raiz_);
    fs::create_directories(pasta_);
    gravar(copia(), boa);
    c.antes_de_carregar();
    EXPECT_EQ(carregar_dados(pasta_).dados, c.carregado);
    c.depois_de_carregar();
    auto r = salvar_dados(com("Novo"), arquivo());
    if (c.erro.empty()) {
      ASSERT_TRUE(r);
      EXPECT_EQ(fs::is_symlink(arquivo()), c.ligacao_fica);
      EXPECT_TRUE(fs::is_regular_file(arquivo()));
      EXPECT_EQ(carregar_dados(pasta_).dados, com("Novo"));
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.erro(), ErroComando::disco(c.erro));
      // The next start finds what the failed save found.
      EXPECT_EQ(carregar_dados(pasta_).dados, c.carregado);
    }
    EXPECT_EQ(ler(copia()), c.copia_depois);
    c.conferir();
  }
}

// Through a link to the user's own file, the backup copy that start-up falls back
// on is the one beside that file, not one that happens to lie in the data folder.
TEST_F(ArquivoDeDados, LigacaoUsaACopiaAoLadoDoAlvo) {
  const fs::path alvo = raiz_ / "sincronizada" / "meus-dados.json";
  gravar(alvo, dados_para_json_indentado(com("Um")));
  fs::create_directories(pasta_);
  fs::create_symlink(alvo, arquivo());
  gravar(copia(), dados_para_json_indentado(com("Alheia")));
  ASSERT_EQ(carregar_dados(pasta_).dados, com("Um"));
  ASSERT_TRUE(salvar_dados(com("Dois"), arquivo()));
  EXPECT_EQ(ler(raiz_ / "sincronizada" / "meus-dados.json.bak"), dados_para_json_indentado(com("Um")));

  gravar(alvo, "estragado");
  auto c = carregar_dados(pasta_);
  EXPECT_EQ(c.origem, OrigemDosDados::copia_de_seguranca);
  EXPECT_TRUE(c.arquivo_ilegivel);
  EXPECT_EQ(c.dados, com("Um"));
  // The unreadable file is kept beside itself before the save replaces it.
  ASSERT_TRUE(salvar_dados(com("Tres"), arquivo()));
  EXPECT_TRUE(fs::is_symlink(arquivo()));
  EXPECT_EQ(ler(alvo), dados_para_json_indentado(com("Tres")));
  int guardados_ao_lado = 0;
  for (const auto& e : fs::directory_iterator(alvo.parent_path()))
    if (e.path().filename().string().rfind("meus-dados.json.ilegivel-", 0) == 0) {
      ++guardados_ao_lado;
      EXPECT_EQ(ler(e.path()), "estragado");
    }
  EXPECT_EQ(guardados_ao_lado, 1);
  EXPECT_EQ(ler(copia()), dados_para_json_indentado(com("Alheia")));
}

// The backup copy is the previous data file itself under a new name: no byte is
// copied, so it can never be caught half written.
TEST_F(ArquivoDeDados, CopiaEOProprioArquivoAnterior) {
  ASSERT_TRUE(salvar_dados(com("Um"), arquivo()));
  struct stat primeiro{};
  ASSERT_EQ(::stat(arquivo().c_str(), &primeiro), 0);
  ASSERT_TRUE(salvar_dados(com("Dois"), arquivo()));
  struct stat copia_de_seguranca{};
  ASSERT_EQ(::stat(copia().c_str(), &copia_de_seguranca), 0);
  EXPECT_EQ(copia_de_seguranca.st_ino, primeiro.st_ino);
  EXPECT_EQ(copia_de_seguranca.st_nlink, 1u);  // no second name left behind
  EXPECT_EQ(ler(copia()), dados_para_json_indentado(com("Um")));
}

// The file's text is the JSON writer's indented form, for small and large data,
// with empty lists between full ones.
TEST(TextoDoArquivo, EOTextoIndentadoDoEscritor) {
  auto um_escritor = [](const Dados& d) {
    std::string s;
    json::Escritor e(s, json::Escritor::Forma::indentada);
    json::escrever(e, d);
    return s;
  };
  Dados grande = com("Ana \"A\"\t/é");
  for (int i = 0; i < 3000; ++i) {
    Pedido p;
    p.id = "p" + std::to_string(i);
    p.pessoa = "id-Ana";
    p.empresa = "Empresa\u00e9 " + std::to_string(i);
    if (i % 3 == 0) p.enviado = i;
    grande.pedidos.push_back(p);
  }
  for (int i = 0; i < 12000; ++i)
    grande.marcas.push_back(Marca{"id-Ana", "site-" + std::to_string(i), EstadoSite::removido, i - 100, "", "n\n"});
  Dados sem_pedidos = grande;
  sem_pedidos.pedidos.clear();
  Dados so_marcas;
  so_marcas.marcas = grande.marcas;
  for (const Dados& d : {Dados{}, com("Bia"), grande, sem_pedidos, so_marcas})
    EXPECT_EQ(dados_para_json_indentado(d), um_escritor(d));
}

// Where the system refuses a hard link (here: the kernel's protection of files owned
// by someone else, as another account), the backup copy is a flushed byte copy,
// still renamed into place whole.
TEST_F(ArquivoDeDados, CopiaQuandoNaoHaLigacao) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another account on root's file";
  constexpr uid_t NINGUEM = 65534;
  const std::string um = dados_para_json_indentado(com("Um"));
  gravar(arquivo(), um);
  ::chmod(arquivo().c_str(), 0644);
  ASSERT_EQ(::chown((raiz_ / "Kelbrin").c_str(), NINGUEM, NINGUEM), 0);
  ASSERT_EQ(::chown(pasta_.c_str(), NINGUEM, NINGUEM), 0);
  struct stat original{};
  ASSERT_EQ(::stat(arquivo().c_str(), &original), 0);

  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(NINGUEM) != 0 || ::setuid(NINGUEM) != 0) ::_exit(2);
    if (::link(arquivo().c_str(), (pasta_ / "prova").c_str()) == 0) ::_exit(3);  // links are not refused here
    if (carregar_dados(pasta_).dados != com("Um")) ::_exit(4);
    ::_exit(salvar_dados(com("Dois"), arquivo()) ? 0 : 5);
  }
  int status = 0;
  ::waitpid(filho, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "this system lets anyone link to others' files";
  ASSERT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(ler(arquivo()), dados_para_json_indentado(com("Dois")));
  EXPECT_EQ(ler(copia()), um);
  struct stat st{};
  ASSERT_EQ(::stat(copia().c_str(), &st), 0);
  EXPECT_NE(st.st_ino, original.st_ino);
  EXPECT_EQ(st.st_uid, NINGUEM);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_FALSE(fs::exists(pasta_ / "dados.json.bak.tmp"));
}
