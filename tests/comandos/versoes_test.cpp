// The data as versions that are never changed in place: a reader keeps the version it
// was given, a change swaps in a new one only after its save, and the JSON that a
// version carries for `painel` is always the JSON of its own data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "comandos.hpp"
#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros_json.hpp"

namespace fs = std::filesystem;
using privacidade::Dados;
using privacidade::Pessoa;
using sorvanta::Estado;

namespace {

std::string compacto(const Dados& d) {
  std::string s;
  privacidade::json::Escritor e(s);
  privacidade::json::escrever(e, d);
  return s;
}

TEST(Versoes, QuemLeuGuardaAVersaoQueRecebeu) {
  Pessoa ana;
  ana.id = "a";
  ana.nome = "Ana \"Bia\"\n";
  const fs::path pasta = fs::temp_directory_path() / ("sorvanta-versoes-" + std::to_string(getpid()));
  Estado estado(privacidade::PastaDeDados::abrir(pasta).valor(), Dados{{ana}, {}, {}});
  auto lida = estado.travar()->instantaneo();
  EXPECT_EQ(lida->json, compacto(lida->dados));

  {
    auto acesso = estado.travar();
    acesso->trocar(acesso->proxima(Dados{}));
  }
  ASSERT_EQ(lida->dados.pessoas.size(), 1u);
  EXPECT_EQ(lida->dados.pessoas[0].nome, "Ana \"Bia\"\n");
  EXPECT_EQ(lida->json, compacto(Dados{{ana}, {}, {}}));
  auto nova = estado.travar()->instantaneo();
  EXPECT_NE(nova, lida);
  EXPECT_EQ(nova->json, R"({"pessoas":[],"pedidos":[],"marcas":[]})");
  fs::remove_all(pasta);
}

class VersoesDosComandos : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz_ = fs::temp_directory_path() / ("sorvanta-versoes-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(raiz_);
    pasta_ = raiz_ / "Kelbrin" / "Sorvanta";
    estado_ = std::make_unique<Estado>(privacidade::PastaDeDados::abrir(pasta_).valor(), Dados{});
    privacidade::mudar_idioma("pt-BR");
  }
  void TearDown() override { fs::remove_all(raiz_); }

  sorvanta::Resposta chamar(std::string comando, std::string argumentos) {
    sorvanta::Resposta r;
    sorvanta::gerenciador_de_comandos(*estado_, [](std::function<void()> f) { f(); },
                                      {std::move(comando), std::move(argumentos), [&](sorvanta::Resposta x) { r = x; }});
    return r;
  }
  std::shared_ptr<const sorvanta::Instantaneo> atual() { return estado_->travar()->instantaneo(); }

  fs::path raiz_, pasta_;
  std::unique_ptr<Estado> estado_;
};

// After each change the dashboard carries exactly the data in the saved file, and a
// version read before the change is what it was.
TEST_F(VersoesDosComandos, OPainelMostraOQueFoiSalvo) {
  const std::string mudancas[][2] = {
      {"salvar_pessoa", R"({"pessoa":{"id":"","nome":"Zoë \"Z\"","emails":["z@x.br"],"pais":"br"}})"},
      {"salvar_pessoa", R"({"pessoa":{"id":"","nome":"Caio","pais":"pt"}})"},
      {"marcar", R"({"marca":{"pessoa":"@0","site":"serasa","estado":"encontrado","quando":5,"nota":"à\tnoite"}})"},
      {"salvar_pedido", R"({"pedido":{"pessoa":"@0","site":"serasa","empresa":"Serasa","lei":"lgpd","pais":"br","tipo":"exclusao","idioma":"pt","criado":20000,"enviado":20001,"estado":"enviado"}})"},
      {"apagar_pessoa", R"({"id":"@1"})"},
  };
  std::vector<std::string> ids;
  for (const auto& [cmd, modelo] : mudancas) {
    std::string args = modelo;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::string marcador{'@', static_cast<char>('0' + i)};
      for (auto p = args.find(marcador); p != std::string::npos; p = args.find(marcador)) args.replace(p, 2, ids[i]);
    }
    auto antes = atual();
    const Dados dados_antes = antes->dados;
    auto r = chamar(cmd, args);
    ASSERT_TRUE(r.sucesso) << cmd << ": " << r.json;
    if (cmd == "salvar_pessoa") ids.push_back(privacidade::pessoa_de_json(r.json).valor().id);

    auto outra = privacidade::PastaDeDados::abrir(pasta_).valor();
    auto salvos = privacidade::carregar_dados(outra);
    auto painel = chamar("painel", "{}").json;
    std::string inicio = R"({"dados":)";
    inicio += compacto(salvos.dados);
    inicio += R"(,"avisos":)";
    EXPECT_EQ(painel.substr(0, inicio.size()), inicio) << cmd;
    EXPECT_EQ(antes->dados, dados_antes) << cmd;
    EXPECT_EQ(antes->json, compacto(dados_antes)) << cmd;
  }
}

// A change that fails, in its rule or in its save, leaves the very version in place.
TEST_F(VersoesDosComandos, MudancaQueFalhaNaoTrocaAVersao) {
  ASSERT_TRUE(chamar("salvar_pessoa", R"({"pessoa":{"nome":"Ana","pais":"br"}})").sucesso);
  auto antes = atual();
  const std::string painel_antes = chamar("painel", "{}").json;

  EXPECT_EQ(chamar("salvar_pessoa", R"({"pessoa":{"nome":" ","pais":"br"}})").json, R"({"erro":"vazio"})");
  EXPECT_EQ(atual(), antes);

  fs::remove(pasta_ / "dados.json");
  fs::create_directory(pasta_ / "dados.json");  // the rename over it fails
  auto r = chamar("salvar_pessoa", R"({"pessoa":{"nome":"Bia","pais":"br"}})");
  EXPECT_FALSE(r.sucesso);
  EXPECT_EQ(r.json.rfind(R"({"erro":"disco")", 0), 0u) << r.json;
  EXPECT_EQ(atual(), antes);
  EXPECT_EQ(chamar("painel", "{}").json, painel_antes);
}

}  // namespace
