/*
 * Turns the stored requests and site marks into a list of reminders for a given day.
 * calcular_avisos first walks the requests still awaiting a reply and compares their due date with
 * hoje, then walks the removed sites that the catalogue marks as able to reappear. The texts are
 * translated at that moment, so the list holds for one day and one language. ordenar_avisos then
 * sorts it in place.
 */
#include "privacidade/regras/avisos.hpp"

#include <algorithm>

#include "privacidade/catalogo/catalogo.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "privacidade/regras/prazos.hpp"

namespace privacidade {

namespace {

// Stored days may be any 64-bit values: their difference needs more bits.
__extension__ using Largo = __int128;

// The date check matters as much as the state: calcular_avisos dereferences enviado without
// testing it again.
bool aguardando_resposta(const Pedido& p) {
  return (p.estado == EstadoPedido::enviado || p.estado == EstadoPedido::em_andamento) && p.enviado.has_value();
}

}  // namespace

void ordenar_avisos(std::vector<Aviso>& avisos) {
  std::stable_sort(avisos.begin(), avisos.end(), [](const Aviso& a, const Aviso& b) {
    // false sorts before true, so overdue notices come first; within each group the earlier day
    // wins and ties keep their order.
    const bool a_depois = a.tipo != TipoAviso::prazo_vencido;
    const bool b_depois = b.tipo != TipoAviso::prazo_vencido;
    if (a_depois != b_depois) return b_depois;
    return a.dia < b.dia;
  });
}

std::vector<Aviso> calcular_avisos(const Dados& dados, Dia hoje) {
  std::vector<Aviso> avisos;

  for (const Pedido& p : dados.pedidos) {
    if (!aguardando_resposta(p)) continue;
    const Dia vence = vencimento(p.lei, p.tipo, *p.enviado);
    TipoAviso tipo;
    std::string_view mensagem;
    // A request due today is not yet overdue and goes on to the next test.
    if (vence < hoje) {
      tipo = TipoAviso::prazo_vencido;
      mensagem = "aviso-prazo-vencido";
    } else if (static_cast<Largo>(vence) - hoje <= DIAS_PARA_VENCER_LOGO) {
      tipo = TipoAviso::vence_logo;
      mensagem = "aviso-vence-logo";
    } else {
      continue;
    }
    const std::string data = formatar_data(idioma_atual(), vence);
    std::string texto = traduzir_com(mensagem, {{"empresa", p.empresa}, {"data", data}});
    avisos.push_back(Aviso{tipo, p.pessoa, p.id, p.site, vence, std::move(texto)});
  }

  const std::vector<Site> catalogo = catalogo_traduzido();
  for (const Marca& m : dados.marcas) {
    if (m.estado != EstadoSite::removido) continue;
    const auto site = std::find_if(catalogo.begin(), catalogo.end(), [&](const Site& s) { return s.id == m.site; });
    if (site == catalogo.end() || !site->reaparece) continue;
    const Largo passados = static_cast<Largo>(hoje) - m.quando;
    if (passados < DIAS_PARA_RECONFERIR) continue;
    std::string texto =
        traduzir_com("aviso-reconferir", {{"site", site->nome}, {"dias", static_cast<double>(passados)}});
    avisos.push_back(Aviso{TipoAviso::reconferir, m.pessoa, std::nullopt, m.site,
                           somar_dias(m.quando, DIAS_PARA_RECONFERIR), std::move(texto)});
  }

  ordenar_avisos(avisos);
  return avisos;
}

}  // namespace privacidade
