#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace privacidade {

// Whole days since 1970-01-01 UTC. Any signed 64-bit value may arrive from a file.
using Dia = std::int64_t;

// The six closed enumerations, values in declaration order (also the order of
// "unknown variant" messages and of lists shown to the user).
enum class Lei { lgpd, gdpr, uk_gdpr, ccpa, eua, pipeda, appi, argentina, mexico, colombia, generica };
enum class Pais { br, pt, es, fr, de, it, ue, uk, us_ca, us, ca, jp, ar, mx, co, outro };
enum class TipoPedido { exclusao, acesso, oposicao };
enum class Idioma { pt, en, es };
enum class EstadoPedido { rascunho, enviado, em_andamento, atendido, recusado };
enum class EstadoSite { a_conferir, encontrado, nao_encontrado, pedido_feito, removido };

// Enumerations of the catalogue and of deadlines, kept here so that every module
// (language included) can name them without depending on those modules.
enum class Categoria { busca_pessoas, corretor, credito, telemarketing, buscador, registro_publico, vazamentos, conta };
enum class CanalDePedido { formulario, portal, carta, nenhum };
enum class TipoPrazo { corridos, uteis, meses };

// All values of an enumeration, in declaration order.
template <class E>
const std::vector<E>& todos();

// JSON code ("us_ca"), message code ("us-ca"), and the value of an exact code.
std::string_view codigo(Lei);
std::string_view codigo(Pais);
std::string_view codigo(TipoPedido);
std::string_view codigo(Idioma);
std::string_view codigo(EstadoPedido);
std::string_view codigo(EstadoSite);
std::string_view codigo(Categoria);
std::string_view codigo(CanalDePedido);
std::string_view codigo(TipoPrazo);

template <class E>
std::string codigo_de_mensagem(E valor) {
  std::string s(codigo(valor));
  for (char& c : s)
    if (c == '_') c = '-';
  return s;
}

template <class E>
std::optional<E> do_codigo(std::string_view texto);

struct Pessoa {
  std::string id;
  std::string nome;
  std::vector<std::string> outros_nomes;
  std::vector<std::string> emails;
  std::vector<std::string> telefones;
  std::vector<std::string> enderecos;
  Pais pais = Pais::br;
  bool operator==(const Pessoa&) const = default;
};

struct Pedido {
  std::string id;
  std::string pessoa;
  std::optional<std::string> site;
  std::string empresa;
  std::string para;
  Lei lei = Lei::lgpd;
  Pais pais = Pais::br;
  TipoPedido tipo = TipoPedido::exclusao;
  Idioma idioma = Idioma::pt;
  Dia criado = 0;
  std::optional<Dia> enviado;
  EstadoPedido estado = EstadoPedido::rascunho;
  std::string protocolo;
  std::string notas;
  std::optional<Dia> cobrado;
  std::optional<Dia> encerrado;
  bool operator==(const Pedido&) const = default;
};

struct Marca {
  std::string pessoa;
  std::string site;
  EstadoSite estado = EstadoSite::a_conferir;
  Dia quando = 0;
  std::string pagina;
  std::string nota;
  bool operator==(const Marca&) const = default;
};

struct Dados {
  std::vector<Pessoa> pessoas;
  std::vector<Pedido> pedidos;
  std::vector<Marca> marcas;
  bool operator==(const Dados&) const = default;
};

}  // namespace privacidade
