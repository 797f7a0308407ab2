#pragma once

// The rules by which records typed by the user enter a data set in memory. They
// neither read nor write the data file and take no lock: the caller holds the data
// lock and saves afterwards. Every failure is decided before `dados` is touched.
// Today's date comes from `hoje()` of privacidade/regras/prazos.hpp.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "privacidade/registros/erro.hpp"
#include "privacidade/registros/registros.hpp"

namespace privacidade {

// Name collapsed to single spaces, lists cleaned; an empty `id` appends the person
// with a new id, any other replaces the person with that id in place.
ResultadoComando<Pessoa> registrar_pessoa(Dados& dados, Pessoa pessoa);

// Texts trimmed, dates fixed by state, inserted or replaced, and the person's mark
// for the request's site brought up to date.
ResultadoComando<Pedido> registrar_pedido(Dados& dados, Pedido pedido);
ResultadoComando<Pedido> registrar_pedido(Dados& dados, Pedido pedido, Dia hoje);

// Replaces every mark of the same person and site and appends the new one last.
ResultadoComando<Nada> registrar_marca(Dados& dados, Marca marca);

// Entries trimmed; empty ones and repeats (ASCII letters compared without case)
// dropped; first occurrences kept in order.
std::vector<std::string> limpar_lista(const std::vector<std::string>& itens);

// Unicode White_Space removed at both ends.
std::string aparar(std::string_view texto);
// The words of `texto` joined by single spaces.
std::string juntar_palavras(std::string_view texto);

// Lower-case hexadecimal of the microseconds since 1970 followed by the
// process-wide counter (from 0), also in hexadecimal.
std::string novo_id();
std::string id_de(std::uint64_t microssegundos, std::uint64_t contador);

// The first person with exactly this id, or null.
const Pessoa* pessoa_por_id(const std::vector<Pessoa>& pessoas, std::string_view id);
Pessoa* pessoa_por_id(std::vector<Pessoa>& pessoas, std::string_view id);

}  // namespace privacidade
