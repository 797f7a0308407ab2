/*
 * Normalises people, requests and site marks and inserts or replaces them in a Dados that the
 * caller owns; nothing here writes to disk. Records refer to each other by id, so a person must be
 * registered before a request or mark can name them. An empty id asks for a new record, a filled
 * one must match an existing record. Saving a request may also update the mark of its person and
 * site. The only state kept between calls is the id counter.
 */
#include "privacidade/registros/atualizacoes.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <ctime>
#include <optional>
#include <unordered_set>

#include "privacidade/base/espacos_unicode.hpp"
#include "privacidade/regras/prazos.hpp"

namespace privacidade {

namespace {

std::atomic<std::uint64_t> contador_de_ids{0};

// Folds A to Z only; bytes outside ASCII pass unchanged, so "É" and "é" stay different.
std::string sem_caixa_ascii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

void anexar_hex(std::string& s, std::uint64_t n) {
  // A 64-bit value has at most 16 hex digits, and to_chars adds no terminator.
  char buf[17];
  auto r = std::to_chars(buf, buf + sizeof buf, n, 16);
  s.append(buf, r.ptr);
}

}  // namespace

std::string aparar(std::string_view texto) { return std::string(espacos_unicode::aparar(texto)); }

// Each run of Unicode spaces becomes one ASCII space and the ends are dropped: "  Ana   Maria "
// gives "Ana Maria". Text of spaces alone gives an empty string, which registrar_pessoa relies on
// to reject a blank name.
std::string juntar_palavras(std::string_view texto) {
  std::string r;
  std::size_t i = 0;
  while (i < texto.size()) {
    if (std::size_t n = espacos_unicode::espaco_em(texto, i)) {
      i += n;
      continue;
    }
    std::size_t fim = i;
    while (fim < texto.size() && espacos_unicode::espaco_em(texto, fim) == 0) ++fim;
    if (!r.empty()) r += ' ';
    r.append(texto.substr(i, fim - i));
    i = fim;
  }
  return r;
}

std::vector<std::string> limpar_lista(const std::vector<std::string>& itens) {
  std::vector<std::string> r;
  std::unordered_set<std::string> vistos;
  for (const std::string& item : itens) {
    std::string_view limpo = espacos_unicode::aparar(item);
    if (limpo.empty()) continue;
    // The folded form serves only as the key; the first spelling is the one kept, so {" Casa ",
    // "casa", " "} gives {"Casa"}.
    if (!vistos.insert(sem_caixa_ascii(limpo)).second) continue;
    r.emplace_back(limpo);
  }
  return r;
}

// Both numbers in lowercase hex, joined without padding or separator: 255 and 16 give "ff10".
std::string id_de(std::uint64_t microssegundos, std::uint64_t contador) {
  std::string id;
  anexar_hex(id, microssegundos);
  anexar_hex(id, contador);
  return id;
}

std::string novo_id() {
  timespec agora{};
  clock_gettime(CLOCK_REALTIME, &agora);
  std::uint64_t micros = 0;
  if (agora.tv_sec >= 0)
    micros = static_cast<std::uint64_t>(agora.tv_sec) * 1000000u + static_cast<std::uint64_t>(agora.tv_nsec) / 1000u;
  // The counter advances atomically on each call, so ids made within the same microsecond, or with
  // a clock before 1970 that leaves micros at 0, still differ within the process.
  return id_de(micros, contador_de_ids.fetch_add(1));
}

const Pessoa* pessoa_por_id(const std::vector<Pessoa>& pessoas, std::string_view id) {
  for (const Pessoa& p : pessoas)
    if (p.id == id) return &p;
  return nullptr;
}

Pessoa* pessoa_por_id(std::vector<Pessoa>& pessoas, std::string_view id) {
  for (Pessoa& p : pessoas)
    if (p.id == id) return &p;
  return nullptr;
}

ResultadoComando<Pessoa> registrar_pessoa(Dados& dados, Pessoa pessoa) {
  pessoa.nome = juntar_palavras(pessoa.nome);
  if (pessoa.nome.empty()) return Falha{ErroComando::vazio()};
  pessoa.outros_nomes = limpar_lista(pessoa.outros_nomes);
  pessoa.emails = limpar_lista(pessoa.emails);
  pessoa.telefones = limpar_lista(pessoa.telefones);
  pessoa.enderecos = limpar_lista(pessoa.enderecos);
  if (pessoa.id.empty()) {
    pessoa.id = novo_id();
    dados.pessoas.push_back(pessoa);
    return pessoa;
  }
  Pessoa* existente = pessoa_por_id(dados.pessoas, pessoa.id);
  // An unknown id is an error rather than an insertion; dados is still untouched here.
  if (!existente) return Falha{ErroComando::nao_existe(pessoa.id)};
  *existente = pessoa;
  return pessoa;
}

ResultadoComando<Pedido> registrar_pedido(Dados& dados, Pedido pedido) {
  return registrar_pedido(dados, std::move(pedido), hoje());
}

ResultadoComando<Pedido> registrar_pedido(Dados& dados, Pedido pedido, Dia dia_de_hoje) {
  if (!pessoa_por_id(dados.pessoas, pedido.pessoa)) return Falha{ErroComando::nao_existe(pedido.pessoa)};
  pedido.empresa = aparar(pedido.empresa);
  pedido.para = aparar(pedido.para);
  pedido.protocolo = aparar(pedido.protocolo);
  if (pedido.empresa.empty()) return Falha{ErroComando::vazio()};

  switch (pedido.estado) {
    case EstadoPedido::rascunho: pedido.enviado.reset(); break;
    case EstadoPedido::atendido:
    case EstadoPedido::recusado:
      // An end date given by the caller stands. Otherwise it is today, but never before the
      // sending or creation date: sent on day 10 with today at day 8 gives day 10.
      if (!pedido.encerrado) pedido.encerrado = std::max(dia_de_hoje, pedido.enviado.value_or(pedido.criado));
      break;
    default: break;
  }

  Pedido* existente = nullptr;
  if (!pedido.id.empty()) {
    for (Pedido& p : dados.pedidos) {
      if (p.id == pedido.id) {
        existente = &p;
        break;
      }
    }
    // The last check that can fail, placed before the first write to dados, so a refused request
    // leaves everything as it was.
    if (!existente) return Falha{ErroComando::nao_existe(pedido.id)};
  }
  if (existente) {
    *existente = pedido;
  } else {
    pedido.id = novo_id();
    dados.pedidos.push_back(pedido);
  }

  if (pedido.site) {
    std::optional<Marca> marca;
    switch (pedido.estado) {
      case EstadoPedido::enviado:
      case EstadoPedido::em_andamento:
        marca = Marca{pedido.pessoa, *pedido.site, EstadoSite::pedido_feito, pedido.enviado.value_or(pedido.criado), "", ""};
        break;
      case EstadoPedido::atendido:
        // The end date is always present here, because the earlier switch fills it for this state.
        marca = Marca{pedido.pessoa, *pedido.site, EstadoSite::removido, *pedido.encerrado, "", ""};
        break;
      default: break;
    }
    if (marca) {
      // registrar_marca replaces the whole mark, so the page and note already recorded are carried
      // over first or they would be lost.
      for (const Marca& m : dados.marcas) {
        if (m.pessoa == marca->pessoa && m.site == marca->site) {
          marca->pagina = m.pagina;
          marca->nota = m.nota;
          break;
        }
      }
      // The result can be dropped: its one failure is an unknown person, and that was ruled out at
      // the top.
      registrar_marca(dados, std::move(*marca));
    }
  }
  return pedido;
}

ResultadoComando<Nada> registrar_marca(Dados& dados, Marca marca) {
  if (!pessoa_por_id(dados.pessoas, marca.pessoa)) return Falha{ErroComando::nao_existe(marca.pessoa)};
  // Erasing before appending keeps at most one mark per person and site, and moves an updated mark
  // to the end of the list.
  std::erase_if(dados.marcas, [&](const Marca& m) { return m.pessoa == marca.pessoa && m.site == marca.site; });
  marca.pagina = aparar(marca.pagina);
  marca.nota = aparar(marca.nota);
  dados.marcas.push_back(std::move(marca));
  return Nada{};
}

}  // namespace privacidade
