#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "privacidade/registros/json.hpp"
#include "privacidade/base/resultado.hpp"

namespace sorvanta {

// Reads a command's arguments by key. A failure is the plain-string rejection the
// page receives: "invalid args `<key>` for command `<name>`: <reason>".
class Argumentos {
 public:
  Argumentos(std::string_view comando, const privacidade::json::Valor& objeto) : comando_(comando), objeto_(objeto) {}

  // A JSON string argument.
  privacidade::Resultado<std::string, std::string> texto(std::string_view chave) const;

  // A record argument through its reader (`json::de_valor<T>` or an equivalent).
  template <class T, class Ler>
  privacidade::Resultado<T, std::string> registro(std::string_view chave, Ler&& ler) const {
    const privacidade::json::Valor* v = objeto_.membro(chave);
    if (!v) return privacidade::Falha{faltando(chave)};
    auto r = ler(*v);
    if (!r) return privacidade::Falha{recusa(chave, r.erro())};
    return std::move(r).valor();
  }

  std::string recusa(std::string_view chave, std::string_view motivo) const;
  std::string faltando(std::string_view chave) const;

 private:
  std::string_view comando_;
  const privacidade::json::Valor& objeto_;
};

// The argument object of a call; an empty text counts as no arguments.
privacidade::Resultado<privacidade::json::Valor, std::string> objeto_de_argumentos(std::string_view comando,
                                                                                  std::string_view texto);

}  // namespace sorvanta
