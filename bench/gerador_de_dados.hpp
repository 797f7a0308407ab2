#pragma once

// Deterministic, realistic-looking data sets for benchmarks: accented names,
// several addresses, requests in every state, marks spread over the people.

#include <cstddef>
#include <cstdint>
#include <string>

#include "privacidade/registros/registros.hpp"

namespace sorvanta_bench {

class Sorteio {
 public:
  explicit Sorteio(std::uint64_t semente) : s_(semente * 0x9E3779B97F4A7C15ULL + 1) {}
  std::uint64_t proximo() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  std::size_t ate(std::size_t n) { return static_cast<std::size_t>(proximo() % n); }

 private:
  std::uint64_t s_;
};

inline privacidade::Dados gerar_dados(std::size_t pessoas, std::size_t pedidos, std::size_t marcas,
                                      std::uint64_t semente = 1) {
  using namespace privacidade;
  static const char* const NOMES[] = {"Ana", "João", "María José", "Zoë", "Lúcia", "Håkon", "Ngozi", "Chloé"};
  static const char* const SOBRENOMES[] = {"Silva", "Conceição", "Müller", "O'Brien", "Nakamura", "Fernández"};
  static const char* const EMPRESAS[] = {"Acme Data Brokers Inc.", "Serasa Experian", "Spokeo", "Whitepages",
                                         "Lista Telefônica Ltda.", "Radaris"};
  Sorteio s(semente);
  Dados d;
  d.pessoas.reserve(pessoas);
  for (std::size_t i = 0; i < pessoas; ++i) {
    Pessoa p;
    p.id = "18c2f0a1b2c3d" + std::to_string(i);
    p.nome = std::string(NOMES[s.ate(8)]) + " " + SOBRENOMES[s.ate(6)] + " " + SOBRENOMES[s.ate(6)];
    p.outros_nomes = {std::string(NOMES[s.ate(8)]) + " " + SOBRENOMES[s.ate(6)]};
    p.emails = {"pessoa" + std::to_string(i) + "@exemplo.com.br", "outra" + std::to_string(i) + "@mail.com"};
    p.telefones = {"+55 11 9" + std::to_string(10000000 + s.ate(89999999))};
    p.enderecos = {"Rua das Flores, " + std::to_string(s.ate(2000)) + " – São Paulo/SP", "Lisboa"};
    p.pais = todos<Pais>()[s.ate(todos<Pais>().size())];
    d.pessoas.push_back(std::move(p));
  }
  d.pedidos.reserve(pedidos);
  for (std::size_t i = 0; i < pedidos; ++i) {
    Pedido p;
    p.id = "18c2f0a1b2c4e" + std::to_string(i);
    p.pessoa = pessoas ? d.pessoas[s.ate(pessoas)].id : "";
    if (s.ate(4)) p.site = "site-" + std::to_string(s.ate(50));
    p.empresa = EMPRESAS[s.ate(6)];
    p.para = "privacidade@empresa" + std::to_string(s.ate(50)) + ".com";
    p.lei = todos<Lei>()[s.ate(todos<Lei>().size())];
    p.pais = todos<Pais>()[s.ate(todos<Pais>().size())];
    p.tipo = todos<TipoPedido>()[s.ate(3)];
    p.idioma = todos<Idioma>()[s.ate(3)];
    p.criado = 19000 + static_cast<Dia>(s.ate(1500));
    p.estado = todos<EstadoPedido>()[s.ate(5)];
    if (p.estado != EstadoPedido::rascunho) p.enviado = p.criado + static_cast<Dia>(s.ate(5));
    if (s.ate(3) == 0) p.protocolo = "PROT-" + std::to_string(s.ate(1000000));
    if (s.ate(2)) p.notas = "Resposta recebida:\n\t\"dados excluídos\" em 3 dias úteis.";
    if (s.ate(5) == 0) p.cobrado = p.criado + 30;
    if (p.estado == EstadoPedido::atendido || p.estado == EstadoPedido::recusado) p.encerrado = p.criado + 40;
    d.pedidos.push_back(std::move(p));
  }
  d.marcas.reserve(marcas);
  for (std::size_t i = 0; i < marcas; ++i) {
    Marca m;
    m.pessoa = pessoas ? d.pessoas[i % pessoas].id : "";
    m.site = "site-" + std::to_string(i / (pessoas ? pessoas : 1));
    m.estado = todos<EstadoSite>()[s.ate(5)];
    m.quando = 19000 + static_cast<Dia>(s.ate(1500));
    if (s.ate(3) == 0) m.pagina = "https://www.exemplo.com/perfil/" + std::to_string(s.ate(1000000));
    if (s.ate(4) == 0) m.nota = "conferido à noite";
    d.marcas.push_back(std::move(m));
  }
  return d;
}

}  // namespace sorvanta_bench
