// Deterministic data files for the window benchmark, in the data file's own form:
// accented names, several addresses, requests in every state, marks spread over
// the people and over the catalogue's sites (the same recipe as the C++ benchmarks'
// generator, so both sides measure look-alike data).
import fs from "node:fs";

const PAISES = ["br", "pt", "es", "fr", "de", "it", "ue", "uk", "us_ca", "us", "ca", "jp", "ar", "mx", "co", "outro"];
const LEIS = ["lgpd", "gdpr", "uk_gdpr", "ccpa", "eua", "pipeda", "appi", "argentina", "mexico", "colombia", "generica"];
const TIPOS = ["exclusao", "acesso", "oposicao"];
const IDIOMAS = ["pt", "en", "es"];
const ESTADOS_PEDIDO = ["rascunho", "enviado", "em_andamento", "atendido", "recusado"];
const ESTADOS_SITE = ["a_conferir", "encontrado", "nao_encontrado", "pedido_feito", "removido"];
const NOMES = ["Ana", "João", "María José", "Zoë", "Lúcia", "Håkon", "Ngozi", "Chloé"];
const SOBRENOMES = ["Silva", "Conceição", "Müller", "O'Brien", "Nakamura", "Fernández"];
const EMPRESAS = ["Acme Data Brokers Inc.", "Serasa Experian", "Spokeo", "Whitepages", "Lista Telefônica Ltda.", "Radaris"];

function sorteio(semente) {
  let s = (BigInt(semente) * 0x9e3779b97f4a7c15n + 1n) & 0xffffffffffffffffn;
  const m = 0xffffffffffffffffn;
  return (n) => {
    s ^= (s << 13n) & m;
    s ^= s >> 7n;
    s ^= (s << 17n) & m;
    return Number(s % BigInt(n));
  };
}

// `brasil`: every person in Brazil, so the screens show full site lists.
export function gerarDados({ pessoas, pedidos, marcas, sites, brasil = false, semente = 1 }) {
  const ate = sorteio(semente);
  const d = { pessoas: [], pedidos: [], marcas: [] };
  for (let i = 0; i < pessoas; i++) {
    d.pessoas.push({
      id: `18c2f0a1b2c3d${i}`,
      nome: `${NOMES[ate(8)]} ${SOBRENOMES[ate(6)]} ${SOBRENOMES[ate(6)]}`,
      outros_nomes: [`${NOMES[ate(8)]} ${SOBRENOMES[ate(6)]}`],
      emails: [`pessoa${i}@exemplo.com.br`, `outra${i}@mail.com`],
      telefones: [`+55 11 9${10000000 + ate(89999999)}`],
      enderecos: [`Rua das Flores, ${ate(2000)} – São Paulo/SP`, "Lisboa"],
      pais: brasil ? "br" : PAISES[ate(PAISES.length)],
    });
  }
  for (let i = 0; i < pedidos; i++) {
    const estado = ESTADOS_PEDIDO[ate(5)];
    const criado = 19000 + ate(1500);
    const p = {
      id: `18c2f0a1b2c4e${i}`,
      pessoa: d.pessoas[ate(pessoas)].id,
      site: ate(4) ? sites[ate(sites.length)] : null,
      empresa: EMPRESAS[ate(6)],
      para: `privacidade@empresa${ate(50)}.com`,
      lei: LEIS[ate(LEIS.length)],
      pais: PAISES[ate(PAISES.length)],
      tipo: TIPOS[ate(3)],
      idioma: IDIOMAS[ate(3)],
      criado,
      enviado: null,
      estado,
      protocolo: "",
      notas: "",
      cobrado: null,
      encerrado: null,
    };
    if (estado !== "rascunho") p.enviado = criado + ate(5);
    if (ate(3) === 0) p.protocolo = `PROT-${ate(1000000)}`;
    if (ate(2)) p.notas = 'Resposta recebida:\n\t"dados excluídos" em 3 dias úteis.';
    if (ate(5) === 0) p.cobrado = criado + 30;
    if (estado === "atendido" || estado === "recusado") p.encerrado = criado + 40;
    d.pedidos.push(p);
  }
  for (let i = 0; i < marcas; i++) {
    d.marcas.push({
      pessoa: d.pessoas[i % pessoas].id,
      site: sites[Math.floor(i / pessoas) % sites.length],
      estado: ESTADOS_SITE[ate(5)],
      quando: 19000 + ate(1500),
      pagina: ate(3) === 0 ? `https://www.exemplo.com/perfil/${ate(1000000)}` : "",
      nota: ate(4) === 0 ? "conferido à noite" : "",
    });
  }
  return d;
}

export function idsDoCatalogo(fonte) {
  const catalogo = JSON.parse(fs.readFileSync(`${fonte}/libs/privacidade/dados/catalogo.json`, "utf8"));
  return catalogo.sites.map((s) => s.id);
}
