#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "privacidade/registros/erro.hpp"
#include "privacidade/registros/registros.hpp"

namespace privacidade {

// "&", "<", ">" and the double quote as entities; nothing is escaped twice.
std::string escapar_html(std::string_view texto);

// A self-contained page of one person's requests and marked sites, in the
// current interface language, dated `dia`. `nao_existe` when no person has the id.
ResultadoComando<std::string> relatorio_html(const Dados& dados, std::string_view pessoa, Dia dia);

// Writes the page to a new file next to `destino` and gives the path written.
// A name without extension gets ".html"; an existing file is never opened or
// replaced: the next free "name (n).ext" is taken instead. The file is readable
// by its owner only.
ResultadoComando<std::filesystem::path> gravar_relatorio(const Dados& dados, std::string_view pessoa,
                                                         const std::filesystem::path& destino, Dia dia);

}  // namespace privacidade
