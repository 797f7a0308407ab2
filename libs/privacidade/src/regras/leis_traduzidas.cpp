#include "privacidade/idioma/idioma.hpp"
#include "privacidade/regras/leis.hpp"

namespace privacidade {

DadosDaLei dados_da_lei(Lei lei) {
  const std::string prefixo = "lei-" + codigo_de_mensagem(lei);
  DadosDaLei d;
  d.lei = lei;
  // Only some laws carry a short-name message; the presence test looks at the
  // fallback language so that every language agrees on which laws have one.
  const std::string id_da_sigla = prefixo + "-sigla";
  d.sigla = tem_frase_padrao(id_da_sigla) ? traduzir_com(id_da_sigla) : std::string(sigla_embutida(lei));
  d.nome = traduzir_com(prefixo + "-nome");
  d.nota = traduzir_com(prefixo + "-nota");
  return d;
}

Autoridade autoridade_do_pais(Pais p) {
  return Autoridade{traduzir_com("autoridade-" + codigo_de_mensagem(p)), endereco_de_reclamacao(p)};
}

}  // namespace privacidade
