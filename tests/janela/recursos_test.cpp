#include "recursos.hpp"

#include "tabela_brotli.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sorvanta::RespostaDeRecurso;
using sorvanta::TabelaDeRecursos;

constexpr const char* PAGINA = "<!doctype html><html><head><title>t</title></head><body></body></html>";
constexpr const char* POLITICA =
    "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; font-src 'self' data:";

std::vector<std::pair<std::string, std::string>> arquivos_de_teste() {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  return {
      {"/assets/app-1.js", "console.log(1)"},
      {"/assets/estilo.css", "body{}"},
      {"/assets/fonte.woff", "wOFF\x00\x01"},
      {"/assets/fonte.woff2", "wOF2\x00\x01"},
      {"/assets/logo.png", png},
      {"/assets/logo.svg", "<svg xmlns='http://www.w3.org/2000/svg'></svg>"},
      {"/docs/index.html", "<!DOCTYPE html><p>docs</p>"},
      {"/index.html", PAGINA},
      {"/ola mundo.txt", "oi"},
      {"/sobre.html", "<html lang=pt><p>sobre</p></html>"},
  };
}

struct Fixture {
  TabelaBrotli t{arquivos_de_teste()};
  TabelaDeRecursos recursos;

  Fixture() {
    recursos.arquivos = &t.tabela;
    recursos.hashes_de_script = {"'sha256-AAA='", "'sha256-BBB='", "'sha256-CCC='"};
    recursos.hashes_da_pagina = {{"/index.html", {}}};
  }

  RespostaDeRecurso pedir(const std::string& caminho) const {
    return sorvanta::servir(recursos, POLITICA, "sorvanta://localhost" + caminho);
  }
};

TEST(Recursos, CaminhosQueCaemNaPaginaOuNoArquivo) {
  Fixture f;
  struct Caso {
    const char* pedido;
    std::string corpo;
  };
  const Caso casos[] = {
      {"/", PAGINA},
      {"", PAGINA},
      {"/index.html", PAGINA},
      {"/sobre", "<html lang=pt><p>sobre</p></html>"},          // with ".html"
      {"/docs", "<!DOCTYPE html><p>docs</p>"},                  // with "/index.html"
      {"/docs/", "<!DOCTYPE html><p>docs</p>"},                 // one trailing "/" goes
      {"/assets/", PAGINA},                                     // a folder: the page
      {"/nada", PAGINA},                                        // no such file
      {"/nada.js", PAGINA},
      {"/ola%20mundo.txt", "oi"},                               // percent-decoded
      {"/assets/app-1.js?v=2#x", "console.log(1)"},             // query and fragment ignored
      {"/Index.html", PAGINA},                                  // case-sensitive: falls back
  };
  for (const auto& c : casos) {
    auto r = f.pedir(c.pedido);
    EXPECT_EQ(r.status, 200) << c.pedido;
    EXPECT_EQ(r.corpo, c.corpo) << c.pedido;
  }
}

TEST(Recursos, TiposDeConteudo) {
  Fixture f;
  const std::pair<const char*, const char*> casos[] = {
      {"/", "text/html"},
      {"/nada.js", "text/html"},  // answered with the page
      {"/assets/app-1.js", "text/javascript"},
      {"/assets/estilo.css", "text/css"},
      {"/assets/logo.png", "image/png"},
      {"/assets/fonte.woff", "application/font-woff"},
      {"/assets/fonte.woff2", "application/font-woff"},
      {"/assets/logo.svg", "image/svg+xml"},
      {"/ola%20mundo.txt", "text/plain"},
  };
  for (const auto& [pedido, tipo] : casos) EXPECT_EQ(f.pedir(pedido).tipo, tipo) << pedido;
}

TEST(Recursos, PoliticaSoNasPaginas) {
  Fixture f;
  const std::string esperada = std::string(POLITICA) + "; script-src 'self' 'sha256-AAA=' 'sha256-BBB=' 'sha256-CCC='";
  for (const char* pagina : {"/", "/index.html", "/nada", "/sobre", "/docs/"})
    EXPECT_EQ(f.pedir(pagina).politica, esperada) << pagina;
  for (const char* outro : {"/assets/app-1.js", "/assets/estilo.css", "/assets/logo.png", "/ola%20mundo.txt"})
    EXPECT_EQ(f.pedir(outro).politica, "") << outro;
}

TEST(Recursos, PoliticaComScriptSrcExistente) {
  std::vector<std::string> h = {"'sha256-X='"};
  EXPECT_EQ(sorvanta::politica_com_hashes("default-src 'none'; script-src https://a", h),
            "default-src 'none'; script-src https://a 'self' 'sha256-X='");
  EXPECT_EQ(sorvanta::politica_com_hashes("script-src 'self';default-src 'self'", h),
            "script-src 'self' 'sha256-X='; default-src 'self'");
  EXPECT_EQ(sorvanta::politica_com_hashes("default-src 'self'", {}), "default-src 'self'");
}

TEST(Recursos, DecodificacaoPercentual) {
  EXPECT_EQ(sorvanta::decodificar_percentual("a%20b%2Fc"), "a b/c");
  EXPECT_EQ(sorvanta::decodificar_percentual("%C3%A7%C3%A3o"), "ção");
  EXPECT_EQ(sorvanta::decodificar_percentual("%FFx"), "\xEF\xBF\xBDx");         // not UTF-8
  EXPECT_EQ(sorvanta::decodificar_percentual("%C3"), "\xEF\xBF\xBD");          // cut short
  EXPECT_EQ(sorvanta::decodificar_percentual("%E2%82"), "\xEF\xBF\xBD");      // one mark for the run
  EXPECT_EQ(sorvanta::decodificar_percentual("100%"), "100%");
  EXPECT_EQ(sorvanta::decodificar_percentual("%zz"), "%zz");
}

TEST(Recursos, TabelaSemAPaginaRecusa) {
  TabelaDeRecursos vazia;
  auto r = sorvanta::servir(vazia, POLITICA, "sorvanta://localhost/");
  EXPECT_EQ(r.status, 404);
}

}  // namespace
