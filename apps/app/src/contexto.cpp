#include "contexto.hpp"

#include <pthread.h>

#include <cstring>
#include <exception>
#include <new>

#include "privacidade/configuracao.hpp"

namespace sorvanta {

namespace {

bool eh_digito(char c) { return c >= '0' && c <= '9'; }
bool eh_caractere_de_identificador(char c) {
  return eh_digito(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

std::optional<std::uint64_t> numero(std::string_view s) {
  if (s.empty() || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : s) {
    if (!eh_digito(c)) return std::nullopt;
    std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    if (n > (UINT64_MAX - d) / 10) return std::nullopt;
    n = n * 10 + d;
  }
  return n;
}

// Dot-separated identifiers, none empty; pre-release numbers without leading zeros.
bool identificadores_validos(std::string_view s, bool pre_lancamento) {
  if (s.empty()) return false;
  std::size_t i = 0;
  while (true) {
    auto fim = s.find('.', i);
    auto parte = s.substr(i, fim == std::string_view::npos ? std::string_view::npos : fim - i);
    if (parte.empty()) return false;
    bool so_digitos = true;
    for (char c : parte) {
      if (!eh_caractere_de_identificador(c)) return false;
      so_digitos = so_digitos && eh_digito(c);
    }
    if (pre_lancamento && so_digitos && parte.size() > 1 && parte[0] == '0') return false;
    if (fim == std::string_view::npos) return true;
    i = fim + 1;
  }
}

struct Trabalho {
  TabelaDeRecursos tabela;
  FonteDoIcone icone;
  std::string versao;
  std::optional<privacidade::Resultado<Contexto, std::string>> resultado;
};

void* contexto_da_thread(void* p) {
  auto* t = static_cast<Trabalho*>(p);
  try {
    t->resultado.emplace(gerar_contexto(std::move(t->tabela), t->icone, t->versao));
  } catch (const std::bad_alloc&) {
    std::terminate();
  } catch (const std::exception& e) {
    t->resultado.emplace(privacidade::Falha{std::string(e.what())});
  }
  return nullptr;
}

}  // namespace

privacidade::Resultado<VersaoSemantica, std::string> ler_versao_semantica(std::string_view texto) {
  auto invalida = [&] { return privacidade::Falha{"invalid semantic version \"" + std::string(texto) + "\""}; };
  VersaoSemantica v;
  std::string_view resto = texto;
  if (auto mais = resto.find('+'); mais != std::string_view::npos) {
    v.metadados = std::string(resto.substr(mais + 1));
    if (!identificadores_validos(v.metadados, false)) return invalida();
    resto = resto.substr(0, mais);
  }
  if (auto menos = resto.find('-'); menos != std::string_view::npos) {
    v.pre_lancamento = std::string(resto.substr(menos + 1));
    if (!identificadores_validos(v.pre_lancamento, true)) return invalida();
    resto = resto.substr(0, menos);
  }
  auto p1 = resto.find('.');
  if (p1 == std::string_view::npos) return invalida();
  auto p2 = resto.find('.', p1 + 1);
  if (p2 == std::string_view::npos) return invalida();
  auto a = numero(resto.substr(0, p1)), b = numero(resto.substr(p1 + 1, p2 - p1 - 1)), c = numero(resto.substr(p2 + 1));
  if (!a || !b || !c) return invalida();
  v.maior = *a;
  v.menor = *b;
  v.correcao = *c;
  return v;
}

privacidade::Resultado<Contexto, std::string> gerar_contexto(TabelaDeRecursos tabela, FonteDoIcone icone,
                                                             std::string_view versao) {
  Contexto c;
  c.config.nome_do_produto = "Sorvanta";
  c.config.versao = std::string(versao);
  c.config.identificador = privacidade::configuracao::ID_APLICATIVO;
  c.config.janelas.push_back(ConfigJanela{});
  c.config.politica = std::string(POLITICA_DE_CONTEUDO);
  c.config.pasta_da_interface = "ui/dist";
  c.config.icones_do_pacote = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.ico"};
  if (icone) c.icone = icone();

  auto v = ler_versao_semantica(versao);
  if (!v) return privacidade::Falha{std::move(v).erro()};
  c.pacote = MetadadosDoPacote{"Sorvanta", std::move(v).valor(), "", "Sorvanta: o app com telas", "sorvanta-app"};

  c.permissoes = montar_autoridade();
  c.recursos = std::move(tabela);
  return c;
}

privacidade::Resultado<Contexto, FalhaDoContexto> contexto_em_thread(TabelaDeRecursos tabela, FonteDoIcone icone,
                                                                     std::string_view versao) {
  Trabalho t{std::move(tabela), icone, std::string(versao), std::nullopt};
  pthread_attr_t atributos;
  pthread_attr_init(&atributos);
  pthread_attr_setstacksize(&atributos, PILHA_DO_CONTEXTO);
  pthread_t thread;
  int erro = pthread_create(&thread, &atributos, contexto_da_thread, &t);
  pthread_attr_destroy(&atributos);
  if (erro != 0)
    return privacidade::Falha{FalhaDoContexto{FalhaDoContexto::Tipo::thread_nao_criada,
                                              std::string("unable to create thread with 8MiB stack: ") +
                                                  std::strerror(erro)}};
  pthread_join(thread, nullptr);
  if (!t.resultado || !*t.resultado) {
    std::string motivo = t.resultado ? t.resultado->erro() : "no result";
    return privacidade::Falha{FalhaDoContexto{FalhaDoContexto::Tipo::geracao,
                                              "the generated context failed during creation: " + motivo}};
  }
  return std::move(*t.resultado).valor();
}

}  // namespace sorvanta
