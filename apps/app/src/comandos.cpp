#include "comandos.hpp"

#include <unicode/utf8.h>

#include <array>
#include <cerrno>
#include <memory>
#include <optional>

#include "argumentos.hpp"
#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/registros/atualizacoes.hpp"
#include "privacidade/regras/avisos.hpp"
#include "privacidade/catalogo/busca.hpp"
#include "privacidade/regras/cartas.hpp"
#include "privacidade/regras/cartas_json.hpp"
#include "privacidade/catalogo/catalogo.hpp"
#include "privacidade/configuracao.hpp"
#include "privacidade/idioma/idioma.hpp"
#include "privacidade/regras/leis.hpp"
#include "privacidade/regras/prazos.hpp"
#include "privacidade/registros/registros_json.hpp"
#include "privacidade/regras/regras_json.hpp"
#include "privacidade/regras/relatorio.hpp"
#include "senha_comando.hpp"
#include "sistema.hpp"

namespace sorvanta {

namespace fs = std::filesystem;
namespace json = privacidade::json;
using privacidade::Dados;
using privacidade::ErroComando;
using privacidade::Falha;
using privacidade::Nada;
using privacidade::ResultadoComando;

namespace {

Resposta sucesso(std::string json) { return {true, std::move(json)}; }
Resposta nulo() { return {true, "null"}; }
Resposta erro(const ErroComando& e) { return {false, privacidade::serializar_erro(e)}; }
Resposta texto_de_erro(std::string_view s) { return {false, json::texto_em_json(s)}; }
Resposta texto_json(std::string_view s) { return {true, json::texto_em_json(s)}; }

template <class T>
Resposta em_json(const T& valor, void (*escrever)(std::string&, const T&)) {
  std::string s;
  escrever(s, valor);
  return sucesso(std::move(s));
}

template <class T>
Resposta como_resposta(const ResultadoComando<T>& r, void (*escrever)(std::string&, const T&)) {
  return r ? em_json(r.valor(), escrever) : erro(r.erro());
}

Resposta nulo_de(const Nada&) { return nulo(); }

// Every data change follows one sequence: lock, change a copy, build all that the
// change leaves behind (the next version with its JSON, and the reply), save, and
// only then make that version current. Whatever can fail happens before the save
// renames its file, and what follows the rename cannot fail: the reply is a success
// exactly when the file holds the change, and a failed change or save leaves the
// current data as it was.
template <class Mudanca, class Responder>
Resposta mudar_e_salvar(Estado& estado, Mudanca&& mudanca, Responder&& responder) {
  auto acesso = estado.travar();
  if (!acesso) return erro(acesso.erro());
  Dados dados = copiar_registros(acesso->dados());
  auto r = mudanca(dados);
  if (!r) return erro(r.erro());
  Resposta resposta = responder(r.valor());
  auto proxima = acesso->proxima(std::move(dados));
  auto salvo = privacidade::salvar_dados(proxima->dados, acesso->pasta());
  if (!salvo) return erro(salvo.erro());
  acesso->trocar(std::move(proxima));
  return resposta;
}

Resposta sem_valor(const ResultadoComando<Nada>& r) { return r ? nulo() : erro(r.erro()); }

// ---------------------------------------------------------------------------

Resposta sobre() {
  auto arquivo = privacidade::ler_catalogo(privacidade::texto_do_catalogo());
  std::string s;
  json::Escritor e(s);
  e.abrir_objeto()
      .campo("url", privacidade::configuracao::SITE_OFICIAL)
      .campo("versao", privacidade::configuracao::VERSAO)
      .campo("catalogo_conferido", arquivo ? arquivo->conferido : std::string())
      .fechar_objeto();
  return sucesso(std::move(s));
}

Resposta painel(Estado& estado) {
  std::shared_ptr<const Instantaneo> versao;
  {
    auto acesso = estado.travar();
    if (!acesso) return erro(acesso.erro());
    versao = acesso->instantaneo();
  }
  auto avisos = privacidade::calcular_avisos(versao->dados, privacidade::hoje());
  // {"dados":…,"avisos":[…]}, the data's part written once per version of the data.
  std::string s;
  s.reserve(versao->json.size() + 256 * avisos.size() + 32);
  s += R"({"dados":)";
  s += versao->json;
  s += R"(,"avisos":)";
  json::Escritor e(s);
  json::escrever(e, avisos);
  s += '}';
  return sucesso(std::move(s));
}

Resposta paises() {
  using privacidade::TipoPedido;
  std::string s;
  json::Escritor e(s);
  e.abrir_lista();
  for (privacidade::Pais p : privacidade::todos<privacidade::Pais>()) {
    auto autoridade = privacidade::autoridade_do_pais(p);
    auto lei = privacidade::lei_do_pais(p);
    e.abrir_objeto()
        .campo("pais", p)
        .campo("nome", privacidade::nome_do_pais(p))
        .campo("lei", privacidade::dados_da_lei(lei))
        .campo("idioma", privacidade::idioma_do_pais(p))
        .campo("autoridade", autoridade.nome)
        .campo("autoridade_url", autoridade.url)
        .chave("prazos")
        .abrir_lista();
    for (TipoPedido t : {TipoPedido::exclusao, TipoPedido::acesso, TipoPedido::oposicao}) {
      auto prazo = privacidade::prazo_da_lei(lei, t);
      e.abrir_lista();
      json::escrever(e, t);
      json::escrever(e, prazo);
      json::escrever(e, privacidade::texto_do_prazo(prazo.tipo, prazo.dias));
      e.fechar_lista();
    }
    e.fechar_lista().fechar_objeto();
  }
  e.fechar_lista();
  return sucesso(std::move(s));
}

Resposta sites(Estado& estado, const std::string& pessoa_id) {
  struct SiteDaPessoa {
    privacidade::Site site;
    std::vector<std::pair<std::string, std::string>> buscas;
  };
  std::vector<SiteDaPessoa> lista;
  {
    auto acesso = estado.travar();
    if (!acesso) return erro(acesso.erro());
    const privacidade::Pessoa* pessoa = privacidade::pessoa_por_id(acesso->dados().pessoas, pessoa_id);
    if (!pessoa) return erro(ErroComando::nao_existe(pessoa_id));
    std::vector<std::string> nomes{pessoa->nome};
    nomes.insert(nomes.end(), pessoa->outros_nomes.begin(), pessoa->outros_nomes.end());
    for (auto& site : privacidade::sites_do_pais(pessoa->pais)) {
      SiteDaPessoa item{std::move(site), {}};
      for (const auto& nome : nomes)
        if (auto link = privacidade::link_de_busca(item.site, nome)) item.buscas.emplace_back(nome, std::move(*link));
      lista.push_back(std::move(item));
    }
  }
  std::string s;
  json::Escritor e(s);
  e.abrir_lista();
  for (const auto& [site, buscas] : lista) {
    e.abrir_objeto()
        .campo("id", site.id)
        .campo("nome", site.nome)
        .campo("dominio", site.dominio)
        .campo("paises", site.paises)
        .campo("categoria", site.categoria)
        .campo("mostra", site.mostra)
        .campo("busca", site.busca)
        .campo("remocao", site.remocao)
        .campo("como", site.como)
        .campo("pedido", site.pedido)
        .campo("idioma", site.idioma)
        .campo("reaparece", site.reaparece)
        .campo("categoria_nome", privacidade::nome_da_categoria(site.categoria))
        .chave("buscas")
        .abrir_lista();
    for (const auto& [nome, link] : buscas) e.abrir_lista().texto(nome).texto(link).fechar_lista();
    e.fechar_lista().fechar_objeto();
  }
  e.fechar_lista();
  return sucesso(std::move(s));
}

Resposta cobranca(Estado& estado, const std::string& pedido_id) {
  privacidade::Carta carta;
  {
    auto acesso = estado.travar();
    if (!acesso) return erro(acesso.erro());
    const Dados& dados = acesso->dados();
    const privacidade::Pedido* pedido = nullptr;
    for (const auto& p : dados.pedidos)
      if (p.id == pedido_id) {
        pedido = &p;
        break;
      }
    if (!pedido) return erro(ErroComando::nao_existe(pedido_id));
    const privacidade::Pessoa* pessoa = privacidade::pessoa_por_id(dados.pessoas, pedido->pessoa);
    carta = privacidade::carta_de_cobranca(pedido->lei, pedido->pais, pedido->tipo, pedido->idioma, pedido->empresa,
                                           pessoa ? std::string_view(pessoa->nome) : std::string_view(),
                                           pedido->enviado.value_or(pedido->criado), pedido->protocolo,
                                           privacidade::hoje());
  }
  std::string s;
  privacidade::carta_para_json(s, carta);
  return sucesso(std::move(s));
}

Resposta abrir_link(const std::string& url) {
  if (!endereco_permitido(url)) return erro(ErroComando::endereco_nao_permitido(url));
  auto r = sistema::abrir_no_sistema(url);
  if (!r) return erro(ErroComando::disco(r.erro()));
  return nulo();
}

Resposta abrir_email(const std::string& para, const privacidade::Carta& carta) {
  auto r = sistema::abrir_no_sistema(privacidade::link_mailto(para, carta));
  return r ? nulo() : texto_de_erro(r.erro());
}

bool e_relatorio(const fs::path& caminho) {
  std::error_code ec;
  if (!fs::is_regular_file(caminho, ec)) return false;
  std::string nome = caminho.filename().string();
  auto ponto = nome.rfind('.');
  if (ponto == std::string::npos || ponto == 0) return false;
  std::string_view ext = std::string_view(nome).substr(ponto + 1);
  if (ext.size() != 4) return false;
  static constexpr std::string_view HTML = "html";
  for (std::size_t i = 0; i < 4; ++i) {
    char c = ext[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != HTML[i]) return false;
  }
  return true;
}

Resposta abrir_relatorio(const std::string& caminho) {
  if (!e_relatorio(fs::path(caminho)))
    return texto_de_erro(privacidade::traduzir_com("erro-nao-e-relatorio", {{"caminho", caminho}}));
  auto r = sistema::abrir_no_sistema(caminho);
  return r ? nulo() : texto_de_erro(r.erro());
}

Resposta salvar_relatorio(Estado& estado, const std::string& pessoa, const std::string& destino) {
  ResultadoComando<fs::path> r = [&]() -> ResultadoComando<fs::path> {
    auto acesso = estado.travar();
    if (!acesso) return Falha{std::move(acesso).erro()};
    return privacidade::gravar_relatorio(acesso->dados(), pessoa, fs::path(destino), privacidade::hoje());
  }();
  if (!r) return erro(r.erro());
  return texto_json(utf8_com_substituicao(r.valor().string()));
}

Resposta exportar(Estado& estado, const std::string& destino) {
  auto acesso = estado.travar();
  if (!acesso) return erro(acesso.erro());
  // A copy over the data folder's own files would replace the only older version,
  // or be replaced itself at the next save; over the lock file, it would let a
  // second program lock the new file while this one runs.
  if (acesso->pasta().guarda(fs::path(destino), {sistema::ARQUIVO_DA_TRAVA}))
    return erro(ErroComando::disco(privacidade::texto_do_sistema(EBUSY)));
  // The copy replaces the destination as a whole: a failed export never leaves an
  // earlier copy half overwritten.
  return sem_valor(privacidade::substituir_arquivo(fs::path(destino),
                                                   privacidade::dados_para_json_indentado(acesso->dados())));
}

// Why the text read as `dados` is no copy: an object whose members are all
// foreign (another program's settings file) reads as empty data, and importing it
// would empty everything. Worded as the reader words a missing field, at the end of
// the object. The empty object and the array form are copies.
std::optional<std::string> sem_listas(std::string_view texto, const Dados& dados) {
  if (!dados.pessoas.empty() || !dados.pedidos.empty() || !dados.marcas.empty()) return std::nullopt;
  auto valor = json::ler_valor(texto);
  if (!valor) return std::move(valor).erro();
  const json::Objeto* objeto = valor.valor().como_objeto();
  if (!objeto || objeto->empty()) return std::nullopt;
  for (std::string_view lista : {"pessoas", "pedidos", "marcas"})
    if (valor.valor().membro(lista)) return std::nullopt;
  return json::na_posicao(texto, "missing field `pessoas`", texto.find_last_not_of(" \t\n\r") + 1);
}

Resposta importar(Estado& estado, const std::string& origem) {
  auto bytes = privacidade::ler_arquivo(fs::path(origem));
  if (!bytes) return erro(bytes.erro());
  auto nao_e_copia = [](std::string mensagem) {
    return erro(ErroComando::disco(privacidade::traduzir_com("erro-copia-invalida", {{"mensagem", mensagem}})));
  };
  // A named pipe, a device or a socket holds no copy, and reading one could wait
  // or run forever.
  if (!bytes.valor()) return nao_e_copia("not a regular file");
  const std::string_view texto = *bytes.valor();
  auto lidos = privacidade::dados_de_json(texto);
  if (!lidos) return nao_e_copia(lidos.erro());
  if (auto motivo = sem_listas(texto, lidos.valor())) return nao_e_copia(std::move(*motivo));
  return mudar_e_salvar(
      estado,
      [&](Dados& dados) -> ResultadoComando<Nada> {
        dados = std::move(lidos).valor();
        return Nada{};
      },
      nulo_de);
}

// ---------------------------------------------------------------------------

using Corpo = Resposta (*)(Estado&, const Argumentos&, const Chamada&);

template <class T>
using Lido = privacidade::Resultado<T, std::string>;

#define LER(var, expr)                                          \
  auto var##_lido = (expr);                                     \
  if (!var##_lido) return texto_de_erro(var##_lido.erro());     \
  auto& var = var##_lido.valor()

Resposta cmd_sobre(Estado&, const Argumentos&, const Chamada&) { return sobre(); }
Resposta cmd_painel(Estado& e, const Argumentos&, const Chamada&) { return painel(e); }
Resposta cmd_paises(Estado&, const Argumentos&, const Chamada&) { return paises(); }
Resposta cmd_sites(Estado& e, const Argumentos& a, const Chamada&) {
  LER(pessoa, a.texto("pessoa"));
  return sites(e, pessoa);
}
Resposta cmd_salvar_pessoa(Estado& e, const Argumentos& a, const Chamada&) {
  LER(pessoa, a.registro<privacidade::Pessoa>("pessoa", [](const json::Valor& v) { return privacidade::pessoa_de_json(v); }));
  return mudar_e_salvar(
      e, [&](Dados& d) { return privacidade::registrar_pessoa(d, std::move(pessoa)); },
      [](const privacidade::Pessoa& p) { return em_json(p, privacidade::pessoa_para_json); });
}
Resposta cmd_apagar_pessoa(Estado& e, const Argumentos& a, const Chamada&) {
  LER(id, a.texto("id"));
  return mudar_e_salvar(
      e,
      [&](Dados& d) -> ResultadoComando<Nada> {
        std::erase_if(d.pessoas, [&](const auto& p) { return p.id == id; });
        std::erase_if(d.pedidos, [&](const auto& p) { return p.pessoa == id; });
        std::erase_if(d.marcas, [&](const auto& m) { return m.pessoa == id; });
        return Nada{};
      },
      nulo_de);
}
Resposta cmd_marcar(Estado& e, const Argumentos& a, const Chamada&) {
  LER(marca, a.registro<privacidade::Marca>("marca", [](const json::Valor& v) { return privacidade::marca_de_json(v); }));
  return mudar_e_salvar(e, [&](Dados& d) { return privacidade::registrar_marca(d, std::move(marca)); }, nulo_de);
}
Resposta cmd_salvar_pedido(Estado& e, const Argumentos& a, const Chamada&) {
  LER(pedido, a.registro<privacidade::Pedido>("pedido", [](const json::Valor& v) { return privacidade::pedido_de_json(v); }));
  return mudar_e_salvar(
      e, [&](Dados& d) { return privacidade::registrar_pedido(d, std::move(pedido)); },
      [](const privacidade::Pedido& p) { return em_json(p, privacidade::pedido_para_json); });
}
Resposta cmd_apagar_pedido(Estado& e, const Argumentos& a, const Chamada&) {
  LER(id, a.texto("id"));
  return mudar_e_salvar(
      e,
      [&](Dados& d) -> ResultadoComando<Nada> {
        std::erase_if(d.pedidos, [&](const auto& p) { return p.id == id; });
        return Nada{};
      },
      nulo_de);
}
Resposta cmd_carta(Estado&, const Argumentos& a, const Chamada&) {
  LER(p, a.registro<privacidade::PedidoDeCarta>("p", [](const json::Valor& v) { return privacidade::pedido_de_carta_de_json(v); }));
  return como_resposta<privacidade::Carta>(privacidade::escrever_carta(p, privacidade::hoje()), privacidade::carta_para_json);
}
Resposta cmd_cobranca(Estado& e, const Argumentos& a, const Chamada&) {
  LER(pedido, a.texto("pedido"));
  return cobranca(e, pedido);
}
Resposta cmd_abrir_email(Estado&, const Argumentos& a, const Chamada&) {
  LER(para, a.texto("para"));
  LER(carta, a.registro<privacidade::Carta>("carta", [](const json::Valor& v) { return privacidade::carta_de_json(v); }));
  return abrir_email(para, carta);
}
Resposta cmd_abrir_link(Estado&, const Argumentos& a, const Chamada&) {
  LER(url, a.texto("url"));
  return abrir_link(url);
}
Resposta cmd_salvar_relatorio(Estado& e, const Argumentos& a, const Chamada&) {
  LER(pessoa, a.texto("pessoa"));
  LER(destino, a.texto("destino"));
  return salvar_relatorio(e, pessoa, destino);
}
Resposta cmd_abrir_relatorio(Estado&, const Argumentos& a, const Chamada&) {
  LER(caminho, a.texto("caminho"));
  return abrir_relatorio(caminho);
}
Resposta cmd_exportar(Estado& e, const Argumentos& a, const Chamada&) {
  LER(destino, a.texto("destino"));
  return exportar(e, destino);
}
Resposta cmd_importar(Estado& e, const Argumentos& a, const Chamada&) {
  LER(origem, a.texto("origem"));
  return importar(e, origem);
}
Resposta cmd_definir_idioma(Estado&, const Argumentos& a, const Chamada&) {
  LER(codigo, a.texto("codigo"));
  return texto_json(privacidade::mudar_idioma(codigo));
}

#undef LER

struct Entrada {
  std::string_view nome;
  Corpo corpo;  // null for conferir_senha, which is handed to a task
};

// Sorted by length, then name: the length narrows an unknown name to a few
// comparisons.
constexpr std::array<Entrada, 19> COMANDOS{{
    {"sobre", cmd_sobre},
    {"carta", cmd_carta},
    {"sites", cmd_sites},
    {"painel", cmd_painel},
    {"paises", cmd_paises},
    {"marcar", cmd_marcar},
    {"cobranca", cmd_cobranca},
    {"exportar", cmd_exportar},
    {"importar", cmd_importar},
    {"abrir_link", cmd_abrir_link},
    {"abrir_email", cmd_abrir_email},
    {"salvar_pessoa", cmd_salvar_pessoa},
    {"apagar_pessoa", cmd_apagar_pessoa},
    {"salvar_pedido", cmd_salvar_pedido},
    {"apagar_pedido", cmd_apagar_pedido},
    {"conferir_senha", nullptr},
    {"definir_idioma", cmd_definir_idioma},
    {"salvar_relatorio", cmd_salvar_relatorio},
    {"abrir_relatorio", cmd_abrir_relatorio},
}};

const Entrada* achar(std::string_view nome) {
  for (const auto& e : COMANDOS)
    if (e.nome.size() == nome.size() && e.nome == nome) return &e;
  return nullptr;
}

}  // namespace

std::string utf8_com_substituicao(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  int32_t i = 0;
  const auto n = static_cast<int32_t>(s.size());
  const auto* b = reinterpret_cast<const uint8_t*>(s.data());
  while (i < n) {
    const int32_t inicio = i;
    UChar32 c;
    U8_NEXT(b, i, n, c);
    if (c < 0)
      r.append("\xEF\xBF\xBD");
    else
      r.append(s.substr(static_cast<std::size_t>(inicio), static_cast<std::size_t>(i - inicio)));
  }
  return r;
}

std::string comando_desconhecido(std::string_view nome) {
  return json::texto_em_json(std::string("Command ").append(nome).append(" not found"));
}

bool endereco_permitido(std::string_view url) {
  std::string_view site = privacidade::configuracao::SITE_OFICIAL;
  if (url == site) return true;
  if (url.size() > site.size() && url.substr(0, site.size()) == site && url[site.size()] == '/') return true;
  return privacidade::endereco_de_site(url) || privacidade::endereco_de_autoridade(url);
}

bool gerenciador_de_comandos(Estado& estado, const Despachante& no_laco, Chamada&& chamada) {
  return gerenciador_de_comandos(estado, no_laco, std::move(chamada), [](Chamada c, Despachante laco) {
    conferir_senha(std::move(c), std::move(laco));
  });
}

bool gerenciador_de_comandos(Estado& estado, const Despachante& no_laco, Chamada&& chamada,
                             const ConferenciaDeSenha& conferir) {
  const Entrada* entrada = achar(chamada.comando);
  if (!entrada) {
    privacidade::apagar_segredo(chamada.argumentos);
    return false;
  }
  // Past this point the call is this handler's: what the caller keeps is emptied.
  Chamada propria = std::move(chamada);
  if (!entrada->corpo) {
    conferir(std::move(propria), no_laco);
    return true;
  }
  Resposta resposta;
  try {
    auto objeto = objeto_de_argumentos(propria.comando, propria.argumentos);
    if (!objeto) {
      resposta = texto_de_erro(objeto.erro());
    } else {
      Argumentos args(propria.comando, objeto.valor());
      resposta = entrada->corpo(estado, args, propria);
    }
  } catch (const std::exception& e) {
    // The lock, if it was held, is poisoned by now; the page still gets its answer.
    resposta = texto_de_erro(std::string("command ") + propria.comando + " failed: " + e.what());
  }
  propria.responder(std::move(resposta));
  return true;
}

}  // namespace sorvanta
