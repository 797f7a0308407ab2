/*
 * Runs loopback fixtures for HTTPS client tests: a throwaway certificate authority, a scripted TLS
 * server, a CONNECT proxy and two kinds of port that give no answer. Autoridade signs a leaf
 * certificate, ServidorHttps loads it, and its acceptor thread hands every accepted connection to
 * a new thread that reads one request, asks the Roteirista for a Roteiro and plays it back.
 * ProxyConnect has the same acceptor and worker layout but relays raw bytes. Workers share an
 * Estado whose mutex guards the recorded requests and the thread list. Destructors raise parar,
 * join the acceptor, then the workers, and close the listening socket last.
 */
#include "servidor_https.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <condition_variable>
#include <stdexcept>
#include <csignal>
#include <thread>

namespace teste {

namespace {

void exigir(bool ok, const char* o_que) {
  if (!ok) throw std::runtime_error(std::string("test server: ") + o_que);
}

// The memory BIO owns the bytes that p points at, so they are copied into the string before
// BIO_free.
std::string para_pem(X509* x) {
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(b, x);
  char* p = nullptr;
  long n = BIO_get_mem_data(b, &p);
  std::string s(p, static_cast<std::size_t>(n));
  BIO_free(b);
  return s;
}

std::string para_pem(EVP_PKEY* k) {
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
  char* p = nullptr;
  long n = BIO_get_mem_data(b, &p);
  std::string s(p, static_cast<std::size_t>(n));
  BIO_free(b);
  return s;
}

// X509_add_ext stores its own copy, so the extension is freed here. Position -1 appends, which
// keeps extensions in call order.
void extensao(X509* x, X509V3_CTX* ctx, int nid, const char* valor) {
  X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, ctx, nid, valor);
  exigir(e != nullptr, "certificate extension");
  X509_add_ext(x, e, -1);
  X509_EXTENSION_free(e);
}

// A null emissor produces a self-signed CA certificate; otherwise the result is a server leaf
// signed with chave_emissor. The caller owns the returned X509 and keeps ownership of the keys
// passed in.
X509* certificado(EVP_PKEY* chave, const char* nome, X509* emissor, EVP_PKEY* chave_emissor, const std::string& san) {
  X509* x = X509_new();
  // The field counts from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(x, 2);
  unsigned char serie[16];
  RAND_bytes(serie, sizeof serie);
  // Clearing the top bit keeps the serial within 127 bits, so its DER form needs no extra leading
  // zero byte: a first byte of 0xFF becomes 0x7F.
  serie[0] &= 0x7F;
  BIGNUM* bn = BN_bin2bn(serie, sizeof serie, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(x));
  BN_free(bn);
  // Validity starts an hour in the past, so a small clock difference does not make the new
  // certificate look not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 7 * 86400);
  X509_set_pubkey(x, chave);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(nome), -1, -1, 0);
  // The subject has to be filled in before this, because a self-signed certificate copies its own
  // subject as issuer.
  X509_set_issuer_name(x, X509_get_subject_name(emissor ? emissor : x));
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, emissor ? emissor : x, x, nullptr, nullptr, 0);
  if (emissor) {
    extensao(x, &ctx, NID_basic_constraints, "critical,CA:FALSE");
    extensao(x, &ctx, NID_key_usage, "critical,digitalSignature");
    extensao(x, &ctx, NID_ext_key_usage, "serverAuth");
    // "hash" is computed from the public key, so X509_set_pubkey must have run. The authority
    // identifier below is read from the issuer's subject key identifier, which the CA branch adds
    // for that reason.
    extensao(x, &ctx, NID_subject_key_identifier, "hash");
    extensao(x, &ctx, NID_authority_key_identifier, "keyid:always");
    extensao(x, &ctx, NID_subject_alt_name, san.c_str());
  } else {
    extensao(x, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    extensao(x, &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    extensao(x, &ctx, NID_subject_key_identifier, "hash");
  }
  // Signing comes last because the signature covers every field and extension set above.
  exigir(X509_sign(x, chave_emissor ? chave_emissor : chave, EVP_sha256()) > 0, "signing");
  return x;
}

std::string comprimir_gzip(const std::string& dados) {
  z_stream z{};
  // Window bits of 15 + 16 ask zlib for a gzip header and trailer instead of the zlib wrapper,
  // matching the Content-Encoding that atender sends.
  exigir(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK, "deflateInit2");
  // The buffer is sized for the worst case, because deflate is called once with Z_FINISH and must
  // reach the end of the stream in that call. The unused tail is cut off afterwards.
  std::string saida(deflateBound(&z, dados.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.data()));
  z.avail_in = static_cast<uInt>(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = static_cast<uInt>(saida.size());
  exigir(deflate(&z, Z_FINISH) == Z_STREAM_END, "deflate");
  saida.resize(z.total_out);
  deflateEnd(&z);
  return saida;
}

// Returns a listening loopback socket owned by the caller and writes its port to porta. Binding to
// port 0 lets the kernel choose a free one, so getsockname is needed to learn it. Connections can
// queue as soon as this returns, even before anyone calls accept.
int ouvir(std::uint16_t& porta) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  exigir(fd >= 0, "socket");
  int um = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  exigir(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0, "bind");
  exigir(::listen(fd, 64) == 0, "listen");
  socklen_t n = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  porta = ntohs(a.sin_port);
  return fd;
}

}  // namespace

Autoridade::Autoridade(const std::string& nome) {
  EVP_PKEY* k = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  exigir(k != nullptr, "key");
  X509* x = certificado(k, nome.c_str(), nullptr, nullptr, "");
  chave_ = k;
  cert_ = x;
  pem_ = para_pem(x);
}

Autoridade::~Autoridade() {
  X509_free(static_cast<X509*>(cert_));
  EVP_PKEY_free(static_cast<EVP_PKEY*>(chave_));
}

// Each call makes a fresh key pair. The OpenSSL objects are freed once both PEM texts exist, so
// the result does not depend on this object's lifetime.
Autoridade::Emitido Autoridade::emitir(const std::string& san) const {
  EVP_PKEY* k = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  exigir(k != nullptr, "key");
  X509* x = certificado(k, "sorvanta test server", static_cast<X509*>(cert_), static_cast<EVP_PKEY*>(chave_), san);
  Emitido e{para_pem(x), para_pem(k)};
  X509_free(x);
  EVP_PKEY_free(k);
  return e;
}

// m guards parar, atendentes, pedidos and conexoes. roteiro, ctx and fd are set before the
// acceptor starts and are then read without the lock.
struct ServidorHttps::Estado {
  Roteirista roteiro;
  SSL_CTX* ctx = nullptr;
  int fd = -1;
  std::thread aceitador;
  mutable std::mutex m;
  std::condition_variable cv;
  bool parar = false;
  std::vector<std::thread> atendentes;
  std::vector<std::string> pedidos;
  std::size_t conexoes = 0;

  // Sleeps up to `d`; false when the server is being torn down.
  bool esperar(std::chrono::milliseconds d) {
    std::unique_lock l(m);
    // The predicate form ignores spurious wakeups and returns the value of parar, hence the
    // negation. A zero duration just samples the flag.
    return !cv.wait_for(l, d, [&] { return parar; });
  }
};

ServidorHttps::ServidorHttps(const Autoridade& ca, Roteirista roteiro, const std::string& san)
    : e_(std::make_unique<Estado>()) {
  // A client that hangs up mid-reply must not take the test process with it.
  std::signal(SIGPIPE, SIG_IGN);
  e_->roteiro = std::move(roteiro);
  auto emitido = ca.emitir(san);
  e_->ctx = SSL_CTX_new(TLS_server_method());
  exigir(e_->ctx != nullptr, "SSL_CTX_new");
  BIO* bc = BIO_new_mem_buf(emitido.cert_pem.data(), static_cast<int>(emitido.cert_pem.size()));
  X509* cert = PEM_read_bio_X509(bc, nullptr, nullptr, nullptr);
  BIO_free(bc);
  BIO* bk = BIO_new_mem_buf(emitido.chave_pem.data(), static_cast<int>(emitido.chave_pem.size()));
  EVP_PKEY* chave = PEM_read_bio_PrivateKey(bk, nullptr, nullptr, nullptr);
  BIO_free(bk);
  // The context takes its own references to the certificate and key, so the local ones are
  // released below.
  exigir(SSL_CTX_use_certificate(e_->ctx, cert) == 1, "use certificate");
  exigir(SSL_CTX_use_PrivateKey(e_->ctx, chave) == 1, "use key");
  X509_free(cert);
  EVP_PKEY_free(chave);
  e_->fd = ouvir(porta_);
  // The acceptor starts last because it uses fd at once and its workers use ctx and roteiro.
  e_->aceitador = std::thread([this] { aceitar(); });
}

ServidorHttps::~ServidorHttps() {
  {
    std::lock_guard l(e_->m);
    // Setting the flag under the mutex stops a worker from testing it and then going to sleep just
    // after the notification, which would delay the join.
    e_->parar = true;
  }
  e_->cv.notify_all();
  // The acceptor is joined first because it appends to atendentes; after that the vector can be
  // walked without the lock. Holding m while joining would deadlock with workers that need it.
  e_->aceitador.join();
  for (auto& t : e_->atendentes) t.join();
  ::close(e_->fd);
  SSL_CTX_free(e_->ctx);
}

// The host is a literal loopback address, so a client that verifies names needs a san covering
// that IP.
std::string ServidorHttps::base() const { return "https://127.0.0.1:" + std::to_string(porta_) + "/range/"; }

std::vector<std::string> ServidorHttps::pedidos() const {
  std::lock_guard l(e_->m);
  return e_->pedidos;
}

std::size_t ServidorHttps::conexoes() const {
  std::lock_guard l(e_->m);
  return e_->conexoes;
}

void ServidorHttps::aceitar() {
  for (;;) {
    {
      std::lock_guard l(e_->m);
      if (e_->parar) return;
    }
    pollfd p{e_->fd, POLLIN, 0};
    // The 20 ms timeout bounds how long a quiet listener takes to notice parar.
    if (::poll(&p, 1, 20) <= 0) continue;
    int c = ::accept4(e_->fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) continue;
    std::lock_guard l(e_->m);
    ++e_->conexoes;
    e_->atendentes.emplace_back([this, c] { atender(c); });
  }
}

// Serves one request per connection and then closes it. The 10 second socket timeouts keep a
// silent client from holding this thread, and so the destructor, indefinitely.
void ServidorHttps::atender(int fd) {
  timeval limite{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limite, sizeof limite);
  SSL* ssl = SSL_new(e_->ctx);
  SSL_set_fd(ssl, fd);
  auto fim = [&] {
    SSL_shutdown(ssl);
    SSL_free(ssl);
    ::close(fd);
  };
  if (SSL_accept(ssl) != 1) {
    fim();
    return;
  }
  std::string pedido;
  char buf[4096];
  // Reading stops at the blank line that ends the headers; a request body is not waited for. The
  // size is tested before each read, so the text can pass 65536 by less than one buffer.
  while (pedido.find("\r\n\r\n") == std::string::npos && pedido.size() < 65536) {
    int n = SSL_read(ssl, buf, sizeof buf);
    if (n <= 0) break;
    pedido.append(buf, static_cast<std::size_t>(n));
  }
  if (pedido.find("\r\n\r\n") == std::string::npos) {
    fim();
    return;
  }
  {
    // The request is recorded before the reply is built, so a client that has its answer will find
    // the request in pedidos().
    std::lock_guard l(e_->m);
    e_->pedidos.push_back(pedido);
  }
  // Called without the lock and from several worker threads at once, so the callable must tolerate
  // concurrent use.
  Roteiro r = e_->roteiro(pedido);
  if (r.antes) r.antes();
  if (r.segurar.valid()) {
    // Waiting in 20 ms slices lets teardown end the wait even if the future is never fulfilled.
    while (r.segurar.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
      if (!e_->esperar(std::chrono::milliseconds(0))) {
        fim();
        return;
      }
    }
  }
  if (r.atraso.count() > 0 && !e_->esperar(r.atraso)) {
    fim();
    return;
  }
  std::string corpo = r.gzip ? comprimir_gzip(r.corpo) : r.corpo;
  std::string cab = "HTTP/1.1 " + std::to_string(r.status) + " Scripted\r\n";
  if (!r.tipo.empty()) cab += "Content-Type: " + r.tipo + "\r\n";
  if (r.gzip) cab += "Content-Encoding: gzip\r\n";
  if (!r.codificacao.empty()) cab += "Content-Encoding: " + r.codificacao + "\r\n";
  if (!r.local.empty()) cab += "Location: " + r.local + "\r\n";
  // The length is that of the body after compression, and always the full length, even when only
  // part of it will be sent.
  cab += "Content-Length: " + std::to_string(corpo.size()) + "\r\nConnection: close\r\n\r\n";
  // bruto replaces the whole response, headers included. With parar_no_meio a 10-byte body
  // announces 10 bytes but sends 5, leaving the client waiting for the rest.
  std::string tudo = r.bruto ? *r.bruto : cab + (r.parar_no_meio ? corpo.substr(0, corpo.size() / 2) : corpo);
  std::size_t enviado = 0;
  while (enviado < tudo.size()) {
    // Chunks are capped at 1 MiB so the length fits the int that SSL_write takes.
    int n = SSL_write(ssl, tudo.data() + enviado, static_cast<int>(std::min<std::size_t>(tudo.size() - enviado, 1 << 20)));
    if (n <= 0) break;
    enviado += static_cast<std::size_t>(n);
  }
  // The connection stays open so the client sees a stall rather than an early close; teardown cuts
  // the wait short.
  if (r.parar_no_meio) e_->esperar(std::chrono::minutes(5));
  fim();
}

struct ProxyConnect::Estado {
  int fd = -1;
  std::thread aceitador;
  mutable std::mutex m;
  // Atomic instead of mutex-guarded, since the proxy loops poll it and nothing sleeps on a
  // condition variable.
  std::atomic<bool> parar{false};
  std::vector<std::thread> atendentes;
  std::vector<std::string> pedidos;
};

ProxyConnect::ProxyConnect(bool recusar) : e_(std::make_unique<Estado>()), recusar_(recusar) {
  std::signal(SIGPIPE, SIG_IGN);
  e_->fd = ouvir(porta_);
  e_->aceitador = std::thread([this] { aceitar(); });
}

ProxyConnect::~ProxyConnect() {
  e_->parar = true;
  e_->aceitador.join();
  for (auto& t : e_->atendentes) t.join();
  ::close(e_->fd);
}

std::vector<std::string> ProxyConnect::pedidos() const {
  std::lock_guard l(e_->m);
  return e_->pedidos;
}

void ProxyConnect::aceitar() {
  while (!e_->parar) {
    pollfd p{e_->fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int c = ::accept4(e_->fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) continue;
    std::lock_guard l(e_->m);
    e_->atendentes.emplace_back([this, c] { atender(c); });
  }
}

// Answers one CONNECT request, then relays bytes in both directions without looking inside, so TLS
// runs end to end between client and target.
void ProxyConnect::atender(int fd) {
  std::string pedido;
  char buf[16384];
  while (pedido.find("\r\n\r\n") == std::string::npos && pedido.size() < 65536) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) break;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    pedido.append(buf, static_cast<std::size_t>(n));
  }
  std::string linha = pedido.substr(0, pedido.find("\r\n"));
  {
    std::lock_guard l(e_->m);
    // Only the request line is kept, and it is recorded for refused requests as well.
    e_->pedidos.push_back(linha);
  }
  int destino = -1;
  unsigned porta = 0;
  // A result of 1 means the port was parsed: a request for port 8443 sets porta to 8443. Any other
  // host fails to match, leaves destino at -1 and gets the 403.
  if (!recusar_ && std::sscanf(linha.c_str(), "CONNECT 127.0.0.1:%u HTTP/1.1", &porta) == 1) {
    destino = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(porta));
    if (::connect(destino, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(destino);
      destino = -1;
    }
  }
  const std::string resposta =
      destino < 0 ? "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n" : "HTTP/1.1 200 Connection established\r\n\r\n";
  ::send(fd, resposta.data(), resposta.size(), MSG_NOSIGNAL);
  while (destino >= 0 && !e_->parar) {
    pollfd p[2] = {{fd, POLLIN, 0}, {destino, POLLIN, 0}};
    if (::poll(p, 2, 20) < 0) break;
    bool fim = false;
    // Index 0 is the client and 1 the target, so 1 - i is the opposite side. End of stream, an
    // error or a short send on either side ends the whole tunnel.
    for (int i = 0; i < 2 && !fim; ++i) {
      if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = ::recv(p[i].fd, buf, sizeof buf, 0);
      if (n <= 0 || ::send(p[1 - i].fd, buf, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) fim = true;
    }
    if (fim) break;
  }
  if (destino >= 0) ::close(destino);
  ::close(fd);
}

// The port was free a moment ago and nothing listens on it after the close, so a connection should
// be refused. It is not reserved, so another socket could still take it.
std::uint16_t porta_fechada() {
  std::uint16_t p = 0;
  int fd = ouvir(p);
  ::close(fd);
  return p;
}

// The socket listens but accept is never called: the kernel completes the handshake from the
// backlog and the client then waits for bytes that do not come.
PortaMuda::PortaMuda() { fd_ = ouvir(porta_); }
PortaMuda::~PortaMuda() { ::close(fd_); }

}  // namespace teste
