import { CircleCheck, Eye, FileText, Gavel, Mail, Plus, Send, Trash2, TriangleAlert } from 'lucide-react';
import { useRef, useState } from 'react';
import { CaixaErro, Icone, LinhaClicavel } from '../componentes';
import { formatarDia, frase, fraseComBdi } from '../idioma';
import {
  abrirLink,
  abrirRelatorio,
  apagarPedido,
  hoje,
  normalizarErro,
  salvarPedido,
  salvarRelatorio,
} from '../ponte';
import type { Aviso, DadosDoPais, ErroPagina, EstadoPedido, Painel, Pedido, Pessoa } from '../tipos';
import {
  ESTADOS_PEDIDO,
  TOM_ESTADO_PEDIDO,
  diaParaIso,
  isoParaDia,
  nomeDoEstadoPedido,
  nomeDoTipo,
  nomeParaArquivo,
  pedidosDe,
  useNaTela,
  useSalvamentos,
} from './comum';

export interface PropsTelaPedidos {
  painel: Painel;
  pessoa: Pessoa;
  info: DadosDoPais | null | undefined;
  /** Reads the dashboard again; a returned promise settles once the new one is in place. */
  onMudou: () => void | Promise<void>;
  onNovo: () => void;
  onCobrar: (pedido: Pedido) => void;
}

const chaveDeOrdem = (p: Pedido) => (p.enviado !== null ? p.enviado : p.criado);

export function TelaPedidos({ painel, pessoa, info, onMudou, onNovo, onCobrar }: PropsTelaPedidos) {
  const [aberto, setAberto] = useState<string | null>(null);
  const [erro, setErro] = useState<ErroPagina | null>(null);
  const [relatorio, setRelatorio] = useState<string | null>(null);
  const naTela = useNaTela();

  // Array.prototype.sort is stable, so equal keys keep the dashboard's order.
  const lista = pedidosDe(painel.dados.pedidos, pessoa.id).sort((a, b) => chaveDeOrdem(b) - chaveDeOrdem(a));
  const avisoDe = (p: Pedido): Aviso | undefined => painel.avisos.find((a) => a.pedido === p.id);

  // Leaving a field and clicking a state chip send two saves before the
  // dashboard is read again; each save builds on the record the previous one
  // sent, so the second does not undo the first. A new dashboard holds them all.
  const enviados = useRef(new Map<string, Pedido>());
  const painelVisto = useRef(painel);
  if (painelVisto.current !== painel) {
    painelVisto.current = painel;
    enviados.current.clear();
  }
  const atual = (p: Pedido) => enviados.current.get(p.id) ?? p;

  const salvamentos = useSalvamentos(onMudou, setErro);

  const salvar = (pedido: Pedido) => {
    setErro(null);
    enviados.current.set(pedido.id, pedido);
    salvamentos.salvar(
      pedido.id,
      () => salvarPedido(pedido),
      () => {
        if (enviados.current.get(pedido.id) === pedido) enviados.current.delete(pedido.id);
      },
    );
  };

  // The follow-up sends the whole request back when marked as sent: it opens
  // once the save of a field just left and the dashboard after it are in, so the
  // frame hands it the stored record. A failed save shows its error instead of a
  // dialog that would store the old fields again.
  const cobrar = async (p: Pedido) => {
    if (!(await salvamentos.guardado(p.id))) return;
    if (naTela.current) onCobrar(p);
  };

  const mudarEstado = (dado: Pedido, estado: EstadoPedido) => {
    const p = atual(dado);
    const dia = hoje();
    salvar({
      ...p,
      estado,
      enviado: estado === 'rascunho' ? null : (p.enviado ?? dia),
      encerrado: estado === 'atendido' || estado === 'recusado' ? dia : null,
    });
  };

  const mudarEnvio = (dado: Pedido, valor: string) => {
    const p = atual(dado);
    const enviado = isoParaDia(valor);
    if (enviado === p.enviado) return;
    let estado = p.estado;
    if (enviado === null) estado = 'rascunho';
    else if (p.estado === 'rascunho') estado = 'enviado';
    salvar({ ...p, enviado, estado });
  };

  const apagar = async (p: Pedido) => {
    try {
      await apagarPedido(p.id);
    } catch {
      return;
    }
    onMudou();
  };

  const guardarRelatorio = async () => {
    const sugerido = frase('ped-nome-relatorio', { nome: nomeParaArquivo(pessoa.nome) });
    try {
      const caminho = await salvarRelatorio(pessoa.id, sugerido);
      if (typeof caminho === 'string') setRelatorio(caminho);
    } catch (e) {
      setErro(normalizarErro(e));
    }
  };

  const autoridadeUrl = info && info.autoridade_url !== '' ? info.autoridade_url : null;

  const detalhe = (p: Pedido, aviso: Aviso | undefined) => {
    // The follow-up letter states that the response deadline has passed, so it is
    // offered only once the native side's reminder says so; an earlier follow-up
    // leaves that reminder in place, and another one can follow.
    const cobravel = (p.estado === 'enviado' || p.estado === 'em_andamento') && aviso?.tipo === 'prazo_vencido';
    return (
      <div className="site-det">
        <div className="fchips estados" role="group" aria-label={frase('sites-situacao')}>
          {ESTADOS_PEDIDO.map((e) => (
            <button key={e} type="button" className="fchip" aria-pressed={e === p.estado} onClick={() => mudarEstado(p, e)}>
              {nomeDoEstadoPedido(e)}
            </button>
          ))}
        </div>
        <div className="campo dois" style={{ marginTop: 12 }}>
          <div>
            <label className="campo-l" htmlFor={`prot-${p.id}`}>
              {frase('ped-protocolo')}
            </label>
            <input
              id={`prot-${p.id}`}
              className="entrada"
              defaultValue={p.protocolo}
              onBlur={(e) => {
                const texto = e.currentTarget.value;
                if (texto !== atual(p).protocolo) salvar({ ...atual(p), protocolo: texto });
              }}
            />
          </div>
          <div>
            <label className="campo-l" htmlFor={`env-${p.id}`}>
              {frase('ped-enviado-label')}
            </label>
            <input
              id={`env-${p.id}`}
              className="entrada"
              type="date"
              defaultValue={diaParaIso(p.enviado)}
              onBlur={(e) => mudarEnvio(p, e.currentTarget.value)}
            />
          </div>
        </div>
        <div className="campo" style={{ marginTop: 10 }}>
          <label className="campo-l" htmlFor={`nota-${p.id}`}>
            {frase('ped-notas')}
          </label>
          <textarea
            id={`nota-${p.id}`}
            className="entrada area"
            rows={2}
            defaultValue={p.notas}
            onBlur={(e) => {
              const texto = e.currentTarget.value;
              if (texto !== atual(p).notas) salvar({ ...atual(p), notas: texto });
            }}
          />
        </div>
        <div className="acoes" style={{ marginTop: 10 }}>
          {cobravel && (
            <button type="button" className="btn btn-primary" onClick={() => void cobrar(p)}>
              <Icone i={Send} />
              {p.cobrado !== null ? frase('ped-cobrar-ultima', { data: formatarDia(p.cobrado) }) : frase('ped-cobrar')}
            </button>
          )}
          {autoridadeUrl && p.estado !== 'atendido' && (
            <button type="button" className="btn btn-ghost" onClick={() => void abrirLink(autoridadeUrl).catch(() => undefined)}>
              <Icone i={Gavel} />
              {frase('ped-reclamar')}
            </button>
          )}
          <button type="button" className="btn btn-ghost" onClick={() => void apagar(p)}>
            <Icone i={Trash2} />
            {frase('ped-apagar')}
          </button>
        </div>
      </div>
    );
  };

  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap wide">
          <div className="eyebrow">{frase('ped-eyebrow', { lei: info ? info.lei.sigla : '' })}</div>
          <h1 className="h1">{frase(lista.length > 0 ? 'ped-titulo' : 'ped-titulo-vazio')}</h1>
          <p className="lead">{frase('ped-lead')}</p>
          {erro && <CaixaErro erro={erro} />}
          {lista.length > 0 && (
            <ul className="lista card" style={{ marginTop: 16 }}>
              {lista.map((p) => {
                const aviso = avisoDe(p);
                const vencido = aviso?.tipo === 'prazo_vencido';
                const on = aberto === p.id;
                const icone = p.estado === 'atendido' ? CircleCheck : vencido ? TriangleAlert : Mail;
                let resumo = `${nomeDoTipo(p.tipo)} · ${
                  p.enviado === null ? frase('ped-nao-enviado') : frase('ped-enviado-em', { data: formatarDia(p.enviado) })
                }`;
                if (aviso) {
                  resumo += ` · ${vencido ? frase('ped-vencido') : frase('ped-vence-em', { data: formatarDia(aviso.dia) })}`;
                }
                return (
                  <li key={p.id} className={on ? 'site on' : 'site'}>
                    <LinhaClicavel className="item clica" aberta={on} onAtivar={() => setAberto(on ? null : p.id)}>
                      <span className="item-ic">
                        <Icone i={icone} />
                      </span>
                      <div className="item-t">
                        <b>{p.empresa}</b>
                        <small>{resumo}</small>
                      </div>
                      {vencido ? (
                        <span className="chip danger">{frase('ped-prazo-vencido')}</span>
                      ) : (
                        <span className={`chip ${TOM_ESTADO_PEDIDO[p.estado] ?? 'neutral'}`}>
                          {nomeDoEstadoPedido(p.estado)}
                        </span>
                      )}
                    </LinhaClicavel>
                    {on && detalhe(p, aviso)}
                  </li>
                );
              })}
            </ul>
          )}
          {relatorio !== null && (
            <div className="advice" style={{ background: 'rgb(var(--ok-soft))' }}>
              <Icone i={CircleCheck} style={{ color: 'rgb(var(--ok-fg))' }} />
              <span style={{ flex: 1 }}>{fraseComBdi('ped-relatorio-salvo', 'caminho', relatorio)}</span>
              <button
                type="button"
                className="btn btn-ghost"
                onClick={() => void abrirRelatorio(relatorio).catch(() => undefined)}
              >
                <Icone i={Eye} />
                {frase('ped-abrir')}
              </button>
            </div>
          )}
          <div className="acoes" style={{ marginTop: 16 }}>
            <button type="button" className="btn btn-primary" onClick={onNovo}>
              <Icone i={Plus} />
              {frase('ped-novo')}
            </button>
            {lista.length > 0 && (
              <button type="button" className="btn btn-outline" onClick={() => void guardarRelatorio()}>
                <Icone i={FileText} />
                {frase('ped-salvar-relatorio')}
              </button>
            )}
          </div>
        </div>
      </div>
    </section>
  );
}
