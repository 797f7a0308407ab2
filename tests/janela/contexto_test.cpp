#include "contexto.hpp"

#include <gtest/gtest.h>

#include "icone.hpp"

namespace {

TEST(Contexto, VersaoSemantica) {
  using V = sorvanta::VersaoSemantica;
  struct Caso {
    const char* texto;
    bool valida;
    V versao;
  };
  const Caso casos[] = {
      {"0.1.1", true, {0, 1, 1, "", ""}},
      {"1.2.3-alpha.1+build.5", true, {1, 2, 3, "alpha.1", "build.5"}},
      {"1.0.0+20130313144700", true, {1, 0, 0, "", "20130313144700"}},
      {"1.0.0-x-y-z.--", true, {1, 0, 0, "x-y-z.--", ""}},
      {"0.1", false, {}},
      {"0.1.1 ", false, {}},
      {"0.1.1.0", false, {}},
      {"0.1.1x", false, {}},
      {"01.1.1", false, {}},
      {"1.0.0-01", false, {}},
      {"1.0.0-", false, {}},
      {"1.0.0+", false, {}},
      {"1.0.0-a..b", false, {}},
      {"99999999999999999999.0.0", false, {}},
  };
  for (const auto& c : casos) {
    auto v = sorvanta::ler_versao_semantica(c.texto);
    EXPECT_EQ(v.ok(), c.valida) << c.texto;
    if (v && c.valida) {
      EXPECT_EQ(*v, c.versao) << c.texto;
    }
  }
}

TEST(Contexto, GeradoComAJanelaEAPolitica) {
  auto c = sorvanta::contexto_em_thread(sorvanta::TabelaDeRecursos{});
  ASSERT_TRUE(c.ok());
  const auto& cfg = c->config;
  EXPECT_EQ(cfg.nome_do_produto, "Sorvanta");
  EXPECT_EQ(cfg.versao, "0.1.1");
  EXPECT_EQ(cfg.politica.size(), 97u);
  ASSERT_EQ(cfg.janelas.size(), 1u);
  const auto& j = cfg.janelas[0];
  EXPECT_EQ(j.label, "main");
  EXPECT_EQ(j.title, "Sorvanta");
  EXPECT_EQ(j.width, 1280);
  EXPECT_EQ(j.height, 800);
  EXPECT_EQ(j.min_width, 1024);
  EXPECT_EQ(j.min_height, 560);
  EXPECT_TRUE(j.center);
  EXPECT_FALSE(j.decorations);
  EXPECT_FALSE(j.drag_drop_enabled);
  EXPECT_EQ(c->pacote.versao, (sorvanta::VersaoSemantica{0, 1, 1, "", ""}));
  EXPECT_EQ(c->pacote.nome_do_pacote, "sorvanta-app");
  EXPECT_EQ(c->permissoes.liberados.size(), 98u);
  EXPECT_FALSE(c->icone);
}

TEST(Contexto, VersaoInvalidaFalhaNaThread) {
  auto c = sorvanta::contexto_em_thread(sorvanta::TabelaDeRecursos{}, nullptr, "0.1");
  ASSERT_FALSE(c.ok());
  EXPECT_EQ(c.erro().tipo, sorvanta::FalhaDoContexto::Tipo::geracao);
  EXPECT_NE(c.erro().mensagem.find("the generated context failed during creation"), std::string::npos);
  EXPECT_EQ(c.erro().mensagem.find('\n'), std::string::npos);
}

TEST(Contexto, IconeFaltandoNaoImpede) {
  auto sem = [] { return std::optional<sorvanta::ImagemRgba>{}; };
  auto c = sorvanta::gerar_contexto(sorvanta::TabelaDeRecursos{}, sem);
  ASSERT_TRUE(c.ok());
  EXPECT_FALSE(c->icone);
  auto um = [] { return std::optional<sorvanta::ImagemRgba>(sorvanta::ImagemRgba{{1, 2, 3, 4}, 1, 1}); };
  auto d = sorvanta::gerar_contexto(sorvanta::TabelaDeRecursos{}, um);
  ASSERT_TRUE(d.ok() && d->icone);
  EXPECT_EQ(d->icone->pixels, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST(Icone, TamanhoDoBuffer) {
  EXPECT_EQ(*sorvanta::tamanho_do_buffer(32, 32), 4096u);
  EXPECT_EQ(*sorvanta::tamanho_do_buffer(0, 32), 0u);
  auto estouro = sorvanta::tamanho_do_buffer(0xFFFFFFFFu, 0xFFFFFFFFu);
  ASSERT_FALSE(estouro.ok());
  EXPECT_EQ(estouro.erro().codigo, sorvanta::ICONE_ARGUMENTO_INVALIDO);
  // A 32-bit address range: 32768 x 32768 x 4 is exactly 4 GiB, one past it.
  EXPECT_FALSE(sorvanta::tamanho_do_buffer(32768, 32768, 0xFFFFFFFFu).ok());
  EXPECT_TRUE(sorvanta::tamanho_do_buffer(32768, 32767, 0xFFFFFFFFu).ok());
}

TEST(Icone, MascaraSoQuandoNaoHaAlfa) {
  std::vector<std::uint8_t> cor = {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0};
  std::vector<std::uint8_t> mascara = {0, 0, 0, 0, 255, 255, 255, 0};  // one pixel short
  ASSERT_TRUE(sorvanta::sem_alfa(cor));
  sorvanta::aplicar_mascara(cor, mascara);
  EXPECT_EQ(cor, (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 0, 70, 80, 90, 0}));
  EXPECT_FALSE(sorvanta::sem_alfa({0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(Icone, BgraParaRgba) {
  std::vector<std::uint8_t> p = {1, 2, 3, 4, 5, 6, 7, 8};
  sorvanta::bgra_para_rgba(p);
  EXPECT_EQ(p, (std::vector<std::uint8_t>{3, 2, 1, 4, 7, 6, 5, 8}));
  EXPECT_EQ(sorvanta::texto_de_copia_curta(3, 32), "GetDIBits copied 3 of 32 scan lines");
}

}  // namespace
