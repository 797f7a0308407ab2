import { CircleCheck, Trash2 } from 'lucide-react';
import { useRef, useState, type ReactNode } from 'react';
import { CaixaErro, CampoLista, Icone } from '../componentes';
import { frase } from '../idioma';
import { normalizarErro, salvarPessoa } from '../ponte';
import type { DadosDoPais, ErroPagina, Painel, Pessoa } from '../tipos';

export interface PropsFormularioPessoa {
  pessoa: Pessoa | null | undefined;
  paises: readonly DadosDoPais[];
  painel: Painel | null | undefined;
  onSalvo: (p: Pessoa) => void;
  onApagar?: () => void;
  extra?: ReactNode;
}

const NOVA: Pessoa = {
  id: '',
  nome: '',
  outros_nomes: [],
  emails: [],
  telefones: [],
  enderecos: [],
  pais: 'br',
};

const preenchidas = (lista: readonly string[]) => lista.filter((l) => l.trim() !== '');

export function FormularioPessoa({ pessoa, paises, painel, onSalvo, onApagar, extra }: PropsFormularioPessoa) {
  const [registro, setRegistro] = useState<Pessoa>(() => structuredClone(pessoa ?? NOVA));
  const [erro, setErro] = useState<ErroPagina | null>(null);
  const [salvo, setSalvo] = useState(false);

  const nova = !pessoa;
  const haPessoas = (painel?.dados.pessoas.length ?? 0) > 0;
  const mudar = <K extends keyof Pessoa>(campo: K, valor: Pessoa[K]) =>
    setRegistro((r) => ({ ...r, [campo]: valor }));

  // A double click on the save of a new person must not record the person twice.
  const salvando = useRef(false);

  const salvar = async () => {
    if (salvando.current) return;
    salvando.current = true;
    setErro(null);
    try {
      const guardada = await salvarPessoa({
        ...registro,
        outros_nomes: preenchidas(registro.outros_nomes),
        emails: preenchidas(registro.emails),
        telefones: preenchidas(registro.telefones),
        enderecos: preenchidas(registro.enderecos),
      });
      // Saving again from this form changes the stored person instead of adding another.
      setRegistro((r) => ({ ...r, id: guardada.id }));
      setSalvo(true);
      onSalvo(guardada);
    } catch (e) {
      setErro(normalizarErro(e));
    } finally {
      salvando.current = false;
    }
  };

  return (
    <section className="screen active">
      <div className="scroll">
        <div className="wrap">
          <div className="eyebrow">{frase(nova ? (haPessoas ? 'pes-nova' : 'pes-comecar') : 'pes-dados')}</div>
          <h1 className="h1">
            {nova ? frase(haPessoas ? 'pes-titulo-outra' : 'pes-titulo-primeira') : registro.nome}
          </h1>
          <p className="lead">{frase('pes-lead')}</p>
          <div className="card campos" style={{ marginTop: 20, padding: 18 }}>
            <div className="campo">
              <label className="campo-l" htmlFor="nome">
                {frase('pes-nome')}
              </label>
              <input
                id="nome"
                className="entrada"
                autoFocus={nova}
                value={registro.nome}
                onChange={(e) => mudar('nome', e.target.value)}
              />
            </div>
            <CampoLista
              id="outros"
              rotulo={frase('pes-outros')}
              ajuda={frase('pes-outros-dica')}
              valor={registro.outros_nomes}
              onChange={(v: string[]) => mudar('outros_nomes', v)}
            />
            <div className="campo dois">
              <CampoLista
                id="emails"
                rotulo={frase('pes-emails')}
                placeholder={frase('pes-um-por-linha')}
                valor={registro.emails}
                onChange={(v: string[]) => mudar('emails', v)}
              />
              <CampoLista
                id="telefones"
                rotulo={frase('pes-telefones')}
                placeholder={frase('pes-um-por-linha')}
                valor={registro.telefones}
                onChange={(v: string[]) => mudar('telefones', v)}
              />
            </div>
            <CampoLista
              id="enderecos"
              rotulo={frase('pes-enderecos')}
              ajuda={frase('pes-enderecos-dica')}
              valor={registro.enderecos}
              onChange={(v: string[]) => mudar('enderecos', v)}
            />
            <div className="campo">
              <label className="campo-l" htmlFor="pais">
                {frase('pes-pais')}
              </label>
              <select
                id="pais"
                className="entrada"
                value={registro.pais}
                onChange={(e) => mudar('pais', e.target.value as Pessoa['pais'])}
              >
                {paises.map((p) => (
                  <option key={p.pais} value={p.pais}>
                    {`${p.nome} · ${p.lei.sigla}`}
                  </option>
                ))}
              </select>
            </div>
            {erro && <CaixaErro erro={erro} />}
            <div className="acoes">
              <button
                type="button"
                className="btn btn-primary btn-lg"
                disabled={registro.nome.trim() === ''}
                onClick={() => void salvar()}
              >
                <Icone i={CircleCheck} />
                {frase(nova ? 'pes-salvar-ver' : 'pes-salvar')}
              </button>
              {salvo && !nova && <span className="muted small">{frase('pes-salvo')}</span>}
              {onApagar && (
                <button type="button" className="btn btn-ghost" onClick={onApagar}>
                  <Icone i={Trash2} />
                  {frase('pes-apagar')}
                </button>
              )}
            </div>
          </div>
          {extra}
        </div>
      </div>
    </section>
  );
}
