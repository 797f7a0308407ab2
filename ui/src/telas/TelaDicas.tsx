import { frase } from '../idioma';

// Days after which a removed listing is checked again; the native side's reminder uses the same.
const DIAS_PARA_RECONFERIR = 90;

export function listaDeDicas(): Array<[string, string]> {
  return [1, 2, 3, 4, 5, 6].map((n) => [
    frase(`dica-${n}-titulo`),
    frase(`dica-${n}-texto`, { dias: DIAS_PARA_RECONFERIR }),
  ]);
}

export function TelaDicas() {
  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <div className="eyebrow">{frase('nav-dicas')}</div>
          <h1 className="h1">{frase('dicas-titulo')}</h1>
          <p className="lead">{frase('dicas-lead')}</p>
          <ul className="lista card" style={{ marginTop: 20, listStyle: 'none' }}>
            {listaDeDicas().map(([titulo, texto], i) => (
              <li key={titulo} className="item" style={{ alignItems: 'flex-start', padding: '12px 10px' }}>
                <span className="item-ic" style={{ color: 'rgb(var(--brand-fg))' }}>
                  <b className="num">{i + 1}</b>
                </span>
                <div className="item-t">
                  <b style={{ whiteSpace: 'normal' }}>{titulo}</b>
                  <span className="small" style={{ color: 'rgb(var(--fg-2))', marginTop: 2, lineHeight: '20px' }}>
                    {texto}
                  </span>
                </div>
              </li>
            ))}
          </ul>
        </div>
      </div>
    </section>
  );
}
