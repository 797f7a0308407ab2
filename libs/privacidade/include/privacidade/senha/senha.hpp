#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "privacidade/registros/erro.hpp"

namespace privacidade {

// Result of a password check: how many times the password was seen in the breach
// corpus (0 when never) and the advice in the current interface language.
struct Vazamentos {
  std::uint64_t vezes = 0;
  std::string conselho;
  bool operator==(const Vazamentos&) const = default;
};

// Where the range query goes and whom it trusts. The program only ever uses
// `servico_de_faixas_padrao()`; tests point a copy at their own server and root.
struct ServicoDeFaixas {
  std::string base;        // "https://" host "/range/"; the prefix is appended directly
  std::string raizes_pem;  // the only root authorities trusted, PEM
  std::chrono::seconds prazo_conexao{15};   // name resolution, connecting and the TLS handshake
  std::chrono::seconds prazo_parado{60};    // a transfer with no byte for this long is abandoned
  std::chrono::seconds prazo_total{300};    // the whole exchange, however it trickles
  // When set and true, a check under way gives up at once (program exit).
  const std::atomic<bool>* desistir = nullptr;
};

// The built-in range service address and the public root authorities embedded at
// build time. No environment variable changes either.
const ServicoDeFaixas& servico_de_faixas_padrao();

// Largest decoded reply body the check reads, in bytes.
inline constexpr std::size_t LIMITE_DA_RESPOSTA = 10 * 1024 * 1024;

// Largest head (status line and header lines) of one reply that the check reads, in bytes.
inline constexpr std::size_t LIMITE_DO_CABECALHO = 64 * 1024;

// Upper-case hexadecimal SHA-1 of the bytes, 40 characters.
std::string sha1_hex(std::string_view bytes);

// The count that the first line whose suffix matches `sufixo` (ASCII case ignored)
// gives, 0 when no line matches or its count is not an unsigned 64-bit number.
// `texto` must be valid UTF-8.
std::uint64_t contar_na_faixa(std::string_view texto, std::string_view sufixo);

// The reply body as text: for a "text/" content type, each byte of an invalid UTF-8
// sequence becomes "?"; for any other type, invalid UTF-8 gives nothing.
std::optional<std::string> corpo_como_texto(std::string body, std::string_view tipo_de_conteudo);

// The proxy that the check uses: the first of ALL_PROXY, all_proxy, HTTPS_PROXY,
// https_proxy, HTTP_PROXY, http_proxy holding a usable proxy address (an address
// without a scheme is taken as http://). `ler` reads one variable, null when unset.
std::optional<std::string> proxy_do_ambiente(const std::function<const char*(const char*)>& ler);

// Looks the password up in the range service by the first five hexadecimal digits
// of its SHA-1; only those five digits leave the machine. Blocks for the whole
// exchange; never call it on the event-loop thread. `vazio` for an empty password
// (nothing is sent), `rede` with a one-line description for a failed exchange.
ResultadoComando<Vazamentos> contar_vazamentos(std::string_view senha);
ResultadoComando<Vazamentos> contar_vazamentos(std::string_view senha, const ServicoDeFaixas& servico);

// A failure description with the prefix masked wherever it follows the path of the
// base address (the request address, whole or by its path), and nowhere else: sizes
// and limits in the same text may hold the same digits.
std::string esconder_prefixo(std::string texto, std::string_view base, std::string_view prefixo);

// Overwrites the whole buffer of a text that held a secret, then empties it.
void apagar_segredo(std::string& segredo);

// Wipes a text that holds a secret when the scope ends, however it ends.
class ApagarAoSair {
 public:
  explicit ApagarAoSair(std::string& segredo) : segredo_(segredo) {}
  ~ApagarAoSair() { apagar_segredo(segredo_); }
  ApagarAoSair(const ApagarAoSair&) = delete;
  ApagarAoSair& operator=(const ApagarAoSair&) = delete;

 private:
  std::string& segredo_;
};

// Copies `tamanho` bytes that may hold a secret out of a buffer someone else frees,
// then wipes that buffer. The copy lives on the heap however short it is, so every
// later move hands this one buffer over instead of leaving bytes behind in the
// moved-from text, and whoever wipes the last holder wipes the only copy.
std::string tomar_segredo(char* origem, std::size_t tamanho);

}  // namespace privacidade
