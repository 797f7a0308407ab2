#include "permissoes.hpp"

#include <initializer_list>

namespace sorvanta {

namespace {

using Lista = std::initializer_list<std::string_view>;

struct Par {
  std::string_view nome;     // the pair's name, as in "allow-<name>"
  std::string_view comando;  // the command it governs
};

struct DadosDoManifesto {
  std::string_view chave;
  std::vector<Par> pares;
  std::vector<std::string> padrao;
};

std::vector<Par> pares_de(Lista comandos) {
  std::vector<Par> pares;
  for (auto c : comandos) pares.push_back({c, c});
  return pares;
}

std::string nome_da_camada_version() { return std::string(NOME_DA_CAMADA) + "_version"; }
std::string permissao_da_camada_version() { return "allow-" + std::string(NOME_DA_CAMADA) + "-version"; }

std::vector<std::string> textos(Lista l) { return {l.begin(), l.end()}; }

std::vector<DadosDoManifesto> dados_dos_manifestos() {
  static const std::string versao_da_camada = nome_da_camada_version();
  std::vector<DadosDoManifesto> m;
  m.push_back({"core",
               {},
               textos({"core:path:default", "core:event:default", "core:window:default", "core:webview:default",
                       "core:app:default", "core:image:default", "core:resources:default", "core:menu:default",
                       "core:tray:default"})});
  {
    auto pares = pares_de({"app_hide", "app_show", "bundle_type", "default_window_icon", "exit",
                           "fetch_data_store_identifiers", "identifier", "name", "register_listener",
                           "remove_data_store", "remove_listener", "set_app_theme", "set_dock_visibility",
                           "supports_multiple_windows"});
    pares.push_back({versao_da_camada, versao_da_camada});
    pares.push_back({"version", "version"});
    m.push_back({"core:app",
                 std::move(pares),
                 {"allow-version", "allow-name", permissao_da_camada_version(), "allow-identifier",
                  "allow-bundle-type", "allow-register-listener", "allow-remove-listener",
                  "allow-supports-multiple-windows"}});
  }
  m.push_back({"core:event", pares_de({"emit", "emit_to", "listen", "unlisten"}),
               textos({"allow-listen", "allow-unlisten", "allow-emit", "allow-emit-to"})});
  m.push_back({"core:image", pares_de({"from_bytes", "from_path", "new", "rgba", "size"}),
               textos({"allow-new", "allow-from-bytes", "allow-from-path", "allow-rgba", "allow-size"})});
  m.push_back(
      {"core:menu",
       pares_de({"append", "create_default", "get", "insert", "is_checked", "is_enabled", "items", "new", "popup",
                 "prepend", "remove", "remove_at", "set_accelerator", "set_as_app_menu", "set_as_help_menu_for_nsapp",
                 "set_as_window_menu", "set_as_windows_menu_for_nsapp", "set_checked", "set_enabled", "set_icon",
                 "set_text", "text"}),
       textos({"allow-new", "allow-append", "allow-prepend", "allow-insert", "allow-remove", "allow-remove-at",
               "allow-items", "allow-get", "allow-popup", "allow-create-default", "allow-set-as-app-menu",
               "allow-set-as-window-menu", "allow-text", "allow-set-text", "allow-is-enabled", "allow-set-enabled",
               "allow-set-accelerator", "allow-set-as-windows-menu-for-nsapp", "allow-set-as-help-menu-for-nsapp",
               "allow-is-checked", "allow-set-checked", "allow-set-icon"})});
  m.push_back({"core:path",
               pares_de({"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
                         "resolve_directory"}),
               textos({"allow-resolve-directory", "allow-resolve", "allow-normalize", "allow-join", "allow-dirname",
                       "allow-extname", "allow-basename", "allow-is-absolute"})});
  m.push_back({"core:resources", pares_de({"close"}), textos({"allow-close"})});
  m.push_back({"core:tray",
               pares_de({"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
                         "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
                         "set_title", "set_tooltip", "set_visible"}),
               textos({"allow-new", "allow-get-by-id", "allow-remove-by-id", "allow-set-icon", "allow-set-menu",
                       "allow-set-tooltip", "allow-set-title", "allow-set-visible", "allow-set-temp-dir-path",
                       "allow-set-icon-as-template", "allow-set-icon-with-as-template",
                       "allow-set-show-menu-on-left-click"})});
  m.push_back({"core:webview",
               pares_de({"clear_all_browsing_data", "create_webview", "create_webview_window", "get_all_webviews",
                         "internal_toggle_devtools", "print", "reparent", "set_webview_auto_resize",
                         "set_webview_background_color", "set_webview_focus", "set_webview_position",
                         "set_webview_size", "set_webview_zoom", "webview_close", "webview_hide", "webview_position",
                         "webview_show", "webview_size"}),
               textos({"allow-get-all-webviews", "allow-webview-position", "allow-webview-size",
                       "allow-internal-toggle-devtools"})});
  m.push_back(
      {"core:window",
       pares_de({"activity_name", "available_monitors", "center", "close", "create", "current_monitor",
                 "cursor_position", "destroy", "get_all_windows", "hide", "inner_position", "inner_size",
                 "internal_toggle_maximize", "is_always_on_top", "is_closable", "is_decorated", "is_enabled",
                 "is_focused", "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized",
                 "is_resizable", "is_visible", "maximize", "minimize", "monitor_from_point", "outer_position",
                 "outer_size", "primary_monitor", "request_user_attention", "scale_factor", "scene_identifier",
                 "set_always_on_bottom", "set_always_on_top", "set_background_color", "set_badge_count",
                 "set_badge_label", "set_closable", "set_content_protected", "set_cursor_grab", "set_cursor_icon",
                 "set_cursor_position", "set_cursor_visible", "set_decorations", "set_effects", "set_enabled",
                 "set_focus", "set_focusable", "set_fullscreen", "set_fullscreen_on_monitor", "set_icon",
                 "set_ignore_cursor_events", "set_max_size", "set_maximizable", "set_min_size", "set_minimizable",
                 "set_overlay_icon", "set_position", "set_progress_bar", "set_resizable", "set_shadow",
                 "set_simple_fullscreen", "set_size", "set_size_constraints", "set_skip_taskbar", "set_theme",
                 "set_title", "set_title_bar_style", "set_visible_on_all_workspaces", "show", "start_dragging",
                 "start_resize_dragging", "theme", "title", "toggle_maximize", "unmaximize", "unminimize"}),
       textos({"allow-get-all-windows", "allow-scale-factor", "allow-inner-position", "allow-outer-position",
               "allow-inner-size", "allow-outer-size", "allow-is-fullscreen", "allow-is-minimized",
               "allow-is-maximized", "allow-is-focused", "allow-is-decorated", "allow-is-resizable",
               "allow-is-maximizable", "allow-is-minimizable", "allow-is-closable", "allow-is-visible",
               "allow-is-enabled", "allow-title", "allow-current-monitor", "allow-primary-monitor",
               "allow-monitor-from-point", "allow-available-monitors", "allow-cursor-position", "allow-theme",
               "allow-is-always-on-top", "allow-activity-name", "allow-scene-identifier",
               "allow-internal-toggle-maximize"})});
  // "ask" and "confirm" are spellings of the message box, not commands of their own.
  m.push_back({"dialog",
               {{"ask", "message"}, {"confirm", "message"}, {"message", "message"}, {"open", "open"}, {"save", "save"}},
               textos({"allow-message", "allow-save", "allow-open"})});
  return m;
}

std::string com_hifens(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c == '_') c = '-';
  return r;
}

// What the window's one capability grants: the core default set and six single
// permissions; nothing remote, nothing denied.
struct Concessao {
  std::string_view manifesto;
  std::string_view permissao;
};
constexpr Concessao CONCESSOES[] = {
    {"core", "default"},
    {"core:window", "allow-close"},
    {"core:window", "allow-minimize"},
    {"core:window", "allow-start-dragging"},
    {"core:window", "allow-toggle-maximize"},
    {"dialog", "allow-open"},
    {"dialog", "allow-save"},
};
constexpr std::string_view JANELA_PRINCIPAL = "main";

std::string_view nome_do_plugin(std::string_view manifesto) {
  return manifesto.substr(0, 5) == "core:" ? manifesto.substr(5) : manifesto;
}

// Follows sets into sets ("core:window:default") and permissions into command keys.
void resolver(const std::map<std::string, ManifestoDePermissoes>& manifestos, std::string_view manifesto,
              std::string_view referencia, std::map<std::string, std::vector<ComandoLiberado>>& liberados) {
  auto m = manifestos.find(std::string(manifesto));
  if (m == manifestos.end()) return;
  const auto& man = m->second;
  const ConjuntoDePermissoes* conjunto = nullptr;
  if (referencia == "default" && man.padrao) conjunto = &*man.padrao;
  else if (auto c = man.conjuntos.find(std::string(referencia)); c != man.conjuntos.end()) conjunto = &c->second;
  if (conjunto) {
    for (const auto& membro : conjunto->membros) {
      auto dois_pontos = membro.rfind(':');
      if (dois_pontos == std::string::npos)
        resolver(manifestos, manifesto, membro, liberados);
      else
        resolver(manifestos, std::string_view(membro).substr(0, dois_pontos),
                 std::string_view(membro).substr(dois_pontos + 1), liberados);
    }
    return;
  }
  auto p = man.permissoes.find(std::string(referencia));
  if (p == man.permissoes.end()) return;
  for (const auto& comando : p->second.permitidos) {
    std::string chave = "plugin:" + std::string(nome_do_plugin(manifesto)) + "|" + comando;
    ComandoLiberado c;
    c.janelas = {std::string(JANELA_PRINCIPAL)};
    liberados[chave].push_back(std::move(c));
  }
}

bool origem_casa(const ComandoLiberado& c, const Chamador& chamador) {
  if (c.origem == Origem::local) return chamador.pagina_local;
  return !chamador.pagina_local && casa_glob(c.padrao_remoto, chamador.endereco);
}

bool rotulo_casa(const ComandoLiberado& c, const Chamador& chamador) {
  for (const auto& p : c.webviews)
    if (casa_glob(p, chamador.webview)) return true;
  for (const auto& p : c.janelas)
    if (casa_glob(p, chamador.janela)) return true;
  return false;
}

}  // namespace

std::map<std::string, ManifestoDePermissoes> montar_manifestos() {
  std::map<std::string, ManifestoDePermissoes> manifestos;
  for (auto& d : dados_dos_manifestos()) {
    ManifestoDePermissoes m;
    m.padrao = ConjuntoDePermissoes{"default", "", std::move(d.padrao)};
    for (const auto& par : d.pares) {
      std::string nome = com_hifens(par.nome);
      m.permissoes["allow-" + nome] = Permissao{"allow-" + nome, {std::string(par.comando)}, {}};
      m.permissoes["deny-" + nome] = Permissao{"deny-" + nome, {}, {std::string(par.comando)}};
    }
    manifestos.emplace(std::string(d.chave), std::move(m));
  }
  return manifestos;
}

AutoridadeDePermissoes montar_autoridade() {
  AutoridadeDePermissoes a;
  a.manifestos = montar_manifestos();
  for (const auto& c : CONCESSOES) resolver(a.manifestos, c.manifesto, c.permissao, a.liberados);
  return a;
}

bool casa_glob(std::string_view padrao, std::string_view texto) {
  std::size_t p = 0, t = 0, estrela = std::string_view::npos, volta = 0;
  while (t < texto.size()) {
    if (p < padrao.size() && (padrao[p] == '?' || padrao[p] == texto[t])) {
      ++p;
      ++t;
    } else if (p < padrao.size() && padrao[p] == '*') {
      estrela = p++;
      volta = t;
    } else if (estrela != std::string_view::npos) {
      p = estrela + 1;
      t = ++volta;
    } else {
      return false;
    }
  }
  while (p < padrao.size() && padrao[p] == '*') ++p;
  return p == padrao.size();
}

privacidade::Resultado<privacidade::Nada, std::string> autorizar(const AutoridadeDePermissoes& autoridade,
                                                                 std::string_view chave, const Chamador& chamador) {
  bool de_plugin = chave.substr(0, 7) == "plugin:";
  if (!de_plugin && chamador.pagina_local && !autoridade.manifesto_do_aplicativo) return privacidade::Nada{};

  std::string k(chave);
  if (auto n = autoridade.negados.find(k); n != autoridade.negados.end())
    for (const auto& c : n->second)
      if (origem_casa(c, chamador)) return privacidade::Falha{"Command " + k + " not allowed by ACL"};
  if (auto l = autoridade.liberados.find(k); l != autoridade.liberados.end())
    for (const auto& c : l->second)
      if (origem_casa(c, chamador) && rotulo_casa(c, chamador)) return privacidade::Nada{};
  return privacidade::Falha{"Command " + k + " not allowed by ACL"};
}

}  // namespace sorvanta
