#pragma once

// JSON form of the letter records: readers of command arguments and the compact
// writer of a letter ({"assunto":...,"corpo":...,"idioma":"pt"}).

#include <string>

#include "privacidade/regras/cartas.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/base/resultado.hpp"

namespace privacidade {

void carta_para_json(std::string& saida, const Carta& c);

Resultado<Identificacao, std::string> identificacao_de_json(const json::Valor& valor);
Resultado<PedidoDeCarta, std::string> pedido_de_carta_de_json(const json::Valor& valor);
Resultado<Carta, std::string> carta_de_json(const json::Valor& valor);

namespace json {

void escrever(Escritor& e, const Carta& c);

bool ler(LeitorDeTexto& f, Identificacao& i);
bool ler(LeitorDeValor& f, Identificacao& i);
bool ler(LeitorDeTexto& f, PedidoDeCarta& p);
bool ler(LeitorDeValor& f, PedidoDeCarta& p);
bool ler(LeitorDeTexto& f, Carta& c);
bool ler(LeitorDeValor& f, Carta& c);

}  // namespace json

}  // namespace privacidade
