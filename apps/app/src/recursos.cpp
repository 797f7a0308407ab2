#include "recursos.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>

namespace sorvanta {

namespace {

bool termina_com(std::string_view s, std::string_view fim) {
  return s.size() >= fim.size() && s.substr(s.size() - fim.size()) == fim;
}

char minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool comeca_sem_caixa(std::string_view s, std::string_view prefixo) {
  if (s.size() < prefixo.size()) return false;
  for (std::size_t i = 0; i < prefixo.size(); ++i)
    if (minuscula(s[i]) != minuscula(prefixo[i])) return false;
  return true;
}

int valor_hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Replaces each maximal ill-formed subsequence by one U+FFFD, as browsers do.
std::string utf8_reparado(std::string_view b) {
  static constexpr std::string_view SUBSTITUTO = "\xEF\xBF\xBD";
  std::string saida;
  saida.reserve(b.size());
  std::size_t i = 0;
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
  while (i < b.size()) {
    unsigned char c = byte(i);
    if (c < 0x80) {
      saida += static_cast<char>(c);
      ++i;
      continue;
    }
    std::size_t n = 0;
    unsigned char baixo = 0x80, alto = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 1;
    else if (c == 0xE0) n = 2, baixo = 0xA0;
    else if (c >= 0xE1 && c <= 0xEC) n = 2;
    else if (c == 0xED) n = 2, alto = 0x9F;
    else if (c >= 0xEE && c <= 0xEF) n = 2;
    else if (c == 0xF0) n = 3, baixo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 3;
    else if (c == 0xF4) n = 3, alto = 0x8F;
    if (n == 0) {
      saida += SUBSTITUTO;
      ++i;
      continue;
    }
    std::size_t j = 1;
    for (; j <= n && i + j < b.size(); ++j) {
      unsigned char d = byte(i + j);
      unsigned char lo = j == 1 ? baixo : 0x80, hi = j == 1 ? alto : 0xBF;
      if (d < lo || d > hi) break;
    }
    if (j == n + 1) {
      saida.append(b.substr(i, n + 1));
      i += n + 1;
    } else {
      saida += SUBSTITUTO;
      i += j;
    }
  }
  return saida;
}

struct Assinatura {
  std::string_view bytes;
  std::string_view tipo;
};

// Signatures of the kinds a page loads; HTML is matched apart, after white space.
constexpr std::array<Assinatura, 14> ASSINATURAS{{
    {"\x89PNG\r\n\x1a\n", "image/png"},
    {"GIF87a", "image/gif"},
    {"GIF89a", "image/gif"},
    {"\xFF\xD8\xFF", "image/jpeg"},
    {std::string_view("\x00\x00\x01\x00", 4), "image/vnd.microsoft.icon"},
    {"BM", "image/bmp"},
    {"wOFF", "application/font-woff"},
    {"wOF2", "application/font-woff"},
    {"OTTO", "font/otf"},
    {std::string_view("\x00\x01\x00\x00\x00", 5), "font/ttf"},
    {"%PDF-", "application/pdf"},
    {"\x1F\x8B\x08", "application/gzip"},
    {"PK\x03\x04", "application/zip"},
    {std::string_view("\x00" "asm", 4), "application/wasm"},
}};

constexpr std::array<std::string_view, 17> MARCAS_HTML{
    "<!DOCTYPE HTML", "<HTML", "<HEAD", "<SCRIPT", "<IFRAME", "<H1", "<DIV", "<FONT", "<TABLE",
    "<A",             "<STYLE", "<TITLE", "<B",    "<BODY",   "<BR",  "<P",   "<!--"};

std::string_view tipo_farejado(std::string_view bytes) {
  for (const auto& a : ASSINATURAS)
    if (bytes.substr(0, a.bytes.size()) == a.bytes) return a.tipo;
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP") return "image/webp";
  std::size_t i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r' ||
                              bytes[i] == '\f'))
    ++i;
  std::string_view resto = bytes.substr(i);
  for (auto marca : MARCAS_HTML) {
    if (!comeca_sem_caixa(resto, marca)) continue;
    if (resto.size() > marca.size() && (resto[marca.size()] == ' ' || resto[marca.size()] == '>'))
      return "text/html";
  }
  if (comeca_sem_caixa(resto, "<?xml")) return "text/xml";
  return {};
}

struct TipoPorExtensao {
  std::string_view extensao;
  std::string_view tipo;
};

constexpr std::array<TipoPorExtensao, 19> TIPOS_POR_EXTENSAO{{
    {".html", "text/html"},         {".htm", "text/html"},
    {".js", "text/javascript"},     {".mjs", "text/javascript"},
    {".css", "text/css"},           {".json", "application/json"},
    {".svg", "image/svg+xml"},      {".png", "image/png"},
    {".jpg", "image/jpeg"},         {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},          {".webp", "image/webp"},
    {".ico", "image/vnd.microsoft.icon"},
    {".woff", "font/woff"},         {".woff2", "font/woff2"},
    {".ttf", "font/ttf"},           {".otf", "font/otf"},
    {".txt", "text/plain"},         {".wasm", "application/wasm"},
}};

std::string_view tipo_da_extensao(std::string_view caminho) {
  auto barra = caminho.rfind('/');
  auto nome = barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
  auto ponto = nome.rfind('.');
  if (ponto == std::string_view::npos) return "application/octet-stream";
  std::string ext;
  for (char c : nome.substr(ponto)) ext += minuscula(c);
  for (const auto& t : TIPOS_POR_EXTENSAO)
    if (t.extensao == ext) return t.tipo;
  return "application/octet-stream";
}

std::string_view aparado(std::string_view s) {
  const char* espacos = " \t\n\r\f";
  auto a = s.find_first_not_of(espacos);
  if (a == std::string_view::npos) return {};
  auto b = s.find_last_not_of(espacos);
  return s.substr(a, b - a + 1);
}

std::vector<std::string_view> palavras(std::string_view s) {
  std::vector<std::string_view> saida;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) saida.push_back(s.substr(i, j - i));
    i = j;
  }
  return saida;
}

}  // namespace

bool TabelaDeRecursos::ler(std::string_view chave, std::string& saida) const {
  saida.clear();
  if (!arquivos) return false;
  const auto* a = arquivos->achar(chave);
  if (!a) return false;
  saida.resize(a->tamanho_original);
  std::size_t tamanho = saida.size();
  auto r = BrotliDecoderDecompress(a->tamanho, a->dados, &tamanho, reinterpret_cast<uint8_t*>(saida.data()));
  if (r != BROTLI_DECODER_RESULT_SUCCESS || tamanho != a->tamanho_original) {
    saida.clear();
    return false;
  }
  return true;
}

std::vector<std::string> TabelaDeRecursos::hashes_para(std::string_view chave) const {
  std::vector<std::string> todos = hashes_de_script;
  auto it = hashes_da_pagina.find(std::string(chave));
  if (it != hashes_da_pagina.end()) todos.insert(todos.end(), it->second.begin(), it->second.end());
  return todos;
}

std::string caminho_do_endereco(std::string_view endereco) {
  auto fim = endereco.find_first_of("?#");
  if (fim != std::string_view::npos) endereco = endereco.substr(0, fim);
  auto esquema = endereco.find("://");
  if (esquema != std::string_view::npos) {
    auto resto = endereco.substr(esquema + 3);
    auto barra = resto.find('/');
    return barra == std::string_view::npos ? std::string("/") : std::string(resto.substr(barra));
  }
  return std::string(endereco);
}

std::string decodificar_percentual(std::string_view texto) {
  std::string bytes;
  bytes.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '%' && i + 2 < texto.size()) {
      int a = valor_hex(texto[i + 1]), b = valor_hex(texto[i + 2]);
      if (a >= 0 && b >= 0) {
        bytes += static_cast<char>(a * 16 + b);
        i += 2;
        continue;
      }
    }
    bytes += texto[i];
  }
  return utf8_reparado(bytes);
}

std::string politica_com_hashes(std::string_view politica, const std::vector<std::string>& hashes) {
  std::vector<std::string> diretivas;
  bool achou = false;
  std::size_t i = 0;
  while (i <= politica.size()) {
    auto fim = politica.find(';', i);
    if (fim == std::string_view::npos) fim = politica.size();
    auto d = aparado(politica.substr(i, fim - i));
    i = fim + 1;
    if (d.empty()) continue;
    auto ps = palavras(d);
    if (ps.front() == "script-src" && !hashes.empty()) {
      achou = true;
      std::string nova(d);
      if (std::find(ps.begin() + 1, ps.end(), "'self'") == ps.end()) nova += " 'self'";
      for (const auto& h : hashes) nova += " " + h;
      diretivas.push_back(std::move(nova));
    } else {
      diretivas.emplace_back(d);
    }
  }
  if (!achou && !hashes.empty()) {
    std::string nova = "script-src 'self'";
    for (const auto& h : hashes) nova += " " + h;
    diretivas.push_back(std::move(nova));
  }
  std::string saida;
  for (const auto& d : diretivas) {
    if (!saida.empty()) saida += "; ";
    saida += d;
  }
  return saida;
}

std::string tipo_de_conteudo(std::string_view caminho, std::string_view bytes) {
  if (!termina_com(caminho, ".svg")) {
    auto farejado = tipo_farejado(bytes);
    if (!farejado.empty()) return std::string(farejado);
  }
  return std::string(tipo_da_extensao(caminho));
}

RespostaDeRecurso servir(const TabelaDeRecursos& tabela, std::string_view politica, std::string_view endereco) {
  std::string bruto = caminho_do_endereco(endereco);
  if (!bruto.empty() && bruto.back() == '/') bruto.pop_back();
  std::string caminho = decodificar_percentual(bruto);
  if (caminho.empty()) caminho = "index.html";
  else if (caminho.front() == '/') caminho.erase(0, 1);

  const std::string candidatos[] = {"/" + caminho, "/" + caminho + ".html", "/" + caminho + "/index.html",
                                    "/index.html"};
  RespostaDeRecurso r;
  for (const auto& chave : candidatos) {
    if (!tabela.ler(chave, r.corpo)) continue;
    if (termina_com(chave, ".html")) r.politica = politica_com_hashes(politica, tabela.hashes_para(chave));
    r.tipo = tipo_de_conteudo(caminho, r.corpo);
    return r;
  }
  r.status = 404;
  r.tipo = "text/plain";
  r.corpo = "not found";
  return r;
}

}  // namespace sorvanta
