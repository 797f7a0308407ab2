#include "inicio.hpp"

#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace sorvanta {

std::unique_ptr<Estado> iniciar_estado(const sistema::TravaDaPasta& trava, const sistema::LerAmbiente& ler) {
  privacidade::mudar_idioma(sistema::idioma_do_ambiente(ler));
  auto carga = privacidade::carregar_dados(trava.pasta());
  return std::make_unique<Estado>(trava.pasta(), std::move(carga.dados));
}

}  // namespace sorvanta
