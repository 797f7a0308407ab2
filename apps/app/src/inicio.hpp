#pragma once

#include <memory>

#include "estado.hpp"
#include "sistema.hpp"

namespace sorvanta {

// Start-up before any window exists: the interface language from the environment,
// the data folder, the user's data (file, else backup copy, else empty) and the
// one application state. Asks nothing and writes no file.
std::unique_ptr<Estado> iniciar_estado(const sistema::LerAmbiente& ler = sistema::ambiente_real);

}  // namespace sorvanta
