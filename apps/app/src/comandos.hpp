#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "chamada.hpp"
#include "estado.hpp"

namespace sorvanta {

// The one entry point of the page's nineteen commands. Replies exactly once through
// the call's responder: before returning for every command but conferir_senha,
// which is handed to a blocking task that replies later on the event loop
// (`no_laco`). Returns false, without replying, for a name that is none of the
// nineteen; the caller then rejects the call with `comando_desconhecido`.
bool gerenciador_de_comandos(Estado& estado, const Despachante& no_laco, Chamada chamada);

// Takes over a conferir_senha call and answers it later through the despachante.
using ConferenciaDeSenha = std::function<void(Chamada, Despachante)>;

// The same handler with the password check of the caller's choosing.
bool gerenciador_de_comandos(Estado& estado, const Despachante& no_laco, Chamada chamada,
                             const ConferenciaDeSenha& conferir);

// Whether the name is one of the nineteen commands (exact, case-sensitive).
bool comando_conhecido(std::string_view nome);

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD, as paths are
// shown to the page.
std::string utf8_com_substituicao(std::string_view s);

// "Command <name> not found" as a JSON string.
std::string comando_desconhecido(std::string_view nome);

// Whether `abrir_link` may open the address: the product site or below it, a
// catalogue site's host over https, or one of the authorities' complaint pages.
bool endereco_permitido(std::string_view url);

}  // namespace sorvanta
