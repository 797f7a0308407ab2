#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "comandos.hpp"
#include "laco_falso.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "senha_comando.hpp"
#include "servidor_https.hpp"

using privacidade::Dados;
using sorvanta::Chamada;
using sorvanta::Resposta;

namespace {

// Replies of one call, counted.
struct Respostas {
  std::vector<Resposta> lista;
  Chamada chamada(std::string comando, std::string argumentos) {
    return Chamada{std::move(comando), std::move(argumentos), [this](Resposta r) { lista.push_back(std::move(r)); }};
  }
};

class SenhaNoGerenciador : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"ALL_PROXY", "all_proxy", "HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy"})
      unsetenv(v);
    privacidade::mudar_idioma("pt-BR");
  }

  bool chamar(Respostas& r, std::string comando, std::string argumentos,
              const sorvanta::ConferenciaDeSenha* conferir = nullptr) {
    if (conferir)
      return sorvanta::gerenciador_de_comandos(estado_, laco_.despachante(), r.chamada(comando, argumentos), *conferir);
    return sorvanta::gerenciador_de_comandos(estado_, laco_.despachante(), r.chamada(comando, argumentos));
  }

  // Drains the loop until the call has answered, then a little more for a second reply.
  void esperar(Respostas& r) {
    ASSERT_TRUE(laco_.rodar_ate([&] { return !r.lista.empty(); }));
    while (laco_.rodar_um(std::chrono::milliseconds(50))) {
    }
    EXPECT_EQ(r.lista.size(), 1u) << "exactly one reply";
  }

  sorvanta::Estado estado_{
      privacidade::PastaDeDados::abrir(std::filesystem::temp_directory_path() / "sorvanta-senha-no-gerenciador").valor(),
      Dados{}};
  teste::Autoridade ca_;
  teste::LacoFalso laco_;
  sorvanta::PoolBloqueante pool_{2};
};

}  // namespace

TEST_F(SenhaNoGerenciador, OProgramaEntregaAConferenciaEOLacoResponde) {
  struct Caso {
    std::string argumentos;
    std::string resposta;
  };
  const Caso casos[] = {
      {R"({"senha":""})", R"({"erro":"vazio"})"},
      {"{}", R"("invalid args `senha` for command `conferir_senha`: command conferir_senha missing required key senha")"},
      {R"({"senha":false})",
       R"("invalid args `senha` for command `conferir_senha`: invalid type: boolean `false`, expected a string")"},
  };
  for (const auto& c : casos) {
    Respostas r;
    EXPECT_TRUE(chamar(r, "conferir_senha", c.argumentos));
    EXPECT_TRUE(r.lista.empty()) << "the handler only hands the call over";
    esperar(r);
    ASSERT_EQ(r.lista.size(), 1u);
    EXPECT_FALSE(r.lista[0].sucesso);
    EXPECT_EQ(r.lista[0].json, c.resposta);
  }
}

TEST_F(SenhaNoGerenciador, PainelRespondeDuranteUmaConferenciaLenta) {
  std::promise<void> chegou, soltar;
  auto solto = soltar.get_future().share();
  teste::ServidorHttps srv(ca_, [&](const std::string&) {
    return teste::Roteiro{.corpo = "1E4C9B93F3F0682250B6CF8331B7EE68FD8:7\r\n",
                          .antes = [&] { chegou.set_value(); },
                          .segurar = solto};
  });
  privacidade::ServicoDeFaixas servico;
  servico.base = srv.base();
  servico.raizes_pem = ca_.pem();
  const sorvanta::ConferenciaDeSenha conferir = [&](Chamada c, sorvanta::Despachante laco) {
    sorvanta::conferir_senha(std::move(c), std::move(laco),
                             [servico](std::string_view s) { return privacidade::contar_vazamentos(s, servico); },
                             pool_);
  };

  Respostas senha;
  EXPECT_TRUE(chamar(senha, "conferir_senha", R"({"senha":"password"})", &conferir));
  EXPECT_TRUE(senha.lista.empty());
  ASSERT_TRUE(laco_.rodar_um());  // the task hands the check to the pool
  chegou.get_future().wait();     // the range request is at the server, which holds it

  Respostas painel;
  EXPECT_TRUE(chamar(painel, "painel", "{}", &conferir));
  ASSERT_EQ(painel.lista.size(), 1u) << "painel answers at once";
  EXPECT_EQ(painel.lista[0].json, R"({"dados":{"pessoas":[],"pedidos":[],"marcas":[]},"avisos":[]})");
  EXPECT_TRUE(senha.lista.empty());

  soltar.set_value();
  esperar(senha);
  ASSERT_EQ(senha.lista.size(), 1u);
  EXPECT_TRUE(senha.lista[0].sucesso);
  EXPECT_EQ(senha.lista[0].json.rfind(R"({"vezes":7,"conselho":")", 0), 0u) << senha.lista[0].json;
}

// The pool's threads check passwords while the loop's thread changes the language,
// saves people and reads `painel`: under ThreadSanitizer this is where a race
// between the checks and the state would show.
TEST_F(SenhaNoGerenciador, OitoConferenciasEnquantoOLacoMudaESalva) {
  teste::ServidorHttps srv(ca_, [](const std::string&) {
    return teste::Roteiro{.corpo = "1E4C9B93F3F0682250B6CF8331B7EE68FD8:7\r\n",
                          .atraso = std::chrono::milliseconds(20)};
  });
  privacidade::ServicoDeFaixas servico;
  servico.base = srv.base();
  servico.raizes_pem = ca_.pem();
  sorvanta::PoolBloqueante oito(8);
  const sorvanta::ConferenciaDeSenha conferir = [&](Chamada c, sorvanta::Despachante laco) {
    sorvanta::conferir_senha(std::move(c), std::move(laco),
                             [servico](std::string_view s) { return privacidade::contar_vazamentos(s, servico); },
                             oito);
  };
  const auto pasta = std::filesystem::temp_directory_path() /
                     ("sorvanta-oito-conferencias-" + std::to_string(::getpid()));
  std::filesystem::remove_all(pasta);
  sorvanta::Estado estado(privacidade::PastaDeDados::abrir(pasta).valor(), Dados{});
  auto chamar_em = [&](Respostas& r, std::string comando, std::string argumentos) {
    return sorvanta::gerenciador_de_comandos(estado, laco_.despachante(), r.chamada(comando, argumentos), conferir);
  };

  constexpr int CONFERENCIAS = 24;
  std::vector<Respostas> senhas(CONFERENCIAS);
  for (int i = 0; i < CONFERENCIAS; ++i)
    ASSERT_TRUE(chamar_em(senhas[i], "conferir_senha", R"({"senha":"senha )" + std::to_string(i) + "\"}"));
  auto todas = [&] {
    for (const auto& s : senhas)
      if (s.lista.empty()) return false;
    return true;
  };
  int salvas = 0;
  for (int volta = 0; !todas() && volta < 2000; ++volta) {
    Respostas idioma, pessoa, painel;
    ASSERT_TRUE(chamar_em(idioma, "definir_idioma", volta % 2 ? R"({"codigo":"en"})" : R"({"codigo":"pt-BR"})"));
    ASSERT_TRUE(chamar_em(pessoa, "salvar_pessoa",
                          R"({"pessoa":{"id":"","nome":"Pessoa )" + std::to_string(volta) + R"(","pais":"br"}})"));
    ASSERT_TRUE(chamar_em(painel, "painel", "{}"));
    ASSERT_EQ(pessoa.lista.size(), 1u);
    EXPECT_TRUE(pessoa.lista[0].sucesso) << pessoa.lista[0].json;
    ++salvas;
    ASSERT_EQ(painel.lista.size(), 1u);
    EXPECT_NE(painel.lista[0].json.find("Pessoa " + std::to_string(volta) + "\""), std::string::npos);
    laco_.rodar_um(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(laco_.rodar_ate(todas));
  for (auto& s : senhas) {
    ASSERT_EQ(s.lista.size(), 1u);
    EXPECT_TRUE(s.lista[0].sucesso) << s.lista[0].json;
    EXPECT_EQ(s.lista[0].json.rfind(R"({"vezes":0,"conselho":")", 0), 0u) << s.lista[0].json;
  }
  EXPECT_GT(salvas, 0);
  privacidade::mudar_idioma("pt-BR");
  std::filesystem::remove_all(pasta);
}
