/*
 * Supplies the fixed wording of a letter in Portuguese, English and Spanish: greeting, legal
 * basis, authority, date and closing. Phrases sit in constant tables whose rows are chosen by the
 * numeric value of Lei or Pais and whose columns are chosen by Idioma through indice. Row order
 * therefore has to follow the enum declarations. fecho_da_carta builds on data_da_carta, which in
 * turn relies on data_civil for the calendar date.
 */
#include <array>
#include <string>
#include <string_view>

#include "privacidade/regras/cartas.hpp"
#include "privacidade/regras/prazos.hpp"

namespace privacidade {

namespace {

using Tres = std::array<std::string_view, 3>;  // pt, en, es

// Callers use the result as an unchecked subscript into a Tres, so the language must have the
// value 0, 1 or 2, in the order pt, en, es.
std::size_t indice(Idioma i) { return static_cast<std::size_t>(i); }

// The Portuguese and Spanish texts carry their own preposition ("na", "no", "en la") because it
// depends on the gender of the law's name. The English ones start without a preposition, so the
// sentence around them has to provide it.
constexpr std::array<Tres, 11> BASES_LEGAIS = {{
    {"na Lei Geral de Proteção de Dados (Lei nº 13.709/2018, LGPD)",
     "the Brazilian General Data Protection Law (Law No. 13,709/2018, LGPD)",
     "en la Ley General de Protección de Datos de Brasil (Ley n.º 13.709/2018, LGPD)"},
    {"no Regulamento Geral sobre a Proteção de Dados (Regulamento (UE) 2016/679, RGPD)",
     "the General Data Protection Regulation (Regulation (EU) 2016/679, GDPR)",
     "en el Reglamento General de Protección de Datos (Reglamento (UE) 2016/679, RGPD)"},
    {"no UK GDPR e no Data Protection Act 2018", "the UK GDPR and the Data Protection Act 2018",
     "en el UK GDPR y la Data Protection Act 2018"},
    {"na California Consumer Privacy Act (CCPA), alterada pela CPRA",
     "the California Consumer Privacy Act (CCPA), as amended by the CPRA",
     "en la California Consumer Privacy Act (CCPA), modificada por la CPRA"},
    {"na lei de privacidade do meu estado e na política de privacidade de vocês",
     "applicable state consumer privacy law and your own privacy policy",
     "en la ley de privacidad de mi estado y en su propia política de privacidad"},
    {"na Personal Information Protection and Electronic Documents Act (PIPEDA)",
     "the Personal Information Protection and Electronic Documents Act (PIPEDA)",
     "en la Personal Information Protection and Electronic Documents Act (PIPEDA)"},
    {"na Lei de Proteção de Informações Pessoais do Japão (APPI)",
     "the Act on the Protection of Personal Information of Japan (APPI)",
     "en la Ley de Protección de la Información Personal de Japón (APPI)"},
    {"na Lei 25.326 de Proteção dos Dados Pessoais da Argentina", "the Argentine Personal Data Protection Law No. 25,326",
     "en la Ley 25.326 de Protección de los Datos Personales"},
    {"na Lei Federal de Proteção de Dados Pessoais em Posse de Particulares do México",
     "the Mexican Federal Law on the Protection of Personal Data Held by Private Parties",
     "en la Ley Federal de Protección de Datos Personales en Posesión de los Particulares"},
    {"na Lei 1.581 de 2012 de Proteção de Dados Pessoais da Colômbia", "the Colombian Data Protection Law 1581 of 2012",
     "en la Ley 1581 de 2012 de Protección de Datos Personales"},
    {"na lei de proteção de dados aplicável e na política de privacidade de vocês",
     "applicable data protection law and your own privacy policy",
     "en la ley de protección de datos aplicable y en su propia política de privacidad"},
}};

constexpr Tres AUTORIDADE_COMPETENTE = {"autoridade de proteção de dados competente",
                                        "competent data protection authority",
                                        "autoridad de protección de datos competente"};

// For authorities whose proper name is written the same in the three languages.
constexpr Tres mesma(std::string_view nome) { return {nome, nome, nome}; }

// One row per Pais value, including those that share AUTORIDADE_COMPETENTE; dropping a repeated
// row would shift the countries after it.
constexpr std::array<Tres, 16> AUTORIDADES = {{
    mesma("ANPD"),
    mesma("CNPD"),
    mesma("AEPD"),
    mesma("CNIL"),
    AUTORIDADE_COMPETENTE,  // de
    mesma("Garante per la protezione dei dati personali"),
    AUTORIDADE_COMPETENTE,  // ue
    mesma("ICO"),
    mesma("California Privacy Protection Agency"),
    {"procuradoria-geral (Attorney General) do meu estado", "Attorney General of my state",
     "fiscalía general (Attorney General) de mi estado"},
    mesma("Office of the Privacy Commissioner of Canada"),
    mesma("Personal Information Protection Commission (PPC)"),
    mesma("AAIP"),
    {"autoridad de protección de datos", "Mexican data protection authority", "autoridad de protección de datos"},
    mesma("SIC"),
    AUTORIDADE_COMPETENTE,  // outro
}};

constexpr std::array<std::string_view, 12> MESES_EN = {"January", "February", "March",     "April",   "May",      "June",
                                                       "July",    "August",   "September", "October", "November", "December"};

// Writes exactly two characters, padding with zero and keeping just the last two digits: 7 gives
// "07" and 123 gives "23".
void dois_digitos(std::string& s, unsigned v) {
  s += static_cast<char>('0' + v / 10 % 10);
  s += static_cast<char>('0' + v % 10);
}

}  // namespace

// Without a company name the greeting is a generic one; with a name, the text before and after it
// comes from two parallel tables. Either way the result ends in a blank line, so the body can be
// appended directly.
std::string saudacao(std::string_view empresa, Idioma idioma) {
  if (empresa.empty()) {
    static constexpr Tres SEM = {"Prezados,\n\n", "Dear Privacy Team,\n\n", "Estimados:\n\n"};
    return std::string(SEM[indice(idioma)]);
  }
  static constexpr Tres ANTES = {"À empresa ", "To ", "A "};
  static constexpr Tres DEPOIS = {",\nA/C encarregado de proteção de dados\n\n", ",\nAttn: Privacy / Data Protection Officer\n\n",
                                  ",\nA/A delegado de protección de datos\n\n"};
  std::string s(ANTES[indice(idioma)]);
  s += empresa;
  s += DEPOIS[indice(idioma)];
  return s;
}

std::string_view base_legal(Lei lei, Idioma idioma) {
  // The remainder keeps the row inside the table: a value of 11 would wrap to row 0. The returned
  // view points at constant text, so it stays valid after the call.
  return BASES_LEGAIS[static_cast<std::size_t>(lei) % BASES_LEGAIS.size()][indice(idioma)];
}

std::string_view autoridade_da_carta(Pais pais, Idioma idioma) {
  return AUTORIDADES[static_cast<std::size_t>(pais) % AUTORIDADES.size()][indice(idioma)];
}

std::string data_da_carta(Dia dia, Idioma idioma) {
  const DataCivil c = data_civil(dia);
  std::string s;
  if (idioma == Idioma::en) {
    // data_civil returns months from 1 to 12, hence the subtraction. 5 March 2024 becomes "March
    // 5, 2024", with no padding on the day.
    s += MESES_EN[c.mes - 1];
    s += ' ';
    s += std::to_string(c.dia);
    s += ", ";
    s += std::to_string(c.ano);
    return s;
  }
  // Portuguese and Spanish share the numeric day-first form, so the same date becomes
  // "05/03/2024".
  dois_digitos(s, c.dia);
  s += '/';
  dois_digitos(s, c.mes);
  s += '/';
  s += std::to_string(c.ano);
  return s;
}

// Puts the closing phrase, the name and the date on separate lines, each ended by a line break. An
// empty name still leaves its line, which shows up as a blank one.
std::string fecho_da_carta(std::string_view nome, Dia dia, Idioma idioma) {
  static constexpr Tres FECHOS = {"Atenciosamente,\n", "Sincerely,\n", "Atentamente,\n"};
  std::string s(FECHOS[indice(idioma)]);
  s += nome;
  s += '\n';
  s += data_da_carta(dia, idioma);
  s += '\n';
  return s;
}

}  // namespace privacidade
