/*
 * Exercises the application state at both ends: what becomes of it when a holder fails, and how
 * start-up builds it from disk. The first test takes access through travar three ways: released
 * normally, released by an exception, then refused. The second goes from a fake environment to the
 * configuration folder, locks that folder, and passes the lock to iniciar_estado, which sets the
 * language and loads the data. Both work in temporary folders named by process id.
 */
#include "estado.hpp"
#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

using privacidade::Dados;
using privacidade::ErroComando;
using sorvanta::Estado;

TEST(Estado, TravaEnvenenadaPorExcecao) {
  const auto pasta = std::filesystem::temp_directory_path() / ("sorvanta-estado-" + std::to_string(getpid()));
  Estado estado(privacidade::PastaDeDados::abrir(pasta).valor(), Dados{});
  {
    // The braces end this access before the next travar, showing that a normal release, even after
    // trocar, leaves the state usable.
    auto a = estado.travar();
    ASSERT_TRUE(a.ok());
    a->trocar(a->proxima(Dados{{privacidade::Pessoa{}}, {}, {}}));
  }
  // The exception leaves while the access is still alive, so its destructor runs during unwinding;
  // that is what separates this release from the one above.
  EXPECT_THROW(
      {
        auto a = estado.travar();
        ASSERT_TRUE(a.ok());
        throw std::runtime_error("falhou no meio");
      },
      std::runtime_error);
  auto depois = estado.travar();
  ASSERT_FALSE(depois.ok());
  EXPECT_EQ(depois.erro(), ErroComando::disco("poisoned lock: another task failed inside"));
  // Refusing must not leave the lock held.
  EXPECT_FALSE(estado.travar().ok());
  std::filesystem::remove_all(pasta);
}

#include <unistd.h>

#include <fstream>
#include <map>

#include "inicio.hpp"
#include "privacidade/idioma/idioma.hpp"

TEST(IniciarEstado, IdiomaPastaEDados) {
  namespace fs = std::filesystem;
  auto raiz = fs::temp_directory_path() / ("sorvanta-inicio-" + std::to_string(getpid()));
  fs::remove_all(raiz);
  auto pasta = raiz / "cfg" / "Kelbrin" / "Sorvanta";
  fs::create_directories(pasta);
  // The data file does not load; the backup copy does.
  std::ofstream(pasta / "dados.json") << "{\"pessoas\":";
  std::ofstream(pasta / "dados.json.bak")
      << R"({"pessoas":[{"id":"a","nome":"Ana","pais":"br"}]})";

  // The padded, regional " fr_CA " has to come out as "fr".
  std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", (raiz / "cfg").string()}, {"SORVANTA_IDIOMA", " fr_CA "}};
  const sorvanta::sistema::LerAmbiente ler = [&](const char* n) -> std::optional<std::string> {
    auto it = env.find(n);
    return it == env.end() ? std::nullopt : std::optional(it->second);
  };
  auto trava = sorvanta::sistema::travar_pasta_de_dados(sorvanta::sistema::pasta_de_configuracao(ler));
  ASSERT_TRUE(trava) << trava.erro().mensagem;
  auto estado = sorvanta::iniciar_estado(*trava, ler);
  ASSERT_TRUE(estado) << estado.erro();
  EXPECT_EQ(privacidade::idioma_atual(), "fr");
  auto acesso = estado.valor()->travar();
  ASSERT_TRUE(acesso.ok());
  ASSERT_EQ(acesso->dados().pessoas.size(), 1u);
  // Ana is only in the backup, so her name proves the fallback.
  EXPECT_EQ(acesso->dados().pessoas[0].nome, "Ana");
  // Start-up touches no file.
  EXPECT_FALSE(fs::exists(pasta / "dados.json.tmp"));
  // The state saves into the folder the lock holds, wherever that folder has gone.
  fs::rename(raiz / "cfg", raiz / "movida");
  ASSERT_TRUE(privacidade::salvar_dados(Dados{}, acesso->pasta()));
  // A save that went by the old path could recreate cfg here.
  EXPECT_FALSE(fs::exists(pasta));
  EXPECT_EQ(privacidade::ler_dados(raiz / "movida" / "Kelbrin" / "Sorvanta" / "dados.json"), Dados{});
  // The language is process-wide, so later tests would otherwise run in French.
  privacidade::mudar_idioma("pt-BR");
  fs::remove_all(raiz);
}
