import { CircleCheck, Clipboard, Gavel, Mail, Send, X } from 'lucide-react';
import { useEffect, useState } from 'react';
import { Icone } from '../componentes';
import { useDialogoModal } from '../componentes/dialogo';
import { frase } from '../idioma';
import { abrirEmail, abrirLink, cobranca, copiar, hoje, salvarPedido } from '../ponte';
import type { Carta, DadosDoPais, Pedido } from '../tipos';
import { useNaTela } from './comum';

export interface PropsDialogoCobranca {
  pedido: Pedido;
  info: DadosDoPais | null | undefined;
  onFechar: () => void;
  onSalvo: () => void;
}

export function DialogoCobranca({ pedido, info, onFechar, onSalvo }: PropsDialogoCobranca) {
  const modal = useDialogoModal();
  const [carta, setCarta] = useState<Carta | null>(null);
  const [mensagem, setMensagem] = useState<string | null>(null);

  useEffect(() => {
    let valendo = true;
    setCarta(null);
    cobranca(pedido.id).then(
      (c) => {
        if (valendo) setCarta(c);
      },
      () => undefined,
    );
    return () => {
      valendo = false;
    };
  }, [pedido.id]);

  const aberto = useNaTela();

  const copiarTexto = async () => {
    if (!carta) return;
    const ok = await copiar(`${carta.assunto}\n\n${carta.corpo}`);
    if (aberto.current) setMensagem(frase(ok ? 'cob-copiado' : 'cob-nao-copiou'));
  };

  const marcarEnviada = async () => {
    try {
      await salvarPedido({ ...pedido, cobrado: hoje() });
    } catch {
      // The dialog closes either way; the re-read dashboard shows what was stored.
    }
    onSalvo();
  };

  return (
    <div {...modal.fundo(onFechar)} aria-label={frase('cob-dialogo')}>
      <div ref={modal.cartao} className="card pay carta">
        <div className="pay-h">
          <span className="item-ic">
            <Icone i={Send} />
          </span>
          <div>
            <h2 ref={modal.titulo} id={modal.idDoTitulo} tabIndex={-1} className="h3">
              {frase('cob-titulo', { empresa: pedido.empresa })}
            </h2>
            <p className="muted small" style={{ marginTop: 4 }}>
              {frase('cob-sub')}
            </p>
          </div>
          <button type="button" className="pay-x" aria-label={frase('carta-fechar')} onClick={onFechar}>
            <Icone i={X} />
          </button>
        </div>
        <div className="pay-b">
          <input
            className="entrada"
            dir="auto"
            readOnly
            aria-label={frase('carta-assunto')}
            value={carta ? carta.assunto : ''}
          />
          <textarea
            className="entrada area mono"
            dir="auto"
            readOnly
            aria-label={frase('cob-texto')}
            style={{ marginTop: 10, minHeight: 240, resize: 'vertical' }}
            value={carta ? carta.corpo : ''}
          />
          {info && (
            <p className="muted small" style={{ marginTop: 10 }}>
              <Icone i={Gavel} s={13} /> {frase('cob-reclamacao', { autoridade: info.autoridade })}{' '}
              {info.autoridade_url !== '' && (
                <button
                  type="button"
                  className="link"
                  onClick={() => void abrirLink(info.autoridade_url).catch(() => undefined)}
                >
                  {frase('cob-abrir-autoridade')}
                </button>
              )}
            </p>
          )}
          {mensagem !== null && (
            <p className="muted small">
              <Icone i={CircleCheck} s={13} /> {mensagem}
            </p>
          )}
        </div>
        <div className="pay-f">
          <div className="acoes">
            <button type="button" className="btn btn-outline" disabled={!carta} onClick={() => void copiarTexto()}>
              <Icone i={Clipboard} />
              {frase('carta-copiar')}
            </button>
            <button
              type="button"
              className="btn btn-outline"
              disabled={!carta || !pedido.para.includes('@')}
              onClick={() => {
                if (carta) abrirEmail(pedido.para, carta).catch(() => undefined);
              }}
            >
              <Icone i={Mail} />
              {frase('carta-abrir-email')}
            </button>
          </div>
          <div className="end">
            <button type="button" className="btn btn-primary" onClick={() => void marcarEnviada()}>
              <Icone i={Send} />
              {frase('cob-ja-enviei')}
            </button>
          </div>
        </div>
      </div>
    </div>
  );
}
