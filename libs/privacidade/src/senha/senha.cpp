/*
 * Looks a password up in a breach-range service without sending the password: it takes the SHA-1
 * digest in hex, puts the first five digits in the address and searches the reply for the other
 * 35. contar_vazamentos drives the work and sets up the curl handle; during the transfer the
 * header and body callbacks fill one shared Troca. If the transfer fails, descrever_falha turns
 * that Troca and curl's code into a line of text, and esconder_prefixo masks the five digits in
 * it. If it succeeds, the body goes through corpo_como_texto and then contar_na_faixa, and the
 * count picks the advice.
 */
#include "privacidade/senha/senha.hpp"

#include <curl/curl.h>
#include <locale.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

#include "privacidade/configuracao.hpp"
#include "privacidade/base/embutido.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "privacidade/base/espacos_unicode.hpp"

namespace privacidade {

// The extern is needed: a const at namespace scope would otherwise be local to this source file
// and not link to the table defined elsewhere.
extern const TabelaEmbutida RAIZES_EMBUTIDAS;

namespace {

// A SHA-1 digest is 20 bytes, so 40 hex digits; 5 go in the address and 35 are left to compare.
constexpr std::size_t TAMANHO_DO_SUFIXO = 35;

using espacos_unicode::aparar;

// Folds ASCII letters by hand, so the result does not depend on the locale; bytes from 0x80 up
// must match exactly.
bool iguais_sem_caixa(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
    if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
    if (x != y) return false;
  }
  return true;
}

// Reads a plain decimal with at most one leading plus sign: "+12" gives 12. Empty text, "1,234",
// "-5" and a number too large for 64 bits all give 0, the same as a count of zero.
std::uint64_t ler_contagem(std::string_view t) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return 0;
  std::uint64_t n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    auto d = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since unsigned arithmetic would wrap silently.
    // 18446744073709551615 still passes; with a last digit of 6 the limit is one lower and the
    // result is 0.
    if (n > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return 0;
    n = n * 10 + d;
  }
  return n;
}

// Length of the valid UTF-8 sequence at `i`, 0 when the bytes there are not one.
std::size_t sequencia_valida(std::string_view t, std::size_t i) {
  // Reads without a bounds check, so `i` must be inside the text; cont checks the bound before it
  // reads a following byte.
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[i + k]); };
  auto cont = [&](std::size_t k) { return i + k < t.size() && (b(k) & 0xC0) == 0x80; };
  unsigned char c = b(0);
  if (c < 0x80) return 1;
  // The range starts at C2 because C0 and C1 could only begin overlong forms of ASCII characters.
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
    if (c == 0xED && b(1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && b(1) < 0x90) return 0;   // overlong
    if (c == 0xF4 && b(1) >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

bool comeca_sem_caixa(std::string_view t, std::string_view prefixo) {
  return t.size() >= prefixo.size() && iguais_sem_caixa(t.substr(0, prefixo.size()), prefixo);
}

// The system's text for an error number, in English whatever the user's locale.
std::string texto_de_errno(long codigo) {
  // Created on the first call and kept for the life of the process. If it can't be created, the
  // text falls back to strerror, which follows the current locale.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (c) return strerror_l(static_cast<int>(codigo), c);
  return std::strerror(static_cast<int>(codigo));
}

void iniciar_curl() {
  // Threads that arrive together wait here until the one global initialisation is done, so a
  // handle is created only after it.
  static std::once_flag uma_vez;
  std::call_once(uma_vez, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one exchange, written by the callbacks while curl runs and read afterwards. The flags
// record why a callback stopped the transfer, because curl reports such stops with one general
// write error.
struct Troca {
  CURL* h = nullptr;
  std::string corpo;
  std::string codificacao;  // Content-Encoding of the current reply
  std::size_t cabecalho = 0;  // bytes of the current reply's head so far
  bool cabecalho_completo = false;
  // Request bytes sent when the last head was whole: more sent since means that the
  // reply to a newer request was awaited or being read when the exchange failed.
  long pedido_no_ultimo_cabecalho = 0;
  bool status_de_falha = false;
  bool grande_demais = false;
  bool cabecalho_grande_demais = false;
  bool versao_estranha = false;
  bool sem_memoria = false;
  const std::atomic<bool>* desistir = nullptr;
};

long status_atual(CURL* h) {
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// The total covers the requests of the whole redirect chain, so it grows with each hop; it is 0
// while nothing has been sent.
long bytes_pedidos(CURL* h) {
  long n = 0;
  curl_easy_getinfo(h, CURLINFO_REQUEST_SIZE, &n);
  return n;
}

// libcurl lets some status lines through that are not HTTP/1.x ("HTTP/2.0 200" on a
// 1.1 connection); the check reads only HTTP/1.0 and HTTP/1.1 replies.
bool linha_de_status_http1(std::string_view linha) {
  if (!linha.starts_with("HTTP/1.0 ") && !linha.starts_with("HTTP/1.1 ")) return false;
  // Nine is the length of "HTTP/1.1 ". What follows must be three digits and then a space, a line
  // break or the end, so "HTTP/1.1 2000" is refused at its fourth digit.
  linha.remove_prefix(9);
  if (linha.size() < 3) return false;
  for (std::size_t i = 0; i < 3; ++i)
    if (linha[i] < '0' || linha[i] > '9') return false;
  return linha.size() == 3 || linha[3] == ' ' || linha[3] == '\r' || linha[3] == '\n';
}

size_t ao_receber_cabecalho(char* dados, size_t, size_t n, void* p) {
  // curl hands over one header line per call with an element size of 1, so n is the byte count.
  // Returning anything other than n aborts the transfer.
  auto* t = static_cast<Troca*>(p);
  std::string_view linha(dados, n);
  // Each reply of a redirect chain starts afresh: only the last one's body counts.
  if (linha.starts_with("HTTP/")) {
    t->corpo.clear();
    t->codificacao.clear();
    t->cabecalho = 0;
    t->cabecalho_completo = false;
    if (!linha_de_status_http1(linha)) {
      t->versao_estranha = true;
      return 0;
    }
  } else if (comeca_sem_caixa(linha, "content-encoding:")) {
    // Skips the 17 characters of "content-encoding:". If the header comes more than once, the last
    // value stays.
    t->codificacao = aparar(linha.substr(17));
  }
  // The line is added before the test, so on failure the total reported includes the line that
  // crossed the limit.
  t->cabecalho += n;
  if (t->cabecalho > LIMITE_DO_CABECALHO) {
    t->cabecalho_grande_demais = true;
    return 0;
  }
  // An empty line closes the head. The request total noted here lets descrever_falha tell later
  // whether another request has gone out since.
  if (linha == "\r\n" || linha == "\n") {
    t->cabecalho_completo = true;
    t->pedido_no_ultimo_cabecalho = bytes_pedidos(t->h);
  }
  return n;
}

size_t ao_receber_corpo(char* dados, size_t, size_t n, void* p) {
  auto* t = static_cast<Troca*>(p);
  long status = status_atual(t->h);
  // An error reply is stopped at its first piece of body, since its status alone decides the
  // message.
  if (status >= 400 && status <= 599) {
    t->status_de_falha = true;
    return CURL_WRITEFUNC_ERROR;
  }
  // curl has already unpacked gzip when it calls this, so the limit holds for the decoded size and
  // also stops a small reply that expands greatly.
  if (t->corpo.size() + n > LIMITE_DA_RESPOSTA) {
    t->grande_demais = true;
    return CURL_WRITEFUNC_ERROR;
  }
  // The exception must not travel through curl's C code, so it becomes a flag and an error return.
  try {
    t->corpo.append(dados, n);
  } catch (const std::bad_alloc&) {
    t->sem_memoria = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return n;
}

int ao_progredir(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Troca*>(p);
  // A nonzero result makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK. The flag may be
  // set from another thread, which is why it is atomic.
  return t->desistir && t->desistir->load() ? 1 : 0;
}

std::string texto_de_limite() {
  return "the response body is larger than request limit: " + std::to_string(LIMITE_DA_RESPOSTA);
}

std::string texto_de_cabecalho_grande(std::size_t tamanho) {
  return "response header is too big: " + std::to_string(tamanho) + " > " + std::to_string(LIMITE_DO_CABECALHO);
}

// Judges by how the reason text begins, because a receive error carries the same curl code whether
// TLS or the HTTP parser failed.
bool da_camada_tls(std::string_view motivo) {
  return motivo.starts_with("OpenSSL") || motivo.starts_with("SSL") || motivo.starts_with("TLS");
}

// The one-line description of a failed exchange: the row of its kind, with libcurl's
// own reason where the row takes one.
std::string descrever_falha(CURLcode rc, const Troca& t, const char* buffer) {
  CURL* h = t.h;
  // curl writes to the buffer only when it has details, so the caller must hand it in zeroed; when
  // empty, the general text for the code is used.
  const std::string motivo = buffer[0] ? buffer : curl_easy_strerror(rc);
  // The proxy's answer to CONNECT, kept apart from the status of the service; it stays 0 when no
  // tunnel was asked for.
  long connect = 0;
  curl_easy_getinfo(h, CURLINFO_HTTP_CONNECTCODE, &connect);
  long os = 0;
  curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &os);
  const long status = status_atual(h);
  const long pedidos = bytes_pedidos(h);
  // Where the exchange stood: awaiting or reading the head of a reply, or past a
  // whole head, reading its body or about to follow its redirect.
  const bool lendo_cabecalho = pedidos > t.pedido_no_ultimo_cabecalho || !t.cabecalho_completo;
  // Say a request of 180 bytes got a whole 301 head: 180 were noted and 180 are sent, so a failure
  // now belongs to the redirect. Once the next request brings the total to 360, the exchange is
  // awaiting a head again.
  const bool seguindo = !lendo_cabecalho && status >= 300 && status <= 399;
  const auto io = [&] { return "io: " + (os != 0 ? texto_de_errno(os) : motivo); };

  // The flags come before the switch because rc is then just the write error that the callbacks
  // provoked, and would hide the cause.
  if (t.status_de_falha) return "http status: " + std::to_string(status);
  if (t.grande_demais || rc == CURLE_FILESIZE_EXCEEDED) return texto_de_limite();
  if (t.cabecalho_grande_demais) return texto_de_cabecalho_grande(t.cabecalho);
  if (t.versao_estranha) return "protocol: Unsupported HTTP version in response";
  if (connect >= 300) return "CONNECT proxy failed: unsuccessful tunnel (" + std::to_string(connect) + ")";
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "host not found";
    case CURLE_TOO_MANY_REDIRECTS:
      return "too many redirects";
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      // The same codes say that a reply was not HTTP/1.x and that a Location could
      // not be followed; before any request they are about the address itself.
      if (pedidos == 0) return motivo;
      return seguindo ? "redirect failed" : "protocol: " + motivo;
    case CURLE_OUT_OF_MEMORY:
      // libcurl refuses a header line longer than it holds with this code and no
      // reason; the head then held at least that much beyond the lines before it.
      if (!t.sem_memoria && lendo_cabecalho && pedidos > 0)
        return texto_de_cabecalho_grande(t.cabecalho + CURL_MAX_HTTP_HEADER);
      return "io: out of memory";
    case CURLE_WRITE_ERROR:
      if (t.sem_memoria) return "io: out of memory";
      return io();
    case CURLE_RECV_ERROR:
      // Without an error of the system, libcurl refused what it read (a chunk
      // length, say), unless the TLS layer failed underneath.
      if (os == 0 && pedidos > 0 && !seguindo && !da_camada_tls(motivo)) return "protocol: " + motivo;
      return io();
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP_RETURNED_ERROR:
      return "protocol: " + motivo;
    case CURLE_GOT_NOTHING:
      return "protocol: empty reply from server";
    // Drops curl's own lead-in so the line does not say twice that decoding failed. Without a
    // noted encoding it names gzip, the one encoding requested.
    case CURLE_BAD_CONTENT_ENCODING: {
      std::string_view razao = motivo;
      constexpr std::string_view curl_diz = "Error while processing content unencoding: ";
      if (razao.starts_with(curl_diz)) razao.remove_prefix(curl_diz.size());
      return (t.codificacao.empty() ? std::string("gzip") : t.codificacao) + " decompression failed: " +
             std::string(razao);
    }
    case CURLE_PROXY:
      return "CONNECT proxy failed: " + motivo;
    case CURLE_ABORTED_BY_CALLBACK:
      return "io: the check was stopped";
    // TLS and certificate failures keep curl's reason as it is, without the "io: " that the other
    // transport errors get.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
      return motivo;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
      return io();
    default:
      // Time-outs and whatever else ends a transfer: the client's reason.
      return "io: " + motivo;
  }
}

struct FecharCurl {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct FecharLista {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

void apagar_segredo(std::string& segredo) {
  // Wipes the whole capacity, since characters of an earlier, longer value may remain past the
  // current size. OPENSSL_cleanse is used because a plain memset before discarding may be
  // optimised away.
  if (segredo.capacity() > 0) OPENSSL_cleanse(segredo.data(), segredo.capacity());
  segredo.clear();
}

std::string tomar_segredo(char* origem, std::size_t tamanho) {
  std::string copia;
  // Asking for more than the inline capacity forces a heap buffer, so later moves pass on the
  // pointer and leave no characters behind in the old string object. With an inline capacity of
  // 15, even a 4-character secret reserves 16.
  copia.reserve(std::max(tamanho, std::string().capacity() + 1));
  copia.assign(origem, tamanho);
  // Wiped after the copy is complete, so the caller's buffer must be writable and its content is
  // gone on return.
  OPENSSL_cleanse(origem, tamanho);
  return copia;
}

std::string esconder_prefixo(std::string texto, std::string_view base, std::string_view prefixo) {
  std::string_view caminho = base;
  if (auto esquema = base.find("://"); esquema != std::string_view::npos) {
    auto barra = base.find('/', esquema + 3);
    if (barra != std::string_view::npos) caminho = base.substr(barra);
  }
  if (prefixo.empty()) return texto;
  // The bound leaves room for path and prefix together, so the substr calls below stay in range
  // and a text that is too short is returned unchanged.
  for (std::size_t p = 0; p + caminho.size() + prefixo.size() <= texto.size();) {
    std::string_view aqui = std::string_view(texto).substr(p);
    if (comeca_sem_caixa(aqui, caminho) && iguais_sem_caixa(aqui.substr(caminho.size(), prefixo.size()), prefixo)) {
      // Five characters become five asterisks, so the length and the later positions do not shift.
      texto.replace(p + caminho.size(), prefixo.size(), prefixo.size(), '*');
      p += caminho.size() + prefixo.size();
    } else {
      ++p;
    }
  }
  return texto;
}

std::string sha1_hex(std::string_view bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int tamanho = 0;
  // Failure gives an empty string; the caller must check for 40 digits before cutting the digest
  // up.
  if (EVP_Digest(bytes.data(), bytes.size(), md, &tamanho, EVP_sha1(), nullptr) != 1 || tamanho != 20)
    return {};
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string hex(40, '0');
  for (unsigned i = 0; i < tamanho; ++i) {
    // The high half of the byte comes first: 0x5B is written as '5' and 'B'.
    hex[2 * i] = HEX[md[i] >> 4];
    hex[2 * i + 1] = HEX[md[i] & 0x0F];
  }
  OPENSSL_cleanse(md, sizeof md);
  return hex;
}

// Takes "SUFFIX:COUNT" lines and stops at the first whose left side matches. Lines without a colon
// or with another length are skipped; no match gives 0, and so does a match whose count can't be
// read.
std::uint64_t contar_na_faixa(std::string_view texto, std::string_view sufixo) {
  while (!texto.empty()) {
    std::size_t fim = texto.find('\n');
    std::string_view linha = texto.substr(0, fim);
    // The rest is cut off before the line is examined, so each continue moves on; a last line
    // without a line break empties the text and ends the loop.
    texto = fim == std::string_view::npos ? std::string_view{} : texto.substr(fim + 1);
    linha = aparar(linha);
    std::size_t dois_pontos = linha.find(':');
    if (dois_pontos == std::string_view::npos) continue;
    std::string_view esquerda = linha.substr(0, dois_pontos);
    if (esquerda.size() != TAMANHO_DO_SUFIXO || !iguais_sem_caixa(esquerda, sufixo)) continue;
    return ler_contagem(aparar(linha.substr(dois_pontos + 1)));
  }
  return 0;
}

std::optional<std::string> corpo_como_texto(std::string body, std::string_view tipo_de_conteudo) {
  std::size_t i = 0;
  while (i < body.size()) {
    std::size_t n = sequencia_valida(body, i);
    if (n == 0) break;
    i += n;
  }
  // Fully valid text, the empty body included, is returned whatever its content type.
  if (i == body.size()) return body;
  while (!tipo_de_conteudo.empty() && (tipo_de_conteudo.front() == ' ' || tipo_de_conteudo.front() == '\t'))
    tipo_de_conteudo.remove_prefix(1);
  if (!comeca_sem_caixa(tipo_de_conteudo, "text/")) return std::nullopt;
  std::string texto;
  texto.reserve(body.size());
  texto.append(body, 0, i);
  while (i < body.size()) {
    std::size_t n = sequencia_valida(body, i);
    if (n == 0) {
      texto += '?';
      ++i;
    } else {
      texto.append(body, i, n);
      i += n;
    }
  }
  return texto;
}

// The names are tried in order and the first usable value wins; an empty or unusable one passes
// the turn to the next. The reader is a parameter, so the lookup does not depend on the real
// environment.
std::optional<std::string> proxy_do_ambiente(const std::function<const char*(const char*)>& ler) {
  static constexpr const char* NOMES[] = {"ALL_PROXY", "all_proxy", "HTTPS_PROXY", "https_proxy", "HTTP_PROXY", "http_proxy"};
  static constexpr std::string_view ESQUEMAS[] = {"http", "https", "socks4", "socks4a", "socks5", "socks5h"};
  for (const char* nome : NOMES) {
    const char* valor = ler(nome);
    if (!valor || !*valor) continue;
    std::string endereco = valor;
    if (endereco.find("://") == std::string::npos) endereco = "http://" + endereco;
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    bool usavel = false;
    // The flag lets the parser accept schemes this libcurl does not support, which leaves the
    // decision to ESQUEMAS below.
    if (curl_url_set(u, CURLUPART_URL, endereco.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
      char* esquema = nullptr;
      char* host = nullptr;
      if (curl_url_get(u, CURLUPART_SCHEME, &esquema, 0) == CURLUE_OK &&
          curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host) {
        for (auto e : ESQUEMAS) usavel = usavel || iguais_sem_caixa(esquema, e);
      }
      // Freed on both outcomes: the scheme may have been read even if the host was not, and
      // curl_free accepts null.
      curl_free(esquema);
      curl_free(host);
    }
    curl_url_cleanup(u);
    if (usavel) return endereco;
  }
  return std::nullopt;
}

const ServicoDeFaixas& servico_de_faixas_padrao() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const ServicoDeFaixas padrao{
      .base = configuracao::URL_DAS_FAIXAS,
      .raizes_pem = std::string(RAIZES_EMBUTIDAS.texto("/raizes.pem")),
  };
  return padrao;
}

ResultadoComando<Vazamentos> contar_vazamentos(std::string_view senha) {
  return contar_vazamentos(senha, servico_de_faixas_padrao());
}

ResultadoComando<Vazamentos> contar_vazamentos(std::string_view senha, const ServicoDeFaixas& servico) {
  // An empty password has its own error and no request is made for it.
  if (senha.empty()) return Falha{ErroComando::vazio()};

  std::string digesto = sha1_hex(senha);
  ApagarAoSair apaga_digesto(digesto);
  if (digesto.size() != 40) return Falha{ErroComando::rede("sha1: digest failed")};
  const std::string prefixo = digesto.substr(0, 5);
  // These 35 digits stay local and are compared only here; the five in prefixo are the part that
  // leaves the machine.
  std::string sufixo = digesto.substr(5);
  ApagarAoSair apaga_sufixo(sufixo);
  const std::string endereco = servico.base + prefixo;

  iniciar_curl();
  std::unique_ptr<CURL, FecharCurl> h(curl_easy_init());
  if (!h) return Falha{ErroComando::rede("io: cannot create the HTTP client")};
  std::unique_ptr<curl_slist, FecharLista> cabecalhos;
  for (const std::string& linha : {std::string("Add-Padding: true"),
                                   std::string("User-Agent: Sorvanta/") + configuracao::VERSAO}) {
    // On failure append returns null and leaves the old list intact, still owned by cabecalhos.
    curl_slist* l = curl_slist_append(cabecalhos.get(), linha.c_str());
    if (!l) return Falha{ErroComando::rede("io: out of memory")};
    (void)cabecalhos.release();
    // Append returns the same head node once the list has one. Without the release before it,
    // reset would free the very list it is about to hold.
    cabecalhos.reset(l);
  }

  Troca troca;
  troca.h = h.get();
  troca.desistir = servico.desistir;
  char buffer[CURL_ERROR_SIZE] = {};
  // The cast is needed because curl_blob takes a non-const pointer; with CURL_BLOB_COPY curl keeps
  // its own copy of the bytes.
  curl_blob raizes{const_cast<char*>(servico.raizes_pem.data()), servico.raizes_pem.size(), CURL_BLOB_COPY};
  auto ms = [](std::chrono::seconds s) { return static_cast<long>(std::chrono::milliseconds(s).count()); };
  const auto proxy = proxy_do_ambiente([](const char* nome) { return std::getenv(nome); });
  const char* sem_proxy = std::getenv("NO_PROXY");
  // The lower-case name counts only when the other is unset; an empty NO_PROXY is still a value
  // and is passed on.
  if (!sem_proxy) sem_proxy = std::getenv("no_proxy");

  CURL* c = h.get();
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, buffer);
  curl_easy_setopt(c, CURLOPT_URL, endereco.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  // Redirects are held to https as well, so a reply can't move the request to an unencrypted
  // address.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  // A fresh connection for each hop of a redirect: a kept-alive one that the server
  // has dropped would be retried, and the error of the dropped one would stand in
  // for the real failure.
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
  // Sets the lowest version accepted; newer ones can still be negotiated.
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // Only the given roots: no system store, no file or folder named by the environment.
  curl_easy_setopt(c, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &raizes);
  curl_easy_setopt(c, CURLOPT_PROXY_CAINFO, nullptr);
  curl_easy_setopt(c, CURLOPT_PROXY_CAPATH, nullptr);
  curl_easy_setopt(c, CURLOPT_PROXY_CAINFO_BLOB, &raizes);
  // An empty proxy keeps libcurl from reading the environment in its own order.
  curl_easy_setopt(c, CURLOPT_PROXY, proxy ? proxy->c_str() : "");
  if (sem_proxy) curl_easy_setopt(c, CURLOPT_NOPROXY, sem_proxy);
  // Keeps curl from using signals for its time-outs, which would affect the whole process when
  // several threads run.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms(servico.prazo_conexao));
  // Together with the next option: less than one byte per second throughout prazo_parado ends the
  // transfer, even if prazo_total is still far off.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(servico.prazo_parado.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms(servico.prazo_total));
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, ao_receber_cabecalho);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &troca);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, ao_receber_corpo);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &troca);
  // curl leaves progress calls off by default; they are turned on only when there is a flag to
  // watch.
  if (servico.desistir) {
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ao_progredir);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &troca);
  }

  CURLcode rc = curl_easy_perform(c);
  long status = status_atual(c);
  // An error reply with an empty body never reaches ao_receber_corpo, so curl reports success. A
  // 404 of length 0 is turned here into the same failure as one with a body.
  if (rc == CURLE_OK && status >= 400 && status <= 599) {
    troca.status_de_falha = true;
    rc = CURLE_WRITE_ERROR;
  }
  if (rc != CURLE_OK) {
    return Falha{ErroComando::rede(esconder_prefixo(descrever_falha(rc, troca, buffer), servico.base, prefixo))};
  }

  // The text belongs to the handle and must not be freed; it is null when the reply had no content
  // type, and then invalid UTF-8 is refused.
  const char* tipo = nullptr;
  curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo);
  auto texto = corpo_como_texto(std::move(troca.corpo), tipo ? tipo : "");
  if (!texto) return Falha{ErroComando::rede("io: stream did not contain valid UTF-8")};

  Vazamentos v;
  v.vezes = contar_na_faixa(*texto, sufixo);
  std::string_view idioma = idioma_atual();
  v.conselho = traduzir(idioma, v.vezes > 0 ? "senha-conselho-vazou" : "senha-conselho-limpa");
  return v;
}

}  // namespace privacidade
