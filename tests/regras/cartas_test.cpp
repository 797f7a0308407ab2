/*
 * Checks the text of privacy letters in Portuguese, English and Spanish: the first request and the
 * follow-up sent when it goes unanswered. Small helpers build a request with fixed defaults, write
 * the letter for a fixed day and pull one line out of its body. Tables of cases then vary law,
 * country, request type and language one or two at a time, holding the rest constant so that a
 * failure points at one rule. The day of writing is passed in as an argument, so expected dates do
 * not depend on the clock. Later tests cover blank input, trimming, dates at both ends of the
 * range and text that looks like a placeholder.
 */
#include "privacidade/regras/cartas.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "privacidade/regras/prazos.hpp"

namespace privacidade {
namespace {

// Turns a calendar date into the signed day count the letter functions take. Day 0 is January 1,
// 1970 and -1 is the day before, as the date test further down shows.
Dia d(std::int64_t a, unsigned m, unsigned dd) { return dia_da_data(a, m, dd); }

// Builds the smallest request that yields a letter: the company is filled in, so the greeting has
// its attention line, and the name is the sole identifying detail. Tests that need contacts, pages
// or another company set them on the returned value.
PedidoDeCarta pedido(Lei lei, Pais pais, TipoPedido tipo, Idioma idioma, std::string nome = "Ana") {
  PedidoDeCarta p;
  p.lei = lei;
  p.pais = pais;
  p.tipo = tipo;
  p.idioma = idioma;
  p.empresa = "Acme";
  p.identificacao.nome = std::move(nome);
  return p;
}

// The default day is a Monday, January 5, 2026, and several expected closings below spell it out
// as 05/01/2026. Changing the default means changing those texts too.
Carta escrever(const PedidoDeCarta& p, Dia hoje = d(2026, 1, 5)) {
  auto r = escrever_carta(p, hoje);
  // EXPECT is needed here because the ASSERT macros return without a value and so cannot be used
  // in a function that returns one. On failure the empty letter lets the caller's comparisons fail
  // as well, instead of reading a value that is not there.
  EXPECT_TRUE(r.ok());
  return r.ok() ? r.valor() : Carta{};
}

// The line of the body that starts with `inicio`, without its line feed.
std::string linha(const std::string& corpo, std::string_view inicio) {
  // Searching for the line feed plus the prefix matches the prefix at the start of a line and not
  // in the middle of a sentence. If several lines match, the last one is taken.
  std::size_t pos = corpo.rfind(std::string("\n") + std::string(inicio));
  // The first line of the body has no line feed before it, so it is tested on its own and wins
  // over a later match. When neither search succeeds, the marker text returned shows the missing
  // prefix in the failure message.
  if (corpo.compare(0, inicio.size(), inicio) == 0) pos = 0;
  else if (pos == std::string::npos) return "<nenhuma: " + std::string(inicio) + ">";
  else ++pos;
  // If no line feed follows, find gives npos and the count becomes huge; substr then stops at the
  // end of the text, so an unterminated last line still comes back whole.
  return corpo.substr(pos, corpo.find('\n', pos) - pos);
}

// Pins a whole request letter, so the order of the paragraphs and the blank lines between them are
// covered as well as the wording. Other tests look at fragments and would not notice two
// paragraphs changing places.
TEST(Carta, ExemploDoPedidoEmPortugues) {
  PedidoDeCarta p = pedido(Lei::lgpd, Pais::br, TipoPedido::exclusao, Idioma::pt, " Ruz Uvore ");
  p.empresa = " Acme Dados ";
  // The second phone holds just a space and must vanish without leaving a separator: the expected
  // line is a single number with no "; " after it.
  p.identificacao.telefones = {"(11) 555 01 00", " "};
  p.identificacao.enderecos = {"São Paulo"};
  p.identificacao.paginas = {"perfil 45 no catálogo de pessoas"};
  p.identificacao.outro = "nascida em março";
  const Carta c = escrever(p, d(2026, 1, 5));
  EXPECT_EQ(c.assunto, "Pedido de eliminação de dados pessoais (LGPD): Ruz Uvore");
  EXPECT_EQ(c.idioma, Idioma::pt);
  // Short details share one line per kind, while pages go below their label, one per line and
  // indented by two spaces. The deadline is January 5 plus 15 calendar days, giving 20/01/2026.
  EXPECT_EQ(c.corpo,
            "À empresa Acme Dados,\n"
            "A/C encarregado de proteção de dados\n"
            "\n"
            "Meu nome é Ruz Uvore. Com base na Lei Geral de Proteção de Dados (Lei nº 13.709/2018, LGPD), art. 18, "
            "incisos IV, VI e VII, solicito:\n"
            "\n"
            "1. a eliminação de todos os meus dados pessoais tratados por vocês, inclusive perfis, páginas e resultados "
            "de busca com meu nome, telefone, e-mail ou endereço;\n"
            "2. a informação de onde esses dados foram obtidos e com quais empresas e órgãos foram compartilhados;\n"
            "3. que deixem de vender, repassar ou usar meus dados para qualquer finalidade, inclusive propaganda, e que "
            "avisem quem os recebeu de vocês.\n"
            "\n"
            "Se algum dado tiver de ser mantido por obrigação legal, peço que me informem qual, por qual motivo e por "
            "quanto tempo, e que eliminem o restante.\n"
            "\n"
            "Para localizar meu cadastro:\n"
            "- Nome: Ruz Uvore\n"
            "- Telefone: (11) 555 01 00\n"
            "- Cidade ou endereço: São Paulo\n"
            "- Páginas em que meus dados aparecem:\n"
            "  perfil 45 no catálogo de pessoas\n"
            "- Outro dado de identificação: nascida em março\n"
            "\n"
            "Estes dados servem apenas para atender a este pedido e não autorizam nenhum outro uso.\n"
            "\n"
            "Peço a confirmação do recebimento e a resposta em até 15 dias (20/01/2026). Sem resposta, vou registrar "
            "reclamação na ANPD.\n"
            "\n"
            "Atenciosamente,\n"
            "Ruz Uvore\n"
            "05/01/2026\n");
}

// Pins a whole follow-up letter. It takes the day of the request and the day of the reminder
// separately, and the two must not be mixed up.
TEST(Carta, ExemploDaCobrancaEmIngles) {
  // The deadline is counted from the request on January 31, not from the reminder on March 10. One
  // month later would be February 31, so it is held to the last day of the month, February 28,
  // 2026. The reference arrives with spaces around it and is printed as 123.
  const Carta c = carta_de_cobranca(Lei::gdpr, Pais::fr, TipoPedido::exclusao, Idioma::en, "Acme", "Ruz Uvore",
                                    d(2026, 1, 31), " 123 ", d(2026, 3, 10));
  EXPECT_EQ(c.assunto, "Reminder: unanswered personal information request of January 31, 2026");
  EXPECT_EQ(c.idioma, Idioma::en);
  EXPECT_EQ(c.corpo,
            "To Acme,\n"
            "Attn: Privacy / Data Protection Officer\n"
            "\n"
            "On January 31, 2026, I sent you a request regarding my personal information (reference 123) under the "
            "General Data Protection Regulation (Regulation (EU) 2016/679, GDPR). The response deadline passed on "
            "February 28, 2026 and I have not received a complete response.\n"
            "\n"
            "Please fulfil the request within 5 days. After that, I will file a complaint with the CNIL, including a "
            "copy of my request and of this reminder.\n"
            "\n"
            "Sincerely,\n"
            "Ruz Uvore\n"
            "March 10, 2026\n");
}

// Walks through the thirteen laws with the three request types spread over the languages, checking
// the sentence that names the law and the articles invoked. The cited articles depend on the
// request type: under the LGPD, deletion, access and opposition each have their own.
TEST(Carta, BaseLegalEArtigoDeCadaLeiNosTresIdiomas) {
  using enum Lei;
  using enum Idioma;
  // Short names keep the table rows readable. The country enum is left out of the using
  // declarations because it also has pt and es, which would clash with the languages of the same
  // name.
  const auto ex = TipoPedido::exclusao;
  const auto ac = TipoPedido::acesso;
  const auto op = TipoPedido::oposicao;
  struct Caso {
    Lei lei;
    TipoPedido tipo;
    Idioma idioma;
    const char* frase;
  };
  const std::vector<Caso> casos = {
      {lgpd, ex, pt, "Com base na Lei Geral de Proteção de Dados (Lei nº 13.709/2018, LGPD), art. 18, incisos IV, VI e VII, solicito:"},
      {lgpd, ac, en, "Under the Brazilian General Data Protection Law (Law No. 13,709/2018, LGPD), Articles 18 (I, II and VII) and 19 (II), I request:"},
      {lgpd, ex, es, "Con base en la Ley General de Protección de Datos de Brasil (Ley n.º 13.709/2018, LGPD), Article 18, items IV, VI and VII, solicito:"},
      {lgpd, op, pt, "Com base na Lei Geral de Proteção de Dados (Lei nº 13.709/2018, LGPD), art. 18, inciso IX e § 2º, solicito:"},
      {lgpd, ac, pt, "Com base na Lei Geral de Proteção de Dados (Lei nº 13.709/2018, LGPD), arts. 18, incisos I, II e VII, e 19, inciso II, solicito:"},
      {gdpr, op, pt, "Com base no Regulamento Geral sobre a Proteção de Dados (Regulamento (UE) 2016/679, RGPD), art. 21.º, n.os 2 e 3, solicito:"},
      {gdpr, ex, en, "Under the General Data Protection Regulation (Regulation (EU) 2016/679, GDPR), Article 17, I request:"},
      {gdpr, op, es, "Con base en el Reglamento General de Protección de Datos (Reglamento (UE) 2016/679, RGPD), artículo 21, apartados 2 y 3, solicito:"},
      {uk_gdpr, ac, pt, "Com base no UK GDPR e no Data Protection Act 2018, art. 15.º, solicito:"},
      {uk_gdpr, op, en, "Under the UK GDPR and the Data Protection Act 2018, Article 21(2) and (3), I request:"},
      {uk_gdpr, ex, es, "Con base en el UK GDPR y la Data Protection Act 2018, artículo 17, solicito:"},
      {ccpa, ex, pt, "Com base na California Consumer Privacy Act (CCPA), alterada pela CPRA, Cal. Civ. Code § 1798.105, solicito:"},
      {ccpa, ac, en, "Under the California Consumer Privacy Act (CCPA), as amended by the CPRA, Cal. Civ. Code § 1798.110, I request:"},
      {ccpa, op, es, "Con base en la California Consumer Privacy Act (CCPA), modificada por la CPRA, Cal. Civ. Code § 1798.120, solicito:"},
      {eua, ac, pt, "Com base na lei de privacidade do meu estado e na política de privacidade de vocês, solicito:"},
      {eua, ex, en, "Under applicable state consumer privacy law and your own privacy policy, I request:"},
      {eua, op, es, "Con base en la ley de privacidad de mi estado y en su propia política de privacidad, solicito:"},
      {pipeda, op, pt, "Com base na Personal Information Protection and Electronic Documents Act (PIPEDA), Principles 4.3.8 and 4.5, solicito:"},
      {pipeda, ac, en, "Under the Personal Information Protection and Electronic Documents Act (PIPEDA), Principle 4.9 and section 8, I request:"},
      {pipeda, ex, es, "Con base en la Personal Information Protection and Electronic Documents Act (PIPEDA), Principles 4.3.8 and 4.5, solicito:"},
      {appi, ex, pt, "Com base na Lei de Proteção de Informações Pessoais do Japão (APPI), Article 35, solicito:"},
      {appi, op, en, "Under the Act on the Protection of Personal Information of Japan (APPI), Article 35, I request:"},
      {appi, ac, es, "Con base en la Ley de Protección de la Información Personal de Japón (APPI), Article 33, solicito:"},
      {argentina, ac, pt, "Com base na Lei 25.326 de Proteção dos Dados Pessoais da Argentina, art. 14, solicito:"},
      {argentina, op, en, "Under the Argentine Personal Data Protection Law No. 25,326, Section 16, I request:"},
      {argentina, ex, es, "Con base en la Ley 25.326 de Protección de los Datos Personales, art. 16, solicito:"},
      {mexico, ex, pt, "Com base na Lei Federal de Proteção de Dados Pessoais em Posse de Particulares do México, derecho de cancelación (ARCO), solicito:"},
      {mexico, ac, en, "Under the Mexican Federal Law on the Protection of Personal Data Held by Private Parties, Access right (ARCO), I request:"},
      {mexico, op, es, "Con base en la Ley Federal de Protección de Datos Personales en Posesión de los Particulares, derecho de oposición (ARCO), solicito:"},
      {colombia, op, pt, "Com base na Lei 1.581 de 2012 de Proteção de Dados Pessoais da Colômbia, arts. 8 y 15, solicito:"},
      {colombia, ac, en, "Under the Colombian Data Protection Law 1581 of 2012, Articles 8 and 14, I request:"},
      {colombia, ex, es, "Con base en la Ley 1581 de 2012 de Protección de Datos Personales, arts. 8 y 15, solicito:"},
      {generica, ex, pt, "Com base na lei de proteção de dados aplicável e na política de privacidade de vocês, solicito:"},
      {generica, ac, en, "Under applicable data protection law and your own privacy policy, I request:"},
      {generica, op, es, "Con base en la ley de protección de datos aplicable y en su propia política de privacidad, solicito:"},
  };
  for (const auto& c : casos) {
    // The country stays at the catch-all value for the whole table, which shows that the legal
    // basis comes from the law in the request and not from where the person lives.
    const Carta carta = escrever(pedido(c.lei, Pais::outro, c.tipo, c.idioma));
    // These arrays are indexed by the numeric value of the language, so they must follow the
    // enum's order: Portuguese, English, Spanish. Reordering the enum without them would compare a
    // letter with the sentence of another language.
    const std::string nome[] = {"Meu nome é Ana. ", "My name is Ana. ", "Me llamo Ana. "};
    const std::string california[] = {"Moro na Califórnia. ", "I am a California resident. ", "Resido en California. "};
    std::string esperada = nome[static_cast<int>(c.idioma)];
    // The CCPA letter states California residence between the name and the legal basis, still on
    // the same line, so the expected text is assembled in that order.
    if (c.lei == ccpa) esperada += california[static_cast<int>(c.idioma)];
    esperada += c.frase;
    // Comparing the complete line catches extra words at its end, which a plain search for the
    // phrase would miss. The next check adds that a blank line and the first numbered demand come
    // right after it.
    EXPECT_EQ(linha(carta.corpo, nome[static_cast<int>(c.idioma)]), esperada);
    EXPECT_NE(carta.corpo.find(esperada + "\n\n1. "), std::string::npos) << c.frase;
  }
}

// The subject is made of the request type, the short name of the law in parentheses and the
// person's name. The US state laws and the generic law have no short name here, so the parentheses
// disappear with it: the subject goes straight to ": Ana". The short name does not follow the
// letter's language; a Portuguese subject says GDPR where the body says RGPD.
TEST(Carta, AssuntoPorTipoComASiglaDaLei) {
  using enum Lei;
  struct Caso {
    Lei lei;
    TipoPedido tipo;
    Idioma idioma;
    const char* assunto;
  };
  const std::vector<Caso> casos = {
      {lgpd, TipoPedido::exclusao, Idioma::pt, "Pedido de eliminação de dados pessoais (LGPD): Ana"},
      {gdpr, TipoPedido::acesso, Idioma::pt, "Pedido de acesso aos meus dados pessoais (GDPR): Ana"},
      {uk_gdpr, TipoPedido::oposicao, Idioma::pt, "Oposição ao uso dos meus dados para propaganda e venda (UK GDPR): Ana"},
      {ccpa, TipoPedido::exclusao, Idioma::en, "Request to delete my personal information (CCPA/CPRA): Ana"},
      {eua, TipoPedido::acesso, Idioma::pt, "Pedido de acesso aos meus dados pessoais: Ana"},
      {pipeda, TipoPedido::acesso, Idioma::en, "Request to access my personal information (PIPEDA): Ana"},
      {appi, TipoPedido::oposicao, Idioma::en,
       "Request to opt out of the sale and marketing use of my personal information (APPI): Ana"},
      {argentina, TipoPedido::exclusao, Idioma::es, "Solicitud de supresión de datos personales (Lei 25.326): Ana"},
      {mexico, TipoPedido::acesso, Idioma::es, "Solicitud de acceso a mis datos personales (LFPDPPP): Ana"},
      {colombia, TipoPedido::oposicao, Idioma::es, "Oposición al uso de mis datos para publicidad y venta (Lei 1.581): Ana"},
      {generica, TipoPedido::exclusao, Idioma::en, "Request to delete my personal information: Ana"},
  };
  for (const auto& c : casos) EXPECT_EQ(escrever(pedido(c.lei, Pais::br, c.tipo, c.idioma)).assunto, c.assunto);
}

// Each row gives the authority's name as it must appear in the Portuguese, English and Spanish
// letters. Germany and the EU in general share the neutral wording of the catch-all country, as no
// single office is named for them.
TEST(Carta, AutoridadeEscolhidaPeloPaisNuncaPelaLei) {
  using enum Pais;
  struct Caso {
    Pais pais;
    const char* pt;
    const char* en;
    const char* es;
  };
  const std::vector<Caso> casos = {
      {br, "ANPD", "ANPD", "ANPD"},
      {pt, "CNPD", "CNPD", "CNPD"},
      {es, "AEPD", "AEPD", "AEPD"},
      {fr, "CNIL", "CNIL", "CNIL"},
      {de, "autoridade de proteção de dados competente", "competent data protection authority",
       "autoridad de protección de datos competente"},
      {it, "Garante per la protezione dei dati personali", "Garante per la protezione dei dati personali",
       "Garante per la protezione dei dati personali"},
      {ue, "autoridade de proteção de dados competente", "competent data protection authority",
       "autoridad de protección de datos competente"},
      {uk, "ICO", "ICO", "ICO"},
      {us_ca, "California Privacy Protection Agency", "California Privacy Protection Agency",
       "California Privacy Protection Agency"},
      {us, "procuradoria-geral (Attorney General) do meu estado", "Attorney General of my state",
       "fiscalía general (Attorney General) de mi estado"},
      {ca, "Office of the Privacy Commissioner of Canada", "Office of the Privacy Commissioner of Canada",
       "Office of the Privacy Commissioner of Canada"},
      {jp, "Personal Information Protection Commission (PPC)", "Personal Information Protection Commission (PPC)",
       "Personal Information Protection Commission (PPC)"},
      {ar, "AAIP", "AAIP", "AAIP"},
      {mx, "autoridad de protección de datos", "Mexican data protection authority", "autoridad de protección de datos"},
      {co, "SIC", "SIC", "SIC"},
      {outro, "autoridade de proteção de dados competente", "competent data protection authority",
       "autoridad de protección de datos competente"},
  };
  for (const auto& c : casos) {
    // Always under the Brazilian law: only the country decides the authority.
    const auto pt_ = escrever(pedido(Lei::lgpd, c.pais, TipoPedido::exclusao, Idioma::pt)).corpo;
    const auto en_ = escrever(pedido(Lei::lgpd, c.pais, TipoPedido::exclusao, Idioma::en)).corpo;
    const auto es_ = escrever(pedido(Lei::lgpd, c.pais, TipoPedido::exclusao, Idioma::es)).corpo;
    // The full stop and blank line in the searched text mark the end of the name. Without them, a
    // name followed by extra words would still pass.
    EXPECT_NE(pt_.find(std::string("Sem resposta, vou registrar reclamação na ") + c.pt + ".\n\n"), std::string::npos)
        << c.pt;
    EXPECT_NE(en_.find(std::string("I will file a complaint with the ") + c.en + ".\n\n"), std::string::npos) << c.en;
    EXPECT_NE(es_.find(std::string("presentaré una reclamación ante la ") + c.es + ".\n\n"), std::string::npos)
        << c.es;
    // The function that supplies the name is also called directly, which tells a wrong name apart
    // from a wrong sentence around it. This direct check covers Portuguese.
    EXPECT_EQ(autoridade_da_carta(c.pais, Idioma::pt), c.pt);
  }
}

// Covers the wording and the arithmetic of the deadline together. Depending on law and request
// type, the term is in calendar days, business days or one month: Argentina gives 5 business days
// for opposition but 10 calendar days for access.
TEST(Carta, FraseDoPrazoContadoDoDiaDaCarta) {
  struct Caso {
    Lei lei;
    TipoPedido tipo;
    Idioma idioma;
    Dia hoje;
    const char* linha;
  };
  // The first row starts on a Friday: 15 business days skip three weekends and end on Friday,
  // January 30. From Monday, January 5, ten business days end on January 19, so the starting day
  // is not counted. Public holidays are not taken out. In the last row 2100 is not a leap year, so
  // 14 days from February 20 give March 6.
  const std::vector<Caso> casos = {
      {Lei::ccpa, TipoPedido::oposicao, Idioma::en, d(2026, 1, 9),
       "Please confirm receipt of this request and respond within 15 business days (January 30, 2026). If I receive "
       "no response, I will file a complaint with the California Privacy Protection Agency."},
      {Lei::ccpa, TipoPedido::exclusao, Idioma::en, d(2026, 1, 9),
       "Please confirm receipt of this request and respond within 45 days (February 23, 2026). If I receive no "
       "response, I will file a complaint with the California Privacy Protection Agency."},
      {Lei::colombia, TipoPedido::acesso, Idioma::en, d(2026, 1, 5),
       "Please confirm receipt of this request and respond within 10 business days (January 19, 2026). If I receive "
       "no response, I will file a complaint with the California Privacy Protection Agency."},
      {Lei::gdpr, TipoPedido::exclusao, Idioma::pt, d(2026, 1, 31),
       "Peço a confirmação do recebimento e a resposta em até 1 mês (28/02/2026). Sem resposta, vou registrar "
       "reclamação na California Privacy Protection Agency."},
      {Lei::gdpr, TipoPedido::acesso, Idioma::es, d(2026, 1, 31),
       "Les pido que confirmen la recepción y respondan en un plazo de un mes (28/02/2026). Si no recibo respuesta, "
       "presentaré una reclamación ante la California Privacy Protection Agency."},
      {Lei::gdpr, TipoPedido::acesso, Idioma::en, d(2025, 12, 31),
       "Please confirm receipt of this request and respond within one month (January 31, 2026). If I receive no "
       "response, I will file a complaint with the California Privacy Protection Agency."},
      {Lei::argentina, TipoPedido::oposicao, Idioma::es, d(2026, 1, 9),
       "Les pido que confirmen la recepción y respondan en un plazo de 5 días hábiles (16/01/2026). Si no recibo "
       "respuesta, presentaré una reclamación ante la California Privacy Protection Agency."},
      {Lei::argentina, TipoPedido::acesso, Idioma::pt, d(2026, 1, 9),
       "Peço a confirmação do recebimento e a resposta em até 10 dias (19/01/2026). Sem resposta, vou registrar "
       "reclamação na California Privacy Protection Agency."},
      {Lei::colombia, TipoPedido::exclusao, Idioma::pt, d(2026, 1, 9),
       "Peço a confirmação do recebimento e a resposta em até 15 dias úteis (30/01/2026). Sem resposta, vou registrar "
       "reclamação na California Privacy Protection Agency."},
      {Lei::appi, TipoPedido::acesso, Idioma::es, d(2100, 2, 20),
       "Les pido que confirmen la recepción y respondan en un plazo de 14 días (06/03/2100). Si no recibo respuesta, "
       "presentaré una reclamación ante la California Privacy Protection Agency."},
  };
  // Opening words of the deadline paragraph, in the enum order of the languages, used to find that
  // line in the body.
  const char* inicio[] = {"Peço a confirmação", "Please confirm", "Les pido que confirmen"};
  for (const auto& c : casos) {
    // California is the country in every case, so the authority in the expected text stays the
    // same while law, type, language and day change.
    const Carta carta = escrever(pedido(c.lei, Pais::us_ca, c.tipo, c.idioma), c.hoje);
    EXPECT_EQ(linha(carta.corpo, inicio[static_cast<int>(c.idioma)]), c.linha);
  }
}

// Checks the list of details that lets the company find the person's records: order, labels,
// trimming and the removal of blank items.
TEST(Carta, BlocoDeIdentificacao) {
  struct Caso {
    const char* caso;
    // The rows fill this struct by position: name, emails, phones, addresses, pages and other
    // detail. Apart from the name and the other detail the members are lists, so swapping two of
    // them would still compile and put values under the wrong label.
    Identificacao id;
    Idioma idioma;
    const char* bloco;
  };
  // An item is trimmed first and dropped if nothing is left, so " a ", "", "a" and a tab give "a;
  // a". Duplicates stay. A label whose items are all blank is left out entirely, including the
  // heading for pages, and a non-breaking space counts as blank.
  const std::vector<Caso> casos = {
      {"so o nome", {"Ana", {}, {}, {}, {}, ""}, Idioma::pt, "Para localizar meu cadastro:\n- Nome: Ana\n\n"},
      {"itens aparados, vazios fora, repetidos mantidos",
       {" Ana ", {" a ", "", "a", "\t"}, {" \u00a0"}, {}, {}, "  "},
       Idioma::pt,
       "Para localizar meu cadastro:\n- Nome: Ana\n- E-mail: a; a\n\n"},
      {"ordem e rotulos em ingles",
       {"Ana", {"x@y.z"}, {"1", "2"}, {"Town"}, {"https://a/1", " https://a/2 "}, " born 1990 "},
       Idioma::en,
       "To locate my records:\n- Name: Ana\n- Email: x@y.z\n- Phone: 1; 2\n- City or address: Town\n"
       "- Pages where my data appears:\n  https://a/1\n  https://a/2\n- Other identifying detail: born 1990\n\n"},
      {"rotulos em espanhol",
       {"Ana", {"e"}, {"t"}, {"c"}, {"p"}, "o"},
       Idioma::es,
       "Para localizar mis datos:\n- Nombre: Ana\n- Correo electrónico: e\n- Teléfono: t\n- Ciudad o dirección: c\n"
       "- Páginas en las que aparecen mis datos:\n  p\n- Otro dato de identificación: o\n\n"},
      {"paginas em branco somem", {"Ana", {}, {}, {}, {" ", ""}, ""}, Idioma::pt,
       "Para localizar meu cadastro:\n- Nome: Ana\n\n"},
  };
  // First words of the paragraph that follows the block in each language. They mark where the
  // block ends, so they must not occur earlier in the letter.
  const char* seguinte[] = {"Estes dados", "These details", "Estos datos"};
  for (const auto& c : casos) {
    PedidoDeCarta p = pedido(Lei::gdpr, Pais::pt, TipoPedido::acesso, c.idioma);
    p.identificacao = c.id;
    const std::string corpo = escrever(p).corpo;
    const std::string bloco = c.bloco;
    // Just the heading line of the expected block is searched for. Looking for the whole block
    // would report it as absent, while this way the comparison below can show which line differs.
    const auto pos = corpo.find(bloco.substr(0, bloco.find('\n') + 1));
    // This has to stop the test: calling substr with npos as the start would throw and hide the
    // name of the failing case.
    ASSERT_NE(pos, std::string::npos) << c.caso;
    // Cutting the body from the heading to the next paragraph and comparing for equality also
    // catches an unexpected extra line, such as a label with nothing after it.
    EXPECT_EQ(corpo.substr(pos, corpo.find(seguinte[static_cast<int>(c.idioma)]) - pos), bloco) << c.caso;
  }
}

// The name is the one required text: without it there is no letter, just the "vazio" error. Blank
// includes Unicode spaces, here the ideographic space and the non-breaking space, not only ASCII
// ones.
TEST(Carta, NomeEmBrancoNaoGeraCarta) {
  for (const char* nome : {"", "   ", "\t\n", "\u3000\u00a0"}) {
    const auto r = escrever_carta(pedido(Lei::lgpd, Pais::br, TipoPedido::exclusao, Idioma::pt, nome), 0);
    // Stops here if a letter was produced, since the next line reads the error and there would be
    // none.
    ASSERT_FALSE(r.ok()) << nome;
    EXPECT_EQ(r.erro(), ErroComando::vazio());
  }
}

// The name appears in four places: subject, opening sentence, identification list and signature.
// Checking them together shows that none of them uses the untrimmed text, which here starts with
// an em space and ends with a tab.
TEST(Carta, NomeAparadoEmTodaParte) {
  const Carta c = escrever(pedido(Lei::eua, Pais::us, TipoPedido::acesso, Idioma::pt, " \u2003Ana\t"));
  EXPECT_EQ(c.assunto, "Pedido de acesso aos meus dados pessoais: Ana");
  EXPECT_NE(c.corpo.find("Meu nome é Ana. Com base"), std::string::npos);
  EXPECT_NE(c.corpo.find("\n- Nome: Ana\n"), std::string::npos);
  EXPECT_TRUE(c.corpo.ends_with("Atenciosamente,\nAna\n05/01/2026\n"));
}

// Access requests carry four numbered demands, the other two types three. The paragraph about data
// kept under a legal duty belongs to deletion alone, since the other types do not ask for anything
// to be erased.
TEST(Carta, DemandasERetencaoPorTipo) {
  struct Caso {
    TipoPedido tipo;
    int demandas;
    bool retencao;
  };
  for (const auto& c : std::vector<Caso>{{TipoPedido::exclusao, 3, true}, {TipoPedido::acesso, 4, false},
                                         {TipoPedido::oposicao, 3, false}})
    for (const Idioma idioma : {Idioma::pt, Idioma::en, Idioma::es}) {
      const std::string corpo = escrever(pedido(Lei::gdpr, Pais::es, c.tipo, idioma)).corpo;
      // Counting up to 5, one more than the longest list, also proves that no further demand
      // follows. For deletion, 1 to 3 must be present and 4 and 5 absent. The line feed in front
      // keeps numbers inside sentences from matching.
      for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(corpo.find("\n" + std::to_string(n) + ". ") != std::string::npos, n <= c.demandas) << n;
      // Looks for the opening of the retention paragraph in the three languages at once, so a
      // paragraph in the wrong language would be noticed in the types that must not have it.
      const bool tem = corpo.find("Se algum dado") != std::string::npos ||
                       corpo.find("If you must keep") != std::string::npos ||
                       corpo.find("Si algún dato") != std::string::npos;
      EXPECT_EQ(tem, c.retencao);
      EXPECT_NE(corpo.find(std::to_string(c.demandas) + ". "), std::string::npos);
    }
}

// With a blank company the greeting becomes a general one and the attention line goes away too, so
// the opening sentence follows after a single blank line. A company made of spaces and a tab
// behaves like an empty one.
TEST(Carta, SaudacaoSemEmpresa) {
  PedidoDeCarta p = pedido(Lei::lgpd, Pais::br, TipoPedido::exclusao, Idioma::pt);
  for (const char* empresa : {"", " \t "}) {
    p.empresa = empresa;
    p.idioma = Idioma::pt;
    EXPECT_TRUE(escrever(p).corpo.starts_with("Prezados,\n\nMeu nome é Ana. "));
    p.idioma = Idioma::en;
    EXPECT_TRUE(escrever(p).corpo.starts_with("Dear Privacy Team,\n\nMy name is Ana. "));
    p.idioma = Idioma::es;
    EXPECT_TRUE(escrever(p).corpo.starts_with("Estimados:\n\nMe llamo Ana. "));
  }
  EXPECT_EQ(saudacao("Acme", Idioma::pt), "À empresa Acme,\nA/C encarregado de proteção de dados\n\n");
  EXPECT_EQ(saudacao("Acme", Idioma::es), "A Acme,\nA/A delegado de protección de datos\n\n");
}

// English spells out the month and leaves the day without a leading zero; Portuguese and Spanish
// share the day/month/year form with two-digit day and month. The rows include a leap day and the
// days on both sides of the start of the count, where a negative value must still give December
// 31, 1969.
TEST(FrasesDaCarta, DatasEFecho) {
  struct Caso {
    Dia dia;
    const char* en;
    const char* pt;
  };
  for (const auto& c : std::vector<Caso>{{d(2026, 1, 5), "January 5, 2026", "05/01/2026"},
                                         {d(2026, 12, 31), "December 31, 2026", "31/12/2026"},
                                         {0, "January 1, 1970", "01/01/1970"},
                                         {-1, "December 31, 1969", "31/12/1969"},
                                         {d(2024, 2, 29), "February 29, 2024", "29/02/2024"}}) {
    EXPECT_EQ(data_da_carta(c.dia, Idioma::en), c.en);
    EXPECT_EQ(data_da_carta(c.dia, Idioma::pt), c.pt);
    EXPECT_EQ(data_da_carta(c.dia, Idioma::es), c.pt);
  }
  EXPECT_EQ(fecho_da_carta("Ruz Uvore", d(2026, 1, 5), Idioma::es), "Atentamente,\nRuz Uvore\n05/01/2026\n");
  // An empty name keeps its line, so the date stays in the same position below the closing word.
  EXPECT_EQ(fecho_da_carta("", d(2026, 1, 5), Idioma::en), "Sincerely,\n\nJanuary 5, 2026\n");
  // The largest day count has no sensible date to compare with, so the check asks just for some
  // text, which shows that the conversion copes with the end of the range.
  EXPECT_FALSE(data_da_carta(std::numeric_limits<Dia>::max(), Idioma::en).empty());
}

// Follow-up letters with parts missing or unusual, each compared with the text that surrounds the
// missing part. Unlike the first request, a follow-up is written even without a name.
TEST(Cobranca, CasosDaCarta) {
  // Portuguese, no reference, deadline of 15 calendar days.
  const Carta pt = carta_de_cobranca(Lei::lgpd, Pais::br, TipoPedido::exclusao, Idioma::pt, "", "Ana",
                                     d(2026, 1, 5), "  ", d(2026, 2, 1));
  EXPECT_TRUE(pt.corpo.starts_with(
      "Prezados,\n\nEm 05/01/2026, enviei a vocês um pedido sobre os meus dados pessoais, com base na Lei Geral de "
      "Proteção de Dados (Lei nº 13.709/2018, LGPD). O prazo de resposta terminou em 20/01/2026 e não recebi resposta "
      "completa.\n\nPeço que atendam ao pedido em até 5 dias. Depois disso, vou registrar reclamação na ANPD, com a "
      "cópia do pedido e desta cobrança.\n\nAtenciosamente,\nAna\n01/02/2026\n"));
  EXPECT_EQ(pt.assunto, "Cobrança: pedido de dados pessoais sem resposta desde 05/01/2026");

  // Spanish, five business days from a Friday, reference trimmed.
  const Carta es = carta_de_cobranca(Lei::argentina, Pais::ar, TipoPedido::oposicao, Idioma::es, " Acme ", " Ana ",
                                     d(2026, 1, 9), " 77-B ", d(2026, 2, 1));
  EXPECT_EQ(es.corpo,
            "A Acme,\nA/A delegado de protección de datos\n\n"
            "El 09/01/2026 les envié una solicitud sobre mis datos personales (número de solicitud 77-B), con base en "
            "la Ley 25.326 de Protección de los Datos Personales. El plazo de respuesta venció el 16/01/2026 y no he "
            "recibido una respuesta completa.\n\nLes pido que atiendan la solicitud en un plazo de 5 días. Después, "
            "presentaré una reclamación ante la AAIP, con la copia de la solicitud y de este recordatorio.\n\n"
            "Atentamente,\nAna\n01/02/2026\n");
  EXPECT_EQ(es.assunto, "Recordatorio: solicitud de datos personales sin respuesta desde el 09/01/2026");

  // Without a name the signature line stays, empty.
  const Carta sem_nome = carta_de_cobranca(Lei::gdpr, Pais::de, TipoPedido::acesso, Idioma::en, "Acme", "",
                                           d(2026, 1, 5), "", d(2026, 3, 1));
  EXPECT_TRUE(sem_nome.corpo.ends_with("authority, including a copy of my request and of this reminder.\n\n"
                                       "Sincerely,\n\nMarch 1, 2026\n"));

  // A protocol holding a placeholder text stays literal.
  const Carta chaves = carta_de_cobranca(Lei::gdpr, Pais::pt, TipoPedido::acesso, Idioma::pt, "Acme", "Ana",
                                         d(2026, 1, 5), "{2}", d(2026, 3, 1));
  EXPECT_NE(chaves.corpo.find("(protocolo {2}), com base no Regulamento"), std::string::npos);

  // Only the closing date depends on the day the follow-up is written.
  const Carta outro_dia = carta_de_cobranca(Lei::lgpd, Pais::br, TipoPedido::exclusao, Idioma::pt, "", "Ana",
                                            d(2026, 1, 5), "  ", d(2026, 2, 9));
  EXPECT_EQ(outro_dia.assunto, pt.assunto);
  // The last 11 characters are the closing date, ten for dd/mm/yyyy plus the line feed. With them
  // cut off both letters must be identical, so the writing day has no effect on the deadline or on
  // the 5 days granted.
  EXPECT_EQ(outro_dia.corpo.substr(0, outro_dia.corpo.size() - 11), pt.corpo.substr(0, pt.corpo.size() - 11));
  EXPECT_TRUE(outro_dia.corpo.ends_with("09/02/2026\n"));
}

// Stored days can hold extreme values. Adding 15 business days to the largest one would overflow a
// signed integer, which is undefined behaviour in C++, so the term has to be limited before the
// addition. The test looks for the deadline sentence and not for a date.
TEST(Cobranca, DiasArmazenadosExtremosNaoEstouram) {
  const Dia max = std::numeric_limits<Dia>::max();
  const Carta c = carta_de_cobranca(Lei::colombia, Pais::co, TipoPedido::exclusao, Idioma::en, "Acme", "Ana", max,
                                    "", std::numeric_limits<Dia>::min());
  EXPECT_NE(c.corpo.find("The response deadline passed on "), std::string::npos);
}

}  // namespace
}  // namespace privacidade
