#include "argumentos.hpp"

#include <algorithm>

namespace sorvanta {

using privacidade::Falha;
namespace json = privacidade::json;

namespace {

std::string recusa_de(std::string_view comando, std::string_view chave, std::string_view motivo) {
  std::string s = "invalid args `";
  s.append(chave).append("` for command `").append(comando).append("`: ").append(motivo);
  return s;
}

std::string faltando_em(std::string_view comando, std::string_view chave) {
  std::string motivo = "command ";
  motivo.append(comando).append(" missing required key ").append(chave);
  return recusa_de(comando, chave, motivo);
}

std::string texto_esperado(std::string_view achado) {
  std::string motivo = "invalid type: ";
  motivo.append(achado).append(", expected a string");
  return motivo;
}

bool em_branco(std::string_view texto) { return texto.find_first_not_of(" \t\r\n") == std::string_view::npos; }

std::string ilegivel(std::string_view comando, std::string_view erro) {
  std::string s = "invalid args for command `";
  s.append(comando).append("`: ").append(erro);
  return s;
}

}  // namespace

std::string Argumentos::recusa(std::string_view chave, std::string_view motivo) const {
  return recusa_de(comando_, chave, motivo);
}

std::string Argumentos::faltando(std::string_view chave) const { return faltando_em(comando_, chave); }

privacidade::Resultado<std::string, std::string> Argumentos::texto(std::string_view chave) const {
  const json::Valor* v = objeto_.membro(chave);
  if (!v) return Falha{faltando(chave)};
  if (const std::string* s = v->como_texto()) return *s;
  return Falha{recusa(chave, texto_esperado(json::descrever(*v)))};
}

privacidade::Resultado<privacidade::Nada, std::string> ler_texto_secreto(std::string_view comando,
                                                                        std::string_view texto,
                                                                        std::string_view chave,
                                                                        std::string& destino) {
  destino.clear();
  destino.reserve(std::max(texto.size(), std::string().capacity() + 1));
  if (em_branco(texto)) return Falha{faltando_em(comando, chave)};
  auto lido = json::ler_texto_do_membro(texto, chave, destino);
  if (!lido) return Falha{ilegivel(comando, lido.erro())};
  switch (lido->achado) {
    case json::MembroDeTexto::Achado::texto: return privacidade::Nada{};
    case json::MembroDeTexto::Achado::ausente: return Falha{faltando_em(comando, chave)};
    case json::MembroDeTexto::Achado::outro: break;
  }
  return Falha{recusa_de(comando, chave, texto_esperado(lido->descricao))};
}

privacidade::Resultado<json::Valor, std::string> objeto_de_argumentos(std::string_view comando,
                                                                     std::string_view texto) {
  if (em_branco(texto)) return json::Valor::objeto({});
  auto v = json::ler_valor(texto);
  if (!v) return Falha{ilegivel(comando, v.erro())};
  return std::move(v).valor();
}

}  // namespace sorvanta
