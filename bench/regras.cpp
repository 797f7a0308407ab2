/*
 * Times a deadline calculation, a date formatting, and a letter written and turned into a mailto
 * link, each result passed to DoNotOptimize so the compiler cannot discard the work.
 */
#include <benchmark/benchmark.h>

#include "privacidade/regras/cartas.hpp"
#include "privacidade/regras/prazos.hpp"

namespace {

using namespace privacidade;

void BM_VencimentoEmDiasUteis(benchmark::State& estado) {
  Dia d = dia_da_data(2026, 1, 1);
  for (auto _ : estado) {
    benchmark::DoNotOptimize(vencimento(Lei::colombia, TipoPedido::exclusao, d));
    // Moves the start date on, so the average covers many dates rather than one repeated input.
    ++d;
  }
}
BENCHMARK(BM_VencimentoEmDiasUteis);

void BM_FormatarData(benchmark::State& estado) {
  Dia d = 0;
  // The step comes before the call, so the first value formatted is 37, then 74.
  for (auto _ : estado) benchmark::DoNotOptimize(formatar_data("pt-BR", d += 37));
}
BENCHMARK(BM_FormatarData);

void BM_EscreverCartaEMailto(benchmark::State& estado) {
  PedidoDeCarta p;
  p.lei = Lei::gdpr;
  p.pais = Pais::fr;
  p.idioma = Idioma::en;
  p.empresa = "Acme Data Brokers Inc.";
  p.identificacao = {"Ruz Uvore", {"ruz@example.org", "r.uvore@example.net"}, {"+33 1 23 45 67 89"}, {"Paris"},
                     {"https://acme.example/people/ruz-uvore"}, "born 1990"};
  for (auto _ : estado) {
    // Written anew each pass, so the time covers both letter and link; the request itself is
    // filled in once, outside the loop.
    auto carta = escrever_carta(p, 20500);
    benchmark::DoNotOptimize(link_mailto("privacy@acme.example", carta.valor()));
  }
}
BENCHMARK(BM_EscreverCartaEMailto);

}  // namespace
