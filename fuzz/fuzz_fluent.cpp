// Reads arbitrary bytes as a message file; when they read, formats every message
// with a number and a text argument in languages with different plural rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "privacidade/idioma/fluent.hpp"

using privacidade::Argumento;
namespace fluent = privacidade::fluent;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
  auto recurso = fluent::ler(texto);
  if (!recurso) {
    (void)fluent::descrever(recurso.erro());
    return 0;
  }
  auto pacote = fluent::Pacote::criar(tamanho % 2 ? "ar" : "pt-BR");
  std::vector<std::string> ids;
  for (const auto& m : recurso->mensagens) ids.push_back(m.id);
  if (!pacote->adicionar(std::move(recurso).valor())) return 0;
  const double numero = static_cast<double>(tamanho % 13) - 1.5 * static_cast<double>(tamanho % 2);
  const Argumento args[] = {{"n", numero}, {"nome", texto.substr(0, 8)}, {"x", 3}};
  for (const auto& id : ids) {
    if (const auto* valor = pacote->mensagem(id)) (void)pacote->formatar(*valor, args);
  }
  return 0;
}
