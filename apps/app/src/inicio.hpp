#pragma once

#include <memory>
#include <string>

#include "estado.hpp"
#include "privacidade/base/resultado.hpp"
#include "sistema.hpp"

namespace sorvanta {

// Start-up before any window exists: the interface language from the environment,
// the user's data from the data folder that `trava` holds (file, else backup copy,
// else empty) and the one application state, which keeps that folder open for its
// saves. Taking the held lock is what keeps a second program from reading data that
// the first one is about to change. Asks nothing and writes no file. Fails, with a
// line that names the folder, only when the held folder cannot be opened again.
privacidade::Resultado<std::unique_ptr<Estado>, std::string> iniciar_estado(
    const sistema::TravaDaPasta& trava, const sistema::LerAmbiente& ler = sistema::ambiente_real);

}  // namespace sorvanta
