#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "privacidade/registros/registros.hpp"

namespace privacidade {

// One entry of the built-in site catalogue, fields in declaration order.
struct Site {
  std::string id;
  std::string nome;
  std::string dominio;
  std::vector<std::string> paises;  // Pais codes, "us-ca" for California, "*" for all
  Categoria categoria = Categoria::busca_pessoas;
  std::string mostra;
  std::optional<std::string> busca;  // search address template, or none
  std::string remocao;
  std::vector<std::string> como;
  CanalDePedido pedido = CanalDePedido::formulario;
  std::optional<Idioma> idioma;
  bool reaparece = false;
  bool operator==(const Site&) const = default;
};

struct Arquivo {
  std::string conferido;
  std::vector<Site> sites;
};

std::optional<Arquivo> ler_catalogo(std::string_view json);
std::string_view texto_do_catalogo();        // the built-in document
std::vector<Site> catalogo_traduzido();      // current language; empty if unreadable
std::vector<Site> sites_do_pais(Pais p);

// The `paises` codes that make a site apply to a country ("*" always does);
// none for `outro`.
std::span<const std::string_view> codigos_aceitos(Pais p);
bool site_vale_no_pais(const Site& site, Pais p);

}  // namespace privacidade
