#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "privacidade/registros/registros.hpp"

namespace privacidade {

// The nine interface language tags; every tag handed around is one of these
// static texts. "pt-BR" is the default and the fallback.
inline constexpr std::string_view IDIOMAS[] = {"pt-BR", "pt-PT", "en", "es", "fr", "de", "it", "ja", "ar"};

// A named message argument: a text or a number (formatted as a Fluent number).
struct Argumento {
  std::string_view nome;
  std::variant<std::string_view, double> valor;
  Argumento(std::string_view n, std::string_view texto) : nome(n), valor(texto) {}
  Argumento(std::string_view n, const std::string& texto) : nome(n), valor(std::string_view(texto)) {}
  Argumento(std::string_view n, const char* texto) : nome(n), valor(std::string_view(texto)) {}
  Argumento(std::string_view n, double numero) : nome(n), valor(numero) {}
  Argumento(std::string_view n, std::int64_t numero) : nome(n), valor(static_cast<double>(numero)) {}
  Argumento(std::string_view n, int numero) : nome(n), valor(static_cast<double>(numero)) {}
};
using Argumentos = std::initializer_list<Argumento>;

std::string_view escolher_idioma(std::string_view texto);
std::string_view idioma_atual();
std::string_view mudar_idioma(std::string_view codigo);

std::string traduzir(std::string_view tag, std::string_view id, Argumentos args = {});
std::string traduzir_com(std::string_view id, Argumentos args = {});
bool tem_frase_padrao(std::string_view id);

std::string nome_do_pais(Pais p);
std::string nome_da_categoria(Categoria c);
// "prazo-corridos", "prazo-uteis" or "prazo-meses" with the count as `n`.
std::string texto_do_prazo(TipoPrazo tipo, std::int64_t dias);

}  // namespace privacidade
