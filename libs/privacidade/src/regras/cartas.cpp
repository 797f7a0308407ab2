/*
 * Writes the letters a person sends to a company about their personal data, in Portuguese, English
 * or Spanish. escrever_carta builds the first request and carta_de_cobranca the reminder for when
 * no full answer came; both append to one string from greeting to closing and return it with a
 * subject. Fixed wording sits in tables picked by language, and by request type where it differs,
 * while deadlines, dates and authority names come from helpers. The current day is passed in as
 * hoje.
 */
#include "privacidade/regras/cartas.hpp"

#include <array>
#include <string>

#include "privacidade/base/espacos_unicode.hpp"
#include "privacidade/regras/leis.hpp"
#include "privacidade/regras/prazos.hpp"

namespace privacidade {

namespace {

using espacos_unicode::aparar;
using Tres = std::array<std::string_view, 3>;  // pt, en, es

// The numeric value of the enum is used directly as a table index, so the enumerators must keep
// the order of the tables: pt, en, es for Idioma and exclusao, acesso, oposicao for TipoPedido. A
// new value in either enum means extending the tables it indexes, because operator[] does no
// bounds check.
std::size_t indice(Idioma i) { return static_cast<std::size_t>(i); }
std::size_t indice(TipoPedido t) { return static_cast<std::size_t>(t); }

// By request type: exclusao, acesso, oposicao.
constexpr std::array<Tres, 3> ASSUNTOS = {{
    {"Pedido de eliminação de dados pessoais", "Request to delete my personal information",
     "Solicitud de supresión de datos personales"},
    {"Pedido de acesso aos meus dados pessoais", "Request to access my personal information",
     "Solicitud de acceso a mis datos personales"},
    {"Oposição ao uso dos meus dados para propaganda e venda",
     "Request to opt out of the sale and marketing use of my personal information",
     "Oposición al uso de mis datos para publicidad y venta"},
}};

using Demandas = std::array<std::string_view, 4>;  // an empty entry ends the list

// Read as DEMANDAS[type][language][position]. Deletion and opposition fill three of the four
// places, which leaves the last one as an empty string_view; access fills all four. Neighbouring
// literals without a comma join into one demand, so the commas decide where the next number in the
// letter begins.
constexpr std::array<std::array<Demandas, 3>, 3> DEMANDAS = {{
    {{
        {"a eliminação de todos os meus dados pessoais tratados por vocês, inclusive perfis, páginas e resultados de "
         "busca com meu nome, telefone, e-mail ou endereço;",
         "a informação de onde esses dados foram obtidos e com quais empresas e órgãos foram compartilhados;",
         "que deixem de vender, repassar ou usar meus dados para qualquer finalidade, inclusive propaganda, e que "
         "avisem quem os recebeu de vocês."},
        {"the deletion of all personal information about me that you hold, including any profile, listing or search "
         "result showing my name, phone number, email or address;",
         "the sources from which you obtained this information and the companies or bodies with which you shared or "
         "sold it;",
         "that you stop selling, sharing or using my personal information for any purpose, including advertising, and "
         "that you notify those who received it from you."},
        {"la supresión de todos mis datos personales que ustedes tratan, incluidos perfiles, páginas y resultados de "
         "búsqueda con mi nombre, teléfono, correo o dirección;",
         "la información sobre el origen de esos datos y las empresas u organismos con los que fueron compartidos;",
         "que dejen de vender, ceder o usar mis datos para cualquier finalidad, incluida la publicidad, y que avisen a "
         "quienes los recibieron de ustedes."},
    }},
    {{
        {"a confirmação de que vocês tratam dados pessoais meus;",
         "a cópia completa desses dados, em formato que eu possa ler;",
         "a origem dos dados, a finalidade e a base legal do tratamento e por quanto tempo serão guardados;",
         "a lista das empresas e órgãos com quem foram compartilhados ou para quem foram vendidos."},
        {"confirmation of whether you process personal information about me;",
         "a complete copy of that information, in a readable format;",
         "the sources of the information, the purposes and legal basis of the processing, and how long it will be "
         "kept;",
         "the list of companies or bodies with which it has been shared or to which it has been sold."},
        {"la confirmación de si ustedes tratan datos personales míos;",
         "una copia completa de esos datos, en un formato legible;",
         "el origen de los datos, la finalidad y la base legal del tratamiento y el plazo de conservación;",
         "la lista de empresas u organismos con los que fueron compartidos o a los que fueron vendidos."},
    }},
    {{
        {"que deixem de vender, compartilhar e usar meus dados pessoais para propaganda, prospecção de vendas ou "
         "perfis de consumo;",
         "que me retirem de todas as listas de contato por telefone, e-mail, SMS, aplicativos de mensagem e correio;",
         "que avisem as empresas a quem repassaram meus dados sobre este pedido."},
        {"that you stop selling, sharing and using my personal information for advertising, marketing or consumer "
         "profiling;",
         "that you remove me from all contact lists for phone, email, text messages, messaging apps and mail;",
         "that you inform the companies to which you passed my information about this request."},
        {"que dejen de vender, compartir y usar mis datos personales para publicidad, prospección comercial o perfiles "
         "de consumo;",
         "que me retiren de todas las listas de contacto por teléfono, correo, SMS, aplicaciones de mensajería y correo "
         "postal;",
         "que informen de esta solicitud a las empresas a las que cedieron mis datos."},
    }},
}};

// By label: nome, emails, telefones, enderecos, paginas, outro.
constexpr std::array<Tres, 6> ROTULOS = {{
    {"Nome", "Name", "Nombre"},
    {"E-mail", "Email", "Correo electrónico"},
    {"Telefone", "Phone", "Teléfono"},
    {"Cidade ou endereço", "City or address", "Ciudad o dirección"},
    {"Páginas em que meus dados aparecem", "Pages where my data appears", "Páginas en las que aparecen mis datos"},
    {"Outro dado de identificação", "Other identifying detail", "Otro dato de identificación"},
}};

void linha_de_item(std::string& corpo, std::string_view rotulo, std::string_view valor) {
  corpo += "- ";
  corpo += rotulo;
  corpo += ": ";
  corpo += valor;
  corpo += '\n';
}

// Puts the filled items on one line, so two values a and b give "- E-mail: a; b". With nothing
// filled the label is left out too, and the letter shows no empty entry.
void lista_de_itens(std::string& corpo, std::string_view rotulo, const std::vector<std::string>& itens) {
  const auto preenchidos = itens_preenchidos(itens);
  if (preenchidos.empty()) return;
  std::string juntos = preenchidos.front();
  for (std::size_t k = 1; k < preenchidos.size(); ++k) {
    juntos += "; ";
    juntos += preenchidos[k];
  }
  linha_de_item(corpo, rotulo, juntos);
}

// The number goes in front of the word, which is why the day entries start with a space: 15
// working days give "15 dias úteis". The month entries are whole phrases for a single month and do
// not use prazo.dias.
std::string texto_do_periodo(Prazo prazo, Idioma idioma) {
  const std::string n = std::to_string(prazo.dias);
  switch (prazo.tipo) {
    case TipoPrazo::corridos: {
      static constexpr Tres DIAS = {" dias", " days", " días"};
      return n + std::string(DIAS[indice(idioma)]);
    }
    case TipoPrazo::uteis: {
      static constexpr Tres UTEIS = {" dias úteis", " business days", " días hábiles"};
      return n + std::string(UTEIS[indice(idioma)]);
    }
    case TipoPrazo::meses: {
      static constexpr Tres MES = {"1 mês", "one month", "un mes"};
      return std::string(MES[indice(idioma)]);
    }
  }
  // Reached only for a tipo not handled above; the text is then the bare number.
  return n;
}

// Fills "{0}".."{9}" in one pass, so that a value that happens to hold "{n}"
// is never taken for a placeholder.
template <std::size_t N>
void preencher(std::string& saida, std::string_view modelo, const std::array<std::string_view, N>& valores) {
  for (std::size_t k = 0; k < modelo.size(); ++k) {
    // A placeholder is an opening brace, one character and a closing brace. For "{1}" starting at
    // k, the digit at k + 1 picks valores[1]; k then moves by 2 here and by 1 in the loop, just
    // past the closing brace. The digit is used as an index without a range check, so templates
    // must hold only digits below N between such braces.
    if (modelo[k] == '{' && k + 2 < modelo.size() && modelo[k + 2] == '}') {
      saida += valores[static_cast<std::size_t>(modelo[k + 1] - '0')];
      k += 2;
    } else {
      saida += modelo[k];
    }
  }
}

}  // namespace

// The empty test runs on the result of aparar, so an item that it reduces to nothing is dropped.
// The others keep their order, duplicates included, and are copied into new strings that do not
// depend on itens.
std::vector<std::string> itens_preenchidos(const std::vector<std::string>& itens) {
  std::vector<std::string> saida;
  for (const auto& item : itens) {
    const auto aparado = aparar(item);
    if (!aparado.empty()) saida.emplace_back(aparado);
  }
  return saida;
}

// Gives the article to cite, or nullopt when there is none for this law, in which case
// escrever_carta names only the legal basis. The returned view points into string literals, so it
// stays valid after the call.
std::optional<std::string_view> artigo_da_lei(Lei lei, TipoPedido tipo, Idioma idioma) {
  const bool pt = idioma == Idioma::pt;
  const bool en = idioma == Idioma::en;
  // Here a Tres is indexed by request type, not by language: deletion, access, opposition.
  const auto por_tipo = [&](Tres t) { return t[indice(tipo)]; };
  switch (lei) {
    case Lei::lgpd:
      if (pt)
        return por_tipo({"art. 18, incisos IV, VI e VII", "arts. 18, incisos I, II e VII, e 19, inciso II",
                         "art. 18, inciso IX e § 2º"});
      // Spanish letters share the English wording for this law.
      return por_tipo({"Article 18, items IV, VI and VII", "Articles 18 (I, II and VII) and 19 (II)",
                       "Article 18, item IX and paragraph 2"});
    case Lei::gdpr:
    case Lei::uk_gdpr:
      if (pt) return por_tipo({"art. 17.º", "art. 15.º", "art. 21.º, n.os 2 e 3"});
      if (en) return por_tipo({"Article 17", "Article 15", "Article 21(2) and (3)"});
      return por_tipo({"artículo 17", "artículo 15", "artículo 21, apartados 2 y 3"});
    case Lei::ccpa:
      // One citation serves all three languages, as it does for the next two laws.
      return por_tipo({"Cal. Civ. Code § 1798.105", "Cal. Civ. Code § 1798.110", "Cal. Civ. Code § 1798.120"});
    case Lei::pipeda:
      return por_tipo({"Principles 4.3.8 and 4.5", "Principle 4.9 and section 8", "Principles 4.3.8 and 4.5"});
    case Lei::appi: return por_tipo({"Article 35", "Article 33", "Article 35"});
    case Lei::argentina:
      if (en) return por_tipo({"Section 16", "Section 14", "Section 16"});
      // Portuguese letters take the Spanish form, and the same holds for mexico and colombia
      // below.
      return por_tipo({"art. 16", "art. 14", "art. 16"});
    case Lei::mexico:
      if (en) return por_tipo({"Cancellation right (ARCO)", "Access right (ARCO)", "Opposition right (ARCO)"});
      return por_tipo({"derecho de cancelación (ARCO)", "derecho de acceso (ARCO)", "derecho de oposición (ARCO)"});
    case Lei::colombia:
      if (en) return por_tipo({"Articles 8 and 15", "Articles 8 and 14", "Articles 8 and 15"});
      return por_tipo({"arts. 8 y 15", "arts. 8 y 14", "arts. 8 y 15"});
    case Lei::eua:
    case Lei::generica: return std::nullopt;
  }
  return std::nullopt;
}

// The name is the one field checked as required: when it is blank the function returns a Falha
// before any text is built. Blank contact details only leave out their own lines. The order of the
// appends below is the order of the paragraphs in the letter.
ResultadoComando<Carta> escrever_carta(const PedidoDeCarta& pedido, Dia hoje) {
  const Identificacao& id = pedido.identificacao;
  const std::string_view nome = aparar(id.nome);
  if (nome.empty()) return Falha{ErroComando::vazio()};
  const Idioma idioma = pedido.idioma;
  const std::size_t i = indice(idioma);

  std::string corpo = saudacao(aparar(pedido.empresa), idioma);

  static constexpr Tres NOME = {"Meu nome é ", "My name is ", "Me llamo "};
  corpo += NOME[i];
  corpo += nome;
  corpo += ". ";
  // The statement of residence depends on the chosen law alone; pedido.pais is not consulted.
  if (pedido.lei == Lei::ccpa) {
    static constexpr Tres CALIFORNIA = {"Moro na Califórnia. ", "I am a California resident. ", "Resido en California. "};
    corpo += CALIFORNIA[i];
  }

  // The Portuguese and Spanish openings stop before the preposition, so the text from base_legal
  // has to bring its own. The same holds for "com base {2}" in carta_de_cobranca.
  static constexpr Tres COM_BASE = {"Com base ", "Under ", "Con base "};
  static constexpr Tres SOLICITO = {", solicito:", ", I request:", ", solicito:"};
  corpo += COM_BASE[i];
  corpo += base_legal(pedido.lei, idioma);
  // The comma belongs to the article: without one, the sentence runs straight from the legal basis
  // to the request.
  if (const auto artigo = artigo_da_lei(pedido.lei, pedido.tipo, idioma)) {
    corpo += ", ";
    corpo += *artigo;
  }
  corpo += SOLICITO[i];
  corpo += "\n\n";

  const Demandas& demandas = DEMANDAS[indice(pedido.tipo)][i];
  // Stops at the first empty entry or after the fourth. The size test comes first because a full
  // list, as for access, has no empty entry to end it. Numbers shown start at 1.
  for (std::size_t n = 0; n < demandas.size() && !demandas[n].empty(); ++n) {
    corpo += std::to_string(n + 1);
    corpo += ". ";
    corpo += demandas[n];
    corpo += '\n';
  }
  corpo += '\n';

  // Only a deletion request asks what must be kept by law, since the other types do not ask for
  // data to be erased.
  if (pedido.tipo == TipoPedido::exclusao) {
    static constexpr Tres RETENCAO = {
        "Se algum dado tiver de ser mantido por obrigação legal, peço que me informem qual, por qual motivo e por "
        "quanto tempo, e que eliminem o restante.\n\n",
        "If you must keep any information to comply with a legal obligation, please tell me which information, why "
        "and for how long, and delete the rest.\n\n",
        "Si algún dato debe conservarse por obligación legal, les pido que me indiquen cuál, por qué motivo y por cuánto "
        "tiempo, y que supriman el resto.\n\n"};
    corpo += RETENCAO[i];
  }

  static constexpr Tres LOCALIZAR = {"Para localizar meu cadastro:\n", "To locate my records:\n",
                                     "Para localizar mis datos:\n"};
  corpo += LOCALIZAR[i];
  // Rows of ROTULOS are picked by fixed number from here on, so a change in that table's order
  // must be repeated in these calls.
  linha_de_item(corpo, ROTULOS[0][i], nome);
  lista_de_itens(corpo, ROTULOS[1][i], id.emails);
  lista_de_itens(corpo, ROTULOS[2][i], id.telefones);
  lista_de_itens(corpo, ROTULOS[3][i], id.enderecos);
  // Pages get an indented line each under their label instead of being joined with "; " as the
  // lists above are. If no page is filled, the label is skipped as well.
  if (const auto paginas = itens_preenchidos(id.paginas); !paginas.empty()) {
    corpo += "- ";
    corpo += ROTULOS[4][i];
    corpo += ":\n";
    for (const auto& pagina : paginas) {
      corpo += "  ";
      corpo += pagina;
      corpo += '\n';
    }
  }
  if (const auto outro = aparar(id.outro); !outro.empty()) linha_de_item(corpo, ROTULOS[5][i], outro);
  corpo += '\n';

  static constexpr Tres USO = {
      "Estes dados servem apenas para atender a este pedido e não autorizam nenhum outro uso.\n\n",
      "These details are provided only to process this request and may not be used for any other purpose.\n\n",
      "Estos datos se facilitan únicamente para atender esta solicitud y no autorizan ningún otro uso.\n\n"};
  corpo += USO[i];

  const Prazo prazo = prazo_da_lei(pedido.lei, pedido.tipo);
  // The deadline is counted from hoje, as if the letter were sent on the day it is written. Law
  // and type are the same as for prazo, so that the period and the date in brackets describe one
  // deadline.
  const Dia vence = vencimento(pedido.lei, pedido.tipo, hoje);
  const std::string texto_do_prazo = texto_do_periodo(prazo, idioma) + " (" + data_da_carta(vence, idioma) + ")";
  static constexpr Tres PRAZO = {
      "Peço a confirmação do recebimento e a resposta em até {0}. Sem resposta, vou registrar reclamação na {1}.\n\n",
      "Please confirm receipt of this request and respond within {0}. If I receive no response, I will file a "
      "complaint with the {1}.\n\n",
      "Les pido que confirmen la recepción y respondan en un plazo de {0}. Si no recibo respuesta, presentaré una "
      "reclamación ante la {1}.\n\n"};
  // {0} is the period with its date and {1} the authority, which is chosen by country and not by
  // law.
  preencher(corpo, PRAZO[i], std::array<std::string_view, 2>{texto_do_prazo, autoridade_da_carta(pedido.pais, idioma)});

  corpo += fecho_da_carta(nome, hoje, idioma);

  std::string assunto(ASSUNTOS[indice(pedido.tipo)][i]);
  // A law with no sigla gets no brackets: the subject is then the request title, a colon and the
  // name.
  if (const auto sigla = sigla_embutida(pedido.lei); !sigla.empty()) {
    assunto += " (";
    assunto += sigla;
    assunto += ')';
  }
  assunto += ": ";
  assunto += nome;

  return Carta{std::move(assunto), std::move(corpo), idioma};
}

// Writes the reminder from values passed one by one and, unlike escrever_carta, has no failure
// result, so a blank name is not rejected here. The text says that the deadline has passed, but
// vence is not compared with hoje: the caller must choose the right moment.
Carta carta_de_cobranca(Lei lei, Pais pais, TipoPedido tipo, Idioma idioma, std::string_view empresa,
                        std::string_view nome, Dia enviado, std::string_view protocolo, Dia hoje) {
  const std::size_t i = indice(idioma);
  // Counted from the day of sending, not from hoje, so it matches the date in the first letter
  // when that letter was written on the day it was sent, with the same law and type.
  const Dia vence = vencimento(lei, tipo, enviado);

  std::string corpo = saudacao(aparar(empresa), idioma);

  std::string referencia;
  // With no protocol, referencia stays empty and {1} vanishes from the sentence. That is why the
  // space before the bracket is kept in ANTES and not in the template: protocol 123 gives "dados
  // pessoais (protocolo 123), com base".
  if (const auto p = aparar(protocolo); !p.empty()) {
    static constexpr Tres ANTES = {" (protocolo ", " (reference ", " (número de solicitud "};
    referencia = std::string(ANTES[i]) + std::string(p) + ")";
  }

  // The numbers stand for the sending date, the reference, the legal basis, the due date and the
  // authority, and must mean the same in each translation. The 5 days are part of the wording and
  // do not follow from the law's own period.
  static constexpr Tres PARAGRAFOS = {
      "Em {0}, enviei a vocês um pedido sobre os meus dados pessoais{1}, com base {2}. O prazo de resposta terminou "
      "em {3} e não recebi resposta completa.\n\nPeço que atendam ao pedido em até 5 dias. Depois disso, vou "
      "registrar reclamação na {4}, com a cópia do pedido e desta cobrança.\n\n",
      "On {0}, I sent you a request regarding my personal information{1} under {2}. The response deadline passed on "
      "{3} and I have not received a complete response.\n\nPlease fulfil the request within 5 days. After that, I "
      "will file a complaint with the {4}, including a copy of my request and of this reminder.\n\n",
      "El {0} les envié una solicitud sobre mis datos personales{1}, con base {2}. El plazo de respuesta venció el {3} "
      "y no he recibido una respuesta completa.\n\nLes pido que atiendan la solicitud en un plazo de 5 días. Después, "
      "presentaré una reclamación ante la {4}, con la copia de la solicitud y de este recordatorio.\n\n"};
  // Kept in named strings because valores holds only views: a temporary string placed straight
  // into the array would be destroyed before preencher reads it.
  const std::string data_enviado = data_da_carta(enviado, idioma);
  const std::string data_vence = data_da_carta(vence, idioma);
  const std::array<std::string_view, 5> valores = {data_enviado, referencia, base_legal(lei, idioma), data_vence,
                                                   autoridade_da_carta(pais, idioma)};
  preencher(corpo, PARAGRAFOS[i], valores);

  corpo += fecho_da_carta(aparar(nome), hoje, idioma);

  static constexpr Tres ASSUNTO = {"Cobrança: pedido de dados pessoais sem resposta desde ",
                                   "Reminder: unanswered personal information request of ",
                                   "Recordatorio: solicitud de datos personales sin respuesta desde el "};
  // The subject carries the sending date, which ties the reminder to the earlier request, and
  // leaves out the name and the sigla.
  std::string assunto(ASSUNTO[i]);
  assunto += data_enviado;
  return Carta{std::move(assunto), std::move(corpo), idioma};
}

}  // namespace privacidade
