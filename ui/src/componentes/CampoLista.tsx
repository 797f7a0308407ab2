export interface PropsDeCampoLista {
  id: string;
  rotulo: string;
  ajuda?: string;
  valor: string[];
  onChange: (lista: string[]) => void;
  placeholder?: string;
}

/** A list of texts edited one entry per line; cleaning the entries is the caller's business. */
export function CampoLista({ id, rotulo, ajuda, valor, onChange, placeholder }: PropsDeCampoLista) {
  return (
    <div className="campo">
      <label className="campo-l" htmlFor={id}>
        {rotulo}
      </label>
      {ajuda ? <p className="muted small">{ajuda}</p> : null}
      <textarea
        id={id}
        rows={2}
        className="entrada area"
        placeholder={placeholder}
        value={valor.join("\n")}
        onChange={(e) => onChange(e.target.value.split("\n"))}
      />
    </div>
  );
}
