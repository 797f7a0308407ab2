#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "chamada.hpp"
#include "estado.hpp"

namespace sorvanta {

// The one entry point of the page's nineteen commands. Takes the call over and
// replies exactly once through its responder: before returning for every command
// but conferir_senha, which is handed to a blocking task that replies later on the
// event loop (`no_laco`). For a name that is none of the nineteen it wipes the
// argument text (whatever the page sent, a password included, leaves no copy),
// leaves the call otherwise to the caller without replying, and returns false; the
// caller then rejects it with `comando_desconhecido`.
bool gerenciador_de_comandos(Estado& estado, const Despachante& no_laco, Chamada&& chamada);

// Takes over a conferir_senha call and answers it later through the despachante.
using ConferenciaDeSenha = std::function<void(Chamada, Despachante)>;

// The same handler with the password check of the caller's choosing.
bool gerenciador_de_comandos(Estado& estado, const Despachante& no_laco, Chamada&& chamada,
                             const ConferenciaDeSenha& conferir);

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD, as paths are
// shown to the page.
std::string utf8_com_substituicao(std::string_view s);

// "Command <name> not found" as a JSON string.
std::string comando_desconhecido(std::string_view nome);

// Whether `abrir_link` may open the address: the product site or below it, a
// catalogue site's host over https, or one of the authorities' complaint pages.
bool endereco_permitido(std::string_view url);

}  // namespace sorvanta
