/*
 * Checks how loose language tags settle on a supported one, how a message id becomes text or falls
 * back, and how enum codes reach their messages. The current language is a single value shared by
 * all threads, so tests that read through it set it first and leave it at pt-BR. Calls to traduzir
 * name their own tag and don't depend on it.
 */
#include "privacidade/idioma/idioma.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace privacidade {
namespace {

// Blank text, or a tag that opens with a separator, gives pt-BR, while an unknown language gives
// en. European Portuguese needs its region directly after "pt": "pt-AO" qualifies, but
// "pt-Latn-PT" and "pt-PTT" stay pt-BR.
TEST(Idioma, EscolheUmaDasNoveTags) {
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"", "pt-BR"},          {"   ", "pt-BR"},      {"\t\u00A0\u3000", "pt-BR"}, {"pt", "pt-BR"},
      {"pt_BR", "pt-BR"},     {"PT-br", "pt-BR"},    {"pt-xx", "pt-BR"},        {"pt-Latn-PT", "pt-BR"},
      {"pt-PTT", "pt-BR"},    {"pt_PT", "pt-PT"},    {"pt-AO", "pt-PT"},        {"pt-MZ", "pt-PT"},
      {"pt-cv", "pt-PT"},     {"pt-GW", "pt-PT"},    {"pt-ST", "pt-PT"},        {"pt-TL", "pt-PT"},
      {"pt-PT-x", "pt-PT"},   {"en-US", "en"},       {"ES", "es"},              {"fr", "fr"},
      {"de-AT", "de"},        {"it-CH", "it"},       {"ja-JP", "ja"},           {"ar-EG", "ar"},
      {"zh-CN", "en"},        {"ru", "en"},          {"por", "en"},             {"-en", "pt-BR"},
      {"_en", "pt-BR"},       {"  fr_CA  ", "fr"},   {"\u2003de\u2028", "de"},  {"engl", "en"},
      {"\xFF", "en"},
  };
  for (const auto& [texto, tag] : casos) {
    const std::string_view escolhida = escolher_idioma(texto);
    EXPECT_EQ(escolhida, tag) << "\"" << texto << "\"";
    // A chosen tag must choose itself, so a result can be passed through again without changing.
    EXPECT_EQ(escolher_idioma(escolhida), escolhida) << "not idempotent for " << escolhida;
  }
}

TEST(Idioma, ConsultaComRecursoAoPortuguesEAoId) {
  EXPECT_EQ(traduzir("en", "pais-br"), "Brazil");
  EXPECT_EQ(traduzir("en-US", "pais-br"), "Brasil");
  EXPECT_EQ(traduzir("EN", "pais-br"), "Brasil") << "tags are compared exactly";
  EXPECT_EQ(traduzir("xx", "nao-existe", {{"a", 1}, {"b", "x"}}), "nao-existe");
  EXPECT_EQ(traduzir("en", "nao-existe"), "nao-existe");
  EXPECT_EQ(traduzir("pt-BR", "erro-nao-e-relatorio", {{"caminho", "C:\\a b\\x.txt"}}),
            "não é um relatório: C:\\a b\\x.txt");
  // "data" is left out on purpose: a variable without a value is printed as {$data} and the rest
  // of the message survives.
  EXPECT_EQ(traduzir("en", "aviso-vence-logo", {{"empresa", "Acme"}}),
            "Acme: the deadline to answer ends on {$data}.");
  EXPECT_EQ(traduzir("en", "aviso-reconferir", {{"site", "X"}, {"dias", 1000}}).substr(0, 30),
            "X: it's been 1000 days since t");
  EXPECT_TRUE(tem_frase_padrao("lei-eua-sigla"));
  EXPECT_FALSE(tem_frase_padrao("lei-lgpd-sigla"));
  EXPECT_FALSE(tem_frase_padrao("cli-ajuda"));
}

// Codes with an underscore must reach ids with a hyphen: us_ca reads pais-us-ca. Only 1 is
// singular; 0 and -2 take the plural.
TEST(Idioma, IdsFeitosDosCodigos) {
  mudar_idioma("pt-BR");
  EXPECT_EQ(nome_do_pais(Pais::us_ca), "Estados Unidos (Califórnia)");
  EXPECT_EQ(nome_do_pais(Pais::outro), "Outro país");
  EXPECT_EQ(nome_da_categoria(Categoria::registro_publico), "Processos e cadastros públicos");
  EXPECT_EQ(nome_da_categoria(Categoria::busca_pessoas), "Busca de pessoas");
  EXPECT_EQ(texto_do_prazo(TipoPrazo::corridos, 1), "1 dia");
  EXPECT_EQ(texto_do_prazo(TipoPrazo::corridos, 0), "0 dias");
  EXPECT_EQ(texto_do_prazo(TipoPrazo::uteis, 15), "15 dias úteis");
  EXPECT_EQ(texto_do_prazo(TipoPrazo::meses, 1), "1 mês");
  EXPECT_EQ(texto_do_prazo(TipoPrazo::meses, 1234567), "1234567 meses");
  EXPECT_EQ(texto_do_prazo(TipoPrazo::corridos, -2), "-2 dias");
}

TEST(Idioma, TodoPaisCategoriaEPrazoTemTextoEmCadaIdioma) {
  for (std::string_view tag : IDIOMAS) {
    mudar_idioma(tag);
    // A lookup that finds nothing returns the id itself, so text that still starts with the id's
    // prefix means a missing message.
    for (Pais p : todos<Pais>()) EXPECT_FALSE(nome_do_pais(p).starts_with("pais-")) << tag;
    for (Categoria c : todos<Categoria>()) EXPECT_FALSE(nome_da_categoria(c).starts_with("categoria-")) << tag;
    for (TipoPrazo t : todos<TipoPrazo>()) EXPECT_FALSE(texto_do_prazo(t, 5).starts_with("prazo-")) << tag;
  }
  mudar_idioma("pt-BR");
}

TEST(Idioma, MudarIdiomaValeParaTodasAsThreads) {
  EXPECT_EQ(mudar_idioma("  en_GB "), "en");
  EXPECT_EQ(idioma_atual(), "en");
  std::string de_outra_thread;
  // join comes before the comparison, so the other thread has finished writing the captured
  // string.
  std::thread([&] { de_outra_thread = nome_do_pais(Pais::de); }).join();
  EXPECT_EQ(de_outra_thread, "Germany");
  std::thread([] { mudar_idioma("pt-BR"); }).join();
  EXPECT_EQ(idioma_atual(), "pt-BR");
  EXPECT_EQ(traduzir_com("pais-de"), "Alemanha");
  EXPECT_EQ(mudar_idioma("klingon"), "en");
  EXPECT_EQ(mudar_idioma(""), "pt-BR");
}

}  // namespace
}  // namespace privacidade
