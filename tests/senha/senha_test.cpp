/*
 * Checks how a password is looked up in a service of leaked SHA-1 hashes: hashing, scanning the
 * returned list, choosing a proxy, masking the prefix in messages, and the whole HTTPS exchange.
 * The pure functions are fed tables of cases, while the `ComServidor` tests call
 * `contar_vazamentos` against a local TLS server that answers from a script and records what it
 * was sent. That fixture clears the proxy variables first and supplies the root which signed the
 * server's certificate. Most tables assert both the result and what must stay out of requests or
 * messages. Language and environment belong to the whole process, so tests that change them put
 * them back.
 */
#include "privacidade/senha/senha.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <thread>

#include "privacidade/configuracao.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "servidor_https.hpp"

using namespace std::chrono_literals;
using privacidade::contar_na_faixa;
using privacidade::ErroComando;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The SHA-1 of SENHA in hex, cut in two: five digits go into the request path, and the other 35
// are looked for in the reply. Changing the password means changing both parts, since the scripted
// replies are built from SUFIXO.
constexpr const char* SENHA = "password";
constexpr const char* PREFIXO = "5BAA6";
constexpr const char* SUFIXO = "1E4C9B93F3F0682250B6CF8331B7EE68FD8";

// The lambda takes `unsigned char` because `std::tolower` is undefined for negative values, which
// a plain `char` above 0x7F may be.
std::string minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

TEST(Sha1, VetoresConhecidosEmHexMaiusculo) {
  EXPECT_EQ(privacidade::sha1_hex("password"), "5B471832015FA1C0345C6DCA049587F81D97175B");
  EXPECT_EQ(privacidade::sha1_hex(" "), "B858CB282617FB0956D960215C8E84D1CCF909C6");
  // Non-ASCII text is hashed as its raw UTF-8 bytes, with no conversion: the escapes spell two
  // accented letters and the euro sign.
  EXPECT_EQ(privacidade::sha1_hex("senha\xC3\xA7\xC3\xA3\xE2\x82\xAC"), "1B2C2398273596B43BBEDCBD4FFBE236DB5CA2EB");
}

TEST(Faixa, VarreduraEContagem) {
  const std::string s = SUFIXO;
  // A well-formed line for some other hash, so that the scan has something to step over before it
  // reaches the wanted suffix.
  const std::string outro = "0000000000000000000000000000000000A";
  struct Caso {
    const char* nome;
    std::string texto;
    std::uint64_t esperado;
  };
  // A line counts only if what precedes the colon is the whole suffix, in either case. The first
  // such line settles the answer, even when its count is 0 or unreadable: ":x" followed by ":9"
  // gives 0, not 9. A suffix without a colon does not settle it, so the ":5" on the next line is
  // used. A count takes one optional plus sign and then digits; 18446744073709551615 is the
  // largest 64-bit value, and one more yields 0 instead of wrapping around.
  const Caso casos[] = {
      {"CR LF", outro + ":3\r\n" + s + ":7\r\n", 7},
      {"LF", outro + ":3\n" + s + ":7\n", 7},
      {"sem quebra final", outro + ":3\n" + s + ":7", 7},
      {"texto vazio", "", 0},
      {"sufixo ausente", outro + ":3\r\n", 0},
      {"minusculas", minusculas(s) + ":7", 7},
      {"espacos em volta da contagem", s + ":  7  ", 7},
      {"espacos em volta da linha", "  \t" + s + ":7 \r\n", 7},
      {"espaco sem quebra (NBSP) em volta", "\xC2\xA0" + s + ":7\xC2\xA0", 7},
      {"mais", s + ":+7", 7},
      {"menos", s + ":-7", 0},
      {"letra", s + ":7a", 0},
      {"milhar", s + ":1,234", 0},
      {"segundo dois-pontos", s + ":12:3", 0},
      {"so mais", s + ":+", 0},
      {"dois mais", s + ":++7", 0},
      {"contagem vazia", s + ":", 0},
      {"maximo u64", s + ":18446744073709551615", 18446744073709551615ull},
      {"estouro u64", s + ":18446744073709551616", 0},
      {"espaco antes dos dois-pontos", s + " :7", 0},
      {"sufixo mais longo", s + "0:7", 0},
      {"sufixo mais curto", s.substr(1) + ":7", 0},
      {"primeira decide mesmo com 0", s + ":0\n" + s + ":9\n", 0},
      {"primeira decide mesmo invalida", s + ":x\n" + s + ":9\n", 0},
      {"linha de enchimento com 0", outro + ":0\r\n" + s + ":0\r\n", 0},
      {"linha sem dois-pontos ignorada", s + "\n" + s + ":5", 5},
      {"linhas em branco", "\r\n\r\n" + s + ":5\r\n\r\n", 5},
  };
  for (const auto& c : casos) EXPECT_EQ(contar_na_faixa(c.texto, s), c.esperado) << c.nome;
}

TEST(Faixa, CorpoComoTexto) {
  using privacidade::corpo_como_texto;
  EXPECT_EQ(corpo_como_texto("abc:1", "text/plain"), "abc:1");
  EXPECT_EQ(corpo_como_texto("abc:1", "application/octet-stream"), "abc:1");
  // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
  // one. Under a text/ type the bad byte becomes "?" and the rest survives.
  EXPECT_EQ(corpo_como_texto("a\xFF" "b", "text/plain; charset=utf-8"), "a?b");
  // A sequence cut short costs one "?" per byte, here two for E2 82, and the type is matched
  // without regard to case.
  EXPECT_EQ(corpo_como_texto("a\xE2\x82" "b", "Text/Plain"), "a??b");
  EXPECT_EQ(corpo_como_texto("\xC0\xAF", "text/plain"), "??");          // overlong
  EXPECT_EQ(corpo_como_texto("\xED\xA0\x80", "text/plain"), "???");     // surrogate
  EXPECT_EQ(corpo_como_texto("\xE2\x82\xAC", "application/json"), "\xE2\x82\xAC");
  // Outside text/ a single invalid byte rejects the whole body, and an empty type is treated the
  // same way. `contar_vazamentos` reports this as "stream did not contain valid UTF-8".
  EXPECT_EQ(corpo_como_texto("a\xFF", "application/json"), std::nullopt);
  EXPECT_EQ(corpo_como_texto("a\xFF", ""), std::nullopt);
}

TEST(Proxy, OrdemDasVariaveisEEnderecosUsaveis) {
  using Ambiente = std::map<std::string, std::string>;
  struct Caso {
    Ambiente ambiente;
    std::optional<std::string> esperado;
  };
  const Caso casos[] = {
      {{}, std::nullopt},
      {{{"http_proxy", "http://h:1"}}, "http://h:1"},
      {{{"http_proxy", "http://h:1"}, {"HTTP_PROXY", "http://H:2"}}, "http://H:2"},
      {{{"HTTPS_PROXY", "http://s:3"}, {"HTTP_PROXY", "http://H:2"}}, "http://s:3"},
      {{{"https_proxy", "http://s:4"}, {"all_proxy", "socks5://a:5"}}, "socks5://a:5"},
      {{{"all_proxy", "socks5://a:5"}, {"ALL_PROXY", "http://A:6"}}, "http://A:6"},
      {{{"ALL_PROXY", ""}, {"HTTPS_PROXY", "s:7"}}, "http://s:7"},
      {{{"ALL_PROXY", "ftp://x:1"}, {"HTTPS_PROXY", "http://s:8"}}, "http://s:8"},
      {{{"ALL_PROXY", "http://"}, {"http_proxy", "http://h:9"}}, "http://h:9"},
  };
  for (const auto& c : casos) {
    // Imitates `getenv`: null for a variable that is not set, which differs from one set to an
    // empty text. The pointer refers to the string inside `c.ambiente`, which outlives the call.
    auto ler = [&](const char* nome) -> const char* {
      auto it = c.ambiente.find(nome);
      return it == c.ambiente.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(privacidade::proxy_do_ambiente(ler), c.esperado);
  }
}

TEST(Servico, PadraoVemDaConstrucao) {
  const auto& s = privacidade::servico_de_faixas_padrao();
  EXPECT_EQ(s.base, privacidade::configuracao::URL_DAS_FAIXAS);
  EXPECT_TRUE(s.base.starts_with("https://"));
  EXPECT_TRUE(s.base.ends_with("/range/"));
  std::size_t certificados = 0;
  // Counts the PEM headers; resuming at `p + 1` keeps `find` from returning the same one again.
  // The threshold tells a full set of roots from an empty or truncated one.
  for (auto p = s.raizes_pem.find("-----BEGIN CERTIFICATE-----"); p != std::string::npos;
       p = s.raizes_pem.find("-----BEGIN CERTIFICATE-----", p + 1))
    ++certificados;
  EXPECT_GT(certificados, 50u);
}

// Keeps the machine's proxy settings out of exchanges with the local server.
class ComServidor : public ::testing::Test {
 protected:
  // NO_PROXY is cleared too: left set on the machine, it could send a request straight to the
  // server in the test that expects it to go through a proxy.
  static constexpr const char* VARIAVEIS[] = {"ALL_PROXY",  "all_proxy",  "HTTPS_PROXY", "https_proxy",
                                              "HTTP_PROXY", "http_proxy", "NO_PROXY",    "no_proxy"};
  void SetUp() override {
    for (const char* v : VARIAVEIS) {
      // The value is copied into the map before `unsetenv`, which may invalidate the pointer that
      // `getenv` returned. Variables that were not set get no entry.
      if (const char* x = std::getenv(v)) guardadas_[v] = x;
      unsetenv(v);
    }
  }
  void TearDown() override {
    // Everything is unset before the saved values return, so a variable that a test set and the
    // machine never had does not leak into the next test. GoogleTest runs this even after a failed
    // ASSERT.
    for (const char* v : VARIAVEIS) unsetenv(v);
    for (const auto& [k, v] : guardadas_) setenv(k.c_str(), v.c_str(), 1);
  }

  // A service that trusts the fixture's own root and keeps the default for every other setting. It
  // returns a copy, so a test can shorten a deadline or swap the roots without touching other
  // calls.
  privacidade::ServicoDeFaixas servico(const std::string& base) const {
    privacidade::ServicoDeFaixas s;
    s.base = base;
    s.raizes_pem = ca_.pem();
    return s;
  }

  teste::Autoridade ca_;
  std::map<std::string, std::string> guardadas_;
};

// Any other kind of error turns into a text that matches none of the expected messages, so a
// comparison fails visibly instead of throwing from `std::get`.
std::string mensagem_de(const ErroComando& e) {
  if (auto* r = std::get_if<ErroComando::Rede>(&e.v)) return r->mensagem;
  return "<not rede>";
}

// `modelo` is the exact text, or holds one "*" that stands for any run of characters.
bool casa(std::string_view texto, std::string_view modelo) {
  auto estrela = modelo.find('*');
  if (estrela == std::string_view::npos) return texto == modelo;
  std::string_view antes = modelo.substr(0, estrela), depois = modelo.substr(estrela + 1);
  // The length test keeps the two halves from sharing characters: with the model "ab*ba", the text
  // "aba" starts and ends correctly but has 3 characters where at least 4 are needed.
  return texto.size() >= antes.size() + depois.size() && texto.starts_with(antes) && texto.ends_with(depois);
}

// Replies that break HTTP/1.1, written byte for byte.
std::string resposta_crua(const std::string& cabecalhos, const std::string& corpo = "") {
  // Each header passed in must bring its own CRLF; the one added here is the blank line that ends
  // the head. No Content-Length is supplied, so a caller that wants one has to write it.
  return "HTTP/1.1 200 OK\r\n" + cabecalhos + "\r\n" + corpo;
}

const std::string CABECALHO_DE_300_KB = "X-Longo: " + std::string(300 * 1024, 'a') + "\r\n";

std::string cabecalhos_em_quantidade(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "X-Cabecalho-" + std::to_string(i) + ": valor\r\n";
  return s;
}

// A reply whose head (status line to blank line) is `tamanho` bytes long.
std::string resposta_com_cabecalho_de(std::size_t tamanho, const std::string& corpo) {
  const std::string comprimento = "Content-Length: " + std::to_string(corpo.size()) + "\r\n";
  // The head's size with an empty filler line; the filler makes up the difference. For an empty
  // body this is 17 + 19 + 16 + 2 = 54, so a head of 65537 bytes takes 65483 letters. `tamanho`
  // must not be below `fixo`, since the subtraction is unsigned.
  const std::size_t fixo = resposta_crua(comprimento).size() + std::string("X-Enchimento: \r\n").size();
  return resposta_crua(comprimento + "X-Enchimento: " + std::string(tamanho - fixo, 'e') + "\r\n", corpo);
}

// The size that the check reports for a head of many short lines: the bytes up to and
// including the line that went over the limit.
std::string texto_de_muitos_cabecalhos(int n) {
  std::size_t tamanho = std::string("HTTP/1.1 200 OK\r\n").size();
  for (int i = 0; i < n && tamanho <= privacidade::LIMITE_DO_CABECALHO; ++i)
    tamanho += ("X-Cabecalho-" + std::to_string(i) + ": valor\r\n").size();
  return "response header is too big: " + std::to_string(tamanho) + " > 65536";
}

TEST_F(ComServidor, PedidoLevaSoOPrefixoEOsCabecalhos) {
  teste::ServidorHttps srv(ca_, [](const std::string&) {
    return teste::Roteiro{.corpo = "0000000000000000000000000000000000A:0\r\n" + std::string(SUFIXO) + ":42\r\n"};
  });
  auto r = privacidade::contar_vazamentos(SENHA, servico(srv.base()));
  ASSERT_TRUE(r.ok()) << mensagem_de(r.erro());
  EXPECT_EQ(r->vezes, 42u);
  EXPECT_EQ(r->conselho, privacidade::traduzir(privacidade::idioma_atual(), "senha-conselho-vazou"));

  auto pedidos = srv.pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  const std::string& p = pedidos[0];
  EXPECT_TRUE(p.starts_with("GET /range/5BAA6 HTTP/1.1\r\n")) << p;
  EXPECT_THAT(p, HasSubstr("\r\nHost: 127.0.0.1:" + std::to_string(srv.porta()) + "\r\n"));
  EXPECT_THAT(p, HasSubstr("\r\nAccept: */*\r\n"));
  EXPECT_THAT(p, HasSubstr("\r\nAccept-Encoding: gzip\r\n"));
  auto padding = p.find("\r\nAdd-Padding: true\r\n");
  auto agente = p.find("\r\nUser-Agent: Sorvanta/" + std::string(privacidade::configuracao::VERSAO) + "\r\n");
  ASSERT_NE(padding, std::string::npos) << p;
  ASSERT_NE(agente, std::string::npos) << p;
  EXPECT_LT(padding, agente);
  // Seven line feeds are the request line, five headers and the closing blank line. A header added
  // to the request has to be added here as well.
  EXPECT_EQ(std::count(p.begin(), p.end(), '\n'), 7) << "no other header: " << p;
  EXPECT_THAT(minusculas(p), Not(HasSubstr(minusculas(SUFIXO))));
  // Looks for just the first eight digits of the suffix, so that sending even part of it is
  // caught; both sides are lowered to find it in either case.
  EXPECT_THAT(minusculas(p), Not(HasSubstr(minusculas(SUFIXO).substr(0, 8))));
  EXPECT_THAT(p, Not(HasSubstr(SENHA)));
}

TEST_F(ComServidor, QualquerSenhaViraCincoDigitosMaiusculos) {
  const std::pair<std::string, std::string> casos[] = {
      {" ", "B858C"},
      {"senha\xC3\xA7\xC3\xA3\xE2\x82\xAC", "1B2C2"},
  };
  for (const auto& [senha, prefixo] : casos) {
    // A new server for each password, so that its list holds one request and index 0 belongs to
    // this case.
    teste::ServidorHttps srv(ca_, [](const std::string&) { return teste::Roteiro{}; });
    auto r = privacidade::contar_vazamentos(senha, servico(srv.base()));
    ASSERT_TRUE(r.ok()) << mensagem_de(r.erro());
    ASSERT_EQ(srv.pedidos().size(), 1u);
    EXPECT_TRUE(srv.pedidos()[0].starts_with("GET /range/" + prefixo + " HTTP/1.1\r\n")) << srv.pedidos()[0];
  }
}

TEST_F(ComServidor, RespostasQueNaoSaoFalhas) {
  const std::string linha = std::string(SUFIXO) + ":7\n";
  struct Caso {
    const char* nome;
    teste::Roteiro roteiro;
    std::uint64_t esperado;
  };
  // Replies that are odd but must still give a count. The invalid bytes sit on a line of their
  // own, so replacing them leaves the suffix line intact. With HTTP/1.0 and no length, the closing
  // of the connection marks the end of the body. A head of exactly the limit passes;
  // `FalhasDaTroca` has the one that is a byte longer.
  const Caso casos[] = {
      {"gzip decodificado", {.corpo = linha, .gzip = true}, 7},
      {"204 sem corpo", {.status = 204, .corpo = ""}, 0},
      {"200 vazio", {.corpo = ""}, 0},
      {"texto invalido em text/", {.corpo = "\xFF\xFE\n" + linha}, 7},
      {"sem sufixo", {.corpo = "0000000000000000000000000000000000A:3\n"}, 0},
      {"outro tipo, UTF-8 valido", {.corpo = linha, .tipo = "application/octet-stream"}, 7},
      {"HTTP/1.0 lido ate o fim da conexao", {.bruto = "HTTP/1.0 200 OK\r\n\r\n" + linha}, 7},
      {"linhas terminadas so em LF",
       {.bruto = "HTTP/1.1 200 OK\nContent-Length: " + std::to_string(linha.size()) + "\n\n" + linha}, 7},
      {"cabecalho do tamanho do limite",
       {.bruto = resposta_com_cabecalho_de(privacidade::LIMITE_DO_CABECALHO, linha)}, 7},
  };
  for (const auto& c : casos) {
    teste::ServidorHttps srv(ca_, [&](const std::string&) { return c.roteiro; });
    auto r = privacidade::contar_vazamentos(SENHA, servico(srv.base()));
    ASSERT_TRUE(r.ok()) << c.nome << ": " << mensagem_de(r.erro());
    EXPECT_EQ(r->vezes, c.esperado) << c.nome;
    // The advice depends on whether the count is zero, so an empty reply is a valid answer and not
    // an error.
    EXPECT_EQ(r->conselho, privacidade::traduzir(privacidade::idioma_atual(),
                                                 c.esperado ? "senha-conselho-vazou" : "senha-conselho-limpa"));
  }
}

TEST_F(ComServidor, RedirecionamentoHttpsESeguido) {
  teste::ServidorHttps srv(ca_, [](const std::string& p) {
    // The trailing space makes the match cover the whole path. The redirect target is relative, so
    // the second request comes back to this same server and is counted below.
    if (p.starts_with("GET /range/5BAA6 ")) return teste::Roteiro{.status = 301, .corpo = "moved", .local = "/outro"};
    return teste::Roteiro{.corpo = std::string(SUFIXO) + ":3"};
  });
  auto r = privacidade::contar_vazamentos(SENHA, servico(srv.base()));
  ASSERT_TRUE(r.ok()) << mensagem_de(r.erro());
  EXPECT_EQ(r->vezes, 3u);
  EXPECT_EQ(srv.pedidos().size(), 2u);
}

TEST_F(ComServidor, FalhasDaTroca) {
  // One byte over the limit is enough to be refused. Compressed, the same text is far smaller on
  // the wire, so the gzip case shows that the decoded size is measured too.
  const std::string grande(privacidade::LIMITE_DA_RESPOSTA + 1, 'A');
  const std::string limite = "the response body is larger than request limit: 10485760";
  const std::string cabecalho_grande = "response header is too big: * > 65536";
  struct Caso {
    const char* nome;
    teste::Roteiro roteiro;
    std::string esperado;  // see `casa`
  };
  // The expected texts pin the wording, with its prefix for the kind of failure. The redirect to
  // plain http names a port where a connection attempt would give an "io:" message, so "redirect
  // failed" shows that the scheme was refused first. For the short body, 10 bytes are announced
  // and 3 sent, hence 7 remaining. Where a size depends on how the data arrived, "*" stands in for
  // it.
  const Caso casos[] = {
      {"404", {.status = 404, .corpo = "not found"}, "http status: 404"},
      {"404 sem corpo", {.status = 404}, "http status: 404"},
      {"503", {.status = 503, .corpo = "busy"}, "http status: 503"},
      {"corpo grande demais", {.corpo = grande}, limite},
      {"corpo decodificado grande demais", {.corpo = grande, .gzip = true}, limite},
      {"redirecionamentos demais", {.status = 302, .local = "/range/5BAA6"}, "too many redirects"},
      {"redirecionamento para http", {.status = 302, .local = "http://127.0.0.1:1/range/5BAA6"}, "redirect failed"},
      {"gzip que nao descomprime", {.corpo = "not gzip at all", .codificacao = "gzip"}, "gzip decompression failed: *"},
      {"UTF-8 invalido fora de text/", {.corpo = "\xFF", .tipo = "application/json"},
       "io: stream did not contain valid UTF-8"},
      {"redirecionamento para endereco malformado", {.status = 302, .local = "https://[::1/range/5BAA6"},
       "redirect failed"},
      {"resposta que nao e HTTP/1.x", {.bruto = "garbage\r\n\r\n"}, "protocol: Received HTTP/0.9 when not allowed"},
      {"linha de status ruim", {.bruto = "HTTP/1.1 abc\r\n\r\n"}, "protocol: Unsupported HTTP version in response"},
      {"HTTP/1.7", {.bruto = "HTTP/1.7 200 OK\r\nContent-Length: 0\r\n\r\n"},
       "protocol: Unsupported HTTP version (1.7) in response"},
      {"HTTP/2.0 numa conexao 1.1", {.bruto = "HTTP/2.0 200 OK\r\nContent-Length: 0\r\n\r\n"},
       "protocol: Unsupported HTTP version in response"},
      {"resposta vazia", {.bruto = ""}, "protocol: empty reply from server"},
      {"cabecalho sem dois-pontos", {.bruto = resposta_crua("sem-dois-pontos\r\nContent-Length: 0\r\n")},
       "protocol: Header without colon"},
      {"Content-Length que nao e numero", {.bruto = resposta_crua("Content-Length: abc\r\n")},
       "protocol: Invalid Content-Length: value"},
      {"corpo mais curto que o Content-Length", {.bruto = resposta_crua("Content-Length: 10\r\n", "abc")},
       "protocol: transfer closed with 7 bytes remaining to read"},
      {"pedaco de tamanho invalido",
       {.bruto = resposta_crua("Transfer-Encoding: chunked\r\n", "ZZ\r\nabc\r\n0\r\n\r\n")},
       "protocol: Illegal or missing hexadecimal sequence in chunked-encoding"},
      {"pedacos interrompidos", {.bruto = resposta_crua("Transfer-Encoding: chunked\r\n", "10\r\nabc")},
       "protocol: transfer closed with outstanding read data remaining"},
      {"uma linha de cabecalho de 300 KB", {.bruto = resposta_crua(CABECALHO_DE_300_KB)}, cabecalho_grande},
      {"linha de status de 300 KB", {.bruto = "HTTP/1.1 200 " + std::string(300 * 1024, 'a') + "\r\n\r\n"},
       cabecalho_grande},
      {"4.000 cabecalhos", {.bruto = resposta_crua(cabecalhos_em_quantidade(4000) + "Content-Length: 0\r\n")},
       texto_de_muitos_cabecalhos(4000)},
      {"cabecalho um byte acima do limite", {.bruto = resposta_com_cabecalho_de(65537, "")},
       "response header is too big: 65537 > 65536"},
  };
  for (const auto& c : casos) {
    teste::ServidorHttps srv(ca_, [&](const std::string&) { return c.roteiro; });
    auto r = privacidade::contar_vazamentos(SENHA, servico(srv.base()));
    ASSERT_FALSE(r.ok()) << c.nome;
    std::string m = mensagem_de(r.erro());
    EXPECT_TRUE(casa(m, c.esperado)) << c.nome << ": " << m;
    // Error texts must not carry the five digits that were sent, since they come from the
    // password's hash.
    EXPECT_THAT(m, Not(HasSubstr(PREFIXO))) << c.nome;
  }
}

// After a redirect has been followed, a failure of the next reply is that reply's,
// not the redirect's.
TEST_F(ComServidor, FalhasDaRespostaDepoisDeUmRedirecionamento) {
  struct Caso {
    const char* nome;
    std::string bruto;
    std::string esperado;
  };
  // The size in the last row starts again from the second reply's status line: bytes of the
  // redirect's head are not added to it.
  const Caso casos[] = {
      {"nao e HTTP/1.x", "garbage\r\n\r\n", "protocol: Received HTTP/0.9 when not allowed"},
      {"linha de status ruim", "HTTP/1.1 abc\r\n\r\n", "protocol: Unsupported HTTP version in response"},
      {"pedaco de tamanho invalido", resposta_crua("Transfer-Encoding: chunked\r\n", "ZZ\r\n"),
       "protocol: Illegal or missing hexadecimal sequence in chunked-encoding"},
      {"uma linha de cabecalho de 300 KB", resposta_crua(CABECALHO_DE_300_KB), "response header is too big: * > 65536"},
      {"4.000 cabecalhos", resposta_crua(cabecalhos_em_quantidade(4000)), texto_de_muitos_cabecalhos(4000)},
  };
  for (const auto& c : casos) {
    teste::ServidorHttps srv(ca_, [&](const std::string& p) {
      // Only the first request has this path, so the faulty reply is sent for the redirected one.
      // The count of two requests below proves that the redirect was followed before the failure.
      if (p.starts_with("GET /range/")) return teste::Roteiro{.status = 302, .local = "/seguinte"};
      return teste::Roteiro{.bruto = c.bruto};
    });
    auto r = privacidade::contar_vazamentos(SENHA, servico(srv.base()));
    ASSERT_FALSE(r.ok()) << c.nome;
    EXPECT_TRUE(casa(mensagem_de(r.erro()), c.esperado)) << c.nome << ": " << mensagem_de(r.erro());
    EXPECT_EQ(srv.pedidos().size(), 2u) << c.nome;
  }
}

TEST(Mascara, SoOPrefixoDoEnderecoDoPedido) {
  const std::string base = "https://faixas.exemplo/range/";
  struct Caso {
    std::string texto, prefixo, esperado;
  };
  // The prefix is masked only where it directly follows the path of `base`, in either case.
  // Elsewhere the same digits stay: 10485760 begins with 10485 and must remain readable, and a
  // space after "/range/" is enough to break the match.
  const Caso casos[] = {
      {"failed: https://faixas.exemplo/range/5BAA6", "5BAA6", "failed: https://faixas.exemplo/range/*****"},
      {"GET /range/5baa6 HTTP/1.1", "5BAA6", "GET /range/***** HTTP/1.1"},
      {"the response body is larger than request limit: 10485760", "10485",
       "the response body is larger than request limit: 10485760"},
      {"/range/10485 > 10485760", "10485", "/range/***** > 10485760"},
      {"5BAA6 /range/ 5BAA6", "5BAA6", "5BAA6 /range/ 5BAA6"},
  };
  for (const auto& c : casos) EXPECT_EQ(privacidade::esconder_prefixo(c.texto, base, c.prefixo), c.esperado) << c.texto;
}

TEST_F(ComServidor, LimiteComOsDigitosDoPrefixoFicaInteiro) {
  constexpr const char* senha = "senha739828";
  // Checks the premise: this password was picked because its hash starts with the same digits as
  // the limit 10485760. With another prefix, the test would pass without exercising the masking.
  ASSERT_TRUE(privacidade::sha1_hex(senha).starts_with("10485"));
  teste::ServidorHttps srv(ca_, [](const std::string&) {
    return teste::Roteiro{.corpo = std::string(privacidade::LIMITE_DA_RESPOSTA + 1, 'A')};
  });
  auto r = privacidade::contar_vazamentos(senha, servico(srv.base()));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(mensagem_de(r.erro()), "the response body is larger than request limit: 10485760");
  ASSERT_EQ(srv.pedidos().size(), 1u);
  EXPECT_TRUE(srv.pedidos()[0].starts_with("GET /range/10485 ")) << srv.pedidos()[0];
}

TEST(Segredo, TomadoDeUmBufferAlheioOApagaENaoDeixaCopiasAoMover) {
  // A text of 14 bytes, short enough for libstdc++ to keep inside the string object, a longer one,
  // and an empty one.
  for (std::string texto : {std::string(R"({"senha":"ab"})"), std::string(R"({"senha":"uma senha bem mais longa"})"),
                            std::string()}) {
    std::string origem = texto;
    auto tomado = privacidade::tomar_segredo(origem.data(), origem.size());
    EXPECT_EQ(tomado, texto);
    EXPECT_EQ(origem, std::string(texto.size(), '\0')) << "the source is wiped";
    // The point of forcing a heap buffer: moving a string kept inside its object copies the bytes
    // and leaves most of them behind in the source, whereas moving a heap buffer only passes the
    // pointer on.
    EXPECT_GT(tomado.capacity(), std::string().capacity()) << "even a short text lives on the heap";
    const char* bytes = tomado.data();
    std::string movido = std::move(tomado);
    std::string de_novo(std::move(movido));
    // The same address after two moves shows that no bytes were copied, so one wipe at the end
    // covers the text.
    EXPECT_EQ(de_novo.data(), bytes) << "moves hand the one buffer over";
    privacidade::apagar_segredo(de_novo);
    EXPECT_TRUE(de_novo.empty());
  }
}

TEST_F(ComServidor, FalhasDeConexaoEConfianca) {
  teste::ServidorHttps confiavel(ca_, [](const std::string&) { return teste::Roteiro{}; });
  teste::ServidorHttps so_localhost(ca_, [](const std::string&) { return teste::Roteiro{}; }, "DNS:localhost");
  teste::Autoridade estranha("Someone Else's Root");
  teste::ServidorHttps outra_raiz(estranha, [](const std::string&) { return teste::Roteiro{}; });

  // A reachable server with a valid certificate, paired with the built-in roots, which do not
  // include the one made for this test.
  auto embutidas = servico(confiavel.base());
  embutidas.raizes_pem = privacidade::servico_de_faixas_padrao().raizes_pem;
  struct Caso {
    const char* nome;
    privacidade::ServicoDeFaixas servico;
    std::string esperado;
  };
  const Caso casos[] = {
      {"porta fechada", servico("https://127.0.0.1:" + std::to_string(teste::porta_fechada()) + "/range/"),
       "io: Connection refused"},
      {"raiz que as embutidas nao conhecem", embutidas, "*"},
      {"certificado de outra raiz", servico(outra_raiz.base()), "*"},
      {"certificado de outro nome", servico(so_localhost.base()), "*"},
  };
  for (const auto& c : casos) {
    auto r = privacidade::contar_vazamentos(SENHA, c.servico);
    ASSERT_FALSE(r.ok()) << c.nome;
    std::string m = mensagem_de(r.erro());
    // Here "*" is a marker and not a pattern for `casa`: the exact words belong to the TLS
    // library, so only the mention of SSL is required.
    if (c.esperado == "*") {
      EXPECT_THAT(m, HasSubstr("SSL")) << c.nome << ": " << m;  // the TLS layer's own words
    } else {
      EXPECT_EQ(m, c.esperado) << c.nome;
    }
    EXPECT_THAT(m, Not(HasSubstr(PREFIXO))) << c.nome << ": " << m;
  }
  // Rejected certificates must stop the exchange before the request is written, so no server has
  // seen the prefix.
  EXPECT_TRUE(confiavel.pedidos().empty());
  EXPECT_TRUE(so_localhost.pedidos().empty());
  EXPECT_TRUE(outra_raiz.pedidos().empty());
}

TEST_F(ComServidor, AmbienteNaoAcrescentaRaizes) {
  teste::ServidorHttps srv(ca_, [](const std::string&) { return teste::Roteiro{}; });
  // The file holds the very root that signed the server's certificate, so the exchange would
  // succeed if any of these variables were honoured.
  const std::string arquivo = ::testing::TempDir() + "raiz_de_teste.pem";
  {
    std::FILE* f = std::fopen(arquivo.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(ca_.pem().data(), 1, ca_.pem().size(), f);
    std::fclose(f);
  }
  for (const char* v : {"SSL_CERT_FILE", "CURL_CA_BUNDLE"}) setenv(v, arquivo.c_str(), 1);
  setenv("SSL_CERT_DIR", ::testing::TempDir().c_str(), 1);
  teste::Autoridade outra("Unrelated Root");
  auto s = servico(srv.base());
  s.raizes_pem = outra.pem();
  auto r = privacidade::contar_vazamentos(SENHA, s);
  // Undone before the assertions, because a failed ASSERT leaves the test at once and `TearDown`
  // restores only the proxy variables.
  for (const char* v : {"SSL_CERT_FILE", "CURL_CA_BUNDLE", "SSL_CERT_DIR"}) unsetenv(v);
  std::remove(arquivo.c_str());
  ASSERT_FALSE(r.ok()) << "a root named by the environment was trusted";
  EXPECT_THAT(mensagem_de(r.erro()), HasSubstr("SSL"));
  EXPECT_TRUE(srv.pedidos().empty());
}

TEST_F(ComServidor, PrazosTerminamComoRede) {
  teste::PortaMuda muda;
  auto s = servico("https://127.0.0.1:" + std::to_string(muda.porta()) + "/range/");
  s.prazo_conexao = 1s;
  auto r = privacidade::contar_vazamentos(SENHA, s);
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(mensagem_de(r.erro()).starts_with("io: ")) << mensagem_de(r.erro());

  teste::ServidorHttps parado(ca_, [](const std::string&) {
    return teste::Roteiro{.corpo = "AA", .parar_no_meio = true};
  });
  // Starting from a new service drops the shortened connection deadline, so this part depends on
  // the stall deadline alone: the reply begins and then stops halfway.
  s = servico(parado.base());
  s.prazo_parado = 1s;
  r = privacidade::contar_vazamentos(SENHA, s);
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(mensagem_de(r.erro()).starts_with("io: ")) << mensagem_de(r.erro());
}

TEST_F(ComServidor, SenhaVaziaNaoConecta) {
  teste::ServidorHttps srv(ca_, [](const std::string&) { return teste::Roteiro{}; });
  auto r = privacidade::contar_vazamentos("", servico(srv.base()));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erro(), ErroComando::vazio());
  // Counts connections and not requests: an empty password must be refused before the network is
  // touched at all.
  EXPECT_EQ(srv.conexoes(), 0u);
}

TEST_F(ComServidor, ProxyDoAmbienteEUsadoENoProxyVaiDireto) {
  teste::ServidorHttps srv(ca_, [](const std::string&) { return teste::Roteiro{.corpo = std::string(SUFIXO) + ":1"}; });
  // One proxy opens the tunnel; the other turns CONNECT down.
  teste::ProxyConnect proxy, recusa(true);
  const std::string tunel = "CONNECT 127.0.0.1:" + std::to_string(srv.porta()) + " HTTP/1.1";

  // ALL_PROXY comes before HTTPS_PROXY, which libcurl alone would prefer.
  setenv("HTTPS_PROXY", ("http://127.0.0.1:" + std::to_string(teste::porta_fechada())).c_str(), 1);
  setenv("ALL_PROXY", proxy.endereco().c_str(), 1);
  auto r = privacidade::contar_vazamentos(SENHA, servico(srv.base()));
  ASSERT_TRUE(r.ok()) << mensagem_de(r.erro());
  EXPECT_EQ(r->vezes, 1u);
  // The proxy learns just the host and port. The path with the prefix travels inside the tunnel,
  // encrypted.
  EXPECT_EQ(proxy.pedidos(), std::vector<std::string>{tunel});
  EXPECT_EQ(srv.pedidos().size(), 1u);

  setenv("ALL_PROXY", recusa.endereco().c_str(), 1);
  r = privacidade::contar_vazamentos(SENHA, servico(srv.base()));
  ASSERT_FALSE(r.ok());
  EXPECT_TRUE(mensagem_de(r.erro()).starts_with("CONNECT proxy failed: ")) << mensagem_de(r.erro());
  // The count has not moved: when the proxy refuses, the request is not retried over a direct
  // connection.
  EXPECT_EQ(srv.pedidos().size(), 1u);

  unsetenv("ALL_PROXY");
  r = privacidade::contar_vazamentos(SENHA, servico(srv.base()));
  ASSERT_FALSE(r.ok()) << "HTTPS_PROXY points at a closed port";
  EXPECT_EQ(mensagem_de(r.erro()), "io: Connection refused");

  // HTTPS_PROXY still points at the closed port, so success here can only come from going around
  // it.
  setenv("NO_PROXY", "127.0.0.1", 1);
  r = privacidade::contar_vazamentos(SENHA, servico(srv.base()));
  ASSERT_TRUE(r.ok()) << mensagem_de(r.erro());
  EXPECT_EQ(srv.pedidos().size(), 2u);
}

TEST_F(ComServidor, ConselhoNoIdiomaDoFimDaTroca) {
  // If both languages had the same text, the final comparison would pass whichever one was used.
  ASSERT_NE(privacidade::traduzir("en", "senha-conselho-limpa"), privacidade::traduzir("pt-BR", "senha-conselho-limpa"));
  privacidade::mudar_idioma("pt-BR");
  // Two signals fix the order across threads: the request reaches the server, the language
  // changes, and only then is the reply let go. `chegou` can be set once, so this handler must
  // serve a single request; a second `set_value` would throw.
  std::promise<void> chegou, liberar;
  auto liberado = liberar.get_future().share();
  teste::ServidorHttps srv(ca_, [&](const std::string&) {
    return teste::Roteiro{.antes = [&] { chegou.set_value(); }, .segurar = liberado};
  });
  auto f = std::async(std::launch::async, [&] { return privacidade::contar_vazamentos(SENHA, servico(srv.base())); });
  chegou.get_future().wait();
  privacidade::mudar_idioma("en");
  liberar.set_value();
  auto r = f.get();
  // Restored before the first ASSERT, which could otherwise return early and leave English in
  // force for later tests.
  privacidade::mudar_idioma("pt-BR");
  ASSERT_TRUE(r.ok()) << mensagem_de(r.erro());
  EXPECT_EQ(r->conselho, privacidade::traduzir("en", "senha-conselho-limpa"));
}

TEST_F(ComServidor, DesistirInterrompeATroca) {
  std::atomic<bool> desistir{false};
  std::promise<void> chegou;
  teste::ServidorHttps srv(ca_, [&](const std::string&) {
    // The long delay leaves the exchange waiting on the server, so a prompt return has to come
    // from the flag.
    return teste::Roteiro{.atraso = 60s, .antes = [&] { chegou.set_value(); }};
  });
  auto s = servico(srv.base());
  s.desistir = &desistir;
  auto f = std::async(std::launch::async, [&] { return privacidade::contar_vazamentos(SENHA, s); });
  // Waiting for the request means the flag interrupts an exchange under way, not one that has yet
  // to start. `desistir` is shared by pointer and must outlive the call, which `f.get()` ensures.
  chegou.get_future().wait();
  desistir = true;
  auto r = f.get();
  ASSERT_FALSE(r.ok());
  // The full text is compared because timeouts begin with "io: " too, and the prefix alone would
  // not tell them apart.
  EXPECT_EQ(mensagem_de(r.erro()), "io: the check was stopped");
}

}  // namespace
