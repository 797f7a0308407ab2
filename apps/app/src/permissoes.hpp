#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "privacidade/base/resultado.hpp"

namespace sorvanta {

// The window layer's own name; its version command is "<name>_version".
inline constexpr std::string_view NOME_DA_CAMADA = "tela";

struct Permissao {
  std::string identificador;
  std::vector<std::string> permitidos;
  std::vector<std::string> negados;
};

struct ConjuntoDePermissoes {
  std::string identificador;
  std::string descricao;
  std::vector<std::string> membros;
};

// One plug-in's vocabulary: an allow and a deny permission per command, and a
// default set.
struct ManifestoDePermissoes {
  std::optional<ConjuntoDePermissoes> padrao;
  std::map<std::string, Permissao> permissoes;
  std::map<std::string, ConjuntoDePermissoes> conjuntos;
};

enum class Origem { local, remota };

// One grant of one command key.
struct ComandoLiberado {
  Origem origem = Origem::local;
  std::string padrao_remoto;             // page address pattern, remote grants only
  std::vector<std::string> janelas;      // glob patterns on the window label
  std::vector<std::string> webviews;     // glob patterns on the web view label
  std::optional<std::uint64_t> escopo;
};

struct AutoridadeDePermissoes {
  std::map<std::string, ManifestoDePermissoes> manifestos;
  std::map<std::string, std::vector<ComandoLiberado>> liberados;
  std::map<std::string, std::vector<ComandoLiberado>> negados;
  bool manifesto_do_aplicativo = false;
};

// The eleven manifests, built from constant data.
std::map<std::string, ManifestoDePermissoes> montar_manifestos();

// The manifests and the grants of the one window capability, resolved from them.
AutoridadeDePermissoes montar_autoridade();

// Who is calling: the command key exactly as sent, the labels of the calling window
// and web view, and whether the calling page is one the program serves itself
// (`endereco` is the page's address, used only by remote grants).
struct Chamador {
  std::string_view janela;
  std::string_view webview;
  bool pagina_local = false;
  std::string_view endereco;
};

// Plain glob: "*" any run of characters, "?" one character.
bool casa_glob(std::string_view padrao, std::string_view texto);

// Passes the call when it needs no grant (an application command from our own page)
// or when a grant covers it; otherwise the refusal text
// "Command <key> not allowed by ACL".
privacidade::Resultado<privacidade::Nada, std::string> autorizar(const AutoridadeDePermissoes& autoridade,
                                                                 std::string_view chave, const Chamador& chamador);

}  // namespace sorvanta
