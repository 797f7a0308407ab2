/*
 * Reads identifications, letter requests and letters from JSON, and writes letters back out. Each
 * record type has a constant field table and one template reader, which hands the table to
 * ler_registro together with a callback that turns a field index into a member to fill. The same
 * template serves both LeitorDeTexto and LeitorDeValor, so the two sources cannot drift apart in
 * the fields they accept.
 */
#include "privacidade/regras/cartas_json.hpp"

namespace privacidade {

namespace json {

namespace {

// The position of a name is the index that ler_identificacao switches on, so reordering or
// inserting an entry means changing the cases too. The "6 elements" in the description is plain
// text and has to be kept equal to the table length by hand.
constexpr CampoDeRegistro CAMPOS_DA_IDENTIFICACAO[] = {{"nome", true},      {"emails", false},
                                                       {"telefones", false}, {"enderecos", false},
                                                       {"paginas", false},   {"outro", false}};
constexpr DescricaoDeRegistro IDENTIFICACAO{"struct Identificacao", "struct Identificacao with 6 elements",
                                            CAMPOS_DA_IDENTIFICACAO};

constexpr CampoDeRegistro CAMPOS_DO_PEDIDO_DE_CARTA[] = {{"lei", true},    {"pais", true},    {"tipo", true},
                                                         {"idioma", true}, {"empresa", true}, {"identificacao", true}};
constexpr DescricaoDeRegistro PEDIDO_DE_CARTA{"struct PedidoDeCarta", "struct PedidoDeCarta with 6 elements",
                                              CAMPOS_DO_PEDIDO_DE_CARTA};

constexpr CampoDeRegistro CAMPOS_DA_CARTA[] = {{"assunto", true}, {"corpo", true}, {"idioma", true}};
constexpr DescricaoDeRegistro CARTA{"struct Carta", "struct Carta with 3 elements", CAMPOS_DA_CARTA};

template <Fonte F>
bool ler_identificacao(F& f, Identificacao& i) {
  // Index 0 fills nome and index 4 fills paginas; whatever is left goes to outro, so a seventh
  // table entry without its own case would also be read into outro.
  return f.ler_registro(IDENTIFICACAO, [&](std::size_t campo) {
    switch (campo) {
      case 0: return ler(f, i.nome);
      case 1: return ler(f, i.emails);
      case 2: return ler(f, i.telefones);
      case 3: return ler(f, i.enderecos);
      case 4: return ler(f, i.paginas);
      default: return ler(f, i.outro);
    }
  });
}

template <Fonte F>
bool ler_pedido_de_carta(F& f, PedidoDeCarta& p) {
  return f.ler_registro(PEDIDO_DE_CARTA, [&](std::size_t campo) {
    switch (campo) {
      case 0: return ler(f, p.lei);
      case 1: return ler(f, p.pais);
      case 2: return ler(f, p.tipo);
      case 3: return ler(f, p.idioma);
      case 4: return ler(f, p.empresa);
      default: return ler(f, p.identificacao);
    }
  });
}

template <Fonte F>
bool ler_carta(F& f, Carta& c) {
  return f.ler_registro(CARTA, [&](std::size_t campo) {
    switch (campo) {
      case 0: return ler(f, c.assunto);
      case 1: return ler(f, c.corpo);
      default: return ler(f, c.idioma);
    }
  });
}

}  // namespace

void escrever(Escritor& e, const Carta& c) {
  // These names repeat the ones in CAMPOS_DA_CARTA; rename both together or a written letter no
  // longer matches its reader.
  e.abrir_objeto().campo("assunto", c.assunto).campo("corpo", c.corpo).campo("idioma", c.idioma).fechar_objeto();
}

bool ler(LeitorDeTexto& f, Identificacao& i) { return ler_identificacao(f, i); }
bool ler(LeitorDeValor& f, Identificacao& i) { return ler_identificacao(f, i); }
bool ler(LeitorDeTexto& f, PedidoDeCarta& p) { return ler_pedido_de_carta(f, p); }
bool ler(LeitorDeValor& f, PedidoDeCarta& p) { return ler_pedido_de_carta(f, p); }
bool ler(LeitorDeTexto& f, Carta& c) { return ler_carta(f, c); }
bool ler(LeitorDeValor& f, Carta& c) { return ler_carta(f, c); }

}  // namespace json

void carta_para_json(std::string& saida, const Carta& c) {
  json::Escritor e(saida);
  json::escrever(e, c);
}

Resultado<Identificacao, std::string> identificacao_de_json(const json::Valor& valor) {
  return json::de_valor<Identificacao>(valor);
}

Resultado<PedidoDeCarta, std::string> pedido_de_carta_de_json(const json::Valor& valor) {
  return json::de_valor<PedidoDeCarta>(valor);
}

Resultado<Carta, std::string> carta_de_json(const json::Valor& valor) { return json::de_valor<Carta>(valor); }

}  // namespace privacidade
