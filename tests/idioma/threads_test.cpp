#include "privacidade/idioma/idioma.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace privacidade {
namespace {

// The first lookups of the process race to build the bundles: every thread must
// wait for the one build and then see complete bundles.
TEST(IdiomaThreads, PrimeirasConsultasDeDuasThreadsAoMesmoTempo) {
  std::atomic<int> prontas{0};
  std::vector<std::string> resultados(2);
  auto consulta = [&](int i, std::string_view tag) {
    prontas.fetch_add(1);
    while (prontas.load() < 2) {
    }
    for (int k = 0; k < 50; ++k) resultados[static_cast<std::size_t>(i)] = traduzir(tag, "prazo-corridos", {{"n", 2}});
  };
  std::thread a(consulta, 0, "pt-BR");
  std::thread b(consulta, 1, "en");
  a.join();
  b.join();
  EXPECT_EQ(resultados[0], "2 dias");
  EXPECT_EQ(resultados[1], "2 days");
}

}  // namespace
}  // namespace privacidade
