#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "plataforma/janela.hpp"

namespace {

using namespace sorvanta;
using namespace sorvanta::plataforma;

// A window that records what the page asked of it, on an event loop made of one
// queue that the test drains.
class JanelaDeTeste final : public Janela {
 public:
  std::vector<std::string> feitos;
  std::vector<std::function<void()>> fila;
  std::optional<std::string> escolha = "/tmp/copia.json";
  PedidoDeDialogo ultimo_dialogo;

  void drenar() {
    while (!fila.empty()) {
      auto f = std::move(fila.front());
      fila.erase(fila.begin());
      f();
    }
  }

 protected:
  int executar_impl(const Contexto&) override { return 0; }
  void despachar_impl(std::function<void()> f) override {
    std::lock_guard l(m_);
    fila.push_back(std::move(f));
  }
  void minimizar_impl() override { feitos.push_back("minimizar"); }
  void alternar_maximizar_impl() override { feitos.push_back("maximizar"); }
  void fechar_impl() override { feitos.push_back("fechar"); }
  privacidade::Resultado<privacidade::Nada, std::string> arrastar_impl() override {
    feitos.push_back("arrastar");
    return privacidade::Nada{};
  }
  void dialogo_impl(PedidoDeDialogo p, std::function<void(std::optional<std::string>)> pronto) override {
    ultimo_dialogo = p;
    pronto(escolha);
  }

 private:
  std::mutex m_;
};

struct Motor : ::testing::Test {
  Contexto contexto = std::move(gerar_contexto(TabelaDeRecursos{}).valor());
  JanelaDeTeste janela;
  std::vector<std::thread> threads;
  const Chamador nosso{"main", "main", true, "sorvanta://localhost/"};

  void SetUp() override {
    janela.executar(contexto, [this](Chamada c) {
      if (c.comando == "eco") c.responder({true, c.argumentos});
      else if (c.comando == "falha") c.responder({false, R"({"erro":"vazio"})"});
      else if (c.comando == "tarde")
        threads.emplace_back([r = std::move(c.responder)] { r({true, "42"}); });
      else if (c.comando == "esquece") {
      }  // drops its reply channel
      else c.responder({false, "\"Command " + c.comando + " not found\""});
    });
  }
  void TearDown() override {
    for (auto& t : threads) t.join();
  }

  std::vector<Resposta> chamar(const std::string& comando, const std::string& args = "{}",
                               const Chamador* quem = nullptr) {
    auto respostas = std::make_shared<std::vector<Resposta>>();
    janela.entregar(comando, args, quem ? *quem : nosso, [respostas](Resposta r) { respostas->push_back(r); });
    for (auto& t : threads) t.join();
    threads.clear();
    janela.drenar();
    return *respostas;
  }
};

TEST_F(Motor, ComandosDoAplicativoVaoAoGerenciador) {
  auto r = chamar("eco", R"({"a":1})");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].sucesso);
  EXPECT_EQ(r[0].json, R"({"a":1})");
  r = chamar("falha");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FALSE(r[0].sucesso);
  EXPECT_EQ(r[0].json, R"({"erro":"vazio"})");
}

TEST_F(Motor, RespostaDeOutraThreadChegaUmaVez) {
  auto r = chamar("tarde");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].json, "42");
}

TEST_F(Motor, CanalAbandonadoRespondeComErro) {
  auto r = chamar("esquece");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FALSE(r[0].sucesso);
  EXPECT_EQ(r[0].json, "\"the command ended without a reply\"");
}

TEST_F(Motor, ComandosDaJanela) {
  const std::pair<const char*, const char*> casos[] = {
      {"plugin:window|minimize", "minimizar"},
      {"plugin:window|toggle_maximize", "maximizar"},
      {"plugin:window|internal_toggle_maximize", "maximizar"},
      {"plugin:window|start_dragging", "arrastar"},
      {"plugin:window|close", "fechar"},
  };
  for (const auto& [chave, feito] : casos) {
    janela.feitos.clear();
    auto r = chamar(chave, R"({"label":"main"})");
    ASSERT_EQ(r.size(), 1u) << chave;
    EXPECT_TRUE(r[0].sucesso) << chave;
    EXPECT_EQ(r[0].json, "null");
    EXPECT_EQ(janela.feitos, std::vector<std::string>{feito});
  }
}

TEST_F(Motor, RecusadosNaoChegamANada) {
  const Chamador alheio{"main", "main", false, "https://exemplo.com/"};
  struct Caso {
    const char* chave;
    const Chamador* quem;
  };
  const Caso casos[] = {{"plugin:window|maximize", nullptr},
                        {"plugin:dialog|message", nullptr},
                        {"plugin:window|Close", nullptr},
                        {"plugin:window|close", &alheio},
                        {"eco", &alheio}};
  for (const auto& c : casos) {
    janela.feitos.clear();
    auto r = chamar(c.chave, "{}", c.quem);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].sucesso);
    EXPECT_EQ(r[0].json, std::string("\"Command ") + c.chave + " not allowed by ACL\"");
    EXPECT_TRUE(janela.feitos.empty());
  }
}

TEST_F(Motor, ConcedidoSemSuporteDizIsso) {
  auto r = chamar("plugin:app|version");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FALSE(r[0].sucesso);
  EXPECT_EQ(r[0].json, "\"Command plugin:app|version is not supported by this window\"");
}

TEST_F(Motor, Dialogos) {
  auto r = chamar("plugin:dialog|save",
                  R"({"options":{"title":"Salvar","defaultPath":"copia.json","filters":[{"name":"Cópia","extensions":["json"]}]}})");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].sucesso);
  EXPECT_EQ(r[0].json, "\"/tmp/copia.json\"");
  EXPECT_TRUE(janela.ultimo_dialogo.salvar);
  EXPECT_EQ(janela.ultimo_dialogo.titulo, "Salvar");
  EXPECT_EQ(janela.ultimo_dialogo.caminho_padrao, "copia.json");
  ASSERT_EQ(janela.ultimo_dialogo.filtros.size(), 1u);
  EXPECT_EQ(janela.ultimo_dialogo.filtros[0].extensoes, std::vector<std::string>{"json"});

  janela.escolha.reset();
  r = chamar("plugin:dialog|open", R"({"options":{"multiple":false,"directory":false}})");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(r[0].sucesso);
  EXPECT_EQ(r[0].json, "null");
  EXPECT_FALSE(janela.ultimo_dialogo.salvar);

  r = chamar("plugin:dialog|open", R"({"options":3})");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FALSE(r[0].sucesso);
}

TEST(ScriptsInjetados, TresComSeusHashes) {
  auto scripts = scripts_injetados();
  auto hashes = hashes_dos_scripts_injetados();
  ASSERT_EQ(scripts.size(), 3u);
  ASSERT_EQ(hashes.size(), 3u);
  EXPECT_NE(scripts[0].find("__SORVANTA_IPC__"), std::string_view::npos);
  EXPECT_NE(scripts[1].find("plugin:dialog|message"), std::string_view::npos);
  EXPECT_NE(scripts[2].find("plugin:window|start_dragging"), std::string_view::npos);
  for (const auto& h : hashes) {
    EXPECT_EQ(h.size(), 53u) << h;
    EXPECT_EQ(h.substr(0, 8), "'sha256-");
    EXPECT_EQ(h.back(), '\'');
  }
}

TEST(Enderecos, SoONosso) {
  EXPECT_TRUE(endereco_nosso("sorvanta://localhost/"));
  EXPECT_TRUE(endereco_nosso("sorvanta://localhost"));
  EXPECT_TRUE(endereco_nosso("sorvanta://localhost/assets/a.js"));
  EXPECT_FALSE(endereco_nosso("sorvanta://localhost.evil/"));
  EXPECT_FALSE(endereco_nosso("sorvanta://localhostx/"));
  EXPECT_FALSE(endereco_nosso("https://localhost/"));
  EXPECT_FALSE(endereco_nosso("about:blank"));
}

}  // namespace
