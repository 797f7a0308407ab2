import { Download, HardDriveDownload, Plus, Upload } from 'lucide-react';
import { useState } from 'react';
import { Icone } from '../componentes';
import { useDialogoModal } from '../componentes/dialogo';
import { frase } from '../idioma';
import { apagarPessoa, exportar, importar, normalizarErro, textoDoErro } from '../ponte';
import type { DadosDoPais, Painel } from '../tipos';
import { acimaDeTudo } from './comum';
import { FormularioPessoa } from './FormularioPessoa';

export interface PropsTelaPessoas {
  painel: Painel;
  paises: readonly DadosDoPais[];
  pessoaId: string | null | undefined;
  onEscolher: (id: string) => void;
  /** Re-reads the dashboard; resolves once the new one is in place. */
  onMudou: () => void | Promise<void>;
}

type Confirmacao = 'apagar' | 'importar' | null;

export function TelaPessoas({ painel, paises, pessoaId, onEscolher, onMudou }: PropsTelaPessoas) {
  const [adicionando, setAdicionando] = useState(false);
  const [confirmacao, setConfirmacao] = useState<Confirmacao>(null);
  const [nota, setNota] = useState<string | null>(null);
  // A form takes its record once, when it is created. A copy brought in keeps its
  // ids, so a form keyed by an id alone would go on showing the person as she was
  // before the import, and its save would write that back over the copy. Each copy
  // brought in is counted, once the dashboard holds it, and the count is part of
  // the form's key: the form is created anew from what is stored.
  const [copiasTrazidas, setCopiasTrazidas] = useState(0);

  const pessoas = painel.dados.pessoas;
  const pessoa = pessoas.find((p) => p.id === pessoaId);

  const salvarCopia = async () => {
    try {
      const caminho = await exportar();
      if (typeof caminho === 'string') setNota(frase('pes-copia-salva', { caminho }));
    } catch {
      // A copy that could not be written leaves the screen as it was.
    }
  };

  const confirmarApagar = async () => {
    try {
      await apagarPessoa(pessoa ? pessoa.id : '');
    } catch {
      return;
    }
    setConfirmacao(null);
    onMudou();
  };

  const confirmarImportar = async () => {
    let trazida = false;
    try {
      trazida = await importar();
      if (trazida) setNota(frase('pes-copia-trazida'));
    } catch (e) {
      setNota(textoDoErro(normalizarErro(e)));
    }
    setConfirmacao(null);
    await onMudou();
    if (trazida) setCopiasTrazidas((n) => n + 1);
  };

  let tela = null;
  if (adicionando) {
    tela = (
      <FormularioPessoa
        key="nova"
        pessoa={null}
        paises={paises}
        painel={painel}
        onSalvo={(nova) => {
          setAdicionando(false);
          onMudou();
          onEscolher(nova.id);
        }}
      />
    );
  } else if (pessoa) {
    tela = (
      <FormularioPessoa
        key={`${pessoa.id}/${copiasTrazidas}`}
        pessoa={pessoa}
        paises={paises}
        painel={painel}
        onSalvo={() => onMudou()}
        onApagar={() => setConfirmacao('apagar')}
        extra={
          <div className="pessoas-pe">
            {pessoas.length > 1 && (
              <div className="fchips">
                {pessoas.map((p) => (
                  <button
                    key={p.id}
                    type="button"
                    className="fchip"
                    aria-pressed={p.id === pessoa.id}
                    onClick={() => onEscolher(p.id)}
                  >
                    {p.nome}
                  </button>
                ))}
              </div>
            )}
            <div className="acoes">
              <button type="button" className="btn btn-outline" onClick={() => setAdicionando(true)}>
                <Icone i={Plus} />
                {frase('pes-outra')}
              </button>
              <button type="button" className="btn btn-ghost" onClick={() => void salvarCopia()}>
                <Icone i={Download} />
                {frase('pes-salvar-copia')}
              </button>
              <button type="button" className="btn btn-ghost" onClick={() => setConfirmacao('importar')}>
                <Icone i={Upload} />
                {frase('pes-trazer-copia')}
              </button>
            </div>
            {nota !== null && (
              <p className="muted small">
                <Icone i={HardDriveDownload} s={13} /> {nota}
              </p>
            )}
          </div>
        }
      />
    );
  }

  const apagar = confirmacao === 'apagar';

  return (
    <>
      {tela}
      {confirmacao &&
        acimaDeTudo(
          <DialogoDeConfirmacao
            titulo={
              apagar
                ? frase('pes-apagar-titulo', { nome: pessoa ? pessoa.nome : '' })
                : frase('pes-importar-titulo')
            }
            texto={frase(apagar ? 'pes-apagar-texto' : 'pes-importar-texto')}
            botao={frase(apagar ? 'pes-apagar-botao' : 'pes-escolher-copia')}
            onCancelar={() => setConfirmacao(null)}
            onConfirmar={() => void (apagar ? confirmarApagar() : confirmarImportar())}
          />,
        )}
    </>
  );
}

interface PropsConfirmacao {
  titulo: string;
  texto: string;
  botao: string;
  onCancelar: () => void;
  onConfirmar: () => void;
}

function DialogoDeConfirmacao({ titulo, texto, botao, onCancelar, onConfirmar }: PropsConfirmacao) {
  const modal = useDialogoModal();
  return (
    <div {...modal.fundo(onCancelar)} aria-labelledby={modal.idDoTitulo}>
      <div ref={modal.cartao} className="card pay estreito">
        <div className="pay-b">
          <h2 ref={modal.titulo} id={modal.idDoTitulo} tabIndex={-1} className="h3">
            {titulo}
          </h2>
          <p className="muted" style={{ marginTop: 6 }}>
            {texto}
          </p>
        </div>
        <div className="pay-f">
          <div className="end">
            <button type="button" className="btn btn-ghost" onClick={onCancelar}>
              {frase('pes-cancelar')}
            </button>
            <button type="button" className="btn btn-primary" onClick={onConfirmar}>
              {botao}
            </button>
          </div>
        </div>
      </div>
    </div>
  );
}
