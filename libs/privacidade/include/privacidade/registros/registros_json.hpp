#pragma once

// JSON form of the records: compact writers for replies, readers from a JSON text
// (data file, copy file) and from an argument value (commands). Reader failures are
// the message texts users see ("missing field `nome` at line 1 column 12").

#include <string>
#include <string_view>

#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros.hpp"
#include "privacidade/base/resultado.hpp"

namespace privacidade {

// Append the compact JSON of one record, or of a whole data set.
void pessoa_para_json(std::string& saida, const Pessoa& p);
void pedido_para_json(std::string& saida, const Pedido& p);
void marca_para_json(std::string& saida, const Marca& m);
void dados_para_json(std::string& saida, const Dados& d);

// From a whole JSON text (only whitespace after the value) or from an argument value.
Resultado<Pessoa, std::string> pessoa_de_json(std::string_view texto);
Resultado<Pessoa, std::string> pessoa_de_json(const json::Valor& valor);
Resultado<Pedido, std::string> pedido_de_json(std::string_view texto);
Resultado<Pedido, std::string> pedido_de_json(const json::Valor& valor);
Resultado<Marca, std::string> marca_de_json(std::string_view texto);
Resultado<Marca, std::string> marca_de_json(const json::Valor& valor);
Resultado<Dados, std::string> dados_de_json(std::string_view texto);
Resultado<Dados, std::string> dados_de_json(const json::Valor& valor);

namespace json {

// Building blocks for readers and writers of records that contain these.
void escrever(Escritor& e, const Pessoa& p);
void escrever(Escritor& e, const Pedido& p);
void escrever(Escritor& e, const Marca& m);
void escrever(Escritor& e, const Dados& d);

bool ler(LeitorDeTexto& f, Pessoa& p);
bool ler(LeitorDeValor& f, Pessoa& p);
bool ler(LeitorDeTexto& f, Pedido& p);
bool ler(LeitorDeValor& f, Pedido& p);
bool ler(LeitorDeTexto& f, Marca& m);
bool ler(LeitorDeValor& f, Marca& m);
bool ler(LeitorDeTexto& f, Dados& d);
bool ler(LeitorDeValor& f, Dados& d);

}  // namespace json

}  // namespace privacidade
