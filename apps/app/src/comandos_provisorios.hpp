#pragma once

#include "chamada.hpp"

namespace sorvanta {

// Answers `sobre` and refuses every other command with "Command <name> not found",
// until the real command handler takes its place.
void gerenciador_provisorio(Chamada chamada);

}  // namespace sorvanta
