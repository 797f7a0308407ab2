#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "privacidade/registros/erro.hpp"
#include "privacidade/registros/registros.hpp"

namespace privacidade {

// What identifies the person to the company.
struct Identificacao {
  std::string nome;
  std::vector<std::string> emails;
  std::vector<std::string> telefones;
  std::vector<std::string> enderecos;
  std::vector<std::string> paginas;
  std::string outro;
  bool operator==(const Identificacao&) const = default;
};

// What the letter command receives.
struct PedidoDeCarta {
  Lei lei = Lei::lgpd;
  Pais pais = Pais::br;
  TipoPedido tipo = TipoPedido::exclusao;
  Idioma idioma = Idioma::pt;
  std::string empresa;
  Identificacao identificacao;
  bool operator==(const PedidoDeCarta&) const = default;
};

// A letter: a one-line subject and a body of lines each ended by a line feed.
struct Carta {
  std::string assunto;
  std::string corpo;
  Idioma idioma = Idioma::pt;
  bool operator==(const Carta&) const = default;
};

// The request letter written on day `hoje`; `vazio` when the name is blank.
ResultadoComando<Carta> escrever_carta(const PedidoDeCarta& pedido, Dia hoje);

// The follow-up letter of a request sent on `enviado`, written on `hoje`.
Carta carta_de_cobranca(Lei lei, Pais pais, TipoPedido tipo, Idioma idioma, std::string_view empresa,
                        std::string_view nome, Dia enviado, std::string_view protocolo, Dia hoje);

// The article reference that follows the law's name, when the law has one.
std::optional<std::string_view> artigo_da_lei(Lei lei, TipoPedido tipo, Idioma idioma);

// Every entry trimmed, the blank ones left out; order and duplicates kept.
std::vector<std::string> itens_preenchidos(const std::vector<std::string>& itens);

// Phrases shared by both letters.
std::string saudacao(std::string_view empresa, Idioma idioma);
std::string_view base_legal(Lei lei, Idioma idioma);
std::string_view autoridade_da_carta(Pais pais, Idioma idioma);
std::string data_da_carta(Dia dia, Idioma idioma);
std::string fecho_da_carta(std::string_view nome, Dia dia, Idioma idioma);

// A mailto link with recipient, subject and the whole body.
std::string link_mailto(std::string_view para, const Carta& carta);

}  // namespace privacidade
