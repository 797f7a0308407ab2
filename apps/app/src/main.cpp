#include <cstdio>
#include <cstring>
#include <string_view>

#include "comandos.hpp"
#include "contexto.hpp"
#include "inicio.hpp"
#include "plataforma/janela.hpp"
#include "tarefas.hpp"
#include "privacidade/base/embutido.hpp"
#include "privacidade/idioma/idioma.hpp"

namespace privacidade {
extern const TabelaEmbutida INTERFACE;
}

int main(int argc, char** argv) {
  sorvanta::plataforma::OpcoesDaJanela opcoes;
#ifdef SORVANTA_FERRAMENTAS_DEV
  opcoes.ferramentas_de_desenvolvimento = true;
#endif
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--automation") {
      opcoes.automacao = true;
    } else {
      std::fprintf(stderr, "sorvanta: opção desconhecida: %s\nuso: sorvanta [--automation]\n", argv[i]);
      return 2;
    }
  }

  // The data folder is this process's before anything reads it: a second program
  // that read the data first would later save over whatever the first one saved
  // meanwhile. The lock is held until main returns.
  const auto pasta = sorvanta::sistema::pasta_de_configuracao();
  auto trava = sorvanta::sistema::travar_pasta_de_dados(pasta);
  // The program that holds the folder is asked to bring its window forward, while
  // the folder is tried again: one that is quitting lets it go, and this start then
  // goes on as the only one. Nothing in the folder is read meanwhile.
  if (!trava && trava.erro().ocupada) {
    const auto tentar = [&] {
      trava = sorvanta::sistema::travar_pasta_de_dados(pasta);
      return trava || !trava.erro().ocupada;
    };
    switch (sorvanta::plataforma::trazer_janela_aberta(opcoes, tentar)) {
      case sorvanta::plataforma::Passagem::janela_trazida:
        return 0;
      case sorvanta::plataforma::Passagem::pasta_livre:
        break;
      case sorvanta::plataforma::Passagem::sem_resposta:
        std::fprintf(stderr, "o Sorvanta já está aberto, mas não responde\n");
        // Started from the desktop, no terminal shows that line.
        sorvanta::plataforma::avisar_na_area_de_trabalho(
            opcoes, privacidade::traduzir(privacidade::escolher_idioma(sorvanta::sistema::idioma_do_ambiente()),
                                          "inicio-sem-resposta"));
        return 1;
      case sorvanta::plataforma::Passagem::sem_bus:
        std::fprintf(stderr, "o Sorvanta já está aberto\n");
        return 1;
    }
  }
  if (!trava) {
    std::fprintf(stderr, "erro ao iniciar o Sorvanta: %s\n", trava.erro().mensagem.c_str());
    return 1;
  }
  if (!trava->exclusiva())
    std::fprintf(stderr, "o Sorvanta não pôde travar a pasta de dados %s: o sistema de arquivos não tem travas, e "
                         "outro Sorvanta aberto nela gravaria por cima deste\n",
                 trava->pasta().c_str());
  auto iniciado = sorvanta::iniciar_estado(*trava);
  if (!iniciado) {
    std::fprintf(stderr, "erro ao iniciar o Sorvanta: %s\n", iniciado.erro().c_str());
    return 1;
  }
  auto& estado = iniciado.valor();
  opcoes.idioma = privacidade::idioma_atual();

  auto janela = sorvanta::plataforma::criar_janela_gtk(opcoes);
  if (!janela) {
    std::fprintf(stderr, "erro ao iniciar o Sorvanta: %s\n", janela.erro().c_str());
    return 1;
  }

  sorvanta::Despachante no_laco = (*janela)->despachante();
  sorvanta::plataforma::Gerenciador gerenciador = [&estado, no_laco](sorvanta::Chamada chamada) {
    // An unknown name leaves the call here, its argument text already wiped.
    if (!sorvanta::gerenciador_de_comandos(*estado, no_laco, std::move(chamada)))
      chamada.responder({false, sorvanta::comando_desconhecido(chamada.comando)});
  };

  sorvanta::TabelaDeRecursos tabela{&privacidade::INTERFACE, sorvanta::plataforma::hashes_dos_scripts_injetados(),
                                    {{"/index.html", {}}}};
  auto contexto = sorvanta::contexto_em_thread(std::move(tabela), sorvanta::plataforma::carregar_icone_da_janela);
  if (!contexto) {
    std::fprintf(stderr, "%s\n", contexto.erro().mensagem.c_str());
    return 101;
  }
  int codigo = (*janela)->executar(*contexto, std::move(gerenciador));
  // Checks still under way give up and are joined while the window they answer through still exists.
  sorvanta::pool_bloqueante().encerrar();
  return codigo;
}
