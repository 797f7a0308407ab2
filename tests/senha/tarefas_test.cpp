#include "tarefas.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <stdexcept>

#include "laco_falso.hpp"

using sorvanta::Desfecho;
using sorvanta::executar_e_aguardar;
using sorvanta::FalhaDoTrabalho;
using sorvanta::PoolBloqueante;
using ::testing::MatchesRegex;

namespace {

template <class T>
struct Recebido {
  std::optional<Desfecho<T>> desfecho;
  std::thread::id onde;
  int vezes = 0;
  std::function<void(Desfecho<T>)> continuar() {
    return [this](Desfecho<T> d) {
      desfecho = std::move(d);
      onde = std::this_thread::get_id();
      ++vezes;
    };
  }
  std::string falha() const {
    const auto* f = std::get_if<FalhaDoTrabalho>(&*desfecho);
    return f ? f->descricao : "<no failure>";
  }
};

TEST(Tarefas, ValorChegaNoLacoEOTrabalhoRodaForaDele) {
  PoolBloqueante pool(2);
  teste::LacoFalso laco;
  Recebido<std::thread::id> r;
  executar_e_aguardar<std::thread::id>(pool, laco.despachante(), [] { return std::this_thread::get_id(); },
                                       r.continuar());
  ASSERT_TRUE(laco.rodar_ate([&] { return r.vezes > 0; }));
  ASSERT_EQ(r.desfecho->index(), 0u);
  EXPECT_NE(std::get<0>(*r.desfecho), std::this_thread::get_id());
  EXPECT_EQ(r.onde, std::this_thread::get_id());
  EXPECT_EQ(r.vezes, 1);
}

TEST(Tarefas, TrabalhoQueFalhaViraDescricaoDoRuntime) {
  PoolBloqueante pool(2);
  teste::LacoFalso laco;
  Recebido<int> com_mensagem, sem_mensagem;
  executar_e_aguardar<int>(pool, laco.despachante(), []() -> int { throw std::runtime_error("boom"); },
                           com_mensagem.continuar());
  executar_e_aguardar<int>(pool, laco.despachante(), []() -> int { throw 42; }, sem_mensagem.continuar());
  ASSERT_TRUE(laco.rodar_ate([&] { return com_mensagem.vezes && sem_mensagem.vezes; }));
  EXPECT_THAT(com_mensagem.falha(), MatchesRegex("task [0-9]+ panicked with message boom"));
  EXPECT_THAT(sem_mensagem.falha(), MatchesRegex("task [0-9]+ panicked"));
  EXPECT_EQ(com_mensagem.vezes, 1);
  EXPECT_EQ(sem_mensagem.vezes, 1);
}

TEST(Tarefas, VariosAoMesmoTempoEOExcedenteEspera) {
  PoolBloqueante pool(3);
  teste::LacoFalso laco;
  // The first three jobs only succeed when all three run at the same time.
  std::mutex m;
  std::condition_variable cv;
  int chegaram = 0;
  auto juntos = [&] {
    std::unique_lock l(m);
    ++chegaram;
    cv.notify_all();
    return cv.wait_for(l, std::chrono::seconds(10), [&] { return chegaram >= 3; });
  };
  std::vector<Recebido<int>> r(5);
  for (int i = 0; i < 5; ++i) {
    executar_e_aguardar<int>(pool, laco.despachante(), [&juntos, i] { return i < 3 && !juntos() ? -1 : i; },
                             r[i].continuar());
  }
  ASSERT_TRUE(laco.rodar_ate([&] {
    for (auto& x : r)
      if (!x.vezes) return false;
    return true;
  }));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::get<0>(*r[i].desfecho), i);
}

TEST(Tarefas, EncerrarCancelaOQueNaoComecouEAvisaOQueRoda) {
  PoolBloqueante pool(1);
  teste::LacoFalso laco;
  std::promise<void> comecou, soltar;
  auto solto = soltar.get_future().share();
  Recebido<bool> rodando, na_fila, depois;
  executar_e_aguardar<bool>(pool, laco.despachante(), [&, solto] {
    comecou.set_value();
    solto.wait();
    return pool.desistir().load();
  }, rodando.continuar());
  executar_e_aguardar<bool>(pool, laco.despachante(), [] { return true; }, na_fila.continuar());
  comecou.get_future().wait();

  auto fechando = std::async(std::launch::async, [&] { pool.encerrar(); });
  while (!pool.desistir()) std::this_thread::yield();
  soltar.set_value();
  fechando.get();
  executar_e_aguardar<bool>(pool, laco.despachante(), [] { return true; }, depois.continuar());

  ASSERT_TRUE(laco.rodar_ate([&] { return rodando.vezes && na_fila.vezes && depois.vezes; }));
  EXPECT_EQ(std::get<0>(*rodando.desfecho), true) << "the running job saw the request to give up";
  EXPECT_THAT(na_fila.falha(), MatchesRegex("task [0-9]+ was cancelled"));
  EXPECT_FALSE(depois.falha().empty());
  EXPECT_EQ(rodando.vezes + na_fila.vezes + depois.vezes, 3);
  EXPECT_EQ(laco.pendentes(), 0u);
}

TEST(Tarefas, IniciarTarefaNuncaRodaDentroDoChamador) {
  teste::LacoFalso laco;
  bool rodou = false;
  sorvanta::iniciar_tarefa(laco.despachante(), [&] { rodou = true; });
  EXPECT_FALSE(rodou);
  ASSERT_TRUE(laco.rodar_um());
  EXPECT_TRUE(rodou);
}

}  // namespace
