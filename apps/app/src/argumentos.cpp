#include "argumentos.hpp"

namespace sorvanta {

using privacidade::Falha;
namespace json = privacidade::json;

std::string Argumentos::recusa(std::string_view chave, std::string_view motivo) const {
  std::string s = "invalid args `";
  s.append(chave).append("` for command `").append(comando_).append("`: ").append(motivo);
  return s;
}

std::string Argumentos::faltando(std::string_view chave) const {
  std::string motivo = "command ";
  motivo.append(comando_).append(" missing required key ").append(chave);
  return recusa(chave, motivo);
}

privacidade::Resultado<std::string, std::string> Argumentos::texto(std::string_view chave) const {
  const json::Valor* v = objeto_.membro(chave);
  if (!v) return Falha{faltando(chave)};
  if (const std::string* s = v->como_texto()) return *s;
  return Falha{recusa(chave, "invalid type: " + json::descrever(*v) + ", expected a string")};
}

privacidade::Resultado<json::Valor, std::string> objeto_de_argumentos(std::string_view comando,
                                                                     std::string_view texto) {
  if (texto.find_first_not_of(" \t\r\n") == std::string_view::npos) return json::Valor::objeto({});
  auto v = json::ler_valor(texto);
  if (!v) {
    std::string s = "invalid args for command `";
    s.append(comando).append("`: ").append(v.erro());
    return Falha{s};
  }
  return std::move(v).valor();
}

}  // namespace sorvanta
