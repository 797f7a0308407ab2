#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>
#include <nlohmann/json.hpp>

#include "gerador_de_dados.hpp"
#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/registros/registros_json.hpp"

namespace {

using namespace privacidade;
namespace fs = std::filesystem;

constexpr std::size_t PESSOAS = 1000;
constexpr std::size_t PEDIDOS = 20000;
constexpr std::size_t MARCAS = 50000;

struct Ambiente {
  Dados dados = sorvanta_bench::gerar_dados(PESSOAS, PEDIDOS, MARCAS);
  std::string texto = dados_para_json_indentado(dados);
  fs::path pasta = fs::temp_directory_path() / ("sorvanta-bench-" + std::to_string(::getpid()));
  Ambiente() {
    fs::create_directories(pasta);
    std::ofstream(pasta / "dados.json", std::ios::binary) << texto;
  }
  ~Ambiente() { fs::remove_all(pasta); }
};

Ambiente& ambiente() {
  static Ambiente a;
  return a;
}

double segundos_por_volta(const std::function<void()>& f) {
  const auto inicio = std::chrono::steady_clock::now();
  constexpr int voltas = 5;
  for (int i = 0; i < voltas; ++i) f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count() / voltas;
}

// Generating 19 MB of data takes a second: done once, before the first timing.
const bool PREPARADO = (ambiente(), true);

void BM_CarregarDados(benchmark::State& estado) {
  auto& a = ambiente();
  auto pasta = PastaDeDados::abrir(a.pasta).valor();
  for (auto _ : estado) {
    Carga c = carregar_dados(pasta);
    benchmark::DoNotOptimize(c.dados.marcas.data());
    if (c.origem != OrigemDosDados::arquivo) estado.SkipWithError("the data file did not load");
  }
  estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * a.texto.size()));
}
BENCHMARK(BM_CarregarDados)->Unit(benchmark::kMillisecond);

// Our reader against nlohmann-json on the same text, in the same run; the counter
// `razao` is nlohmann's time over ours (above 1: ours is faster).
void BM_LerTextoComparado(benchmark::State& estado) {
  auto& a = ambiente();
  for (auto _ : estado) {
    auto r = dados_de_json(a.texto);
    benchmark::DoNotOptimize(r.ok());
  }
  const double nosso = segundos_por_volta([&] {
    auto r = dados_de_json(a.texto);
    benchmark::DoNotOptimize(r.ok());
  });
  const double nlohmann_s = segundos_por_volta([&] {
    auto j = nlohmann::json::parse(a.texto);
    benchmark::DoNotOptimize(j.size());
  });
  estado.counters["nosso_ms"] = nosso * 1e3;
  estado.counters["nlohmann_ms"] = nlohmann_s * 1e3;
  estado.counters["razao"] = nlohmann_s / nosso;
  estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * a.texto.size()));
}
BENCHMARK(BM_LerTextoComparado)->Unit(benchmark::kMillisecond);

void BM_EscreverIndentado(benchmark::State& estado) {
  auto& a = ambiente();
  for (auto _ : estado) {
    std::string t = dados_para_json_indentado(a.dados);
    benchmark::DoNotOptimize(t.data());
  }
  estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * a.texto.size()));
}
BENCHMARK(BM_EscreverIndentado)->Unit(benchmark::kMillisecond);

// The least any save must do: the same bytes written to a new file and flushed.
void escrever_e_descarregar(const fs::path& arquivo, std::string_view bytes) {
  const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create " + arquivo.string());
  for (std::size_t feito = 0; feito < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + feito, bytes.size() - feito);
    if (n < 0) throw std::runtime_error("write failed");
    feito += static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The whole save: text, temporary file flushed to disk, backup copy, rename,
// folder flushed. Beside it, in alternating rounds of the same run, one bare
// write-and-flush of the same bytes to a new file; `razao` is the save's median time
// over the bare write's.
void BM_SalvarDados(benchmark::State& estado) {
  auto& a = ambiente();
  auto pasta = PastaDeDados::abrir(a.pasta / "salvar").valor();
  for (auto _ : estado) {
    auto r = salvar_dados(a.dados, pasta);
    if (!r) estado.SkipWithError("save failed");
  }
  std::vector<double> salvar, nua;
  const fs::path novo = a.pasta / "salvar" / "nua.json";
  for (int i = 0; i < 11; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    if (!salvar_dados(a.dados, pasta)) estado.SkipWithError("save failed");
    auto t1 = std::chrono::steady_clock::now();
    escrever_e_descarregar(novo, a.texto);
    auto t2 = std::chrono::steady_clock::now();
    fs::remove(novo);
    salvar.push_back(std::chrono::duration<double>(t1 - t0).count());
    nua.push_back(std::chrono::duration<double>(t2 - t1).count());
  }
  estado.counters["bytes_do_arquivo"] = static_cast<double>(a.texto.size());
  estado.counters["salvar_ms"] = mediana(salvar) * 1e3;
  estado.counters["escrita_nua_ms"] = mediana(nua) * 1e3;
  estado.counters["razao"] = mediana(salvar) / mediana(nua);
}
BENCHMARK(BM_SalvarDados)->Unit(benchmark::kMillisecond);

}  // namespace
