#include "inicio.hpp"

#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace sorvanta {

std::unique_ptr<Estado> iniciar_estado(const sistema::LerAmbiente& ler) {
  privacidade::mudar_idioma(sistema::idioma_do_ambiente(ler));
  auto pasta = sistema::pasta_de_configuracao(ler);
  auto carga = privacidade::carregar_dados(pasta);
  return std::make_unique<Estado>(std::move(pasta), std::move(carga.dados));
}

}  // namespace sorvanta
