// The baseline: a bare WebKitGTK window that serves the same built page from disk
// over its own scheme, with nothing else (no policy, no bridge, no embedded table).
//
//   janela_nua UI-DIST-FOLDER
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

static std::string pasta;

static void servir(WebKitURISchemeRequest* pedido, gpointer) {
  std::string caminho = webkit_uri_scheme_request_get_path(pedido);
  if (caminho.empty() || caminho == "/") caminho = "/index.html";
  std::string arquivo = pasta + caminho;
  gchar* dados = nullptr;
  gsize tamanho = 0;
  if (!g_file_get_contents(arquivo.c_str(), &dados, &tamanho, nullptr)) {
    GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(pedido, e);
    g_error_free(e);
    return;
  }
  const char* tipo = g_str_has_suffix(caminho.c_str(), ".js")    ? "text/javascript"
                     : g_str_has_suffix(caminho.c_str(), ".css") ? "text/css"
                     : g_str_has_suffix(caminho.c_str(), ".html") ? "text/html"
                                                                  : "application/octet-stream";
  GInputStream* s = g_memory_input_stream_new_from_data(dados, static_cast<gssize>(tamanho), g_free);
  webkit_uri_scheme_request_finish(pedido, s, static_cast<gint64>(tamanho), tipo);
  g_object_unref(s);
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  pasta = argv[1];
  gtk_init(nullptr, nullptr);
  WebKitWebContext* ctx = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(ctx, "nua", servir, nullptr, nullptr);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(webkit_web_context_get_security_manager(ctx), "nua");
  GtkWidget* janela = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(janela), "Nua");
  gtk_window_set_default_size(GTK_WINDOW(janela), 1280, 800);
  WebKitSettings* ajustes = webkit_settings_new();
  webkit_settings_set_hardware_acceleration_policy(ajustes, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  GtkWidget* view = webkit_web_view_new_with_settings(ajustes);
  gtk_container_add(GTK_CONTAINER(janela), view);
  g_signal_connect(janela, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "nua://localhost/");
  gtk_widget_show_all(janela);
  gtk_main();
}
