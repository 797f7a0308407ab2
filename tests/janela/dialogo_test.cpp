#include <gtest/gtest.h>

#include "plataforma/janela.hpp"

using sorvanta::plataforma::ler_pedido_de_dialogo;

TEST(PedidoDeDialogo, OpcoesDaPagina) {
  auto p = ler_pedido_de_dialogo(
      R"({"options":{"title":"Salvar cópia","defaultPath":"copia.json","multiple":true,"directory":false,)"
      R"("filters":[{"name":"JSON","extensions":["json",5,"JSON"]},"solto",{"extensions":"html"}],"title":"Outro"}})",
      true);
  ASSERT_TRUE(p) << p.erro();
  EXPECT_TRUE(p->salvar);
  EXPECT_EQ(p->titulo, "Outro") << "of a repeated key the last counts";
  EXPECT_EQ(p->caminho_padrao, "copia.json");
  EXPECT_TRUE(p->multiplos);
  EXPECT_FALSE(p->pastas);
  ASSERT_EQ(p->filtros.size(), 2u);
  EXPECT_EQ(p->filtros[0].nome, "JSON");
  EXPECT_EQ(p->filtros[0].extensoes, (std::vector<std::string>{"json", "JSON"}));
  EXPECT_EQ(p->filtros[1].nome, "");
  EXPECT_TRUE(p->filtros[1].extensoes.empty());

  // Options of the wrong kind count as absent.
  auto tipos = ler_pedido_de_dialogo(R"({"options":{"title":5,"multiple":"sim","directory":1,"filters":{}}})", false);
  ASSERT_TRUE(tipos);
  EXPECT_EQ(tipos->titulo, "");
  EXPECT_FALSE(tipos->multiplos);
  EXPECT_FALSE(tipos->pastas);
  EXPECT_TRUE(tipos->filtros.empty());

  for (const char* sem : {"{}", R"({"options":null})"}) {
    auto r = ler_pedido_de_dialogo(sem, false);
    ASSERT_TRUE(r) << sem;
    EXPECT_EQ(r->titulo, "");
    EXPECT_TRUE(r->filtros.empty());
  }
  for (const char* ruim : {"", "[1]", "{", R"("x")"})
    EXPECT_EQ(ler_pedido_de_dialogo(ruim, false).erro(), "invalid args: not an object") << ruim;
  EXPECT_EQ(ler_pedido_de_dialogo(R"({"options":[1]})", false).erro(), "invalid args `options`: not an object");
}
