// The window on Linux: GTK 3 with WebKitGTK 4.1. The only file that sees their
// headers; GTK callbacks never let an exception out and report failures as values.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "plataforma/janela.hpp"
#include "privacidade/configuracao.hpp"
#include "privacidade/base/embutido.hpp"
#include "privacidade/senha/senha.hpp"

namespace privacidade {
extern const TabelaEmbutida ICONES;
}

namespace sorvanta::plataforma {

namespace {

// Width of the invisible band along the window's edges that resizes it: the
// window has no system frame to grab.
constexpr int BORDA = 6;

template <class T>
struct Unref {
  void operator()(T* p) const { g_object_unref(p); }
};
template <class T>
using Ref = std::unique_ptr<T, Unref<T>>;

struct GFree {
  void operator()(void* p) const { g_free(p); }
};
using Texto = std::unique_ptr<char, GFree>;

std::string pasta_de_dados() {
  return std::string(g_get_user_data_dir()) + "/Kelbrin/Sorvanta";
}

// A DRM render node is what WebKit needs to composite on a GPU.
bool tem_gpu() {
  GDir* pasta = g_dir_open("/dev/dri", 0, nullptr);
  if (!pasta) return false;
  bool achou = false;
  while (const char* nome = g_dir_read_name(pasta))
    if (g_str_has_prefix(nome, "renderD")) {
      achou = true;
      break;
    }
  g_dir_close(pasta);
  return achou;
}

// The reply as the page receives it: "1" before a success's JSON, "0" before an
// error's. A script string holds one byte a character only while every character is
// ASCII; a single accented letter doubles a large reply and the time to carry it to
// the page. So every other character travels as a JSON escape ("\u00e3", a pair for
// characters beyond U+FFFF), which JSON.parse turns back into the same text. Outside
// JSON's strings the text is ASCII already.
std::string texto_da_resposta(bool sucesso, std::string_view json) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string t;
  t.reserve(json.size() + json.size() / 8 + 1);
  t.push_back(sucesso ? '1' : '0');
  auto escapar = [&](guint32 u) {
    const char e[] = {'\\', 'u', HEX[(u >> 12) & 15], HEX[(u >> 8) & 15], HEX[(u >> 4) & 15], HEX[u & 15]};
    t.append(e, sizeof e);
  };
  const auto* s = reinterpret_cast<const unsigned char*>(json.data());
  const std::size_t n = json.size();
  std::size_t i = 0, corrido = 0;
  while (i < n) {
    if (i + 8 <= n) {
      guint64 oito;
      std::memcpy(&oito, s + i, 8);
      if ((oito & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    t.append(json.data() + corrido, i - corrido);
    const auto c = g_utf8_get_char_validated(reinterpret_cast<const gchar*>(s + i), static_cast<gssize>(n - i));
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      escapar(0xFFFD);  // not UTF-8: what a decoder shows in its place
      ++i;
    } else {
      if (c > 0xFFFF) {
        escapar(0xD800 + ((c - 0x10000) >> 10));
        escapar(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        escapar(c);
      }
      i += static_cast<std::size_t>(g_utf8_skip[s[i]]);
    }
    corrido = i;
  }
  t.append(json.data() + corrido, n - corrido);
  return t;
}

class JanelaGtk final : public Janela {
 public:
  explicit JanelaGtk(OpcoesDaJanela opcoes) : opcoes_(opcoes) {}
  ~JanelaGtk() override {
    if (ultimo_clique_) gdk_event_free(ultimo_clique_);
  }

 protected:
  int executar_impl(const Contexto& contexto) override;
  void despachar_impl(std::function<void()> f) override;
  void minimizar_impl() override {
    if (janela_) gtk_window_iconify(janela_);
  }
  void alternar_maximizar_impl() override {
    if (!janela_) return;
    if (gtk_window_is_maximized(janela_)) gtk_window_unmaximize(janela_);
    else gtk_window_maximize(janela_);
  }
  void fechar_impl() override {
    if (janela_) gtk_window_close(janela_);
  }
  privacidade::Resultado<privacidade::Nada, std::string> arrastar_impl() override;
  void dialogo_impl(PedidoDeDialogo pedido, std::function<void(std::optional<std::string>)> pronto) override;

 private:
  static void ao_ativar(GApplication* app, gpointer self);
  static void servir_esquema(WebKitURISchemeRequest* pedido, gpointer self);
  static gboolean ao_receber_mensagem(WebKitUserContentManager*, JSCValue* valor, WebKitScriptMessageReply* resposta,
                                      gpointer self);
  static gboolean ao_decidir(WebKitWebView*, WebKitPolicyDecision* decisao, WebKitPolicyDecisionType tipo, gpointer);
  static GtkWidget* ao_criar(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }
  static gboolean ao_pressionar(GtkWidget*, GdkEventButton* evento, gpointer self);
  static gboolean ao_pedir_permissao(WebKitWebView*, WebKitPermissionRequest* pedido, gpointer) {
    webkit_permission_request_deny(pedido);
    return TRUE;
  }
  static gboolean ao_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* alvo, gpointer self);
  static void ao_fechar_view(WebKitWebView*, gpointer self);
  static void ao_terminar_processo(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
    webkit_web_view_reload(view);
  }
  static void ao_iniciar_automacao(WebKitWebContext*, WebKitAutomationSession* sessao, gpointer self);
  static WebKitWebView* ao_criar_view_da_automacao(WebKitAutomationSession*, gpointer self) {
    return static_cast<JanelaGtk*>(self)->view_;
  }
  static gboolean ao_mudar_estado(GtkWidget*, GdkEventWindowState* e, gpointer self);

  void criar_janela(GtkApplication* app);
  GtkWidget* criar_view();
  void adicionar_bordas(GtkOverlay* sobreposicao);

  OpcoesDaJanela opcoes_;
  const Contexto* contexto_ = nullptr;
  GtkApplication* app_ = nullptr;
  GtkWindow* janela_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::vector<GtkWidget*> bordas_;
  GdkEvent* ultimo_clique_ = nullptr;
};

// The session bus, or nothing when the desktop has none.
Ref<GDBusConnection> sessao_dbus() {
  GError* erro = nullptr;
  Ref<GDBusConnection> c(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &erro));
  if (erro) g_error_free(erro);
  return c;
}

int JanelaGtk::executar_impl(const Contexto& contexto) {
  contexto_ = &contexto;
  // Without a session bus GApplication cannot be unique; the lock on the data
  // folder, taken before anything was read, keeps a second start away then.
  auto flags = G_APPLICATION_DEFAULT_FLAGS;
  if (opcoes_.automacao || !sessao_dbus()) flags = G_APPLICATION_NON_UNIQUE;
  app_ = gtk_application_new(contexto.config.identificador.c_str(), flags);
  g_signal_connect(app_, "activate", G_CALLBACK(ao_ativar), this);
  char nome[] = "sorvanta";
  char* argv[] = {nome, nullptr};
  int status = g_application_run(G_APPLICATION(app_), 1, argv);
  g_object_unref(app_);
  app_ = nullptr;
  return status;
}

void JanelaGtk::despachar_impl(std::function<void()> f) {
  // Always a later turn of the loop, also when called on the loop's own thread: a
  // command handler hands work over this way and must return before it runs.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer p) -> gboolean {
        (*static_cast<std::function<void()>*>(p))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(f)), [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

void JanelaGtk::ao_ativar(GApplication* app, gpointer p) {
  auto* self = static_cast<JanelaGtk*>(p);
  // A second start on the session bus activates this one instead of opening a window.
  if (self->janela_) {
    gtk_window_present(self->janela_);
    return;
  }
  self->criar_janela(GTK_APPLICATION(app));
}

GtkWidget* JanelaGtk::criar_view() {
  std::string base = pasta_de_dados() + "/webview";
  std::string cache = std::string(g_get_user_cache_dir()) + "/Kelbrin/Sorvanta/webview";
  Ref<WebKitWebsiteDataManager> dados(webkit_website_data_manager_new(
      "base-data-directory", base.c_str(), "base-cache-directory", cache.c_str(), nullptr));
  Ref<WebKitWebContext> web(webkit_web_context_new_with_website_data_manager(dados.get()));
  webkit_web_context_set_cache_model(web.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  // WebKit would take the browser's language from the process locale, which misses
  // LANGUAGE and locales that are not installed; the page must start in the
  // language start-up chose, unless the person stored a choice of their own.
  if (!opcoes_.idioma.empty()) {
    const char* idiomas[] = {opcoes_.idioma.c_str(), nullptr};
    webkit_web_context_set_preferred_languages(web.get(), idiomas);
  }

  std::string esquema(ESQUEMA);
  webkit_web_context_register_uri_scheme(web.get(), esquema.c_str(), servir_esquema, this, nullptr);
  auto* seguranca = webkit_web_context_get_security_manager(web.get());
  webkit_security_manager_register_uri_scheme_as_secure(seguranca, esquema.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(seguranca, esquema.c_str());
  if (opcoes_.automacao) {
    webkit_web_context_set_automation_allowed(web.get(), TRUE);
    g_signal_connect(web.get(), "automation-started", G_CALLBACK(ao_iniciar_automacao), this);
  }

  Ref<WebKitUserContentManager> conteudo(webkit_user_content_manager_new());
  std::string permitido = std::string(ORIGEM) + "/*";
  const char* lista[] = {permitido.c_str(), nullptr};
  for (auto script : scripts_injetados()) {
    std::string fonte(script);
    WebKitUserScript* s = webkit_user_script_new(fonte.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, lista, nullptr);
    webkit_user_content_manager_add_script(conteudo.get(), s);
    webkit_user_script_unref(s);
  }
  g_signal_connect(conteudo.get(), "script-message-with-reply-received::sorvanta", G_CALLBACK(ao_receber_mensagem),
                   this);
  webkit_user_content_manager_register_script_message_handler_with_reply(conteudo.get(), "sorvanta", nullptr);

  WebKitSettings* ajustes = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(ajustes, opcoes_.ferramentas_de_desenvolvimento);
  webkit_settings_set_enable_write_console_messages_to_stdout(ajustes, opcoes_.ferramentas_de_desenvolvimento);
  webkit_settings_set_javascript_can_open_windows_automatically(ajustes, FALSE);
  webkit_settings_set_allow_file_access_from_file_urls(ajustes, FALSE);
  webkit_settings_set_allow_universal_access_from_file_urls(ajustes, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(ajustes, FALSE);
  // With a GPU, WebKit composites on it (its default). Without one its compositing
  // runs on Mesa's software GL, which measured about twice as slow per click as
  // WebKit's own software drawing, and several times slower under the dialogs'
  // backdrop blur: there the page is drawn in software. WebKit's own
  // WEBKIT_DISABLE_COMPOSITING_MODE=1 turns compositing off for a broken driver.
  if (!tem_gpu()) webkit_settings_set_hardware_acceleration_policy(ajustes, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web.get(), "user-content-manager",
                                            conteudo.get(), "settings", ajustes, "is-controlled-by-automation",
                                            opcoes_.automacao ? TRUE : FALSE, nullptr));
  g_object_unref(ajustes);
  view_ = view;
  g_signal_connect(view, "decide-policy", G_CALLBACK(ao_decidir), this);
  g_signal_connect(view, "create", G_CALLBACK(ao_criar), this);
  g_signal_connect(view, "permission-request", G_CALLBACK(ao_pedir_permissao), this);
  g_signal_connect(view, "context-menu", G_CALLBACK(ao_menu), this);
  g_signal_connect(view, "close", G_CALLBACK(ao_fechar_view), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(ao_terminar_processo), this);
  g_signal_connect(view, "button-press-event", G_CALLBACK(ao_pressionar), this);
  // Dropped files would otherwise reach the page or replace it.
  gtk_drag_dest_unset(GTK_WIDGET(view));
  return GTK_WIDGET(view);
}

struct Borda {
  GdkWindowEdge lado;
  GtkAlign h, v;
  int largura, altura;
  const char* cursor;
};

constexpr Borda BORDAS[] = {
    {GDK_WINDOW_EDGE_NORTH, GTK_ALIGN_FILL, GTK_ALIGN_START, -1, BORDA, "n-resize"},
    {GDK_WINDOW_EDGE_SOUTH, GTK_ALIGN_FILL, GTK_ALIGN_END, -1, BORDA, "s-resize"},
    {GDK_WINDOW_EDGE_WEST, GTK_ALIGN_START, GTK_ALIGN_FILL, BORDA, -1, "w-resize"},
    {GDK_WINDOW_EDGE_EAST, GTK_ALIGN_END, GTK_ALIGN_FILL, BORDA, -1, "e-resize"},
    {GDK_WINDOW_EDGE_NORTH_WEST, GTK_ALIGN_START, GTK_ALIGN_START, 2 * BORDA, 2 * BORDA, "nw-resize"},
    {GDK_WINDOW_EDGE_NORTH_EAST, GTK_ALIGN_END, GTK_ALIGN_START, 2 * BORDA, 2 * BORDA, "ne-resize"},
    {GDK_WINDOW_EDGE_SOUTH_WEST, GTK_ALIGN_START, GTK_ALIGN_END, 2 * BORDA, 2 * BORDA, "sw-resize"},
    {GDK_WINDOW_EDGE_SOUTH_EAST, GTK_ALIGN_END, GTK_ALIGN_END, 2 * BORDA, 2 * BORDA, "se-resize"},
};

void JanelaGtk::adicionar_bordas(GtkOverlay* sobreposicao) {
  for (const auto& b : BORDAS) {
    GtkWidget* caixa = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(caixa), FALSE);
    gtk_event_box_set_above_child(GTK_EVENT_BOX(caixa), TRUE);
    gtk_widget_set_halign(caixa, b.h);
    gtk_widget_set_valign(caixa, b.v);
    gtk_widget_set_size_request(caixa, b.largura, b.altura);
    g_object_set_data(G_OBJECT(caixa), "lado", GINT_TO_POINTER(static_cast<int>(b.lado)));
    g_signal_connect(caixa, "realize", G_CALLBACK(+[](GtkWidget* w, gpointer nome) {
                       GdkWindow* gw = gtk_widget_get_window(w);
                       // An input-only box has its own event window below the widget's.
                       GList* filhas = gdk_window_peek_children(gw);
                       GdkCursor* c = gdk_cursor_new_from_name(gtk_widget_get_display(w), static_cast<const char*>(nome));
                       for (GList* f = filhas; f; f = f->next)
                         if (gdk_window_get_window_type(GDK_WINDOW(f->data)) == GDK_WINDOW_CHILD) {
                           gpointer dono = nullptr;
                           gdk_window_get_user_data(GDK_WINDOW(f->data), &dono);
                           if (dono == w) gdk_window_set_cursor(GDK_WINDOW(f->data), c);
                         }
                       if (c) g_object_unref(c);
                     }),
                     const_cast<char*>(b.cursor));
    g_signal_connect(caixa, "button-press-event", G_CALLBACK(+[](GtkWidget* w, GdkEventButton* e, gpointer) -> gboolean {
                       if (e->button != GDK_BUTTON_PRIMARY || e->type != GDK_BUTTON_PRESS) return FALSE;
                       auto lado = static_cast<GdkWindowEdge>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(w), "lado")));
                       gtk_window_begin_resize_drag(GTK_WINDOW(gtk_widget_get_toplevel(w)), lado,
                                                    static_cast<gint>(e->button), static_cast<gint>(e->x_root),
                                                    static_cast<gint>(e->y_root), e->time);
                       return TRUE;
                     }),
                     nullptr);
    gtk_overlay_add_overlay(sobreposicao, caixa);
    bordas_.push_back(caixa);
  }
}

void JanelaGtk::criar_janela(GtkApplication* app) {
  const ConfigJanela& c = contexto_->config.janelas.front();
  GtkWidget* w = gtk_application_window_new(app);
  janela_ = GTK_WINDOW(w);
  gtk_window_set_title(janela_, c.title.c_str());
  gtk_window_set_decorated(janela_, c.decorations);
  gtk_window_set_resizable(janela_, c.resizable);
  gtk_window_set_default_size(janela_, static_cast<int>(c.width), static_cast<int>(c.height));
  if (c.min_width && c.min_height) {
    GdkGeometry g{};
    g.min_width = static_cast<int>(*c.min_width);
    g.min_height = static_cast<int>(*c.min_height);
    gtk_window_set_geometry_hints(janela_, nullptr, &g, GDK_HINT_MIN_SIZE);
  }
  if (c.center) gtk_window_set_position(janela_, GTK_WIN_POS_CENTER);
  // The same name as the installed desktop entry's icon, so the shell shows one
  // picture for both. Run from the build folder no theme holds that name, and the
  // window carries the picture of the context instead.
  const char* nome_do_icone = contexto_->config.identificador.c_str();
  gtk_window_set_icon_name(janela_, nome_do_icone);
  if (contexto_->icone && !gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), nome_do_icone)) {
    const auto& i = *contexto_->icone;
    GBytes* bytes = g_bytes_new(i.pixels.data(), i.pixels.size());
    GdkPixbuf* pb = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(i.largura),
                                              static_cast<int>(i.altura), static_cast<int>(i.largura) * 4);
    gtk_window_set_icon(janela_, pb);
    g_object_unref(pb);
    g_bytes_unref(bytes);
  }
  g_signal_connect(w, "window-state-event", G_CALLBACK(ao_mudar_estado), this);

  GtkWidget* sobreposicao = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(sobreposicao), criar_view());
  adicionar_bordas(GTK_OVERLAY(sobreposicao));
  gtk_container_add(GTK_CONTAINER(w), sobreposicao);
  std::string pagina = std::string(ORIGEM) + "/";
  webkit_web_view_load_uri(view_, pagina.c_str());
  gtk_widget_show_all(w);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

gboolean JanelaGtk::ao_mudar_estado(GtkWidget*, GdkEventWindowState* e, gpointer p) {
  auto* self = static_cast<JanelaGtk*>(p);
  bool cheia = e->new_window_state & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN);
  for (GtkWidget* b : self->bordas_) gtk_widget_set_visible(b, !cheia);
  return FALSE;
}

void JanelaGtk::servir_esquema(WebKitURISchemeRequest* pedido, gpointer p) {
  auto* self = static_cast<JanelaGtk*>(p);
  std::string endereco = webkit_uri_scheme_request_get_uri(pedido);
  if (!endereco_nosso(endereco)) {
    GError* erro = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(pedido, erro);
    g_error_free(erro);
    return;
  }
  RespostaDeRecurso r = self->servir(endereco);
  auto* corpo = new std::string(std::move(r.corpo));
  GBytes* bytes = g_bytes_new_with_free_func(corpo->data(), corpo->size(),
                                             [](gpointer c) { delete static_cast<std::string*>(c); }, corpo);
  Ref<GInputStream> fluxo(g_memory_input_stream_new_from_bytes(bytes));
  auto tamanho = static_cast<gint64>(g_bytes_get_size(bytes));
  g_bytes_unref(bytes);
  WebKitURISchemeResponse* resposta = webkit_uri_scheme_response_new(fluxo.get(), tamanho);
  webkit_uri_scheme_response_set_status(resposta, static_cast<guint>(r.status), nullptr);
  // The type goes in the headers and again after them: setting the headers drops a
  // type given before, and WebKit takes the MIME type only from the setter.
  SoupMessageHeaders* cabecalhos = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(cabecalhos, "Content-Type", r.tipo.c_str());
  if (!r.politica.empty()) soup_message_headers_append(cabecalhos, "Content-Security-Policy", r.politica.c_str());
  webkit_uri_scheme_response_set_http_headers(resposta, cabecalhos);
  webkit_uri_scheme_response_set_content_type(resposta, r.tipo.c_str());
  webkit_uri_scheme_request_finish_with_response(pedido, resposta);
  g_object_unref(resposta);
}

gboolean JanelaGtk::ao_receber_mensagem(WebKitUserContentManager*, JSCValue* valor, WebKitScriptMessageReply* resposta,
                                        gpointer p) {
  auto* self = static_cast<JanelaGtk*>(p);
  auto texto_de = [&](guint i) -> std::optional<std::string> {
    if (!jsc_value_is_array(valor)) return std::nullopt;
    Ref<JSCValue> v(jsc_value_object_get_property_at_index(valor, i));
    if (!v || !jsc_value_is_string(v.get())) return std::nullopt;
    Texto t(jsc_value_to_string(v.get()));
    if (!t) return std::nullopt;
    // The arguments may carry a password: GLib's copy is wiped before it is freed,
    // and ours is moved, never copied, all the way to the command that wipes it.
    return privacidade::tomar_segredo(t.get(), std::strlen(t.get()));
  };
  auto comando = texto_de(0);
  auto argumentos = texto_de(1);
  if (!comando || !argumentos) {
    if (argumentos) privacidade::apagar_segredo(*argumentos);
    webkit_script_message_reply_return_error_message(resposta, "malformed call");
    return TRUE;
  }
  const char* uri = webkit_web_view_get_uri(self->view_);
  std::string endereco = uri ? uri : "";
  Chamador chamador{"main", "main", endereco_nosso(endereco), endereco};

  webkit_script_message_reply_ref(resposta);
  JSCContext* js = jsc_value_get_context(valor);
  g_object_ref(js);
  // Owns the reply object and the script context until the one answer is sent.
  struct Destino {
    WebKitScriptMessageReply* resposta;
    JSCContext* js;
    Destino(WebKitScriptMessageReply* r, JSCContext* c) : resposta(r), js(c) {}
    Destino(const Destino&) = delete;
    Destino& operator=(const Destino&) = delete;
    ~Destino() {
      webkit_script_message_reply_unref(resposta);
      g_object_unref(js);
    }
  };
  auto destino = std::make_shared<Destino>(resposta, js);
  Responder responder = [destino](Resposta r) {
    std::string texto = texto_da_resposta(r.sucesso, r.json);
    Ref<JSCValue> v(jsc_value_new_string(destino->js, texto.c_str()));
    webkit_script_message_reply_return_value(destino->resposta, v.get());
  };
  self->entregar(std::move(*comando), std::move(*argumentos), chamador, std::move(responder));
  return TRUE;
}

gboolean JanelaGtk::ao_decidir(WebKitWebView*, WebKitPolicyDecision* decisao, WebKitPolicyDecisionType tipo, gpointer) {
  if (tipo == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decisao);
    return TRUE;
  }
  if (tipo == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* acao = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decisao));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(acao));
    if (!uri || !endereco_nosso(uri)) {
      webkit_policy_decision_ignore(decisao);
      return TRUE;
    }
  }
  return FALSE;
}

gboolean JanelaGtk::ao_pressionar(GtkWidget*, GdkEventButton* evento, gpointer p) {
  auto* self = static_cast<JanelaGtk*>(p);
  if (self->ultimo_clique_) gdk_event_free(self->ultimo_clique_);
  self->ultimo_clique_ = gdk_event_copy(reinterpret_cast<GdkEvent*>(evento));
  return FALSE;
}

gboolean JanelaGtk::ao_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* alvo, gpointer p) {
  auto* self = static_cast<JanelaGtk*>(p);
  if (self->opcoes_.ferramentas_de_desenvolvimento) return FALSE;
  // Only editing actions make sense on our page: no reload, back or inspector.
  if (!webkit_hit_test_result_context_is_editable(alvo) && !webkit_hit_test_result_context_is_selection(alvo))
    return TRUE;
  GList* itens = g_list_copy(webkit_context_menu_get_items(menu));
  for (GList* i = itens; i; i = i->next) {
    auto* item = WEBKIT_CONTEXT_MENU_ITEM(i->data);
    switch (webkit_context_menu_item_get_stock_action(item)) {
      case WEBKIT_CONTEXT_MENU_ACTION_CUT:
      case WEBKIT_CONTEXT_MENU_ACTION_COPY:
      case WEBKIT_CONTEXT_MENU_ACTION_PASTE:
      case WEBKIT_CONTEXT_MENU_ACTION_DELETE:
      case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
      case WEBKIT_CONTEXT_MENU_ACTION_UNICODE:
      case WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS:
        break;
      default:
        webkit_context_menu_remove(menu, item);
    }
  }
  g_list_free(itens);
  return webkit_context_menu_get_n_items(menu) == 0;
}

void JanelaGtk::ao_fechar_view(WebKitWebView*, gpointer p) {
  auto* self = static_cast<JanelaGtk*>(p);
  if (self->janela_) gtk_widget_destroy(GTK_WIDGET(self->janela_));
}

void JanelaGtk::ao_iniciar_automacao(WebKitWebContext*, WebKitAutomationSession* sessao, gpointer p) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Sorvanta");
  auto v = ler_versao_semantica(privacidade::configuracao::VERSAO);
  if (v) webkit_application_info_set_version(info, static_cast<guint64>(v->maior), static_cast<guint64>(v->menor),
                                             static_cast<guint64>(v->correcao));
  webkit_automation_session_set_application_info(sessao, info);
  webkit_application_info_unref(info);
  g_signal_connect(sessao, "create-web-view", G_CALLBACK(ao_criar_view_da_automacao), p);
}

privacidade::Resultado<privacidade::Nada, std::string> JanelaGtk::arrastar_impl() {
  if (!janela_ || !ultimo_clique_ || ultimo_clique_->type != GDK_BUTTON_PRESS)
    return privacidade::Falha{std::string("no pointer press to move the window from")};
  const auto& e = ultimo_clique_->button;
  gtk_window_begin_move_drag(janela_, static_cast<gint>(e.button), static_cast<gint>(e.x_root),
                             static_cast<gint>(e.y_root), e.time);
  return privacidade::Nada{};
}

// End-to-end tests drive the program through WebDriver, which cannot reach a native
// file dialog. Only under --automation, the file named by SORVANTA_TESTE_DIALOGO
// (when set) answers every dialog instead: its content is the chosen path, an
// empty file cancels. A normal start never reads the variable.
std::optional<std::optional<std::string>> resposta_de_teste(bool automacao) {
  if (!automacao) return std::nullopt;
  const char* arquivo = g_getenv("SORVANTA_TESTE_DIALOGO");
  if (!arquivo || !*arquivo) return std::nullopt;
  gchar* conteudo = nullptr;
  gsize tamanho = 0;
  if (!g_file_get_contents(arquivo, &conteudo, &tamanho, nullptr)) return std::optional<std::string>{};
  std::string caminho(conteudo, tamanho);
  g_free(conteudo);
  while (!caminho.empty() && (caminho.back() == '\n' || caminho.back() == '\r')) caminho.pop_back();
  if (caminho.empty()) return std::optional<std::string>{};
  return std::optional<std::string>{std::move(caminho)};
}

void JanelaGtk::dialogo_impl(PedidoDeDialogo pedido, std::function<void(std::optional<std::string>)> pronto) {
  if (auto resposta = resposta_de_teste(opcoes_.automacao)) {
    // Answered later on the loop, like a dialog the user closes.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer p) -> gboolean {
          (*static_cast<std::function<void()>*>(p))();
          return G_SOURCE_REMOVE;
        },
        new std::function<void()>(
            [pronto = std::move(pronto), r = std::move(*resposta)]() mutable { pronto(std::move(r)); }),
        [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
    return;
  }
  GtkFileChooserAction acao = pedido.salvar    ? GTK_FILE_CHOOSER_ACTION_SAVE
                              : pedido.pastas ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                              : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* dialogo =
      gtk_file_chooser_native_new(pedido.titulo.empty() ? nullptr : pedido.titulo.c_str(), janela_, acao, nullptr, nullptr);
  auto* seletor = GTK_FILE_CHOOSER(dialogo);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialogo), TRUE);
  if (pedido.salvar) gtk_file_chooser_set_do_overwrite_confirmation(seletor, TRUE);
  if (!pedido.caminho_padrao.empty()) {
    Texto local(g_filename_from_utf8(pedido.caminho_padrao.c_str(), -1, nullptr, nullptr, nullptr));
    if (local && g_path_is_absolute(local.get())) {
      Texto pasta(g_path_get_dirname(local.get()));
      Texto nome(g_path_get_basename(local.get()));
      gtk_file_chooser_set_current_folder(seletor, pasta.get());
      if (pedido.salvar) gtk_file_chooser_set_current_name(seletor, nome.get());
    } else if (pedido.salvar) {
      gtk_file_chooser_set_current_name(seletor, pedido.caminho_padrao.c_str());
    }
  }
  for (const auto& f : pedido.filtros) {
    GtkFileFilter* filtro = gtk_file_filter_new();
    gtk_file_filter_set_name(filtro, f.nome.c_str());
    for (const auto& ext : f.extensoes) {
      // Patterns are case-sensitive; "*.[hH][tT][mM][lL]" takes every spelling.
      std::string padrao = "*.";
      for (char ch : ext) {
        gchar a = g_ascii_tolower(ch), b = g_ascii_toupper(ch);
        if (a == b) padrao += ch;
        else padrao += std::string("[") + a + b + "]";
      }
      gtk_file_filter_add_pattern(filtro, padrao.c_str());
    }
    gtk_file_chooser_add_filter(seletor, filtro);
  }
  auto* callback = new std::function<void(std::optional<std::string>)>(std::move(pronto));
  g_signal_connect(dialogo, "response", G_CALLBACK(+[](GtkNativeDialog* d, gint resposta, gpointer c) {
                     std::unique_ptr<std::function<void(std::optional<std::string>)>> pronto(
                         static_cast<std::function<void(std::optional<std::string>)>*>(c));
                     std::optional<std::string> caminho;
                     if (resposta == GTK_RESPONSE_ACCEPT) {
                       Texto nome(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d)));
                       if (nome) {
                         Texto utf8(g_filename_to_utf8(nome.get(), -1, nullptr, nullptr, nullptr));
                         if (utf8) caminho = utf8.get();
                       }
                     }
                     g_object_unref(d);
                     (*pronto)(std::move(caminho));
                   }),
                   callback);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialogo));
}

}  // namespace

privacidade::Resultado<std::unique_ptr<Janela>, std::string> criar_janela_gtk(OpcoesDaJanela opcoes) {
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    return privacidade::Falha{std::string("cannot open display: ") + (display ? display : "")};
  }
  return std::unique_ptr<Janela>(new JanelaGtk(opcoes));
}

namespace {

// Where GApplication puts the application `id` on the bus: "/" and the id, its dots
// made slashes and its hyphens underscores.
std::string caminho_do_aplicativo(std::string_view id) {
  std::string caminho = "/";
  for (char c : id) caminho.push_back(c == '.' ? '/' : c == '-' ? '_' : c);
  return caminho;
}

// The Activate call's one argument. The startup token goes along, so the desktop
// lets the window take the focus.
GVariant* argumentos_de_ativacao() {
  GVariantBuilder plataforma;
  g_variant_builder_init(&plataforma, G_VARIANT_TYPE_VARDICT);
  if (const char* s = g_getenv("DESKTOP_STARTUP_ID"); s && *s)
    g_variant_builder_add(&plataforma, "{sv}", "desktop-startup-id", g_variant_new_string(s));
  if (const char* s = g_getenv("XDG_ACTIVATION_TOKEN"); s && *s)
    g_variant_builder_add(&plataforma, "{sv}", "activation-token", g_variant_new_string(s));
  return g_variant_new("(a{sv})", &plataforma);
}

// One Activate call under way, and how it ended.
struct Chamada {
  bool em_curso = false;
  bool respondida = false;
};

void ao_responder(GObject* bus, GAsyncResult* resultado, gpointer p) {
  auto* chamada = static_cast<Chamada*>(p);
  GVariant* r = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), resultado, nullptr);
  chamada->em_curso = false;
  if (r) {
    chamada->respondida = true;
    g_variant_unref(r);
  }
}

// Runs `contexto` until one of its sources is dispatched or `espera` has passed.
void esperar_no_contexto(GMainContext* contexto, std::chrono::milliseconds espera) {
  GSource* pausa = g_timeout_source_new(static_cast<guint>(std::max<decltype(espera.count())>(espera.count(), 0)));
  g_source_set_callback(pausa, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
  g_source_attach(pausa, contexto);
  g_main_context_iteration(contexto, TRUE);
  g_source_destroy(pausa);
  g_source_unref(pausa);
}

}  // namespace

// This start never owns the application's name, not even for a moment: a program
// that is starting up and registers meanwhile must not find this one in its place
// and hand its own start over to it.
//
// The call goes out asynchronously, so the folder is tried again while it waits: a
// program that hangs on its bus connection does not keep this start from seeing
// the folder let go. Each call waits `PRAZO_DA_CHAMADA`, and another follows, for a
// program that is not yet on the bus (it takes the folder before it registers), or
// that was stopped and goes on again.
Passagem trazer_janela_aberta(const OpcoesDaJanela& opcoes, const std::function<bool()>& pasta_livre) {
  using Relogio = std::chrono::steady_clock;
  // The folder is tried this often; it costs an open and a lock call on the folder.
  constexpr std::chrono::milliseconds PASSO{50};
  // A call that fails at once (nobody owns the name) is not made again sooner.
  constexpr std::chrono::milliseconds ENTRE_CHAMADAS{200};

  const auto fim = Relogio::now() + PRAZO_DA_PASSAGEM;
  Ref<GDBusConnection> bus = opcoes.automacao ? nullptr : sessao_dbus();
  const char* id = privacidade::configuracao::ID_APLICATIVO;
  const std::string caminho = caminho_do_aplicativo(id);

  // The replies come to a context of this call alone, which nothing else runs.
  GMainContext* contexto = g_main_context_new();
  g_main_context_push_thread_default(contexto);
  Ref<GCancellable> cancelar(g_cancellable_new());
  Chamada chamada;
  auto proxima_chamada = Relogio::now();
  std::optional<Passagem> fim_da_espera;
  while (!fim_da_espera) {
    // The folder first: once it is free the program that held it is going away,
    // and a window it brought forward would go with it.
    if (pasta_livre()) {
      fim_da_espera = Passagem::pasta_livre;
    } else if (chamada.respondida) {
      fim_da_espera = Passagem::janela_trazida;
    } else if (Relogio::now() >= fim) {
      fim_da_espera = bus ? Passagem::sem_resposta : Passagem::sem_bus;
    } else {
      if (bus && !chamada.em_curso && Relogio::now() >= proxima_chamada) {
        chamada.em_curso = true;
        proxima_chamada = Relogio::now() + ENTRE_CHAMADAS;
        g_dbus_connection_call(bus.get(), id, caminho.c_str(), "org.freedesktop.Application", "Activate",
                               argumentos_de_ativacao(), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                               static_cast<int>(PRAZO_DA_CHAMADA.count()), cancelar.get(), ao_responder, &chamada);
      }
      const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - Relogio::now());
      esperar_no_contexto(contexto, std::min(PASSO, resta));
    }
  }
  // A call still under way ends cancelled; its reply must not reach `chamada` gone.
  g_cancellable_cancel(cancelar.get());
  while (chamada.em_curso) g_main_context_iteration(contexto, TRUE);
  g_main_context_pop_thread_default(contexto);
  g_main_context_unref(contexto);
  return *fim_da_espera;
}

void avisar_na_area_de_trabalho(const OpcoesDaJanela& opcoes, const std::string& texto) {
  if (opcoes.automacao) return;
  Ref<GDBusConnection> bus = sessao_dbus();
  if (!bus) return;
  const char* id = privacidade::configuracao::ID_APLICATIVO;
  GVariantBuilder dicas;
  g_variant_builder_init(&dicas, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&dicas, "{sv}", "desktop-entry", g_variant_new_string(id));
  const char* const sem_acoes[] = {nullptr};
  // Started by the bus when it is not running yet, as desktops that show
  // notifications only on demand have it; one call's wait at most.
  GVariant* r = g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
      "Notify", g_variant_new("(susss^asa{sv}i)", "Sorvanta", 0u, id, texto.c_str(), "", sem_acoes, &dicas, -1),
      nullptr, G_DBUS_CALL_FLAGS_NONE, static_cast<int>(PRAZO_DA_CHAMADA.count()), nullptr, nullptr);
  if (r) g_variant_unref(r);
}

std::optional<ImagemRgba> carregar_icone_da_janela() {
  auto png = privacidade::ICONES.texto("/128x128.png");
  if (png.empty()) return std::nullopt;
  GdkPixbufLoader* carregador = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (!carregador) return std::nullopt;
  bool ok = gdk_pixbuf_loader_write(carregador, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
            gdk_pixbuf_loader_close(carregador, nullptr);
  GdkPixbuf* pb = ok ? gdk_pixbuf_loader_get_pixbuf(carregador) : nullptr;
  std::optional<ImagemRgba> imagem;
  if (pb && gdk_pixbuf_get_has_alpha(pb) && gdk_pixbuf_get_n_channels(pb) == 4 &&
      gdk_pixbuf_get_bits_per_sample(pb) == 8) {
    ImagemRgba i;
    i.largura = static_cast<std::uint32_t>(gdk_pixbuf_get_width(pb));
    i.altura = static_cast<std::uint32_t>(gdk_pixbuf_get_height(pb));
    int passo = gdk_pixbuf_get_rowstride(pb);
    const guchar* origem = gdk_pixbuf_read_pixels(pb);
    i.pixels.reserve(std::size_t{i.largura} * i.altura * 4);
    for (std::uint32_t y = 0; y < i.altura; ++y)
      i.pixels.insert(i.pixels.end(), origem + std::size_t(y) * passo, origem + std::size_t(y) * passo + i.largura * 4);
    imagem = std::move(i);
  }
  if (!ok) gdk_pixbuf_loader_close(carregador, nullptr);
  g_object_unref(carregador);
  return imagem;
}

}  // namespace sorvanta::plataforma
