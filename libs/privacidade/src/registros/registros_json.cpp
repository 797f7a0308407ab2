/*
 * Converts people, requests, marks and the whole data set to and from JSON. Each record has a
 * table of field names, and its reader gets a field's position in that table and fills the
 * matching member. The readers are templates, so JSON text and values already parsed go through
 * the same field mapping. The writers name the same fields in the same order. The functions at the
 * end wrap both directions for callers who hold a string or a `Valor`.
 */
#include "privacidade/registros/registros_json.hpp"

namespace privacidade {

namespace json {

namespace {

// The flag beside each name tells whether the field is required; `LeitorDeValor::faltando` reports
// only those marked true. The position of a name is the number used in the `switch` of
// `ler_pessoa`, so the two must change together.
constexpr CampoDeRegistro CAMPOS_DA_PESSOA[] = {{"id", false},       {"nome", true},      {"outros_nomes", false},
                                                 {"emails", false},   {"telefones", false}, {"enderecos", false},
                                                 {"pais", true}};
// The number of elements is written out by hand in the text, so a field added to the table calls
// for a change here as well.
constexpr DescricaoDeRegistro PESSOA{"struct Pessoa", "struct Pessoa with 7 elements", CAMPOS_DA_PESSOA};

// The positions count from 0 across the rows: "lei" is 5, "enviado" is 10 and "encerrado" is 15.
// Inserting a name in the middle shifts all those after it, and with them the cases in
// `ler_pedido`.
constexpr CampoDeRegistro CAMPOS_DO_PEDIDO[] = {
    {"id", false},    {"pessoa", true},  {"site", false},      {"empresa", true}, {"para", false},  {"lei", true},
    {"pais", true},   {"tipo", true},    {"idioma", true},     {"criado", true},  {"enviado", false},
    {"estado", true}, {"protocolo", false}, {"notas", false}, {"cobrado", false}, {"encerrado", false}};
constexpr DescricaoDeRegistro PEDIDO{"struct Pedido", "struct Pedido with 16 elements", CAMPOS_DO_PEDIDO};

constexpr CampoDeRegistro CAMPOS_DA_MARCA[] = {{"pessoa", true}, {"site", true},    {"estado", true},
                                               {"quando", true}, {"pagina", false}, {"nota", false}};
constexpr DescricaoDeRegistro MARCA{"struct Marca", "struct Marca with 6 elements", CAMPOS_DA_MARCA};

// No list is required, so an empty object has no missing field to report.
constexpr CampoDeRegistro CAMPOS_DOS_DADOS[] = {{"pessoas", false}, {"pedidos", false}, {"marcas", false}};
constexpr DescricaoDeRegistro DADOS{"struct Dados", "struct Dados with 3 elements", CAMPOS_DOS_DADOS};

// Serves both kinds of reader, so a field cannot be read one way from text and another way from a
// `Valor`. The result of each read is handed back to `ler_registro`, which is how a failure in one
// field reaches the caller.
template <Fonte F>
bool ler_pessoa(F& f, Pessoa& p) {
  return f.ler_registro(PESSOA, [&](std::size_t campo) {
    switch (campo) {
      case 0: return ler(f, p.id);
      case 1: return ler(f, p.nome);
      case 2: return ler(f, p.outros_nomes);
      case 3: return ler(f, p.emails);
      case 4: return ler(f, p.telefones);
      case 5: return ler(f, p.enderecos);
      // The last field is taken by `default`. A name added to the table without a case of its own
      // would land here too and be read into `pais`.
      default: return ler(f, p.pais);
    }
  });
}

template <Fonte F>
bool ler_pedido(F& f, Pedido& p) {
  return f.ler_registro(PEDIDO, [&](std::size_t campo) {
    switch (campo) {
      case 0: return ler(f, p.id);
      case 1: return ler(f, p.pessoa);
      case 2: return ler(f, p.site);
      case 3: return ler(f, p.empresa);
      case 4: return ler(f, p.para);
      case 5: return ler(f, p.lei);
      case 6: return ler(f, p.pais);
      case 7: return ler(f, p.tipo);
      case 8: return ler(f, p.idioma);
      case 9: return ler(f, p.criado);
      case 10: return ler(f, p.enviado);
      case 11: return ler(f, p.estado);
      case 12: return ler(f, p.protocolo);
      case 13: return ler(f, p.notas);
      case 14: return ler(f, p.cobrado);
      // Position 15, `encerrado`. Many of these members may share a type, so a swapped case could
      // compile and put one field's text into another.
      default: return ler(f, p.encerrado);
    }
  });
}

template <Fonte F>
bool ler_marca(F& f, Marca& m) {
  return f.ler_registro(MARCA, [&](std::size_t campo) {
    switch (campo) {
      case 0: return ler(f, m.pessoa);
      case 1: return ler(f, m.site);
      case 2: return ler(f, m.estado);
      case 3: return ler(f, m.quando);
      case 4: return ler(f, m.pagina);
      default: return ler(f, m.nota);
    }
  });
}

// Each case reads a whole list of records.
template <Fonte F>
bool ler_dados(F& f, Dados& d) {
  return f.ler_registro(DADOS, [&](std::size_t campo) {
    switch (campo) {
      case 0: return ler(f, d.pessoas);
      case 1: return ler(f, d.pedidos);
      default: return ler(f, d.marcas);
    }
  });
}

}  // namespace

// These plain overloads give each record a `ler` for both kinds of reader, while the templates
// above stay private to this namespace. A new record needs the pair.
bool ler(LeitorDeTexto& f, Pessoa& p) { return ler_pessoa(f, p); }
bool ler(LeitorDeValor& f, Pessoa& p) { return ler_pessoa(f, p); }
bool ler(LeitorDeTexto& f, Pedido& p) { return ler_pedido(f, p); }
bool ler(LeitorDeValor& f, Pedido& p) { return ler_pedido(f, p); }
bool ler(LeitorDeTexto& f, Marca& m) { return ler_marca(f, m); }
bool ler(LeitorDeValor& f, Marca& m) { return ler_marca(f, m); }
bool ler(LeitorDeTexto& f, Dados& d) { return ler_dados(f, d); }
bool ler(LeitorDeValor& f, Dados& d) { return ler_dados(f, d); }

// The keys are written out again here, apart from `CAMPOS_DA_PESSOA`. If "nome" were renamed in
// one place alone, the output would lack a required field when read back.
void escrever(Escritor& e, const Pessoa& p) {
  e.abrir_objeto()
      .campo("id", p.id)
      .campo("nome", p.nome)
      .campo("outros_nomes", p.outros_nomes)
      .campo("emails", p.emails)
      .campo("telefones", p.telefones)
      .campo("enderecos", p.enderecos)
      .campo("pais", p.pais)
      .fechar_objeto();
}

// Passes on all 16 fields in the order of `CAMPOS_DO_PEDIDO`, the optional ones included; no field
// is left out here for being empty.
void escrever(Escritor& e, const Pedido& p) {
  e.abrir_objeto()
      .campo("id", p.id)
      .campo("pessoa", p.pessoa)
      .campo("site", p.site)
      .campo("empresa", p.empresa)
      .campo("para", p.para)
      .campo("lei", p.lei)
      .campo("pais", p.pais)
      .campo("tipo", p.tipo)
      .campo("idioma", p.idioma)
      .campo("criado", p.criado)
      .campo("enviado", p.enviado)
      .campo("estado", p.estado)
      .campo("protocolo", p.protocolo)
      .campo("notas", p.notas)
      .campo("cobrado", p.cobrado)
      .campo("encerrado", p.encerrado)
      .fechar_objeto();
}

void escrever(Escritor& e, const Marca& m) {
  e.abrir_objeto()
      .campo("pessoa", m.pessoa)
      .campo("site", m.site)
      .campo("estado", m.estado)
      .campo("quando", m.quando)
      .campo("pagina", m.pagina)
      .campo("nota", m.nota)
      .fechar_objeto();
}

void escrever(Escritor& e, const Dados& d) {
  e.abrir_objeto().campo("pessoas", d.pessoas).campo("pedidos", d.pedidos).campo("marcas", d.marcas).fechar_objeto();
}

}  // namespace json

namespace {

// The writer works straight on the caller's string, which saves a copy. Nothing here empties that
// string first.
template <class T>
void compacto(std::string& saida, const T& registro) {
  json::Escritor e(saida);
  // Because the name is qualified, only the overloads of `escrever` declared above this point are
  // considered. One for a new record has to be declared before this template.
  json::escrever(e, registro);
}

}  // namespace

void pessoa_para_json(std::string& saida, const Pessoa& p) { compacto(saida, p); }
void pedido_para_json(std::string& saida, const Pedido& p) { compacto(saida, p); }
void marca_para_json(std::string& saida, const Marca& m) { compacto(saida, m); }
void dados_para_json(std::string& saida, const Dados& d) { compacto(saida, d); }

// Each record can be read from JSON text or from a `Valor` already in memory. Either way the
// result holds the record or the message that tells why it was refused.
Resultado<Pessoa, std::string> pessoa_de_json(std::string_view texto) { return json::de_texto<Pessoa>(texto); }
Resultado<Pessoa, std::string> pessoa_de_json(const json::Valor& valor) { return json::de_valor<Pessoa>(valor); }
Resultado<Pedido, std::string> pedido_de_json(std::string_view texto) { return json::de_texto<Pedido>(texto); }
Resultado<Pedido, std::string> pedido_de_json(const json::Valor& valor) { return json::de_valor<Pedido>(valor); }
Resultado<Marca, std::string> marca_de_json(std::string_view texto) { return json::de_texto<Marca>(texto); }
Resultado<Marca, std::string> marca_de_json(const json::Valor& valor) { return json::de_valor<Marca>(valor); }
Resultado<Dados, std::string> dados_de_json(std::string_view texto) { return json::de_texto<Dados>(texto); }
Resultado<Dados, std::string> dados_de_json(const json::Valor& valor) { return json::de_valor<Dados>(valor); }

}  // namespace privacidade
