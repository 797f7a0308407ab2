/*
 * Pins down how a person's name and a site's search template become a link. Percent-encoding,
 * accent folding and word splitting are tested alone first, then link_de_busca, whose expected
 * links show all three at work. The helpers keep the cases short: one builds a Site with just an
 * id and a template, the other drains the lazy word range into a vector that can be compared.
 */
#include "privacidade/catalogo/busca.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace privacidade;

namespace {

Site site_com(std::string busca) {
  Site s;
  s.id = "teste";
  s.busca = std::move(busca);
  return s;
}

std::vector<std::string> palavras(std::string_view texto) {
  std::vector<std::string> saida;
  for (const auto& p : palavras_do_nome(texto)) saida.push_back(p);
  return saida;
}

}  // namespace

TEST(CodificarUrl, CopiaSoOsNaoReservados) {
  EXPECT_EQ(codificar_url(""), "");
  EXPECT_EQ(codificar_url("~"), "~");
  EXPECT_EQ(codificar_url("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(codificar_url("ç"), "%C3%A7");
  EXPECT_EQ(codificar_url(" "), "%20");
  EXPECT_EQ(codificar_url("/?&=+'@%{}"), "%2F%3F%26%3D%2B%27%40%25%7B%7D");
  // The length is given because a plain C string would end at the zero byte and the case would
  // test nothing.
  EXPECT_EQ(codificar_url(std::string("\0\xff", 2)), "%00%FF");
}

TEST(TirarAcentos, DobraAs50LetrasEMaisNada) {
  EXPECT_EQ(tirar_acentos("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ"), "AAAAAACEEEEIIIINOOOOOUUUU");
  EXPECT_EQ(tirar_acentos("àáâãäåçèéêëìíîïñòóôõöùúûü"), "aaaaaaceeeeiiiinooooouuuu");
  // These letters sit in the same Latin-1 block but have no single plain base letter, so they must
  // come back unchanged.
  EXPECT_EQ(tirar_acentos("ÆÐ×ØÝÞßæð÷øýþÿ"), "ÆÐ×ØÝÞßæð÷øýþÿ");
  EXPECT_EQ(tirar_acentos("ŐŠŁ Ωμέγα Ёж 山田"), "ŐŠŁ Ωμέγα Ёж 山田");
  EXPECT_EQ(tirar_acentos("José Müller"), "Jose Muller");
  // A stray byte is copied and does not swallow the letter after it.
  EXPECT_EQ(tirar_acentos(std::string("\xC3") + "é"), std::string("\xC3") + "e");
}

TEST(PalavrasDoNome, SoLetrasDigitosEApostrofo) {
  EXPECT_EQ(palavras("Jose da Silva"), (std::vector<std::string>{"Jose", "da", "Silva"}));
  // A hyphen is dropped without splitting, so both halves join into one word; only white space
  // separates words.
  EXPECT_EQ(palavras("Maria-Jose  O'Brien"), (std::vector<std::string>{"MariaJose", "O'Brien"}));
  EXPECT_EQ(palavras(" -- 山田 "), std::vector<std::string>{});
  EXPECT_EQ(palavras(""), std::vector<std::string>{});
  EXPECT_EQ(palavras("Strae 1a"), (std::vector<std::string>{"Strae", "1a"}));
  // Produced on demand: the first word is ready before the rest is looked at.
  auto intervalo = palavras_do_nome("a b");
  auto it = intervalo.begin();
  EXPECT_EQ(*it, "a");
  ++it;
  EXPECT_EQ(*it, "b");
  ++it;
  EXPECT_TRUE(it == intervalo.end());
}

TEST(LinkDeBusca, PreencheCadaMarcador) {
  const Site todos = site_com("https://x.example/{q}/{Hifen}/{hifen}/{sublinhado}");
  struct Caso {
    const char* nome;
    const char* esperado;
  };
  // {q} takes the trimmed name as typed, while the others use the folded words. So "Straße" keeps
  // its letter as %C3%9F in {q} but becomes "Strae" elsewhere, and a name without Latin letters or
  // digits leaves those places empty.
  const Caso casos[] = {
      {"José da Silva", "https://x.example/Jos%C3%A9%20da%20Silva/Jose-Da-Silva/jose-da-silva/jose_da_silva"},
      {"O'Brien", "https://x.example/O%27Brien/O%27brien/o%27brien/o%27brien"},
      {"ANA MARIA", "https://x.example/ANA%20MARIA/Ana-Maria/ana-maria/ana_maria"},
      {"María-José Núñez",
       "https://x.example/Mar%C3%ADa-Jos%C3%A9%20N%C3%BA%C3%B1ez/Mariajose-Nunez/mariajose-nunez/mariajose_nunez"},
      {"Straße Müller", "https://x.example/Stra%C3%9Fe%20M%C3%BCller/Strae-Muller/strae-muller/strae_muller"},
      {"1a b2", "https://x.example/1a%20b2/1a-B2/1a-b2/1a_b2"},
      {"  \tAna\u00a0\u3000 Maria\r\n", "https://x.example/Ana%20Maria/Ana-Maria/ana-maria/ana_maria"},
      {"山田 太郎", "https://x.example/%E5%B1%B1%E7%94%B0%20%E5%A4%AA%E9%83%8E///"},
  };
  for (const auto& c : casos) EXPECT_EQ(link_de_busca(todos, c.nome), c.esperado) << c.nome;
}

TEST(LinkDeBusca, NadaSemModeloOuSemNome) {
  Site sem_busca = site_com("x");
  // site_com always fills the template, so it has to be removed again for this case.
  sem_busca.busca.reset();
  EXPECT_EQ(link_de_busca(sem_busca, "Ana"), std::nullopt);
  const Site s = site_com("https://x.example/?q={q}");
  EXPECT_EQ(link_de_busca(s, ""), std::nullopt);
  EXPECT_EQ(link_de_busca(s, " \t\u2003\u00a0\n"), std::nullopt);
}

TEST(LinkDeBusca, RepeteMarcadoresEDiferenciaMaiusculas) {
  const Site s = site_com("https://x.example/{hifen}?a={q}&b={q}&c={Hifen}&d={HIFEN}");
  // Text from the name is not expanded again: its "{q}" comes out as %7Bq%7D, or as a bare q in
  // the word forms. The unknown {HIFEN} stays as written.
  EXPECT_EQ(link_de_busca(s, "ana {q}"),
            "https://x.example/ana-q?a=ana%20%7Bq%7D&b=ana%20%7Bq%7D&c=Ana-Q&d={HIFEN}");
  const Site fixo = site_com("https://x.example/busca");
  EXPECT_EQ(link_de_busca(fixo, "Ana"), "https://x.example/busca");
}
