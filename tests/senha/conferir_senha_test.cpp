#include "senha_comando.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "laco_falso.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "privacidade/registros/json.hpp"
#include "servidor_https.hpp"

using privacidade::ResultadoComando;
using privacidade::Vazamentos;
using sorvanta::Chamada;
using sorvanta::Resposta;
using ::testing::MatchesRegex;

namespace {

constexpr const char* SUFIXO_DE_PASSWORD = "1E4C9B93F3F0682250B6CF8331B7EE68FD8";

// Every reply of one call, with the thread it came on.
struct Respostas {
  std::vector<Resposta> lista;
  std::vector<std::thread::id> threads;
  Chamada chamada(std::string argumentos) {
    return Chamada{"conferir_senha", std::move(argumentos), [this](Resposta r) {
                     lista.push_back(std::move(r));
                     threads.push_back(std::this_thread::get_id());
                   }};
  }
};

class ConferirSenha : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"ALL_PROXY", "all_proxy", "HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy"})
      unsetenv(v);
    privacidade::mudar_idioma("pt-BR");
  }

  sorvanta::Verificador contra(const teste::ServidorHttps& srv) {
    privacidade::ServicoDeFaixas s;
    s.base = srv.base();
    s.raizes_pem = ca_.pem();
    return [s](std::string_view senha) { return privacidade::contar_vazamentos(senha, s); };
  }

  // Runs the event loop until the call has answered, then a little more to catch a second reply.
  void esperar(Respostas& r) {
    ASSERT_TRUE(laco_.rodar_ate([&] { return !r.lista.empty(); }));
    while (laco_.rodar_um(std::chrono::milliseconds(50))) {
    }
    EXPECT_EQ(r.lista.size(), 1u) << "exactly one reply";
    for (auto id : r.threads) EXPECT_EQ(id, std::this_thread::get_id()) << "replies come on the loop";
  }

  teste::Autoridade ca_;
  teste::LacoFalso laco_;
  sorvanta::PoolBloqueante pool_{4};
};

TEST_F(ConferirSenha, ArgumentosInvalidosDaoOTextoSimplesSemConferir) {
  struct Caso {
    std::string argumentos;
    std::string resposta;
  };
  const std::string inicio = "\"invalid args `senha` for command `conferir_senha`: ";
  const Caso casos[] = {
      {"{}", inicio + "command conferir_senha missing required key senha\""},
      {"", inicio + "command conferir_senha missing required key senha\""},
      {"[]", inicio + "command conferir_senha missing required key senha\""},
      {R"({"outra":"x"})", inicio + "command conferir_senha missing required key senha\""},
      {R"({"senha":5})", inicio + "invalid type: integer `5`, expected a string\""},
      {R"({"senha":null})", inicio + "invalid type: null, expected a string\""},
      {R"({"senha":"a","senha":5})", inicio + "invalid type: integer `5`, expected a string\""},
      {" \r\n\t", inicio + "command conferir_senha missing required key senha\""},
      {R"("senha")", inicio + "command conferir_senha missing required key senha\""},
      {R"({"senha":"a",})", "\"invalid args for command `conferir_senha`: trailing comma at line 1 column 14\""},
      {R"({"senha":"a\u12"})", "\"invalid args for command `conferir_senha`: invalid escape at line 1 column 17\""},
  };
  for (const auto& c : casos) {
    Respostas r;
    bool conferiu = false;
    sorvanta::conferir_senha(r.chamada(c.argumentos), laco_.despachante(),
                             [&](std::string_view) -> ResultadoComando<Vazamentos> {
                               conferiu = true;
                               return Vazamentos{};
                             },
                             pool_);
    esperar(r);
    ASSERT_EQ(r.lista.size(), 1u);
    EXPECT_FALSE(r.lista[0].sucesso);
    EXPECT_EQ(r.lista[0].json, c.resposta) << c.argumentos;
    EXPECT_FALSE(conferiu);
  }
}

TEST_F(ConferirSenha, ComandoDoProgramaRespondeVazioSemRede) {
  Respostas r;
  sorvanta::conferir_senha(r.chamada(R"({"senha":""})"), laco_.despachante());
  esperar(r);
  ASSERT_EQ(r.lista.size(), 1u);
  EXPECT_FALSE(r.lista[0].sucesso);
  EXPECT_EQ(r.lista[0].json, R"({"erro":"vazio"})");

  Respostas sem_chave;
  sorvanta::conferir_senha(sem_chave.chamada("{}"), laco_.despachante());
  esperar(sem_chave);
  EXPECT_THAT(sem_chave.lista.at(0).json, MatchesRegex("\"invalid args `senha` .*missing required key senha\""));
}

TEST_F(ConferirSenha, RespostasDaConferencia) {
  struct Caso {
    const char* nome;
    teste::Roteiro roteiro;
    bool sucesso;
    std::string json;
  };
  const auto vazou = privacidade::traduzir("pt-BR", "senha-conselho-vazou");
  const auto limpa = privacidade::traduzir("pt-BR", "senha-conselho-limpa");
  auto objeto = [](std::string vezes, const std::string& conselho) {
    std::string s = "{\"vezes\":" + vezes + ",\"conselho\":";
    privacidade::json::escrever_texto(s, conselho);
    return s + "}";
  };
  const Caso casos[] = {
      {"maximo", {.corpo = std::string(SUFIXO_DE_PASSWORD) + ":18446744073709551615"}, true,
       objeto("18446744073709551615", vazou)},
      {"nunca visto", {.corpo = ""}, true, objeto("0", limpa)},
      {"servico falhou", {.status = 503}, false, R"({"erro":"rede","mensagem":"http status: 503"})"},
  };
  for (const auto& c : casos) {
    teste::ServidorHttps srv(ca_, [&](const std::string&) { return c.roteiro; });
    Respostas r;
    sorvanta::conferir_senha(r.chamada(R"({"senha":"password"})"), laco_.despachante(), contra(srv), pool_);
    esperar(r);
    ASSERT_EQ(r.lista.size(), 1u) << c.nome;
    EXPECT_EQ(r.lista[0].sucesso, c.sucesso) << c.nome;
    EXPECT_EQ(r.lista[0].json, c.json) << c.nome;
  }
}

TEST_F(ConferirSenha, SenhaChegaComoDigitada) {
  std::string vista;
  Respostas r;
  sorvanta::conferir_senha(r.chamada(R"({"senha":"  p\u00e1ss \"w\"\t","outra":1})"), laco_.despachante(),
                           [&](std::string_view s) -> ResultadoComando<Vazamentos> {
                             vista = s;
                             return Vazamentos{3, "x"};
                           },
                           pool_);
  esperar(r);
  EXPECT_EQ(vista, "  p\xC3\xA1ss \"w\"\t");
  EXPECT_EQ(r.lista.at(0).json, R"({"vezes":3,"conselho":"x"})");
}

TEST_F(ConferirSenha, FalhaDoTrabalhoViraRede) {
  Respostas lancou, sem_pool;
  sorvanta::conferir_senha(lancou.chamada(R"({"senha":"a"})"), laco_.despachante(),
                           [](std::string_view) -> ResultadoComando<Vazamentos> { throw std::runtime_error("boom"); },
                           pool_);
  esperar(lancou);
  EXPECT_THAT(lancou.lista.at(0).json,
              MatchesRegex(R"(\{"erro":"rede","mensagem":"task [0-9]+ panicked with message boom"\})"));

  sorvanta::PoolBloqueante fechado(1);
  fechado.encerrar();
  sorvanta::conferir_senha(sem_pool.chamada(R"({"senha":"a"})"), laco_.despachante(),
                           [](std::string_view) -> ResultadoComando<Vazamentos> { return Vazamentos{}; }, fechado);
  esperar(sem_pool);
  EXPECT_FALSE(sem_pool.lista.at(0).sucesso);
  EXPECT_THAT(sem_pool.lista.at(0).json, MatchesRegex(R"(\{"erro":"rede","mensagem":".+"\})"));
}

TEST_F(ConferirSenha, ConferenciaRapidaRespondeAntesDaLenta) {
  // "password" is held by the server until the quick check has answered.
  std::promise<void> soltar;
  auto solto = soltar.get_future().share();
  teste::ServidorHttps srv(ca_, [&](const std::string& pedido) {
    if (pedido.starts_with("GET /range/5BAA6 "))
      return teste::Roteiro{.corpo = std::string(SUFIXO_DE_PASSWORD) + ":9", .segurar = solto};
    return teste::Roteiro{.corpo = ""};
  });
  Respostas lenta, rapida;
  sorvanta::conferir_senha(lenta.chamada(R"({"senha":"password"})"), laco_.despachante(), contra(srv), pool_);
  sorvanta::conferir_senha(rapida.chamada(R"({"senha":"outra"})"), laco_.despachante(), contra(srv), pool_);
  // Both calls returned while the slow exchange is still held.
  EXPECT_TRUE(lenta.lista.empty());
  EXPECT_TRUE(rapida.lista.empty());

  ASSERT_TRUE(laco_.rodar_ate([&] { return !rapida.lista.empty(); }));
  EXPECT_TRUE(lenta.lista.empty()) << "the slow check must not answer first";
  EXPECT_EQ(rapida.lista[0].json.rfind("{\"vezes\":0,", 0), 0u) << rapida.lista[0].json;

  soltar.set_value();
  esperar(lenta);
  EXPECT_EQ(lenta.lista.at(0).json.rfind("{\"vezes\":9,", 0), 0u) << lenta.lista.at(0).json;
}

TEST_F(ConferirSenha, IdiomaTrocadoDuranteAConferenciaValeNoConselho) {
  std::promise<void> chegou, soltar;
  auto solto = soltar.get_future().share();
  teste::ServidorHttps srv(ca_, [&](const std::string&) {
    return teste::Roteiro{.corpo = "", .antes = [&] { chegou.set_value(); }, .segurar = solto};
  });
  Respostas r;
  sorvanta::conferir_senha(r.chamada(R"({"senha":"password"})"), laco_.despachante(), contra(srv), pool_);
  ASSERT_TRUE(laco_.rodar_um());  // the task starts the job
  chegou.get_future().wait();
  privacidade::mudar_idioma("en");
  soltar.set_value();
  esperar(r);
  std::string esperado = "{\"vezes\":0,\"conselho\":";
  privacidade::json::escrever_texto(esperado, privacidade::traduzir("en", "senha-conselho-limpa"));
  EXPECT_EQ(r.lista.at(0).json, esperado + "}");
  EXPECT_NE(privacidade::traduzir("en", "senha-conselho-limpa"), privacidade::traduzir("pt-BR", "senha-conselho-limpa"));
  privacidade::mudar_idioma("pt-BR");
}

}  // namespace
