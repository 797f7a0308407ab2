/*
 * Checks that the embedded file table is strictly ordered by path and that lookup finds each
 * stored entry but nothing for an unknown path.
 */
#include "privacidade/base/embutido.hpp"

#include <gtest/gtest.h>

namespace privacidade {
extern const TabelaEmbutida DADOS_EMBUTIDOS;
}

TEST(Embutido, TabelaOrdenadaEAchavel) {
  const auto& t = privacidade::DADOS_EMBUTIDOS;
  for (std::size_t i = 1; i < t.quantos; ++i) EXPECT_LT(t.arquivos[i - 1].caminho, t.arquivos[i].caminho);
  for (const auto& a : t) EXPECT_EQ(t.achar(a.caminho), &a);
  EXPECT_EQ(t.achar("/nao-existe.json"), nullptr);
  EXPECT_TRUE(t.texto("/nao-existe.json").empty());
}
