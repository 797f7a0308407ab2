/*
 * Builds JSON values in memory, writes them out as text and reads them into typed destinations.
 * The factories keep two rules that the rest leans on: `inteiro` hands numbers of zero or more to
 * `natural`, and `objeto` leaves the members sorted by key with no key twice. `membro` searches by
 * that order, while `descrever` and `escrever` branch on the type held. `LeitorDeValor` reads from
 * the value `atual_` points at; a failed read returns false and leaves its message in `erro_`.
 */
#include "privacidade/registros/json.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "json_interno.hpp"

namespace privacidade::json {

Valor Valor::booleano(bool b) {
  Valor v;
  v.v_ = b;
  return v;
}
Valor Valor::natural(std::uint64_t n) {
  Valor v;
  v.v_ = n;
  return v;
}
// Only negative numbers are kept as signed, so a number has one form whichever factory made it: 5
// becomes a natural and -5 an inteiro. Readers of signed numbers must therefore look at both
// kinds.
Valor Valor::inteiro(std::int64_t n) {
  if (n >= 0) return natural(static_cast<std::uint64_t>(n));
  Valor v;
  v.v_ = n;
  return v;
}
Valor Valor::real(double x) {
  Valor v;
  v.v_ = x;
  return v;
}
Valor Valor::texto(std::string s) {
  Valor v;
  v.v_ = std::move(s);
  return v;
}
Valor Valor::lista(Lista itens) {
  Valor v;
  v.v_ = std::move(itens);
  return v;
}
Valor Valor::objeto(std::vector<std::pair<std::string, Valor>> membros) {
  // Replies and most argument objects come in order already: keep the list as it is,
  // so nothing in it is moved (and a short text left behind in a moved-from member).
  const bool em_ordem = std::adjacent_find(membros.begin(), membros.end(), [](const auto& a, const auto& b) {
                          // Equal neighbours count as out of order too, so a list with a repeated
                          // key takes the slower path below, where repeats are dropped. An empty
                          // list or a single member passes as ordered.
                          return !(a.first < b.first);
                        }) == membros.end();
  if (em_ordem) {
    Valor v;
    v.v_ = std::move(membros);
    return v;
  }
  // The sort must be stable: members with the same key keep their order of arrival, which is what
  // lets the loop below keep the last one given.
  std::stable_sort(membros.begin(), membros.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Objeto unicos;
  unicos.reserve(membros.size());
  for (std::size_t i = 0; i < membros.size(); ++i) {
    // A member is skipped when the next has the same key, so the last wins: b:1, a:2, b:3 sorts to
    // a:2, b:1, b:3 and leaves a:2, b:3. The comparison looks ahead because the member behind may
    // already have been moved from.
    if (i + 1 < membros.size() && membros[i + 1].first == membros[i].first) continue;
    unicos.push_back(std::move(membros[i]));
  }
  Valor v;
  v.v_ = std::move(unicos);
  return v;
}

// Returns null both when the value is no object and when the key is absent. The pointer leads into
// this value's own member list, so it holds only as long as that list is left unchanged.
const Valor* Valor::membro(std::string_view chave) const {
  const Objeto* o = como_objeto();
  if (!o) return nullptr;
  // The binary search is right only because the members are sorted by the same byte order of keys.
  // It finds the first key not less than `chave`, which still has to be compared for equality.
  auto it = std::lower_bound(o->begin(), o->end(), chave,
                             [](const auto& m, std::string_view k) { return std::string_view(m.first) < k; });
  if (it == o->end() || it->first != chave) return nullptr;
  return &it->second;
}

std::string descrever(const Valor& v) {
  switch (v.tipo()) {
    case Valor::Tipo::nulo: return "null";
    case Valor::Tipo::booleano: return *v.como_booleano() ? "boolean `true`" : "boolean `false`";
    case Valor::Tipo::natural: return descrever_natural(*v.como_natural());
    case Valor::Tipo::inteiro: return descrever_inteiro(*v.como_inteiro());
    case Valor::Tipo::real: return descrever_real(*v.como_real());
    case Valor::Tipo::texto: return descrever_texto(*v.como_texto());
    case Valor::Tipo::lista: return "sequence";
    case Valor::Tipo::objeto: return "map";
  }
  return "null";
}

// Lists and objects call this again for each item, so the depth of the calls follows the nesting
// of the value.
void escrever(Escritor& e, const Valor& v) {
  switch (v.tipo()) {
    case Valor::Tipo::nulo: e.nulo(); return;
    case Valor::Tipo::booleano: e.booleano(*v.como_booleano()); return;
    case Valor::Tipo::natural: e.natural(*v.como_natural()); return;
    case Valor::Tipo::inteiro: e.inteiro(*v.como_inteiro()); return;
    case Valor::Tipo::real: e.real(*v.como_real()); return;
    case Valor::Tipo::texto: e.texto(*v.como_texto()); return;
    case Valor::Tipo::lista:
      e.abrir_lista();
      for (const Valor& item : *v.como_lista()) escrever(e, item);
      e.fechar_lista();
      return;
    case Valor::Tipo::objeto:
      e.abrir_objeto();
      for (const auto& [k, item] : *v.como_objeto()) {
        e.chave(k);
        escrever(e, item);
      }
      e.fechar_objeto();
      return;
  }
}

std::string para_json(const Valor& v) {
  std::string s;
  Escritor e(s);
  escrever(e, v);
  return s;
}

bool LeitorDeValor::tipo_invalido(std::string_view esperado) {
  erro_ = tipo_invalido_texto(descrever(*atual_), esperado);
  return false;
}

bool LeitorDeValor::ler(std::string& destino) {
  const std::string* s = atual_->como_texto();
  if (!s) return tipo_invalido("a string");
  destino = *s;
  return true;
}

bool LeitorDeValor::ler(std::int64_t& destino) {
  if (const auto* n = atual_->como_natural()) {
    // A natural may be as large as 2^64 - 1. 9223372036854775807 still fits the destination, while
    // 9223372036854775808 is reported as an invalid value, not an invalid type, and `destino` is
    // left untouched.
    if (*n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      erro_ = "invalid value: " + descrever(*atual_) + ", expected i64";
      return false;
    }
    destino = static_cast<std::int64_t>(*n);
    return true;
  }
  if (const auto* i = atual_->como_inteiro()) {
    destino = *i;
    return true;
  }
  // Reals end up here as well: 3.0 is not converted to 3, even though nothing would be lost.
  return tipo_invalido("i64");
}

bool LeitorDeValor::ler(bool& destino) {
  const bool* b = atual_->como_booleano();
  if (!b) return tipo_invalido("a boolean");
  destino = *b;
  return true;
}

bool LeitorDeValor::ler(Valor& destino) {
  destino = *atual_;
  return true;
}

bool LeitorDeValor::ler_nulo(bool& era_nulo) {
  era_nulo = atual_->e_nulo();
  return true;
}

// Accepts a variant either as its bare name or as an object whose single key is the name and whose
// value is null, so "br" and {"br": null} read alike. `indice` receives the position of the name
// in `codigos`.
bool LeitorDeValor::ler_variante(std::span<const std::string_view> codigos, std::size_t& indice) {
  const std::string* nome = atual_->como_texto();
  const Valor* conteudo = nullptr;
  if (!nome) {
    const Objeto* o = atual_->como_objeto();
    if (!o) return tipo_invalido("string or map");
    if (o->size() != 1) {
      erro_ = "invalid value: map, expected map with a single key";
      return false;
    }
    nome = &o->front().first;
    conteudo = &o->front().second;
  }
  bool achou = false;
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    if (codigos[i] == *nome) {
      indice = i;
      achou = true;
      break;
    }
  }
  if (!achou) {
    erro_ = variante_desconhecida(*nome, codigos);
    return false;
  }
  // The name is checked first, so an unknown name is reported ahead of bad content. {"br": 1} has
  // a known name but fails with: invalid type: integer `1`, expected unit. By then `indice` is
  // already written, so it counts only when the call returns true.
  if (conteudo && !conteudo->e_nulo()) {
    erro_ = tipo_invalido_texto(descrever(*conteudo), "unit");
    return false;
  }
  return true;
}

// `lidos` runs parallel to `d.campos`, one mark for each field, and must be at least as long. With
// several fields missing, the first in table order is the one named.
bool LeitorDeValor::faltando(const DescricaoDeRegistro& d, const std::vector<char>& lidos) {
  for (std::size_t i = 0; i < d.campos.size(); ++i) {
    if (!lidos[i] && d.campos[i].obrigatorio) {
      erro_.assign("missing field `").append(d.campos[i].nome).append("`");
      return false;
    }
  }
  return true;
}

Resultado<Valor, std::string> ler_valor(std::string_view texto) { return de_texto<Valor>(texto); }

}  // namespace privacidade::json
