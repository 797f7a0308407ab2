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

// A string argument read from the argument text straight into `destino`, for a
// secret: no value tree holds it, and `destino` is reserved for the whole text
// first, so it is never reallocated and the caller has one buffer to wipe, also
// after a refusal. The refusals are those of objeto_de_argumentos and
// Argumentos::texto, word for word.
privacidade::Resultado<privacidade::Nada, std::string> ler_texto_secreto(std::string_view comando,
                                                                        std::string_view texto,
                                                                        std::string_view chave,
                                                                        std::string& destino);

// The argument object of a call; an empty text counts as no arguments.
privacidade::Resultado<privacidade::json::Valor, std::string> objeto_de_argumentos(std::string_view comando,
                                                                                  std::string_view texto);

}  // namespace sorvanta
