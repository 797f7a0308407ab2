#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "privacidade/senha/senha.hpp"

namespace {

using namespace privacidade;

constexpr const char* SUFIXO = "1E4C9B93F3F0682250B6CF8331B7EE68FD8";

// A range reply of `linhas` rows of other suffixes, CR LF line ends, the password's
// own row (when present) last, so the scan reads everything.
std::string faixa(std::size_t linhas, bool com_a_senha) {
  std::mt19937_64 aleatorio(11);
  std::string s;
  s.reserve(linhas * 42);
  char linha[64];
  for (std::size_t i = 0; i < linhas; ++i) {
    std::snprintf(linha, sizeof linha, "%011llX%012llX%012llX:%u\r\n",
                  static_cast<unsigned long long>(aleatorio() & 0xFFFFFFFFFFFull),
                  static_cast<unsigned long long>(aleatorio() & 0xFFFFFFFFFFFFull),
                  static_cast<unsigned long long>(aleatorio() & 0xFFFFFFFFFFFFull),
                  static_cast<unsigned>(aleatorio() % 1000));
    s += linha;
  }
  if (com_a_senha) s += std::string(SUFIXO) + ":9545824\r\n";
  return s;
}

// A typical padded reply holds 800 to 1,000 rows. Goal: well under 1 ms, far below
// the network time of the check.
void BM_VarrerFaixaTipica(benchmark::State& state) {
  const std::string texto = faixa(1000, true);
  for (auto _ : state) benchmark::DoNotOptimize(contar_na_faixa(texto, SUFIXO));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texto.size()));
}
BENCHMARK(BM_VarrerFaixaTipica);

// The largest reply the check reads (10 MiB), without a match. Goal: under 100 ms.
void BM_VarrerFaixaNoLimite(benchmark::State& state) {
  const std::string texto = faixa(LIMITE_DA_RESPOSTA / 42, false);
  for (auto _ : state) benchmark::DoNotOptimize(contar_na_faixa(texto, SUFIXO));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texto.size()));
}
BENCHMARK(BM_VarrerFaixaNoLimite)->Unit(benchmark::kMillisecond);

// Reading the 10 MiB body as text (the UTF-8 check) before the scan. Goal: under 50 ms.
void BM_CorpoComoTextoNoLimite(benchmark::State& state) {
  const std::string corpo = faixa(LIMITE_DA_RESPOSTA / 42, false);
  for (auto _ : state) benchmark::DoNotOptimize(corpo_como_texto(corpo, "text/plain"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpo.size()));
}
BENCHMARK(BM_CorpoComoTextoNoLimite)->Unit(benchmark::kMillisecond);

}  // namespace
