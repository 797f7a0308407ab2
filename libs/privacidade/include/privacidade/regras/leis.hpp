#pragma once

#include <string>
#include <string_view>

#include "privacidade/registros/registros.hpp"

namespace privacidade {

// A law as shown to the user, in the current language.
struct DadosDaLei {
  Lei lei = Lei::generica;
  std::string sigla;
  std::string nome;
  std::string nota;
  bool operator==(const DadosDaLei&) const = default;
};

// A country's complaint authority: its name in the current language and its
// complaint page (empty for `outro`).
struct Autoridade {
  std::string nome;
  std::string_view url;
  bool operator==(const Autoridade&) const = default;
};

Lei lei_do_pais(Pais p);
Idioma idioma_do_pais(Pais p);
std::string_view endereco_de_reclamacao(Pais p);

// True only for one of the complaint pages exactly as stored.
bool endereco_de_autoridade(std::string_view endereco);

// The short name built into the program; empty for `eua` and `generica`.
std::string_view sigla_embutida(Lei lei);

DadosDaLei dados_da_lei(Lei lei);
Autoridade autoridade_do_pais(Pais p);

}  // namespace privacidade
