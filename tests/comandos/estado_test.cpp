#include "estado.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

using privacidade::Dados;
using privacidade::ErroComando;
using sorvanta::Estado;

TEST(Estado, TravaEnvenenadaPorExcecao) {
  Estado estado("/tmp/x", Dados{});
  {
    auto a = estado.travar();
    ASSERT_TRUE(a.ok());
    a->dados().pessoas.push_back({});
  }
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
}

TEST(Estado, ArquivoDeDadosNaPasta) {
  Estado estado("/tmp/pasta", Dados{});
  EXPECT_EQ(estado.arquivo_de_dados(), "/tmp/pasta/dados.json");
}
