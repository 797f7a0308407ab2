#include <benchmark/benchmark.h>

#include <string>

#include "privacidade/base/embutido.hpp"
#include "privacidade/idioma/fluent.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace privacidade {
extern const TabelaEmbutida TEXTOS_FTL;
}

namespace {

using namespace privacidade;

// The real first lookup of the process: it builds all nine bundles. Only the
// first run of the program measures that; later runs see the bundles built.
void BM_PrimeiraConsulta(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(traduzir("pt-BR", "pais-br"));
}
BENCHMARK(BM_PrimeiraConsulta)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same work as the first lookup, repeatable: parse the eighteen texts and
// build the nine bundles. Goal: under 5 ms.
void BM_CriarNovePacotes(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view tag : IDIOMAS) {
      auto pacote = fluent::Pacote::criar(tag);
      for (const char* arquivo : {"privacidade.ftl", "privacidade-catalogo.ftl"}) {
        auto recurso = fluent::ler(TEXTOS_FTL.texto("/" + std::string(tag) + "/" + arquivo));
        (void)pacote->adicionar(std::move(recurso).valor());
      }
      benchmark::DoNotOptimize(pacote);
    }
  }
}
BENCHMARK(BM_CriarNovePacotes)->Unit(benchmark::kMillisecond);

// A steady lookup with two arguments, in the current language.
void BM_ConsultaComDoisArgumentos(benchmark::State& state) {
  mudar_idioma("ar");
  for (auto _ : state)
    benchmark::DoNotOptimize(traduzir_com("aviso-vence-logo", {{"empresa", "Acme Dados S.A."}, {"data", "3 de maio de 2026"}}));
  mudar_idioma("pt-BR");
}
BENCHMARK(BM_ConsultaComDoisArgumentos);

void BM_ConsultaPlural(benchmark::State& state) {
  std::int64_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(texto_do_prazo(TipoPrazo::uteis, ++n % 200));
}
BENCHMARK(BM_ConsultaPlural);

}  // namespace
