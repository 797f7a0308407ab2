import { CircleCheck, Clock, Gavel, Mail, Search, Send, TriangleAlert } from 'lucide-react';
import type { ReactNode } from 'react';
import { Icone, LinhaClicavel } from '../componentes';
import { frase } from '../idioma';
import type { Aviso, DadosDoPais, Painel, Pedido, Pessoa } from '../tipos';
import { pedidosDe } from './comum';

type Secao = 'inicio' | 'sites' | 'pedidos' | 'senha' | 'pessoas' | 'dicas';

export interface PropsTelaInicio {
  painel: Painel;
  pessoa: Pessoa;
  info: DadosDoPais | null | undefined;
  ir: (secao: Secao) => void;
  onCobrar: (pedido: Pedido) => void;
  onNovo: () => void;
}

const PASSOS: ReadonlyArray<{ n: number; secao: Secao }> = [
  { n: 1, secao: 'sites' },
  { n: 2, secao: 'sites' },
  { n: 3, secao: 'pedidos' },
  { n: 4, secao: 'senha' },
];

export function TelaInicio({ painel, pessoa, info, ir, onCobrar, onNovo }: PropsTelaInicio) {
  const { dados } = painel;
  const marcas = dados.marcas.filter((m) => m.pessoa === pessoa.id);
  const pedidos = pedidosDe(dados.pedidos, pessoa.id);
  const avisos = painel.avisos.filter((a) => a.pessoa === pessoa.id);

  const contar = <T,>(lista: T[], teste: (x: T) => boolean) => lista.filter(teste).length;
  const contadores: Array<[string, number]> = [
    ['ini-stat-com-dados', contar(marcas, (m) => m.estado === 'encontrado' || m.estado === 'pedido_feito')],
    ['ini-stat-aguardando', contar(pedidos, (p) => p.estado === 'enviado' || p.estado === 'em_andamento')],
    ['ini-stat-removidos', contar(marcas, (m) => m.estado === 'removido')],
    ['ini-stat-sem-nada', contar(marcas, (m) => m.estado === 'nao_encontrado')],
  ];
  const feito = [marcas.length > 0, pedidos.length > 0, pedidos.some((p) => p.estado === 'atendido'), false];

  const linhaDeAviso = (aviso: Aviso, i: number) => {
    let glifo = Search;
    let botao: ReactNode = null;
    if (aviso.tipo === 'prazo_vencido') {
      glifo = TriangleAlert;
      const pedido = pedidos.find((p) => p.id === aviso.pedido);
      if (pedido) {
        botao = (
          <button type="button" className="btn btn-outline" onClick={() => onCobrar(pedido)}>
            <Icone i={Send} />
            {frase('ini-mandar-cobranca')}
          </button>
        );
      }
    } else if (aviso.tipo === 'vence_logo') {
      glifo = Clock;
    } else if (aviso.tipo === 'reconferir') {
      botao = (
        <button type="button" className="btn btn-ghost" onClick={() => ir('sites')}>
          <Icone i={Search} />
          {frase('ini-conferir')}
        </button>
      );
    }
    return (
      <div key={i} className={`advice aviso-${aviso.tipo}`}>
        <Icone i={glifo} />
        <span style={{ flex: 1 }}>{aviso.texto}</span>
        {botao}
      </div>
    );
  };

  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <span className="welcome-glow" />
          <div className="eyebrow">
            {pessoa.nome} · {info ? info.nome : ''}
          </div>
          <h1 className="h1">{frase('ini-titulo')}</h1>
          <p className="lead">{frase('ini-lead', { lei: info ? info.lei.sigla : frase('ini-lei') })}</p>
          {avisos.length > 0 && <div className="avisos">{avisos.map(linhaDeAviso)}</div>}
          <div className="stats-row">
            {contadores.map(([rotulo, n]) => (
              <div key={rotulo} className="card stat-c">
                <b className="num">{String(n)}</b>
                <span>{frase(rotulo)}</span>
              </div>
            ))}
          </div>
          <ol className="lista card passos-ini" style={{ marginTop: 20 }}>
            {PASSOS.map(({ n, secao }, i) => (
              <li key={n}>
                <LinhaClicavel className="item clica" onAtivar={() => ir(secao)}>
                  <span className="item-ic">
                    {feito[i] ? (
                      <Icone i={CircleCheck} style={{ color: 'rgb(var(--ok-fg))' }} />
                    ) : (
                      <b className="num" style={{ color: 'rgb(var(--brand-fg))' }}>
                        {n}
                      </b>
                    )}
                  </span>
                  <div className="item-t">
                    <b>{frase(`ini-passo-${n}`)}</b>
                    <small>{frase(`ini-passo-${n}-sub`)}</small>
                  </div>
                </LinhaClicavel>
              </li>
            ))}
          </ol>
          <div className="acoes" style={{ marginTop: 16 }}>
            <button type="button" className="btn btn-primary btn-lg" onClick={() => ir('sites')}>
              <Icone i={Search} />
              {frase('ini-procurar')}
            </button>
            <button type="button" className="btn btn-outline btn-lg" onClick={onNovo}>
              <Icone i={Mail} />
              {frase('ini-escrever')}
            </button>
          </div>
          {info && (
            <p className="muted small" style={{ marginTop: 18 }}>
              <Icone i={Gavel} s={13} /> {info.lei.nome}: {info.lei.nota}
            </p>
          )}
        </div>
      </div>
    </section>
  );
}
