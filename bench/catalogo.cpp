#include <benchmark/benchmark.h>

#include "privacidade/catalogo/busca.hpp"
#include "privacidade/catalogo/catalogo.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace {

using namespace privacidade;

// Every call parses the document and formats its 165 texts; the `sites` command and
// each opened link pay this once.
void BM_CatalogoTraduzido(benchmark::State& estado) {
  mudar_idioma("ja");
  for (auto _ : estado) benchmark::DoNotOptimize(catalogo_traduzido());
  mudar_idioma("pt-BR");
}
BENCHMARK(BM_CatalogoTraduzido);

void BM_LerCatalogo(benchmark::State& estado) {
  for (auto _ : estado) benchmark::DoNotOptimize(ler_catalogo(texto_do_catalogo()));
}
BENCHMARK(BM_LerCatalogo);

void BM_EnderecoDeSiteRecusado(benchmark::State& estado) {
  for (auto _ : estado) benchmark::DoNotOptimize(endereco_de_site("https://nao-esta.example/caminho"));
}
BENCHMARK(BM_EnderecoDeSiteRecusado);

void BM_LinkDeBusca(benchmark::State& estado) {
  Site s;
  s.busca = "https://x.example/{q}/{Hifen}/{hifen}/{sublinhado}";
  for (auto _ : estado) benchmark::DoNotOptimize(link_de_busca(s, "  María-José\tNúñez da Silva O'Brien "));
}
BENCHMARK(BM_LinkDeBusca);

}  // namespace
