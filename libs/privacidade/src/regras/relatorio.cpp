/*
 * Builds one person's report as a complete HTML page and saves it under a name not yet taken.
 * gravar_relatorio first has relatorio_html assemble the page in memory, then creates the file and
 * writes it with escrever_tudo. Text from the records passes through escapar_html, and translated
 * phrases through esc, before reaching the page. The day passed in serves both as the report date
 * and as the reference for overdue requests.
 */
#include "privacidade/regras/relatorio.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "privacidade/catalogo/catalogo.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "privacidade/regras/leis.hpp"
#include "privacidade/regras/prazos.hpp"

namespace privacidade {

namespace {

constexpr std::string_view NOME_DO_PRODUTO = "Sorvanta";

// Also closes the head and opens the body, so it has to be appended after the title and before
// visible content.
constexpr std::string_view ESTILO =
    "<style>body{font:15px/1.5 system-ui,Segoe UI,Arial,sans-serif;color:#1a1a22;max-width:900px;margin:32px auto;"
    "padding:0 20px}h1{font-size:22px;margin:0}h2{font-size:16px;margin:28px 0 8px}table{border-collapse:collapse;"
    "width:100%;font-size:14px}th,td{border-top:1px solid #ddd;padding:6px 8px;vertical-align:top;text-align:start}"
    "th{color:#555;font-weight:600}small{color:#666}.v{color:#b91c1c;font-weight:600}</style></head><body>";

// Escapes after the arguments have been put into the phrase, so callers pass raw values; escaping
// them beforehand would show "&amp;amp;" for "&".
std::string esc(std::string_view id, Argumentos args = {}) { return escapar_html(traduzir_com(id, args)); }

std::string data(Dia d) { return formatar_data(idioma_atual(), d); }

// Leaves the table open: the caller adds the rows and the closing tag. The column keys must be in
// the same order as the cells that the row functions write.
void cabecalho_da_tabela(std::string& h, std::initializer_list<std::string_view> colunas) {
  h += "<table><tr>";
  for (const auto coluna : colunas) {
    h += "<th>";
    h += esc("relatorio-col-" + std::string(coluna));
    h += "</th>";
  }
  h += "</tr>";
}

void linha_do_pedido(std::string& h, const Pedido& p, Dia dia) {
  std::string enviado = "-";
  std::string prazo = "-";
  bool vencido = false;
  if (p.enviado) {
    enviado = data(*p.enviado);
    const Dia vence = vencimento(p.lei, p.tipo, *p.enviado);
    // Only a request still waiting for an answer can be overdue, and the due day itself is still
    // in time: due on day 100, it turns overdue on day 101.
    vencido = (p.estado == EstadoPedido::enviado || p.estado == EstadoPedido::em_andamento) && vence < dia;
    prazo = data(vence);
    // prazo is appended below without further escaping, so the part added here has to be escaped
    // already.
    if (vencido) prazo += " " + esc("relatorio-vencido");
  }
  // The bdi element isolates the direction of stored text, so that a Latin name does not disturb
  // the order of its surroundings on a right-to-left page, or the reverse.
  h += "<tr><td><bdi>";
  h += escapar_html(p.empresa);
  h += "</bdi><br><small><bdi>";
  h += escapar_html(p.para);
  h += "</bdi></small></td><td>";
  h += esc("tipo-" + std::string(codigo(p.tipo)));
  h += "<br><small>";
  h += escapar_html(dados_da_lei(p.lei).sigla);
  h += "</small></td><td>";
  h += enviado;
  h += "</td><td";
  if (vencido) h += " class=\"v\"";
  h += ">";
  h += prazo;
  h += "</td><td>";
  h += esc("estado-pedido-" + codigo_de_mensagem(p.estado));
  h += "</td><td><bdi>";
  h += escapar_html(p.protocolo);
  h += "</bdi>";
  if (!p.notas.empty()) {
    h += "<br><small><bdi>";
    h += escapar_html(p.notas);
    h += "</bdi></small>";
  }
  h += "</td></tr>";
}

void linha_da_marca(std::string& h, const Marca& m, const std::vector<Site>& catalogo) {
  const auto site = std::find_if(catalogo.begin(), catalogo.end(), [&](const Site& s) { return s.id == m.site; });
  h += "<tr><td>";
  // A site that is no longer in the catalogue is shown by its id, so the mark still gets a row.
  h += escapar_html(site != catalogo.end() ? std::string_view(site->nome) : std::string_view(m.site));
  h += "</td><td>";
  h += esc("estado-site-" + codigo_de_mensagem(m.estado));
  h += "</td><td>";
  h += data(m.quando);
  h += "</td><td><bdi>";
  h += escapar_html(m.pagina);
  h += "</bdi></td></tr>";
}

bool utf8_valido(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    char32_t v;
    if (c < 0x80) {
      ++i;
      // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII
      // characters.
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      v = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      v = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      v = c & 0x07;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return false;
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      v = (v << 6) | (t & 0x3F);
    }
    // Rejects what the lead byte alone cannot rule out: overlong forms, values above U+10FFFF and
    // surrogates. For example, E0 80 80 decodes to 0, below 0x800, and ED A0 80 decodes to U+D800.
    if ((n == 2 && v < 0x800) || (n == 3 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

// write may accept just part of the text, so the loop drops what was taken and continues. An
// interrupted call is retried, and a result of zero counts as an error because repeating it could
// loop forever.
ResultadoComando<Nada> escrever_tudo(int fd, std::string_view texto) {
  while (!texto.empty()) {
    const ssize_t n = ::write(fd, texto.data(), texto.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Falha{ErroComando::disco(texto_do_sistema(errno))};
    }
    if (n == 0) return Falha{ErroComando::disco("failed to write whole buffer")};
    texto.remove_prefix(static_cast<std::size_t>(n));
  }
  return Nada{};
}

}  // namespace

// Single quotes pass unchanged, so the result belongs in element text or in attributes delimited
// by double quotes.
std::string escapar_html(std::string_view texto) {
  std::string s;
  s.reserve(texto.size());
  for (const char c : texto) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      default: s += c;
    }
  }
  return s;
}

ResultadoComando<std::string> relatorio_html(const Dados& dados, std::string_view pessoa, Dia dia) {
  const auto achada =
      std::find_if(dados.pessoas.begin(), dados.pessoas.end(), [&](const Pessoa& p) { return p.id == pessoa; });
  if (achada == dados.pessoas.end()) return Falha{ErroComando::nao_existe(std::string(pessoa))};
  const Pessoa& p = *achada;

  const std::vector<Site> catalogo = catalogo_traduzido();
  const std::string_view tag = idioma_atual();
  const std::string data_do_relatorio = data(dia);

  std::string h;
  h.reserve(4096);
  h += "<!doctype html><html lang=\"";
  h += tag;
  h += "\"";
  if (tag == "ar") h += " dir=\"rtl\"";
  h += "><head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">";
  h += "<title>";
  h += esc("relatorio-titulo", {{"nome", p.nome}, {"data", data_do_relatorio}});
  h += "</title>";
  h += ESTILO;
  h += "<h1>";
  h += esc("relatorio-h1", {{"nome", p.nome}});
  h += "</h1><small>";
  const std::string pais = nome_do_pais(p.pais);
  h += esc("relatorio-gerado", {{"app", NOME_DO_PRODUTO}, {"data", data_do_relatorio}, {"pais", pais}});
  h += "</small>";
  const std::string lei = dados_da_lei(lei_do_pais(p.pais)).nome;
  const std::string autoridade = autoridade_do_pais(p.pais).nome;
  h += "<p>";
  h += esc("relatorio-lei", {{"lei", lei}, {"autoridade", autoridade}});
  h += "</p>";

  h += "<h2>";
  h += esc("relatorio-pedidos");
  h += "</h2>";
  // A person without requests gets a sentence in place of the table, whereas the sites section
  // further down is left out altogether when it has no rows.
  const bool tem_pedidos =
      std::any_of(dados.pedidos.begin(), dados.pedidos.end(), [&](const Pedido& x) { return x.pessoa == pessoa; });
  if (!tem_pedidos) {
    h += "<p>";
    h += esc("relatorio-nenhum");
    h += "</p>";
  } else {
    cabecalho_da_tabela(h, {"empresa", "pedido", "enviado", "prazo", "situacao", "protocolo"});
    for (const Pedido& x : dados.pedidos)
      if (x.pessoa == pessoa) linha_do_pedido(h, x, dia);
    h += "</table>";
  }

  // The same test decides whether the section appears and which rows it gets, so its table is
  // never empty.
  const auto marcada = [&](const Marca& m) { return m.pessoa == pessoa && m.estado != EstadoSite::a_conferir; };
  if (std::any_of(dados.marcas.begin(), dados.marcas.end(), marcada)) {
    h += "<h2>";
    h += esc("relatorio-sites");
    h += "</h2>";
    cabecalho_da_tabela(h, {"site", "situacao", "data", "pagina"});
    for (const Marca& m : dados.marcas)
      if (marcada(m)) linha_da_marca(h, m, catalogo);
    h += "</table>";
  }

  h += "<p><small>";
  h += esc("relatorio-rodape");
  h += "</small></p></body></html>";
  return h;
}

ResultadoComando<std::filesystem::path> gravar_relatorio(const Dados& dados, std::string_view pessoa,
                                                         const std::filesystem::path& destino, Dia dia) {
  // The page is built before the disk is touched, so an unknown person leaves no file behind.
  auto pagina = relatorio_html(dados, pessoa, dia);
  if (!pagina) return Falha{std::move(pagina).erro()};

  std::filesystem::path caminho = destino;
  const std::filesystem::path nome = caminho.filename();
  // "out/" becomes "out/relatorio.html" and "ana" becomes "ana.html". Only the spelling of the
  // path counts: an existing directory given without a final slash is treated as a file name.
  if (nome.empty() || nome == "." || nome == "..") {
    caminho /= "relatorio.html";
  } else if (!caminho.has_extension()) {
    caminho += ".html";
  }

  // Stem and extension are taken once, before the loop, so repeated collisions give "ana (2).html"
  // and then "ana (3).html", not a growing chain of suffixes.
  std::string stem = caminho.stem().string();
  if (stem.empty() || !utf8_valido(stem)) stem = "relatorio";
  std::string ext = caminho.extension().string();
  if (ext.empty() || !utf8_valido(ext)) ext = ".html";
  ext.erase(0, 1);

  for (std::uint64_t n = 2;; ++n) {
    // Create-new: an existing file, or a link of that name, is never opened.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EINTR) {
        // Cancels the loop's increment, so an interrupted open retries the same name without
        // skipping a number.
        --n;
        continue;
      }
      if (errno != EEXIST) return Falha{ErroComando::disco(texto_do_sistema(errno))};
      caminho.replace_filename(stem + " (" + std::to_string(n) + ")." + ext);
      continue;
    }
    auto escrito = escrever_tudo(fd, *pagina);
    // Closes before looking at the write result, so the descriptor is released on failure too. The
    // write error, if there is one, takes precedence over a close error.
    const int fechou = ::close(fd);
    if (!escrito) return Falha{std::move(escrito).erro()};
    if (fechou != 0 && errno != EINTR) return Falha{ErroComando::disco(texto_do_sistema(errno))};
    // This may differ from destino because of the added extension or number, so callers should use
    // the returned path.
    return caminho;
  }
}

}  // namespace privacidade
