#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "privacidade/base/embutido.hpp"

namespace sorvanta {

// The interface files carried by the program, Brotli-compressed, with the policy
// sources of the scripts the window layer injects into every page and those of each
// page's own inline scripts (none today).
struct TabelaDeRecursos {
  const privacidade::TabelaEmbutida* arquivos = nullptr;
  std::vector<std::string> hashes_de_script;                      // "'sha256-...'"
  std::map<std::string, std::vector<std::string>> hashes_da_pagina;  // key "/index.html"

  // Decompressed bytes of the entry with exactly this key; empty when absent or
  // when the stored bytes do not decompress.
  bool ler(std::string_view chave, std::string& saida) const;
  // The injected scripts' sources, then the page's own.
  std::vector<std::string> hashes_para(std::string_view chave) const;
};

// One answer to the web view.
struct RespostaDeRecurso {
  int status = 200;
  std::string tipo;      // Content-Type
  std::string politica;  // Content-Security-Policy, empty for files that are not pages
  std::string corpo;
};

// The path part of a request address ("sorvanta://localhost/a/b?x#y" gives "/a/b"),
// still percent-encoded.
std::string caminho_do_endereco(std::string_view endereco);

// Percent-decodes; byte sequences that are not valid UTF-8 become U+FFFD.
std::string decodificar_percentual(std::string_view texto);

// The policy of a page: `politica` with "script-src" made to hold 'self' and then the
// given sources (the directive is added when missing). Other directives stay as given.
std::string politica_com_hashes(std::string_view politica, const std::vector<std::string>& hashes);

// The content type of an answer: sniffed from its leading bytes unless the path ends
// with ".svg"; the path's extension decides when sniffing finds nothing or plain text.
std::string tipo_de_conteudo(std::string_view caminho, std::string_view bytes);

// Answers a request of the web view from the table: the path is cleaned and looked
// up as is, then with ".html", then with "/index.html", then the page "/index.html"
// itself. Pages get the policy header built from `politica`.
RespostaDeRecurso servir(const TabelaDeRecursos& tabela, std::string_view politica, std::string_view endereco);

}  // namespace sorvanta
