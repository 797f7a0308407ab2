#include "comandos_provisorios.hpp"

#include <nlohmann/json.hpp>

#include "privacidade/configuracao.hpp"
#include "privacidade/embutido.hpp"

namespace privacidade {
extern const TabelaEmbutida DADOS_EMBUTIDOS;
}

namespace sorvanta {

void gerenciador_provisorio(Chamada chamada) {
  using nlohmann::ordered_json;
  if (chamada.comando == "sobre") {
    auto catalogo = ordered_json::parse(privacidade::DADOS_EMBUTIDOS.texto("/catalogo.json"), nullptr, false);
    std::string conferido;
    if (catalogo.is_object() && catalogo.contains("conferido") && catalogo["conferido"].is_string())
      conferido = catalogo["conferido"].get<std::string>();
    ordered_json sobre{{"url", privacidade::configuracao::SITE_OFICIAL},
                       {"versao", privacidade::configuracao::VERSAO},
                       {"catalogo_conferido", conferido}};
    chamada.responder({true, sobre.dump()});
    return;
  }
  chamada.responder({false, ordered_json("Command " + chamada.comando + " not found").dump()});
}

}  // namespace sorvanta
