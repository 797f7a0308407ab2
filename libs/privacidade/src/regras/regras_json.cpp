/*
 * Writes deadlines, law data and notices as JSON objects, with fields in the fixed order of the
 * calls.
 */
#include "privacidade/regras/regras_json.hpp"

#include <cstdint>

namespace privacidade {

namespace json {

void escrever(Escritor& e, const Prazo& p) {
  // The count is widened to one fixed 64-bit type for the writer; its unit depends on tipo, so
  // both fields are needed to read it.
  e.abrir_objeto().campo("tipo", p.tipo).campo("dias", static_cast<std::uint64_t>(p.dias)).fechar_objeto();
}

void escrever(Escritor& e, const DadosDaLei& d) {
  e.abrir_objeto().campo("lei", d.lei).campo("sigla", d.sigla).campo("nome", d.nome).campo("nota", d.nota);
  e.fechar_objeto();
}

void escrever(Escritor& e, const Aviso& a) {
  e.abrir_objeto().campo("tipo", a.tipo).campo("pessoa", a.pessoa).campo("pedido", a.pedido).campo("site", a.site);
  e.campo("dia", static_cast<std::int64_t>(a.dia)).campo("texto", a.texto).fechar_objeto();
}

}  // namespace json

void aviso_para_json(std::string& saida, const Aviso& a) {
  json::Escritor e(saida);
  json::escrever(e, a);
}

}  // namespace privacidade
