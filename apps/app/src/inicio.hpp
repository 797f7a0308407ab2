#pragma once

#include <memory>

#include "estado.hpp"
#include "sistema.hpp"

namespace sorvanta {

// Start-up before any window exists: the interface language from the environment,
// the user's data from the data folder that `trava` holds (file, else backup copy,
// else empty) and the one application state. Taking the held lock is what keeps a
// second program from reading data that the first one is about to change. Asks
// nothing and writes no file.
std::unique_ptr<Estado> iniciar_estado(const sistema::TravaDaPasta& trava,
                                       const sistema::LerAmbiente& ler = sistema::ambiente_real);

}  // namespace sorvanta
