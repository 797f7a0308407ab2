// The commands a person triggers most: the dashboard read after every change, and
// saving a request, on a typical data set and on a very large one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "comandos.hpp"
#include "gerador_de_dados.hpp"

namespace fs = std::filesystem;

namespace {

struct Tamanho {
  std::size_t pessoas, pedidos, marcas;
};
constexpr Tamanho TIPICO{3, 60, 150};
constexpr Tamanho GRANDE{1000, 20000, 50000};

class Ambiente {
 public:
  explicit Ambiente(Tamanho t)
      : pasta_(fs::temp_directory_path() / ("sorvanta-bench-" + std::to_string(getpid()) + "-" +
                                             std::to_string(t.pessoas))),
        estado_(privacidade::PastaDeDados::abrir(pasta_).valor(),
                sorvanta_bench::gerar_dados(t.pessoas, t.pedidos, t.marcas)) {
    pessoa_ = sorvanta_bench::gerar_dados(t.pessoas, 0, 0).pessoas.front().id;
  }
  ~Ambiente() { fs::remove_all(pasta_); }

  std::size_t chamar(const char* comando, std::string args) {
    std::size_t tamanho = 0;
    sorvanta::gerenciador_de_comandos(estado_, [](std::function<void()> f) { f(); },
                                      {comando, std::move(args), [&](sorvanta::Resposta r) { tamanho = r.json.size(); }});
    return tamanho;
  }
  const std::string& pessoa() const { return pessoa_; }

 private:
  fs::path pasta_;
  sorvanta::Estado estado_;
  std::string pessoa_;
};

void painel(benchmark::State& s, Tamanho t) {
  Ambiente a(t);
  std::size_t bytes = 0;
  for (auto _ : s) bytes = a.chamar("painel", "{}");
  s.counters["bytes"] = static_cast<double>(bytes);
}

std::string novo_pedido(const Ambiente& a) {
  return R"({"pedido":{"pessoa":")" + a.pessoa() +
         R"(","site":"google-remocao","empresa":"Google","lei":"lgpd","pais":"br","tipo":"exclusao","idioma":"pt","criado":20000,"enviado":20000,"estado":"enviado"}})";
}

// Each iteration adds one request: the save rewrites the whole file, so the time
// grows with the data, but one save must not cost more than a few whole rewrites.
void salvar_pedido(benchmark::State& s, Tamanho t) {
  Ambiente a(t);
  const std::string args = novo_pedido(a);
  for (auto _ : s) benchmark::DoNotOptimize(a.chamar("salvar_pedido", args));
}

// What the page waits for after a change: the change, then the dashboard read anew.
void salvar_pedido_e_painel(benchmark::State& s, Tamanho t) {
  Ambiente a(t);
  const std::string args = novo_pedido(a);
  for (auto _ : s) {
    benchmark::DoNotOptimize(a.chamar("salvar_pedido", args));
    benchmark::DoNotOptimize(a.chamar("painel", "{}"));
  }
}

}  // namespace

BENCHMARK_CAPTURE(painel, tipico, TIPICO)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(painel, grande, GRANDE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(salvar_pedido, tipico, TIPICO)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(salvar_pedido, grande, GRANDE)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(salvar_pedido_e_painel, grande, GRANDE)->Unit(benchmark::kMillisecond)->Iterations(5);
