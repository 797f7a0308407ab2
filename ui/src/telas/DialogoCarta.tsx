import { CircleCheck, Clipboard, Clock, LoaderCircle, Mail, Send, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { CaixaErro, CampoLista, ESTILO_GIRANDO, Icone } from '../componentes';
import { useDialogoModal } from '../componentes/dialogo';
import { frase } from '../idioma';
import { abrirEmail, carta as pedirCarta, copiar, hoje, normalizarErro, salvarPedido } from '../ponte';
import type {
  Carta,
  DadosDoPais,
  ErroPagina,
  EstadoPedido,
  Painel,

  Pedido,
  Pessoa,
  SiteDaPessoa,
  TipoPedido,
} from '../tipos';
import { LINGUAS_CARTA, TIPOS_PEDIDO, marcaDe, nomeDoTipo, useNaTela } from './comum';

export interface InicioDaCarta {
  site: SiteDaPessoa | null | undefined;
  empresa: string;
  tipo: TipoPedido;
  // The site's page field as it read when the letter was asked for; its save
  // may not have reached the dashboard yet.
  pagina?: string;
}

export interface PropsDialogoCarta {
  pessoa: Pessoa;
  info: DadosDoPais;
  paises: readonly DadosDoPais[];
  inicial: InicioDaCarta;
  painel: Painel | null | undefined;
  onFechar: () => void;
  onSalvo: () => void;
}

type Incluidos = Record<string, boolean>;

const chavesDe = (pessoa: Pessoa): string[] => [
  ...pessoa.emails.map((e) => `e:${e}`),
  ...pessoa.telefones.map((t) => `t:${t}`),
  ...pessoa.enderecos.map((a) => `a:${a}`),
];

export function DialogoCarta({ pessoa, info, paises, inicial, painel, onFechar, onSalvo }: PropsDialogoCarta) {
  const site = inicial.site ?? null;
  const modal = useDialogoModal();
  const [tipo, setTipo] = useState<TipoPedido>(inicial.tipo);
  const [idioma, setIdioma] = useState<string>(() => (site && site.idioma ? site.idioma : info.idioma));
  const [pais, setPais] = useState<string>(pessoa.pais);
  const [empresa, setEmpresa] = useState(inicial.empresa);
  const [para, setPara] = useState('');
  const [incluidos, setIncluidos] = useState<Incluidos>(() =>
    Object.fromEntries(chavesDe(pessoa).map((k) => [k, true])),
  );
  const [paginas, setPaginas] = useState<string[]>(() => {
    if (!site) return [];
    const pagina = inicial.pagina ?? (painel ? marcaDe(painel.dados.marcas, pessoa.id, site.id)?.pagina : undefined);
    return pagina !== undefined && pagina.trim() !== '' ? [pagina] : [];
  });
  const [cartaAtual, setCartaAtual] = useState<Carta | null>(null);
  const [corpo, setCorpo] = useState('');
  const [erro, setErro] = useState<ErroPagina | null>(null);
  const [mensagem, setMensagem] = useState<string | null>(null);
  const [ocupado, setOcupado] = useState(false);
  const aberto = useNaTela();

  const registro = paises.find((p) => p.pais === pais) ?? info;
  const lei = registro.lei.lei;
  const incluir = (lista: readonly string[], prefixo: string) => lista.filter((x) => incluidos[prefixo + x]);
  const selecao = JSON.stringify(incluidos);
  const paginasJuntas = paginas.join('|');

  useEffect(() => {
    pedirCarta({
      lei,
      pais,
      tipo,
      idioma,
      empresa,
      identificacao: {
        nome: pessoa.nome,
        emails: incluir(pessoa.emails, 'e:'),
        telefones: incluir(pessoa.telefones, 't:'),
        enderecos: incluir(pessoa.enderecos, 'a:'),
        paginas,
        outro: '',
      },
    }).then(
      (c) => {
        if (!aberto.current) return;
        setCartaAtual(c);
        setCorpo(c.corpo);
      },
      (e) => {
        if (aberto.current) setErro(normalizarErro(e));
      },
    );
    // The letter is asked again only when one of its inputs changes.
  }, [tipo, idioma, pais, lei, empresa, paginasJuntas, selecao]);

  const cartaPronta: Carta | null = cartaAtual ? { ...cartaAtual, corpo } : null;
  const semArroba = !para.includes('@');
  const podeSalvar = !ocupado && empresa.trim() !== '';

  const copiarTexto = async () => {
    if (!cartaPronta) return;
    const ok = await copiar(`${cartaPronta.assunto}\n\n${cartaPronta.corpo}`);
    if (aberto.current) setMensagem(frase(ok ? 'carta-copiado' : 'carta-nao-copiou'));
  };

  const salvar = async (estado: EstadoPedido) => {
    setOcupado(true);
    setErro(null);
    const dia = hoje();
    const pedido: Pedido = {
      id: '',
      pessoa: pessoa.id,
      site: site ? site.id : null,
      empresa,
      para,
      lei,
      pais,
      tipo,
      idioma,
      criado: dia,
      enviado: estado === 'enviado' ? dia : null,
      estado,
      protocolo: '',
      notas: '',
      cobrado: null,
      encerrado: null,
    };
    try {
      await salvarPedido(pedido);
      onSalvo();
    } catch (e) {
      if (aberto.current) setErro(normalizarErro(e));
    } finally {
      if (aberto.current) setOcupado(false);
    }
  };

  const prazo = registro.prazos.find((p) => p[0] === tipo);

  return (
    <div
      {...modal.fundo(() => {
        if (!ocupado) onFechar();
      })}
      aria-label={frase('carta-dialogo')}
    >
      <div ref={modal.cartao} className="card pay carta">
        <div className="pay-h">
          <span className="item-ic">
            <Icone i={Mail} />
          </span>
          <div>
            <h2 ref={modal.titulo} id={modal.idDoTitulo} tabIndex={-1} className="h3">
              {site ? frase('carta-titulo-site', { site: site.nome }) : frase('carta-titulo')}
            </h2>
            <p className="muted small" style={{ marginTop: 4 }}>
              {frase('carta-sub')}
            </p>
          </div>
          <button
            type="button"
            className="pay-x"
            aria-label={frase('carta-fechar')}
            disabled={ocupado}
            onClick={onFechar}
          >
            <Icone i={X} />
          </button>
        </div>
        <div className="carta-g">
          <div className="campos">
            <div className="campo">
              <span className="campo-l">{frase('carta-o-que')}</span>
              <div className="fchips col">
                {TIPOS_PEDIDO.map((t) => (
                  <button key={t} type="button" className="fchip" aria-pressed={t === tipo} onClick={() => setTipo(t)}>
                    {nomeDoTipo(t)}
                  </button>
                ))}
              </div>
            </div>
            <div className="campo">
              <label className="campo-l" htmlFor="empresa">
                {frase('carta-empresa')}
              </label>
              <input
                id="empresa"
                className="entrada"
                value={empresa}
                placeholder={frase('carta-empresa-ph')}
                onChange={(e) => setEmpresa(e.target.value)}
              />
            </div>
            <div className="campo">
              <label className="campo-l" htmlFor="para">
                {frase('carta-para')}
              </label>
              <p className="muted small">{frase('carta-para-dica')}</p>
              <input
                id="para"
                className="entrada"
                dir="ltr"
                value={para}
                placeholder={frase('carta-para-ph')}
                onChange={(e) => setPara(e.target.value)}
              />
            </div>
            <div className="campo dois">
              <div>
                <label className="campo-l" htmlFor="lei">
                  {frase('carta-lei')}
                </label>
                <select id="lei" className="entrada" value={pais} onChange={(e) => setPais(e.target.value)}>
                  {paises.map((p) => (
                    <option key={p.pais} value={p.pais}>
                      {`${p.lei.sigla} · ${p.nome}`}
                    </option>
                  ))}
                </select>
              </div>
              <div>
                <label className="campo-l" htmlFor="idioma" title={frase('carta-lingua-dica')}>
                  {frase('carta-lingua')}
                </label>
                <select
                  id="idioma"
                  className="entrada"
                  title={frase('carta-lingua-dica')}
                  value={idioma}
                  onChange={(e) => setIdioma(e.target.value )}
                >
                  {LINGUAS_CARTA.map((l) => (
                    <option key={l} value={l}>
                      {frase(`lingua-${l}`)}
                    </option>
                  ))}
                </select>
              </div>
            </div>
            <div className="campo">
              <span className="campo-l">{frase('carta-incluir')}</span>
              <p className="muted small">{frase('carta-incluir-dica')}</p>
              <div className="incl-l">
                {chavesDe(pessoa).map((chave, i) => (
                  <label key={i} className="incl-c">
                    <input
                      type="checkbox"
                      checked={incluidos[chave] ?? false}
                      onChange={(e) => {
                        const marcado = e.target.checked;
                        setIncluidos((atual) => ({ ...atual, [chave]: marcado }));
                      }}
                    />{' '}
                    <bdi>{chave.slice(2)}</bdi>
                  </label>
                ))}
              </div>
            </div>
            <CampoLista
              id="paginas"
              rotulo={frase('carta-paginas')}
              valor={paginas}
              placeholder="https://..."
              onChange={(v: string[]) => setPaginas(v)}
            />
            <p className="muted small">
              <Icone i={Clock} s={13} />{' '}
              {frase('carta-prazo', { prazo: prazo ? prazo[2] : '', autoridade: registro.autoridade })}
            </p>
          </div>
          <div className="carta-txt">
            <label className="campo-l" htmlFor="assunto">
              {frase('carta-assunto')}
            </label>
            <input id="assunto" className="entrada" dir="auto" readOnly value={cartaAtual ? cartaAtual.assunto : ''} />
            <label className="campo-l" htmlFor="corpo" style={{ marginTop: 10 }}>
              {frase('carta-texto')}
            </label>
            <textarea
              id="corpo"
              className="entrada area mono"
              dir="auto"
              spellCheck={false}
              value={corpo}
              onChange={(e) => setCorpo(e.target.value)}
            />
          </div>
        </div>
        {erro && (
          <div style={{ padding: '0 20px' }}>
            <CaixaErro erro={erro} />
          </div>
        )}
        {mensagem !== null && (
          <p className="muted small" style={{ padding: '8px 20px 0' }}>
            <Icone i={CircleCheck} s={13} /> {mensagem}
          </p>
        )}
        <div className="pay-f">
          <div className="acoes">
            <button type="button" className="btn btn-outline" disabled={!cartaPronta} onClick={() => void copiarTexto()}>
              <Icone i={Clipboard} />
              {frase('carta-copiar')}
            </button>
            <button
              type="button"
              className="btn btn-outline"
              disabled={!cartaPronta || semArroba}
              title={semArroba ? frase('carta-preencha-email') : undefined}
              onClick={() => {
                if (cartaPronta) abrirEmail(para, cartaPronta).catch(() => undefined);
              }}
            >
              <Icone i={Mail} />
              {frase('carta-abrir-email')}
            </button>
          </div>
          <div className="end">
            <button type="button" className="btn btn-ghost" disabled={!podeSalvar} onClick={() => void salvar('rascunho')}>
              {frase('carta-rascunho')}
            </button>
            <button type="button" className="btn btn-primary" disabled={!podeSalvar} onClick={() => void salvar('enviado')}>
              {ocupado ? <Icone i={LoaderCircle} style={ESTILO_GIRANDO} /> : <Icone i={Send} />}
              {frase('carta-ja-enviei')}
            </button>
          </div>
        </div>
      </div>
    </div>
  );
}
