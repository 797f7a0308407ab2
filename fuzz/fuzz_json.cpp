/*
 * Runs arbitrary bytes through the data reader and the generic JSON reader, writing back what is
 * accepted and reading it again. The record readers get both the value tree and the raw text, and
 * their results are dropped, so only a crash counts there.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "privacidade/registros/arquivo_de_dados.hpp"
#include "privacidade/registros/json.hpp"
#include "privacidade/registros/registros_json.hpp"

using namespace privacidade;

// The text reader on any bytes: no crash, and whatever reads as data writes back
// to a text that reads as the same data.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t tamanho) {
  const std::string_view texto(reinterpret_cast<const char*>(bytes), tamanho);

  auto dados = dados_de_json(texto);
  if (dados) {
    const std::string escrito = dados_para_json_indentado(*dados);
    auto de_novo = dados_de_json(escrito);
    if (!de_novo || !(*de_novo == *dados)) std::abort();
    // Reading by way of the value tree has to give the same data as reading the text directly.
    if (auto v = json::ler_valor(escrito); !v || !dados_de_json(*v) || !(*dados_de_json(*v) == *dados)) std::abort();
  } else if (dados.erro().find(" at line ") == std::string::npos) {
    std::abort();
  }

  auto valor = json::ler_valor(texto);
  if (valor) {
    const std::string compacto = json::para_json(*valor);
    auto de_novo = json::ler_valor(compacto);
    // Trees are compared by their compact text, which has to come back unchanged.
    if (!de_novo || json::para_json(*de_novo) != compacto) std::abort();
    (void)json::descrever(*valor);
    (void)pessoa_de_json(*valor);
    (void)pedido_de_json(*valor);
    (void)marca_de_json(*valor);
    (void)dados_de_json(*valor);
  }
  (void)pessoa_de_json(texto);
  (void)pedido_de_json(texto);
  (void)marca_de_json(texto);
  return 0;
}
