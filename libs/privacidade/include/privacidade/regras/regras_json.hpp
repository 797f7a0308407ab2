#pragma once

// JSON writers of the rules' reply values: a deadline {"tipo":"uteis","dias":15},
// a law {"lei":...,"sigla":...,"nome":...,"nota":...} and a reminder
// {"tipo":...,"pessoa":...,"pedido":...,"site":...,"dia":...,"texto":...}.

#include <string>

#include "privacidade/regras/avisos.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/regras/leis.hpp"
#include "privacidade/regras/prazos.hpp"

namespace privacidade {

void aviso_para_json(std::string& saida, const Aviso& a);

namespace json {

void escrever(Escritor& e, const Prazo& p);
void escrever(Escritor& e, const DadosDaLei& d);
void escrever(Escritor& e, const Aviso& a);

}  // namespace json

}  // namespace privacidade
