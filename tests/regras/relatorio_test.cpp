#include "privacidade/regras/relatorio.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "privacidade/idioma/idioma.hpp"
#include "privacidade/regras/prazos.hpp"

namespace privacidade {
namespace {

namespace fs = std::filesystem;

const std::string ESTILO =
    "<style>body{font:15px/1.5 system-ui,Segoe UI,Arial,sans-serif;color:#1a1a22;max-width:900px;margin:32px auto;"
    "padding:0 20px}h1{font-size:22px;margin:0}h2{font-size:16px;margin:28px 0 8px}table{border-collapse:collapse;"
    "width:100%;font-size:14px}th,td{border-top:1px solid #ddd;padding:6px 8px;vertical-align:top;text-align:start}"
    "th{color:#555;font-weight:600}small{color:#666}.v{color:#b91c1c;font-weight:600}</style></head><body>";

Dia d(std::int64_t a, unsigned m, unsigned dd) { return dia_da_data(a, m, dd); }

Dados fixture() {
  Dados dados;
  dados.pessoas.push_back(Pessoa{"p0", "Outra", {}, {}, {}, {}, Pais::br});
  dados.pessoas.push_back(Pessoa{"p1", "Ana <Q> & \"Z\" 'x'", {}, {}, {}, {}, Pais::pt});
  Pedido p;
  p.id = "r1";
  p.pessoa = "p1";
  p.empresa = "A&B <x> \"q\" 'y'";
  p.para = "dpo@a.b";
  p.lei = Lei::gdpr;
  p.pais = Pais::pt;
  p.tipo = TipoPedido::exclusao;
  p.estado = EstadoPedido::enviado;
  p.criado = d(2024, 1, 30);
  p.enviado = d(2024, 1, 31);
  p.protocolo = "P<1>";
  p.notas = "n&o";
  dados.pedidos.push_back(p);
  Pedido de_outra = p;
  de_outra.pessoa = "p0";
  de_outra.empresa = "NAO-MOSTRAR";
  dados.pedidos.push_back(de_outra);
  dados.marcas.push_back(Marca{"p1", "spokeo", EstadoSite::encontrado, d(2024, 2, 10), "https://x/?a=1&b=2", "nota"});
  dados.marcas.push_back(Marca{"p1", "escavador", EstadoSite::a_conferir, d(2024, 2, 11), "", ""});
  dados.marcas.push_back(Marca{"p0", "jusbrasil", EstadoSite::removido, d(2024, 2, 12), "", ""});
  dados.marcas.push_back(Marca{"p1", "meu-<site>", EstadoSite::removido, d(2024, 2, 13), "", ""});
  return dados;
}

class Relatorio : public ::testing::Test {
 protected:
  void SetUp() override { mudar_idioma("pt-BR"); }
  void TearDown() override { mudar_idioma("pt-BR"); }
  std::string pagina(const Dados& dados, std::string_view pessoa = "p1", Dia dia = d(2024, 3, 1)) {
    auto r = relatorio_html(dados, pessoa, dia);
    EXPECT_TRUE(r.ok());
    return r.ok() ? r.valor() : std::string();
  }
};

TEST_F(Relatorio, PaginaCompleta) {
  const std::string esperada =
      "<!doctype html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
      "content=\"width=device-width,initial-scale=1\"><title>Pedidos de privacidade · Ana &lt;Q&gt; &amp; "
      "&quot;Z&quot; 'x' · 01/03/2024</title>" +
      ESTILO +
      "<h1>Pedidos sobre os dados pessoais de Ana &lt;Q&gt; &amp; &quot;Z&quot; 'x'</h1>"
      "<small>Sorvanta · gerado em 01/03/2024 · Portugal</small>"
      "<p>Lei aplicada: Regulamento Geral sobre a Proteção de Dados da União Europeia (RGPD/GDPR). Autoridade: CNPD, "
      "a Comissão Nacional de Proteção de Dados.</p>"
      "<h2>Pedidos</h2><table><tr><th>Empresa</th><th>Pedido</th><th>Enviado em</th><th>Prazo</th><th>Situação</th>"
      "<th>Protocolo e notas</th></tr>"
      "<tr><td><bdi>A&amp;B &lt;x&gt; &quot;q&quot; 'y'</bdi><br><small><bdi>dpo@a.b</bdi></small></td>"
      "<td>Apagar meus dados<br><small>GDPR</small></td><td>31/01/2024</td>"
      "<td class=\"v\">29/02/2024 (vencido)</td><td>Enviado, aguardando resposta</td>"
      "<td><bdi>P&lt;1&gt;</bdi><br><small><bdi>n&amp;o</bdi></small></td></tr></table>"
      "<h2>Sites conferidos</h2><table><tr><th>Site</th><th>Situação</th><th>Data</th><th>Página</th></tr>"
      "<tr><td>Spokeo</td><td>Meus dados estão lá</td><td>10/02/2024</td><td><bdi>https://x/?a=1&amp;b=2</bdi></td></tr>"
      "<tr><td>meu-&lt;site&gt;</td><td>Removido</td><td>13/02/2024</td><td><bdi></bdi></td></tr></table>"
      "<p><small>Relatório gerado pela própria pessoa a partir das anotações dela no app. Guarde também as cópias "
      "dos e-mails enviados e recebidos, que são a prova do pedido.</small></p></body></html>";
  EXPECT_EQ(pagina(fixture()), esperada);
}

TEST_F(Relatorio, CelulaDoPrazo) {
  struct Caso {
    const char* caso;
    EstadoPedido estado;
    std::optional<Dia> enviado;
    Dia dia;
    const char* celulas;
  };
  const std::vector<Caso> casos = {
      {"vencido", EstadoPedido::enviado, d(2024, 1, 31), d(2024, 3, 1),
       "<td>31/01/2024</td><td class=\"v\">29/02/2024 (vencido)</td>"},
      {"em andamento vencido", EstadoPedido::em_andamento, d(2024, 1, 31), d(2024, 3, 1),
       "<td>31/01/2024</td><td class=\"v\">29/02/2024 (vencido)</td>"},
      {"vence no dia do relatorio", EstadoPedido::enviado, d(2024, 1, 31), d(2024, 2, 29),
       "<td>31/01/2024</td><td>29/02/2024</td>"},
      {"atendido", EstadoPedido::atendido, d(2024, 1, 31), d(2024, 3, 1), "<td>31/01/2024</td><td>29/02/2024</td>"},
      {"nunca enviado", EstadoPedido::rascunho, std::nullopt, d(2024, 3, 1), "<td>-</td><td>-</td>"},
      {"enviado sem dia", EstadoPedido::enviado, std::nullopt, d(2024, 3, 1), "<td>-</td><td>-</td>"},
  };
  for (const auto& c : casos) {
    Dados dados = fixture();
    dados.pedidos[0].estado = c.estado;
    dados.pedidos[0].enviado = c.enviado;
    EXPECT_NE(pagina(dados, "p1", c.dia).find(std::string("<small>GDPR</small></td>") + c.celulas), std::string::npos)
        << c.caso;
  }
}

TEST_F(Relatorio, SemPedidosESemSitesMarcados) {
  Dados dados = fixture();
  dados.pedidos.erase(dados.pedidos.begin());
  dados.marcas.erase(dados.marcas.begin());
  dados.marcas.pop_back();
  const std::string h = pagina(dados);
  EXPECT_NE(h.find("<h2>Pedidos</h2><p>Nenhum pedido registrado.</p><p><small>Relatório"), std::string::npos);
  EXPECT_EQ(h.find("<table"), std::string::npos);
  EXPECT_EQ(h.find("Sites conferidos"), std::string::npos);
  EXPECT_EQ(h.find("NAO-MOSTRAR"), std::string::npos);
}

TEST_F(Relatorio, IdiomaEDirecao) {
  struct Caso {
    const char* idioma;
    const char* html;
  };
  for (const auto& c : std::vector<Caso>{{"ar", "<html lang=\"ar\" dir=\"rtl\"><head>"},
                                         {"en", "<html lang=\"en\"><head>"},
                                         {"ja", "<html lang=\"ja\"><head>"},
                                         {"de", "<html lang=\"de\"><head>"}}) {
    mudar_idioma(c.idioma);
    EXPECT_NE(pagina(fixture()).find(c.html), std::string::npos) << c.idioma;
  }
  mudar_idioma("en");
  const std::string en = pagina(fixture());
  EXPECT_NE(en.find("<td class=\"v\">02/29/2024 (overdue)</td>"), std::string::npos);
  EXPECT_NE(en.find("<small>Sorvanta · generated on 03/01/2024 · Portugal</small>"), std::string::npos);
  mudar_idioma("de");
  EXPECT_NE(pagina(fixture()).find("<td>31.01.2024</td>"), std::string::npos);
}

TEST_F(Relatorio, PessoaQueNaoExiste) {
  for (const char* id : {"p2", "P1", " p1", ""}) {
    const auto r = relatorio_html(fixture(), id, 0);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.erro(), ErroComando::nao_existe(id));
  }
}

TEST_F(Relatorio, DiasArmazenadosNosExtremos) {
  Dados dados = fixture();
  dados.pedidos[0].enviado = std::numeric_limits<Dia>::max();
  dados.marcas[0].quando = std::numeric_limits<Dia>::min();
  const std::string h = pagina(dados, "p1", std::numeric_limits<Dia>::max());
  EXPECT_TRUE(h.ends_with("</html>"));
}

TEST(EscaparHtml, Entidades) {
  EXPECT_EQ(escapar_html("a&b<c>d\"e'f&amp;"), "a&amp;b&lt;c&gt;d&quot;e'f&amp;amp;");
  EXPECT_EQ(escapar_html(""), "");
  EXPECT_EQ(escapar_html("ção"), "ção");
}

class ArquivoDoRelatorio : public Relatorio {
 protected:
  void SetUp() override {
    Relatorio::SetUp();
    pasta = fs::temp_directory_path() / ("sorvanta-relatorio-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(pasta);
    fs::create_directories(pasta);
  }
  void TearDown() override {
    fs::remove_all(pasta);
    Relatorio::TearDown();
  }
  fs::path gravar(const fs::path& destino) {
    auto r = gravar_relatorio(fixture(), "p1", destino, d(2024, 3, 1));
    EXPECT_TRUE(r.ok());
    return r.ok() ? r.valor() : fs::path();
  }
  static std::string ler(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  fs::path pasta;
};

TEST_F(ArquivoDoRelatorio, NomesNovosSemNuncaSobrescrever) {
  struct Caso {
    const char* escolhido;
    std::vector<const char*> gravados;
  };
  const std::vector<Caso> casos = {
      {"Ana", {"Ana.html", "Ana (2).html", "Ana (3).html"}},
      {"Bia.txt", {"Bia.txt", "Bia (2).txt"}},
      {"Caio.tar.gz", {"Caio.tar.gz", "Caio.tar (2).gz"}},
      {".oculto", {".oculto.html", ".oculto (2).html"}},
      {"Davi.HTML", {"Davi.HTML", "Davi (2).HTML"}},
      {"", {"relatorio.html", "relatorio (2).html"}},  // a folder: a default name inside it
  };
  for (const auto& c : casos)
    for (const char* nome : c.gravados) EXPECT_EQ(gravar(pasta / c.escolhido), pasta / nome) << c.escolhido;

  const std::string pagina_esperada = pagina(fixture());
  EXPECT_EQ(ler(pasta / "Ana (2).html"), pagina_esperada);
}

TEST_F(ArquivoDoRelatorio, ArquivoExistenteNaoMuda) {
  {
    std::ofstream(pasta / "Ana.html") << "meu";
  }
  fs::permissions(pasta / "Ana.html", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(gravar(pasta / "Ana.html"), pasta / "Ana (2).html");
  EXPECT_EQ(ler(pasta / "Ana.html"), "meu");
  EXPECT_EQ(fs::status(pasta / "Ana.html").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A link of the chosen name is neither followed nor replaced.
  fs::create_symlink(pasta / "alvo.html", pasta / "Bia.html");
  EXPECT_EQ(gravar(pasta / "Bia"), pasta / "Bia (2).html");
  EXPECT_FALSE(fs::exists(pasta / "alvo.html"));
  EXPECT_TRUE(fs::is_symlink(pasta / "Bia.html"));
}

TEST_F(ArquivoDoRelatorio, SoODonoLe) {
  const mode_t antes = ::umask(0);
  const fs::path p = gravar(pasta / "Ana");
  ::umask(antes);
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ArquivoDoRelatorio, Falhas) {
  const auto sem_pessoa = gravar_relatorio(fixture(), "nao-existe", pasta / "X", 0);
  ASSERT_FALSE(sem_pessoa.ok());
  EXPECT_EQ(sem_pessoa.erro(), ErroComando::nao_existe("nao-existe"));
  EXPECT_TRUE(fs::is_empty(pasta));

  const auto sem_pasta = gravar_relatorio(fixture(), "p1", pasta / "falta" / "Ana", 0);
  ASSERT_FALSE(sem_pasta.ok());
  ASSERT_TRUE(std::holds_alternative<ErroComando::Disco>(sem_pasta.erro().v));
  EXPECT_NE(std::get<ErroComando::Disco>(sem_pasta.erro().v).mensagem.find("(os error 2)"), std::string::npos);
}

}  // namespace
}  // namespace privacidade
