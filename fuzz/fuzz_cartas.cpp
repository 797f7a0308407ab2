// Letters, deadlines and mail links over arbitrary stored days and typed texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "privacidade/regras/cartas.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "privacidade/regras/prazos.hpp"

using namespace privacidade;

namespace {

struct Entrada {
  const std::uint8_t* p;
  std::size_t n;

  // Gives 0 once the input is used up, so a short input still fills every value read later.
  std::uint8_t byte() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
  // Joins eight bytes, the first the most significant, so negative and extreme days come up too:
  // eight bytes of FF give -1.
  std::int64_t dia() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | byte();
    return static_cast<std::int64_t>(v);
  }
  // The first byte sets the length, 0 to 47 (50 gives 2); the text is shorter when the input ends
  // first.
  std::string texto() {
    const std::size_t tamanho = byte() % 48;
    std::string s;
    for (std::size_t i = 0; i < tamanho && n > 0; ++i) s += static_cast<char>(byte());
    return s;
  }
};

void exigir(bool condicao) {
  if (!condicao) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  Entrada e{dados, tamanho};
  const auto lei = static_cast<Lei>(e.byte() % 11);
  const auto pais = static_cast<Pais>(e.byte() % 16);
  const auto tipo = static_cast<TipoPedido>(e.byte() % 3);
  const auto idioma = static_cast<Idioma>(e.byte() % 3);
  const Dia enviado = e.dia();
  const Dia hoje = e.dia();

  const Dia vence = vencimento(lei, tipo, enviado);
  // Days near the top of the range are tried as well, where a sum that wrapped round would land
  // before the sending day.
  exigir(vence >= enviado);
  exigir(somar_um_mes(enviado) >= enviado);
  const DataCivil c = data_civil(enviado);
  exigir(c.mes >= 1 && c.mes <= 12 && c.dia >= 1 && c.dia <= dias_do_mes(c.ano, c.mes));
  exigir(dia_da_data(c.ano, c.mes, c.dia) == enviado);
  for (const std::string_view tag : IDIOMAS) exigir(!formatar_data(tag, enviado).empty());

  PedidoDeCarta p;
  p.lei = lei;
  p.pais = pais;
  p.tipo = tipo;
  p.idioma = idioma;
  p.empresa = e.texto();
  p.identificacao.nome = e.texto();
  // A braced list is evaluated left to right, so the two texts take their bytes in a fixed order.
  p.identificacao.emails = {e.texto(), e.texto()};
  p.identificacao.paginas = {e.texto()};
  p.identificacao.outro = e.texto();
  const std::string para = e.texto();
  const std::string protocolo = e.texto();

  const auto carta = escrever_carta(p, hoje);
  // A refused letter passes. The empty test comes first because back() on an empty string is
  // undefined.
  if (carta.ok()) exigir(!carta->corpo.empty() && carta->corpo.back() == '\n');

  const Carta cobranca = carta_de_cobranca(lei, pais, tipo, idioma, p.empresa, p.identificacao.nome, enviado,
                                           protocolo, hoje);
  exigir(cobranca.corpo.back() == '\n');

  // The value may be read only on success, so the other letter takes its place after a refusal.
  const std::string link = link_mailto(para, carta.ok() ? carta.valor() : cobranca);
  const auto assunto = link.find("?subject=");
  // When the subject is missing, this search starts at npos and finds nothing either.
  const auto corpo = link.find("&body=", assunto);
  exigir(assunto != std::string::npos && corpo != std::string::npos);
  // Where char is signed, bytes from 0x80 up are negative and fail the first comparison.
  for (const char ch : link) exigir(ch > 0x20 && ch < 0x7F);
  const std::string_view s = std::string_view(link).substr(assunto, corpo - assunto);
  exigir(s.find("%0A") == std::string_view::npos && s.find("%0D") == std::string_view::npos);
  // These are U+2028 and U+0085, line breaks besides CR and LF. Only the subject is searched,
  // since a body ends in a line feed.
  exigir(s.find("%E2%80%A8") == std::string_view::npos && s.find("%C2%85") == std::string_view::npos);
  return 0;
}
