import { CircleAlert, CircleCheck, Clock, Mail, Plus, Search, SquareArrowOutUpRight } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { CaixaErro, Icone, LinhaClicavel } from '../componentes';
import { frase, fraseComBdi } from '../idioma';
import { abrirLink, hoje, marcar, normalizarErro, sites } from '../ponte';
import type { DadosDoPais, ErroPagina, EstadoSite, Marca, Painel, Pessoa, SiteDaPessoa } from '../tipos';
import {
  ESTADOS_SITE_ESCOLHIVEIS,
  TOM_ESTADO_SITE,
  marcaDe,
  nomeDoEstadoSite,
  useNaTela,
  useSalvamentos,
} from './comum';

export interface PropsTelaSites {
  pessoa: Pessoa;
  painel: Painel | null | undefined;
  info: DadosDoPais | null | undefined;
  /** Reads the dashboard again; a returned promise settles once the new one is in place. */
  onMudou: () => void | Promise<void>;
  /** `pagina` is the page field's text at the moment of asking, when the site shows the field. */
  onPedido: (site: SiteDaPessoa | null, pagina?: string) => void;
}

// Days after which a removed listing is checked again; the native side's reminder uses the same.
const DIAS_PARA_RECONFERIR = 90;

const ICONE_DO_ESTADO = {
  a_conferir: Search,
  encontrado: CircleAlert,
  nao_encontrado: CircleCheck,
  pedido_feito: Search,
  removido: CircleCheck,
} as const;

const pendente = (estado: EstadoSite) => estado === 'a_conferir' || estado === 'encontrado';

export function TelaSites({ pessoa, painel, info, onMudou, onPedido }: PropsTelaSites) {
  const [lista, setLista] = useState<SiteDaPessoa[] | null>(null);
  const [filtro, setFiltro] = useState('todos');
  const [aberto, setAberto] = useState<string | null>(null);
  const [erro, setErro] = useState<ErroPagina | null>(null);
  const pedidoAtual = useRef(0);
  const naTela = useNaTela();

  const outros = JSON.stringify(pessoa.outros_nomes);
  useEffect(() => {
    // Only the latest request may fill the list: a slower reply for an earlier
    // person or name must not replace the sites of the current one.
    const numero = ++pedidoAtual.current;
    sites(pessoa.id).then(
      (r) => {
        if (numero === pedidoAtual.current) setLista(r);
      },
      (e) => {
        if (numero === pedidoAtual.current) setErro(normalizarErro(e));
      },
    );
  }, [pessoa.id, pessoa.pais, pessoa.nome, outros]);
  useEffect(
    () => () => {
      pedidoAtual.current = -1;
    },
    [],
  );

  // A page typed and a chip clicked right after it send two marks before the
  // dashboard is read again; the second builds on the first, so the page stays.
  const enviadas = useRef(new Map<string, Marca>());
  const painelVisto = useRef(painel);
  if (painelVisto.current !== painel) {
    painelVisto.current = painel;
    enviadas.current.clear();
  }
  const marcas = painel?.dados.marcas ?? [];
  const chave = (site: SiteDaPessoa) => `${pessoa.id}\u0000${site.id}`;
  const marcaDoSite = (site: SiteDaPessoa) => marcaDe(marcas, pessoa.id, site.id);
  const baseDaMarca = (site: SiteDaPessoa) => enviadas.current.get(chave(site)) ?? marcaDoSite(site);
  const estadoDe = (site: SiteDaPessoa) => (marcaDoSite(site)?.estado ?? 'a_conferir') as EstadoSite;

  const salvamentos = useSalvamentos(onMudou, setErro);
  const campos = useRef(new Map<string, HTMLInputElement>());

  const enviarMarca = (site: SiteDaPessoa, estado: EstadoSite, pagina?: string) => {
    const atual = baseDaMarca(site);
    const marca: Marca = {
      pessoa: pessoa.id,
      site: site.id,
      estado,
      quando: hoje(),
      pagina: pagina ?? atual?.pagina ?? '',
      nota: atual?.nota ?? '',
    };
    const k = chave(site);
    enviadas.current.set(k, marca);
    salvamentos.salvar(
      k,
      () => marcar(marca),
      () => {
        if (enviadas.current.get(k) === marca) enviadas.current.delete(k);
      },
    );
  };

  // The letter takes the page as the field shows it, and opens once that field's
  // save is through: when it fails, its error stands alone, so no letter suggests
  // the page was kept.
  const escrever = async (site: SiteDaPessoa) => {
    const pagina = campos.current.get(site.id)?.value;
    if (!(await salvamentos.guardado(chave(site)))) return;
    if (naTela.current) onPedido(site, pagina);
  };

  const abrir = async (url: string) => {
    try {
      await abrirLink(url);
    } catch (e) {
      setErro(normalizarErro(e));
    }
  };

  const categorias: Array<[string, string]> = [];
  for (const s of lista ?? []) {
    if (!categorias.some(([c]) => c === s.categoria)) categorias.push([s.categoria, s.categoria_nome]);
  }
  const filtros: Array<[string, string]> = [
    ['todos', frase('sites-todos')],
    ['pendentes', frase('sites-pendentes')],
    ...categorias,
  ];
  const visiveis = (lista ?? []).filter(
    (s) => filtro === 'todos' || filtro === s.categoria || (filtro === 'pendentes' && pendente(estadoDe(s))),
  );

  const detalhes = (site: SiteDaPessoa) => {
    const estado = estadoDe(site);
    const marca = marcaDoSite(site);
    const aceitaPedido = site.pedido !== 'nenhum';
    return (
      <div className="site-det">
        <ol className="passos-ol">
          {site.como.map((passo, i) => (
            <li key={i}>{passo}</li>
          ))}
        </ol>
        <div className="acoes">
          {site.buscas.map(([nome, url], i) => (
            <button key={i} type="button" className="btn btn-outline" onClick={() => void abrir(url)}>
              <Icone i={Search} />
              {/* One flex item, so the button's gap does not open around the name. */}
              <span>{site.buscas.length > 1 ? fraseComBdi('sites-procurar', 'nome', nome) : frase('sites-procurar-nome')}</span>
            </button>
          ))}
          <button type="button" className="btn btn-outline" onClick={() => void abrir(site.remocao)}>
            <Icone i={SquareArrowOutUpRight} />
            {frase(site.pedido === 'formulario' || site.pedido === 'portal' ? 'sites-pagina-remocao' : 'sites-abrir-site')}
          </button>
          {aceitaPedido && (
            <button
              type="button"
              className={site.pedido === 'carta' ? 'btn btn-primary' : 'btn btn-ghost'}
              onClick={() => void escrever(site)}
            >
              <Icone i={Mail} />
              {frase(site.pedido === 'carta' ? 'sites-escrever' : 'sites-registrar')}
            </button>
          )}
        </div>
        {aceitaPedido && (
          <>
            <div className="fchips estados" role="group" aria-label={frase('sites-situacao')}>
              {ESTADOS_SITE_ESCOLHIVEIS.map((e) => (
                <button
                  key={e}
                  type="button"
                  className="fchip"
                  aria-pressed={e === estado || (e === 'encontrado' && estado === 'pedido_feito')}
                  onClick={() => enviarMarca(site, e)}
                >
                  {nomeDoEstadoSite(e)}
                </button>
              ))}
            </div>
            {(estado === 'encontrado' || estado === 'pedido_feito') && (
              <div className="campo" style={{ marginTop: 10 }}>
                <label className="campo-l" htmlFor={`pg-${site.id}`}>
                  {frase('sites-pagina-label')}
                </label>
                <input
                  ref={(campo) => {
                    if (!campo) return;
                    campos.current.set(site.id, campo);
                    return () => {
                      campos.current.delete(site.id);
                    };
                  }}
                  id={`pg-${site.id}`}
                  className="entrada"
                  defaultValue={marca?.pagina ?? ''}
                  placeholder={`https://${site.dominio}/...`}
                  onBlur={(e) => {
                    const texto = e.currentTarget.value;
                    const base = baseDaMarca(site);
                    if (texto !== (base?.pagina ?? '')) enviarMarca(site, (base?.estado ?? 'a_conferir') as EstadoSite, texto);
                  }}
                />
              </div>
            )}
          </>
        )}
        {site.reaparece && (
          <p className="muted small" style={{ marginTop: 8 }}>
            <Icone i={Clock} s={13} /> {frase('sites-reaparece', { dias: DIAS_PARA_RECONFERIR })}
          </p>
        )}
      </div>
    );
  };

  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap wide">
          <div className="eyebrow">{frase('sites-eyebrow', { pais: info ? info.nome : '' })}</div>
          <h1 className="h1">{lista ? frase('sites-titulo', { n: lista.length }) : frase('sites-carregando')}</h1>
          <p className="lead">{frase('sites-lead')}</p>
          <div className="filtros">
            <div className="fchips">
              {filtros.map(([valor, rotulo]) => (
                <button
                  key={valor}
                  type="button"
                  className="fchip"
                  aria-pressed={filtro === valor}
                  onClick={() => setFiltro(valor)}
                >
                  {rotulo}
                </button>
              ))}
            </div>
          </div>
          {erro && <CaixaErro erro={erro} />}
          <ul className="lista card">
            {visiveis.map((site) => {
              const estado = estadoDe(site);
              const on = aberto === site.id;
              return (
                <li key={site.id} className={on ? 'site on' : 'site'}>
                  <LinhaClicavel className="item clica" aberta={on} onAtivar={() => setAberto(on ? null : site.id)}>
                    <span className="item-ic">
                      <Icone i={ICONE_DO_ESTADO[estado] ?? Search} />
                    </span>
                    <div className="item-t">
                      <b>{site.nome}</b>
                      <small>
                        {site.categoria_nome} · {site.mostra}
                      </small>
                    </div>
                    <span className={`chip ${TOM_ESTADO_SITE[estado] ?? 'neutral'}`}>{nomeDoEstadoSite(estado)}</span>
                  </LinhaClicavel>
                  {on && detalhes(site)}
                </li>
              );
            })}
          </ul>
          {lista && lista.length > 0 && (
            <div className="acoes" style={{ marginTop: 14 }}>
              <button type="button" className="btn btn-ghost" onClick={() => onPedido(null)}>
                <Icone i={Plus} />
                {frase('sites-outra-empresa')}
              </button>
            </div>
          )}
        </div>
      </div>
    </section>
  );
}
