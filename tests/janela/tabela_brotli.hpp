#pragma once

#include <brotli/encode.h>

#include <string>
#include <utility>
#include <vector>

#include "privacidade/base/embutido.hpp"

// A small embedded-file table made the way the build makes the real one: each file
// Brotli-compressed, keys as given (give them sorted).
struct TabelaBrotli {
  std::vector<std::string> chaves, dados;
  std::vector<privacidade::ArquivoEmbutido> arquivos;
  privacidade::TabelaEmbutida tabela{};

  explicit TabelaBrotli(const std::vector<std::pair<std::string, std::string>>& brutos) {
    for (const auto& [chave, conteudo] : brutos) {
      std::size_t tamanho = BrotliEncoderMaxCompressedSize(conteudo.size()) + 16;
      std::string c(tamanho, '\0');
      BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, conteudo.size(),
                            reinterpret_cast<const uint8_t*>(conteudo.data()), &tamanho,
                            reinterpret_cast<uint8_t*>(c.data()));
      c.resize(tamanho);
      chaves.push_back(chave);
      dados.push_back(std::move(c));
    }
    for (std::size_t i = 0; i < chaves.size(); ++i)
      arquivos.push_back({chaves[i], reinterpret_cast<const unsigned char*>(dados[i].data()), dados[i].size(),
                          brutos[i].second.size()});
    tabela = {arquivos.data(), arquivos.size()};
  }
  TabelaBrotli(const TabelaBrotli&) = delete;
  TabelaBrotli& operator=(const TabelaBrotli&) = delete;
};
