#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace teste {

// A root authority made on the spot, and a server certificate that it signs.
class Autoridade {
 public:
  explicit Autoridade(const std::string& nome = "Sorvanta Test Root");
  ~Autoridade();
  Autoridade(const Autoridade&) = delete;
  Autoridade& operator=(const Autoridade&) = delete;

  const std::string& pem() const { return pem_; }

  struct Emitido {
    std::string cert_pem;
    std::string chave_pem;
  };
  // `san` in OpenSSL's form, e.g. "IP:127.0.0.1,DNS:localhost".
  Emitido emitir(const std::string& san) const;

 private:
  void* chave_ = nullptr;  // EVP_PKEY
  void* cert_ = nullptr;   // X509
  std::string pem_;
};

// What the server answers to one request.
struct Roteiro {
  int status = 200;
  std::string corpo;
  std::string tipo = "text/plain";
  bool gzip = false;               // compress `corpo` and say so
  std::string codificacao;         // a Content-Encoding sent as is, with `corpo` as is
  std::string local;               // Location header
  std::chrono::milliseconds atraso{0};
  bool parar_no_meio = false;      // send the headers and part of the body, then go silent
  std::function<void()> antes;     // runs on the connection's thread before the reply
  std::shared_future<void> segurar;  // when valid, the reply waits for it (or for the server to stop)
  std::optional<std::string> bruto;  // when set, sent as the whole reply (status line, head, body) as is
};

// One HTTPS server on 127.0.0.1 at a free port, answering each request by the
// script that `roteiro` returns for the raw request. Records every raw request.
class ServidorHttps {
 public:
  using Roteirista = std::function<Roteiro(const std::string& pedido)>;

  ServidorHttps(const Autoridade& ca, Roteirista roteiro, const std::string& san = "IP:127.0.0.1");
  ~ServidorHttps();

  std::uint16_t porta() const { return porta_; }
  std::string base() const;  // "https://127.0.0.1:<port>/range/"
  std::vector<std::string> pedidos() const;
  std::size_t conexoes() const;

 private:
  void aceitar();
  void atender(int fd);

  struct Estado;
  std::unique_ptr<Estado> e_;
  std::uint16_t porta_ = 0;
};

// An HTTP proxy on 127.0.0.1 that tunnels CONNECT requests to the address they
// name, or refuses every one with 403. Records each CONNECT request line.
class ProxyConnect {
 public:
  explicit ProxyConnect(bool recusar = false);
  ~ProxyConnect();
  std::uint16_t porta() const { return porta_; }
  std::string endereco() const { return "http://127.0.0.1:" + std::to_string(porta_); }
  std::vector<std::string> pedidos() const;

 private:
  void aceitar();
  void atender(int fd);

  struct Estado;
  std::unique_ptr<Estado> e_;
  std::uint16_t porta_ = 0;
  bool recusar_ = false;
};

// A port on 127.0.0.1 on which nothing listens.
std::uint16_t porta_fechada();

// A TCP port that accepts connections and never says a word.
class PortaMuda {
 public:
  PortaMuda();
  ~PortaMuda();
  std::uint16_t porta() const { return porta_; }

 private:
  int fd_ = -1;
  std::uint16_t porta_ = 0;
};

}  // namespace teste
