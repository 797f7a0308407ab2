// The real web view, under a virtual display: the page's policy, the command bridge
// both ways, and the gate, seen from the page's own script.
#include "tabela_brotli.hpp"
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <thread>

#include "plataforma/janela.hpp"
#include "privacidade/registros/json.hpp"

namespace {

namespace json = privacidade::json;
using namespace sorvanta;

// The member at the end of `chaves`; null when a step is missing.
const json::Valor& em(const json::Valor& v, std::initializer_list<std::string_view> chaves) {
  static const json::Valor nulo;
  const json::Valor* atual = &v;
  for (auto k : chaves)
    if (!(atual = atual->membro(k))) return nulo;
  return *atual;
}

json::Valor de(std::string_view texto) {
  auto v = json::ler_valor(texto);
  EXPECT_TRUE(v) << texto;
  return v ? std::move(v).valor() : json::Valor();
}

constexpr const char* PAGINA = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>teste</title>
<script>window.inlineRodou = true;</script>
<script type="module" src="./teste.js"></script>
</head><body><p data-sorvanta-arrastar>teste</p></body></html>)";

constexpr const char* SCRIPT = R"(
const ipc = window.__SORVANTA_IPC__;
const r = { inline: window.inlineRodou === true, modulo: true, rotulo: ipc.label };
const pegar = async (p) => { try { return { ok: await p }; } catch (e) { return { erro: e, ehError: e instanceof Error }; } };
r.eco = await pegar(ipc.invoke('eco', { texto: 'ação ✓', lista: [1, null] }));
r.semArgs = await pegar(ipc.invoke('eco'));
r.alemDoBmp = await pegar(ipc.invoke('eco', { texto: 'é – 😀\u2028"\\' }));
r.invalido = await pegar(ipc.invoke('invalido', {}));
r.objeto = await pegar(ipc.invoke('falha_objeto', {}));
r.texto = await pegar(ipc.invoke('falha_texto', {}));
r.tarde = await pegar(Promise.all([ipc.invoke('tarde', {}), ipc.invoke('tarde', {}), ipc.invoke('eco', { n: 3 })]));
r.maximize = await pegar(ipc.invoke('plugin:window|maximize', { label: 'main' }));
r.maiuscula = await pegar(ipc.invoke('plugin:Window|minimize', { label: 'main' }));
r.confirm = await pegar(window.confirm('certo?'));
r.desconhecido = await pegar(ipc.invoke('nao_existe', {}));
r.despacho = await pegar(ipc.invoke('despacho', {}));
r.imutavel = (() => { try { window.__SORVANTA_IPC__ = null; } catch (e) {} return window.__SORVANTA_IPC__ === ipc; })();
await ipc.invoke('resultado', r);
await ipc.invoke('plugin:window|close', { label: 'main' });
)";

TEST(WebView, PoliticaPonteEPortao) {
  // A hung web view must fail the test, not the whole run.
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(120));
    std::fputs("the page never reported back\n", stderr);
    std::_Exit(1);
  }).detach();

  auto janela = plataforma::criar_janela_gtk({});
  ASSERT_TRUE(janela.ok()) << janela.erro();
  TabelaBrotli t({{"/index.html", PAGINA}, {"/teste.js", SCRIPT}});
  TabelaDeRecursos recursos{&t.tabela, plataforma::hashes_dos_scripts_injetados(), {{"/index.html", {}}}};
  auto contexto = gerar_contexto(std::move(recursos));
  ASSERT_TRUE(contexto.ok());

  json::Valor resultado;
  std::vector<std::thread> threads;
  std::atomic<std::thread::id> thread_da_resposta{};
  const auto thread_principal = std::this_thread::get_id();
  int status = (*janela)->executar(*contexto, [&](Chamada c) {
    if (c.comando == "eco") c.responder({true, c.argumentos});
    else if (c.comando == "invalido") c.responder({true, "\"a\xff\xe2\x82 b\""});
    else if (c.comando == "falha_objeto") c.responder({false, R"({"erro":"nao_existe","id":"x1"})"});
    else if (c.comando == "falha_texto") c.responder({false, R"("arquivo não é relatório")"});
    else if (c.comando == "tarde")
      threads.emplace_back([r = std::move(c.responder)] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        r({true, "\"de outra thread\""});
      });
    else if (c.comando == "despacho") {
      // Called on the loop's thread: each function runs at a later turn, in order,
      // after the handler has returned.
      auto ordem = std::make_shared<std::string>();
      (*janela)->despachar([ordem] { *ordem += "1;"; });
      (*janela)->despachar([ordem, r = std::move(c.responder), thread_principal] {
        *ordem += std::this_thread::get_id() == thread_principal ? "2" : "2 em outra thread";
        r({true, json::texto_em_json(*ordem)});
      });
      *ordem += "chamador;";
    } else if (c.comando == "resultado") {
      thread_da_resposta = std::this_thread::get_id();
      resultado = de(c.argumentos);
      c.responder({true, "null"});
    } else c.responder({false, "\"Command " + c.comando + " not found\""});
  });
  for (auto& th : threads) th.join();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(thread_da_resposta.load(), thread_principal);
  ASSERT_TRUE(resultado.como_objeto()) << "no result from the page";

  const auto verdade = json::Valor::booleano(true), falso = json::Valor::booleano(false);
  EXPECT_EQ(em(resultado, {"inline"}), falso) << "an inline script ran despite the policy";
  EXPECT_EQ(em(resultado, {"modulo"}), verdade);
  EXPECT_EQ(em(resultado, {"rotulo"}), json::Valor::texto("main"));
  EXPECT_EQ(em(resultado, {"eco", "ok"}), de(R"({"texto":"ação ✓","lista":[1,null]})"));
  EXPECT_EQ(em(resultado, {"semArgs", "ok"}), json::Valor::objeto({}));
  // Every character arrives as sent, also beyond U+FFFF; each byte that is not part
  // of a UTF-8 character arrives as U+FFFD.
  EXPECT_EQ(em(resultado, {"alemDoBmp", "ok", "texto"}), json::Valor::texto("é – 😀\u2028\"\\"));
  EXPECT_EQ(em(resultado, {"invalido", "ok"}), json::Valor::texto("a\uFFFD\uFFFD\uFFFD b"));
  EXPECT_EQ(em(resultado, {"objeto", "erro"}), de(R"({"erro":"nao_existe","id":"x1"})"));
  EXPECT_EQ(em(resultado, {"objeto", "ehError"}), falso);
  EXPECT_EQ(em(resultado, {"texto", "erro"}), json::Valor::texto("arquivo não é relatório"));
  EXPECT_EQ(em(resultado, {"tarde", "ok"}), de(R"(["de outra thread","de outra thread",{"n":3}])"));
  EXPECT_EQ(em(resultado, {"maximize", "erro"}), json::Valor::texto("Command plugin:window|maximize not allowed by ACL"));
  EXPECT_EQ(em(resultado, {"maiuscula", "erro"}), json::Valor::texto("Command plugin:Window|minimize not allowed by ACL"));
  EXPECT_EQ(em(resultado, {"confirm", "erro"}), json::Valor::texto("Command plugin:dialog|message not allowed by ACL"));
  EXPECT_EQ(em(resultado, {"desconhecido", "erro"}), json::Valor::texto("Command nao_existe not found"));
  EXPECT_EQ(em(resultado, {"imutavel"}), verdade);
  EXPECT_EQ(em(resultado, {"despacho", "ok"}), json::Valor::texto("chamador;1;2"));
}

}  // namespace
