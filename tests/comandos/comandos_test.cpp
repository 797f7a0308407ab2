#include "comandos.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "privacidade/configuracao.hpp"
#include "privacidade/idioma.hpp"

namespace fs = std::filesystem;
using privacidade::Dados;
using sorvanta::Chamada;
using sorvanta::Estado;
using sorvanta::Resposta;

namespace {

std::string ler_arquivo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void gravar(const fs::path& p, std::string_view texto) {
  std::ofstream out(p, std::ios::binary);
  out << texto;
}

class Comandos : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = fs::temp_directory_path() /
            ("sorvanta-comandos-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(raiz_);
    fs::create_directories(raiz_);
    pasta_ = raiz_ / "Kelbrin" / "Sorvanta";
    estado_ = std::make_unique<Estado>(pasta_, Dados{});
    privacidade::mudar_idioma("pt-BR");
  }
  void TearDown() override {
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
    bool conhecido = sorvanta::gerenciador_de_comandos(*estado_, [](std::function<void()> f) { f(); }, std::move(c));
    EXPECT_TRUE(conhecido);
    EXPECT_EQ(respostas, 1);
    return r;
  }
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
    auto j = ok("salvar_pessoa", R"({"pessoa":{"id":"","nome":")" + nome + R"(","pais":")" + pais + R"("}})");
    auto ini = j.find("\"id\":\"") + 6;
    return j.substr(ini, j.find('"', ini) - ini);
  }
  fs::path arquivo() const { return pasta_ / "dados.json"; }

  fs::path raiz_, pasta_;
  std::unique_ptr<Estado> estado_;
};

}  // namespace

TEST_F(Comandos, NomesDesconhecidosNaoRespondem) {
  for (std::string nome : {"Sobre", "sobre ", "", "conferir-senha", "painelx"}) {
    bool respondeu = false;
    Chamada c{nome, "{}", [&](Resposta) { respondeu = true; }};
    EXPECT_FALSE(sorvanta::gerenciador_de_comandos(*estado_, {}, std::move(c))) << nome;
    EXPECT_FALSE(respondeu);
  }
  EXPECT_EQ(sorvanta::comando_desconhecido("Sobre"), R"("Command Sobre not found")");
}

TEST_F(Comandos, SobreEPainelVazio) {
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
  };
  for (const auto& c : casos) EXPECT_EQ(falha(c.comando, c.args), c.erro) << c.comando << " " << c.args;
  EXPECT_EQ(privacidade::idioma_atual(), "pt-BR");
  EXPECT_FALSE(fs::exists(arquivo()));
}

TEST_F(Comandos, PessoaNovaSubstituidaEApagada) {
  auto id = nova_pessoa("  Ana   Souza ");
  ASSERT_FALSE(id.empty());
  EXPECT_TRUE(fs::exists(arquivo()));
  EXPECT_EQ(fs::status(arquivo()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(ler_arquivo(arquivo()).find("\"nome\": \"Ana Souza\""), std::string::npos);

  auto outra = nova_pessoa("Bia");
  EXPECT_EQ(ok("salvar_pessoa", R"({"pessoa":{"id":")" + id + R"(","nome":"Ana S.","pais":"pt"}})"),
            R"({"id":")" + id + R"(","nome":"Ana S.","outros_nomes":[],"emails":[],"telefones":[],"enderecos":[],"pais":"pt"})");
  auto painel = ok("painel");
  EXPECT_LT(painel.find(id), painel.find(outra)) << "a replaced person keeps its place";

  EXPECT_EQ(falha("salvar_pessoa", R"({"pessoa":{"id":"nada","nome":"X","pais":"br"}})"),
            R"({"erro":"nao_existe","id":"nada"})");
  EXPECT_EQ(falha("salvar_pessoa", R"({"pessoa":{"id":"","nome":" \t ","pais":"br"}})"), R"({"erro":"vazio"})");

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
  const std::string base =
      R"("lei":"lgpd","pais":"br","tipo":"exclusao","idioma":"pt","criado":20000,"estado":"rascunho")";
  EXPECT_EQ(falha("salvar_pedido", R"({"pedido":{"pessoa":"outro","empresa":"",)" + base + "}}"),
            R"({"erro":"nao_existe","id":"outro"})");
  EXPECT_EQ(falha("salvar_pedido", R"({"pedido":{"pessoa":")" + id + R"(","empresa":"  ",)" + base + "}}"),
            R"({"erro":"vazio"})");
  EXPECT_EQ(falha("salvar_pedido", R"({"pedido":{"id":"x","pessoa":")" + id + R"(","empresa":"A",)" + base + "}}"),
            R"({"erro":"nao_existe","id":"x"})");
  EXPECT_EQ(falha("marcar", R"({"marca":{"pessoa":"outro","site":"s","estado":"encontrado","quando":1}})"),
            R"({"erro":"nao_existe","id":"outro"})");
  EXPECT_EQ(ler_arquivo(arquivo()), antes);
}

TEST_F(Comandos, FalhaAoSalvarDesfazAMudanca) {
  auto id = nova_pessoa();
  auto painel_antes = ok("painel");
  // A folder where the data file should be: the rename over it fails.
  fs::remove(arquivo());
  fs::create_directory(arquivo());
  const std::string mudancas[][2] = {
      {"salvar_pessoa", R"({"pessoa":{"id":"","nome":"Caio","pais":"br"}})"},
      {"apagar_pessoa", R"({"id":")" + id + R"("})"},
      {"marcar", R"({"marca":{"pessoa":")" + id + R"(","site":"serasa","estado":"encontrado","quando":5}})"},
      {"apagar_pedido", R"({"id":"qualquer"})"},
  };
  for (const auto& [cmd, args] : mudancas) {
    auto e = falha(cmd, args);
    EXPECT_EQ(e.rfind(R"({"erro":"disco","mensagem":")", 0), 0u) << e;
    EXPECT_NE(e.find("(os error "), std::string::npos) << e;
    EXPECT_EQ(ok("painel"), painel_antes) << cmd;
  }
}

TEST_F(Comandos, PastaQueEArquivo) {
  fs::create_directories(pasta_.parent_path());
  gravar(pasta_, "não sou uma pasta");
  EXPECT_EQ(falha("salvar_pessoa", R"({"pessoa":{"nome":"Ana","pais":"br"}})").rfind(R"({"erro":"disco")", 0), 0u);
  EXPECT_EQ(ok("painel"), R"({"dados":{"pessoas":[],"pedidos":[],"marcas":[]},"avisos":[]})");
}

TEST_F(Comandos, TravaEnvenenada) {
  nova_pessoa();
  try {
    auto a = estado_->travar();
    throw std::runtime_error("falha dentro");
  } catch (const std::runtime_error&) {
  }
  const std::string disco = R"({"erro":"disco","mensagem":"poisoned lock: another task failed inside"})";
  for (auto [cmd, args] : {std::pair{"painel", "{}"}, {"sites", R"({"pessoa":"x"})"}, {"apagar_pedido", R"({"id":"x"})"},
                           {"exportar", R"({"destino":"/tmp/x"})"}, {"cobranca", R"({"pedido":"x"})"}})
    EXPECT_EQ(falha(cmd, args), disco) << cmd;
  ok("sobre");
  ok("paises");
  EXPECT_EQ(ok("definir_idioma", R"({"codigo":"en"})"), R"("en")");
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
  ok("salvar_pessoa", R"({"pessoa":{"id":")" + id + R"(","nome":"José da Silva","outros_nomes":["Zé Silva"],"pais":"br"}})");
  auto sites = ok("sites", R"({"pessoa":")" + id + R"("})");
  EXPECT_EQ(sites.front(), '[');
  EXPECT_NE(sites.find(R"("buscas":[["José da Silva",")"), std::string::npos) << "the name goes as stored";
  EXPECT_NE(sites.find(R"(["Zé Silva",")"), std::string::npos);
  EXPECT_NE(sites.find(R"("categoria_nome":")"), std::string::npos);
  EXPECT_EQ(falha("sites", R"({"pessoa":" )" + id + R"("})"), R"({"erro":"nao_existe","id":" )" + id + R"("})");
}

TEST_F(Comandos, CopiaExportadaEImportada) {
  auto id = nova_pessoa("Ana");
  auto destino = raiz_ / "copia.json";
  gravar(destino, "copia antiga");
  EXPECT_EQ(ok("exportar", R"({"destino":")" + destino.string() + R"("})"), "null");
  EXPECT_EQ(ler_arquivo(destino), ler_arquivo(arquivo()));
  EXPECT_EQ(fs::status(destino).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // A folder that does not exist: disco, and nothing is created.
  auto perdido = raiz_ / "nao" / "existe.json";
  EXPECT_EQ(falha("exportar", R"({"destino":")" + perdido.string() + R"("})").rfind(R"({"erro":"disco")", 0), 0u);
  EXPECT_FALSE(fs::exists(perdido.parent_path()));

  ok("apagar_pessoa", R"({"id":")" + id + R"("})");
  EXPECT_EQ(ok("importar", R"({"origem":")" + destino.string() + R"("})"), "null");
  EXPECT_NE(ok("painel").find(id), std::string::npos);

  struct Caso {
    const char* conteudo;
    const char* mensagem;
  };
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
  EXPECT_EQ(falha("importar", R"({"origem":")" + sumido.string() + R"("})"),
            R"x({"erro":"disco","mensagem":"No such file or directory (os error 2)"})x");

  // An empty object is a valid copy: it empties everything.
  gravar(destino, "{}");
  ok("importar", R"({"origem":")" + destino.string() + R"("})");
  EXPECT_EQ(ok("painel"), R"({"dados":{"pessoas":[],"pedidos":[],"marcas":[]},"avisos":[]})");
}

TEST_F(Comandos, CartaECobranca) {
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
  EXPECT_EQ(ok("salvar_relatorio", R"({"pessoa":")" + id + R"(","destino":")" + destino + R"("})"),
            "\"" + destino + ".html\"");
  EXPECT_EQ(ok("salvar_relatorio", R"({"pessoa":")" + id + R"(","destino":")" + destino + R"("})"),
            "\"" + destino + " (2).html\"");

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
