import { CircleCheck, Eye, LoaderCircle, ShieldCheck, TriangleAlert } from 'lucide-react';
import { useState } from 'react';
import { CaixaErro, ESTILO_GIRANDO, Icone } from '../componentes';
import { frase } from '../idioma';
import { conferirSenha, normalizarErro } from '../ponte';
import type { ErroPagina, RespostaSenha } from '../tipos';
import { useNaTela } from './comum';

export function TelaSenha() {
  // The typed password lives only here, and only until the next check ends.
  const [texto, setTexto] = useState('');
  const [mostrar, setMostrar] = useState(false);
  const [ocupado, setOcupado] = useState(false);
  const [resposta, setResposta] = useState<RespostaSenha | null>(null);
  const [erro, setErro] = useState<ErroPagina | null>(null);
  const montada = useNaTela();

  const conferir = async () => {
    if (texto === '' || ocupado) return;
    const senha = texto;
    setOcupado(true);
    setErro(null);
    setResposta(null);
    try {
      const r = await conferirSenha(senha);
      if (montada.current) setResposta(r);
    } catch (e) {
      if (montada.current) setErro(normalizarErro(e));
    } finally {
      if (montada.current) {
        setOcupado(false);
        setTexto('');
      }
    }
  };

  const vazou = resposta !== null && resposta.vezes > 0;

  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <div className="eyebrow">{frase('senha-eyebrow')}</div>
          <h1 className="h1">{frase('senha-titulo')}</h1>
          <p className="lead">{frase('senha-lead')}</p>
          <div className="card" style={{ marginTop: 22, padding: 18 }}>
            <label className="campo-l" htmlFor="senha">
              {frase('senha-label')}
            </label>
            <div className="campo-in">
              <input
                id="senha"
                className="entrada"
                dir="ltr"
                type={mostrar ? 'text' : 'password'}
                autoComplete="off"
                spellCheck={false}
                value={texto}
                onChange={(e) => setTexto(e.target.value)}
                onKeyDown={(e) => {
                  if (e.key === 'Enter') {
                    e.preventDefault();
                    void conferir();
                  }
                }}
              />
              <button
                type="button"
                className="btn btn-ghost"
                aria-label={frase(mostrar ? 'senha-esconder' : 'senha-mostrar')}
                onClick={() => setMostrar((m) => !m)}
              >
                <Icone i={Eye} />
              </button>
            </div>
            <div className="acoes" style={{ marginTop: 12 }}>
              <button
                type="button"
                className="btn btn-primary btn-lg"
                disabled={texto === '' || ocupado}
                onClick={() => void conferir()}
              >
                {ocupado ? <Icone i={LoaderCircle} style={ESTILO_GIRANDO} /> : <Icone i={ShieldCheck} />}
                {frase('senha-conferir')}
              </button>
            </div>
            {erro && <CaixaErro erro={erro} />}
          </div>
          {resposta && (
            <div className={vazou ? 'alert' : 'alert alert-ok'}>
              <span className="alert-ic">
                <Icone i={vazou ? TriangleAlert : CircleCheck} s={22} />
              </span>
              <div>
                <h2>{vazou ? frase('senha-vazou', { vezes: resposta.vezes }) : frase('senha-limpa')}</h2>
                <p>{resposta.conselho}</p>
              </div>
            </div>
          )}
          <p className="muted small" style={{ marginTop: 18 }}>
            {frase('senha-rodape')}
          </p>
        </div>
      </div>
    </section>
  );
}
