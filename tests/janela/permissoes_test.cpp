#include "permissoes.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using sorvanta::Chamador;

const sorvanta::AutoridadeDePermissoes& autoridade() {
  static const auto a = sorvanta::montar_autoridade();
  return a;
}

std::vector<std::string> chaves(const auto& mapa) {
  std::vector<std::string> r;
  for (const auto& [k, v] : mapa) r.push_back(k);
  return r;
}

TEST(Manifestos, ContagensEOrdem) {
  const auto& m = autoridade().manifestos;
  EXPECT_EQ(chaves(m), (std::vector<std::string>{"core", "core:app", "core:event", "core:image", "core:menu",
                                                   "core:path", "core:resources", "core:tray", "core:webview",
                                                   "core:window", "dialog"}));
  struct Contagem {
    const char* chave;
    std::size_t permissoes, padrao;
  };
  const Contagem contagens[] = {{"core", 0, 9},       {"core:app", 32, 8},       {"core:event", 8, 4},
                                {"core:image", 10, 5}, {"core:menu", 44, 22},     {"core:path", 16, 8},
                                {"core:resources", 2, 1}, {"core:tray", 24, 12},  {"core:webview", 36, 4},
                                {"core:window", 158, 28}, {"dialog", 10, 3}};
  std::size_t total = 0, total_padrao = 0;
  for (const auto& c : contagens) {
    const auto& man = m.at(c.chave);
    EXPECT_EQ(man.permissoes.size(), c.permissoes) << c.chave;
    ASSERT_TRUE(man.padrao) << c.chave;
    EXPECT_EQ(man.padrao->identificador, "default");
    EXPECT_EQ(man.padrao->membros.size(), c.padrao) << c.chave;
    EXPECT_TRUE(man.conjuntos.empty());
    total += man.permissoes.size();
    total_padrao += man.padrao->membros.size();
  }
  EXPECT_EQ(total, 340u);
  EXPECT_EQ(total_padrao, 104u);
  EXPECT_EQ(chaves(m.at("core:event").permissoes),
            (std::vector<std::string>{"allow-emit", "allow-emit-to", "allow-listen", "allow-unlisten", "deny-emit",
                                      "deny-emit-to", "deny-listen", "deny-unlisten"}));
  EXPECT_EQ(m.at("dialog").padrao->membros, (std::vector<std::string>{"allow-message", "allow-save", "allow-open"}));
}

TEST(Manifestos, PermissoesDeUmComandoSo) {
  const auto& m = autoridade().manifestos;
  struct Caso {
    const char* manifesto;
    const char* permissao;
    std::vector<std::string> permitidos, negados;
  };
  const Caso casos[] = {
      {"dialog", "allow-ask", {"message"}, {}},
      {"dialog", "deny-confirm", {}, {"message"}},
      {"dialog", "allow-open", {"open"}, {}},
      {"core:window", "allow-start-dragging", {"start_dragging"}, {}},
      {"core:window", "deny-start-dragging", {}, {"start_dragging"}},
      {"core:window", "allow-close", {"close"}, {}},
      {"core:resources", "allow-close", {"close"}, {}},
      {"core:app", "allow-tela-version", {"tela_version"}, {}},
  };
  for (const auto& c : casos) {
    const auto& p = m.at(c.manifesto).permissoes.at(c.permissao);
    EXPECT_EQ(p.identificador, c.permissao);
    EXPECT_EQ(p.permitidos, c.permitidos) << c.manifesto << " " << c.permissao;
    EXPECT_EQ(p.negados, c.negados) << c.manifesto << " " << c.permissao;
  }
  EXPECT_TRUE(m.at("core").permissoes.empty());
  // The window's default set is read-only: the buttons come from single grants.
  for (const auto& membro : m.at("core:window").padrao->membros)
    for (const char* botao : {"allow-close", "allow-minimize", "allow-start-dragging", "allow-toggle-maximize"})
      EXPECT_NE(membro, botao);
}

TEST(Manifestos, ComandoDeVersaoDaCamadaFicaEntreOsVizinhos) {
  const auto& app = autoridade().manifestos.at("core:app").permissoes;
  auto it = app.find("allow-tela-version");
  ASSERT_NE(it, app.end());
  EXPECT_EQ(std::prev(it)->first, "allow-supports-multiple-windows");
  EXPECT_EQ(std::next(it)->first, "allow-version");
}

TEST(Concessoes, AsNoventaEOitoChaves) {
  const auto& l = autoridade().liberados;
  EXPECT_EQ(l.size(), 98u);
  EXPECT_TRUE(autoridade().negados.empty());
  EXPECT_FALSE(autoridade().manifesto_do_aplicativo);
  std::map<std::string, int> por_plugin;
  for (const auto& [chave, concessoes] : l) {
    ASSERT_EQ(concessoes.size(), 1u) << chave;
    EXPECT_EQ(concessoes[0].origem, sorvanta::Origem::local);
    EXPECT_EQ(concessoes[0].janelas, std::vector<std::string>{"main"});
    EXPECT_TRUE(concessoes[0].webviews.empty());
    por_plugin[chave.substr(7, chave.find('|') - 7)]++;
  }
  EXPECT_EQ(por_plugin, (std::map<std::string, int>{{"app", 8}, {"dialog", 2}, {"event", 4}, {"image", 5},
                                                     {"menu", 22}, {"path", 8}, {"resources", 1}, {"tray", 12},
                                                     {"webview", 4}, {"window", 32}}));
  auto primeiras = chaves(l);
  EXPECT_EQ(std::vector<std::string>(primeiras.begin(), primeiras.begin() + 10),
            (std::vector<std::string>{"plugin:app|bundle_type", "plugin:app|identifier", "plugin:app|name",
                                      "plugin:app|register_listener", "plugin:app|remove_listener",
                                      "plugin:app|supports_multiple_windows", "plugin:app|tela_version",
                                      "plugin:app|version", "plugin:dialog|open", "plugin:dialog|save"}));
  EXPECT_EQ(primeiras.back(), "plugin:window|toggle_maximize");
}

TEST(Portao, DecideCadaChamada) {
  const Chamador nosso{"main", "main", true, "sorvanta://localhost/"};
  const Chamador outra_janela{"outra", "outra", true, "sorvanta://localhost/"};
  const Chamador pagina_alheia{"main", "main", false, "https://exemplo.com/"};
  struct Caso {
    const char* chave;
    const Chamador* chamador;
    bool passa;
  };
  const Caso casos[] = {
      {"plugin:window|close", &nosso, true},
      {"plugin:window|minimize", &nosso, true},
      {"plugin:window|toggle_maximize", &nosso, true},
      {"plugin:window|start_dragging", &nosso, true},
      {"plugin:window|internal_toggle_maximize", &nosso, true},
      {"plugin:webview|internal_toggle_devtools", &nosso, true},
      {"plugin:dialog|open", &nosso, true},
      {"plugin:dialog|save", &nosso, true},
      {"plugin:window|maximize", &nosso, false},   // in the manifest, not granted
      {"plugin:dialog|message", &nosso, false},    // so alert and confirm fail
      {"plugin:Window|close", &nosso, false},      // letter case matters
      {"plugin:window|Close", &nosso, false},
      {"plugin:nada|close", &nosso, false},
      {"plugin:window|close", &outra_janela, false},
      {"plugin:window|close", &pagina_alheia, false},
      {"painel", &nosso, true},                    // application commands skip the tables
      {"qualquer_coisa", &nosso, true},
      {"painel", &pagina_alheia, false},
  };
  for (const auto& c : casos) {
    auto r = sorvanta::autorizar(autoridade(), c.chave, *c.chamador);
    EXPECT_EQ(r.ok(), c.passa) << c.chave << " from " << c.chamador->janela << " " << c.chamador->endereco;
    if (!r.ok()) {
      EXPECT_EQ(r.erro(), std::string("Command ") + c.chave + " not allowed by ACL");
    }
  }
}

TEST(Portao, ConcessaoRemotaENegacao) {
  sorvanta::AutoridadeDePermissoes a;
  sorvanta::ComandoLiberado remota;
  remota.origem = sorvanta::Origem::remota;
  remota.padrao_remoto = "https://*.exemplo.com/*";
  remota.webviews = {"m*"};
  a.liberados["plugin:x|y"] = {remota};
  EXPECT_TRUE(sorvanta::autorizar(a, "plugin:x|y", {"w", "main", false, "https://a.exemplo.com/p"}).ok());
  EXPECT_FALSE(sorvanta::autorizar(a, "plugin:x|y", {"w", "main", true, "sorvanta://localhost/"}).ok());
  EXPECT_FALSE(sorvanta::autorizar(a, "plugin:x|y", {"w", "outra", false, "https://a.exemplo.com/p"}).ok());
  sorvanta::ComandoLiberado negada;
  negada.origem = sorvanta::Origem::remota;
  negada.padrao_remoto = "*";
  a.negados["plugin:x|y"] = {negada};
  EXPECT_FALSE(sorvanta::autorizar(a, "plugin:x|y", {"w", "main", false, "https://a.exemplo.com/p"}).ok());
}

TEST(Portao, Glob) {
  EXPECT_TRUE(sorvanta::casa_glob("main", "main"));
  EXPECT_FALSE(sorvanta::casa_glob("main", "mainx"));
  EXPECT_TRUE(sorvanta::casa_glob("m*n", "main"));
  EXPECT_TRUE(sorvanta::casa_glob("*", ""));
  EXPECT_TRUE(sorvanta::casa_glob("a*b*c", "axxbyybc"));
  EXPECT_FALSE(sorvanta::casa_glob("a?c", "ac"));
}

}  // namespace
