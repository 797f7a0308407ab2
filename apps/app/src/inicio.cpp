#include "inicio.hpp"

#include "privacidade/idioma/idioma.hpp"
#include "privacidade/registros/arquivo_de_dados.hpp"

namespace sorvanta {

privacidade::Resultado<std::unique_ptr<Estado>, std::string> iniciar_estado(const sistema::TravaDaPasta& trava,
                                                                              const sistema::LerAmbiente& ler) {
  privacidade::mudar_idioma(sistema::idioma_do_ambiente(ler));
  auto pasta = privacidade::PastaDeDados::do_descritor(trava.pasta(), trava.descritor());
  if (!pasta) return privacidade::Falha{"a pasta de dados " + trava.pasta().string() + " não pode ser aberta: " +
                                        std::get<privacidade::ErroComando::Disco>(pasta.erro().v).mensagem};
  auto carga = privacidade::carregar_dados(pasta.valor());
  return std::make_unique<Estado>(std::move(pasta).valor(), std::move(carga.dados));
}

}  // namespace sorvanta
