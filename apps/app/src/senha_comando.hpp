#pragma once

#include <functional>
#include <string_view>

#include "chamada.hpp"
#include "privacidade/senha/senha.hpp"
#include "tarefas.hpp"

namespace sorvanta {

// The command `conferir_senha`: returns at once; the reply comes later on the
// event-loop thread through `no_laco`, exactly once: {"vezes":n,"conselho":text},
// an ErroComando object ("vazio", "rede"), or the plain invalid-arguments text when
// `senha` is missing or not a string. The check runs on the blocking pool.
void conferir_senha(Chamada chamada, Despachante no_laco);

// The check that the command runs; the program's is contar_vazamentos against the
// built-in range service.
using Verificador =
    std::function<privacidade::ResultadoComando<privacidade::Vazamentos>(std::string_view senha)>;

// The same command with the check and the pool of the caller's choosing.
void conferir_senha(Chamada chamada, Despachante no_laco, Verificador verificar, PoolBloqueante& pool);

}  // namespace sorvanta
