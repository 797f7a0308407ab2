import { useCallback, useEffect, useRef, useState } from "react";
import { Languages, Moon, Sun, WifiOff } from "lucide-react";
import { Icone } from "./componentes";
import { useFocoQueNaoCai } from "./componentes/foco";
import { IDIOMAS, aplicarIdioma, formatarDia, frase, idiomaInicial, type Tag } from "./idioma";
import { definirIdioma, janela, painel as lerPainel, paises as lerPaises, sobre as lerSobre } from "./ponte";
import { SECOES, type IdSecao } from "./secoes";
import { guardarTema, sistemaEscuro, temaInicial, type Tema } from "./tema";
import { DialogoCarta, type InicioDaCarta } from "./telas/DialogoCarta";
import { DialogoCobranca } from "./telas/DialogoCobranca";
import { FormularioPessoa } from "./telas/FormularioPessoa";
import { TelaDicas } from "./telas/TelaDicas";
import { TelaInicio } from "./telas/TelaInicio";
import { TelaPedidos } from "./telas/TelaPedidos";
import { TelaPessoas } from "./telas/TelaPessoas";
import { TelaSenha } from "./telas/TelaSenha";
import { TelaSites } from "./telas/TelaSites";
import type { DadosDoPais, Painel, Pedido, SiteDaPessoa, Sobre } from "./tipos";
import logo from "./logo.png";

const VERSAO_PADRAO = "0.1.1";
const CONFERIDO_PADRAO = "2026-10-29";
const MS_POR_DIA = 86_400_000;

function diaDoTexto(texto: string): number {
  const ms = Date.parse(texto);
  return Number.isFinite(ms) ? Math.floor(ms / MS_POR_DIA) : Math.floor(Date.parse(CONFERIDO_PADRAO) / MS_POR_DIA);
}

const nada = () => {};

export function Aplicativo() {
  const [tema, setTema] = useState<Tema | null>(temaInicial);
  const [idioma, setIdioma] = useState<Tag>(() => {
    const tag = idiomaInicial();
    aplicarIdioma(tag, false);
    return tag;
  });
  const [secao, setSecao] = useState<IdSecao>("inicio");
  const [sobre, setSobre] = useState<Sobre | null>(null);
  const [painel, setPainel] = useState<Painel | null>(null);
  const [paises, setPaises] = useState<DadosDoPais[]>([]);
  const [pessoaId, setPessoaId] = useState<string | null>(null);
  const [inicial, setInicial] = useState<InicioDaCarta | null>(null);
  const [cobrar, setCobrar] = useState<Pedido | null>(null);

  const escuro = tema === "escuro" || (tema === null && sistemaEscuro());
  // The rail and the stage; the stage itself is created anew on a language change.
  const corpo = useRef<HTMLDivElement>(null);
  useFocoQueNaoCai(corpo);

  // Resolves once the reply is in place (or the read failed), for a screen that
  // must redraw from the new dashboard.
  const recarregarPainel = useCallback(() => {
    return lerPainel().then((resposta) => {
      // A reply without data is treated like a failed read: the page keeps what it shows.
      if (!resposta?.dados) return;
      setPainel(resposta);
      const pessoas = resposta.dados.pessoas;
      setPessoaId((atual) =>
        atual !== null && pessoas.some((p) => p.id === atual) ? atual : (pessoas[0]?.id ?? null),
      );
    }, nada);
  }, []);

  const lerDoNativo = useCallback(
    (tag: Tag) => {
      definirIdioma(tag)
        .catch(nada)
        .then(() => {
          lerPaises().then((lista) => {
            if (Array.isArray(lista)) setPaises(lista);
          }, nada);
          recarregarPainel();
        });
    },
    [recarregarPainel],
  );

  useEffect(() => {
    lerSobre().then(setSobre, nada);
    lerDoNativo(idioma);
    // Start-up runs once; later language changes go through mudarIdioma.
  }, []);

  useEffect(() => {
    const raiz = document.documentElement;
    raiz.classList.toggle("dark", escuro);
    raiz.classList.toggle("light", !escuro);
    if (tema !== null) guardarTema(tema);
  }, [tema, escuro]);

  const mudarIdioma = (tag: Tag) => {
    aplicarIdioma(tag, true);
    setIdioma(tag);
    lerDoNativo(tag);
  };

  const abrirCarta = (site: SiteDaPessoa | null = null, pagina?: string) => {
    setInicial({ site, empresa: site?.nome ?? "", tipo: "exclusao", pagina });
  };

  const pessoa = painel?.dados.pessoas.find((p) => p.id === pessoaId) ?? null;
  const info = pessoa ? (paises.find((p) => p.pais === pessoa.pais) ?? null) : null;
  const pendentes = painel
    ? painel.dados.pedidos.filter(
        (p) => p.pessoa === pessoaId && (p.estado === "enviado" || p.estado === "em_andamento"),
      ).length
    : 0;

  const ir = (s: IdSecao) => setSecao(s);
  const onMudou = recarregarPainel;
  const onCobrar = (p: Pedido) => setCobrar(p);
  const onNovo = () => abrirCarta();

  let palco = null;
  if (painel && !pessoa && secao !== "dicas" && secao !== "senha") {
    palco = (
      <FormularioPessoa
        key="nova"
        pessoa={null}
        paises={paises}
        painel={painel}
        onSalvo={(salva) => {
          recarregarPainel();
          setPessoaId(salva.id);
          setSecao("sites");
        }}
      />
    );
  } else if (secao === "inicio") {
    if (painel && pessoa) {
      palco = <TelaInicio painel={painel} pessoa={pessoa} info={info} ir={ir} onCobrar={onCobrar} onNovo={onNovo} />;
    }
  } else if (secao === "sites") {
    if (pessoa) {
      palco = (
        <TelaSites pessoa={pessoa} painel={painel} info={info} onMudou={onMudou} onPedido={abrirCarta} />
      );
    }
  } else if (secao === "pedidos") {
    if (painel && pessoa) {
      palco = (
        <TelaPedidos painel={painel} pessoa={pessoa} info={info} onMudou={onMudou} onNovo={onNovo} onCobrar={onCobrar} />
      );
    }
  } else if (secao === "pessoas") {
    if (painel) {
      palco = (
        <TelaPessoas
          painel={painel}
          paises={paises}
          pessoaId={pessoaId}
          onEscolher={(id: string) => setPessoaId(id)}
          onMudou={onMudou}
        />
      );
    }
  } else if (secao === "senha") {
    palco = <TelaSenha />;
  } else {
    palco = <TelaDicas />;
  }

  // The request as the latest dashboard holds it: the follow-up sends the whole
  // record back when marked as sent, so a field saved on the requests screen just
  // before must not come back as it was.
  const aCobrar = cobrar ? (painel?.dados.pedidos.find((p) => p.id === cobrar.id) ?? cobrar) : null;
  const infoCobranca = aCobrar ? (paises.find((p) => p.pais === aCobrar.pais) ?? info) : null;

  return (
    <div className="app">
      <header className="titlebar" data-sorvanta-arrastar="">
        <div className="lockup" data-sorvanta-arrastar="">
          <img className="logo" src={logo} alt="" draggable={false} />
          <span className="wordmark">Sorvanta</span>
        </div>
        <span className="tb-sep" />
        <span className="src-chip on" title={frase("tb-privado")}>
          <Icone i={WifiOff} s={13} />
          <span>{frase("tb-privado")}</span>
        </span>
        <div className="tb-actions" data-sorvanta-arrastar="">
          <label className="tb-lang" title={frase("tb-idioma")}>
            <Icone i={Languages} s={15} />
            <select
              aria-label={frase("tb-idioma")}
              value={idioma}
              onChange={(e) => mudarIdioma(e.target.value as Tag)}
            >
              {IDIOMAS.map(({ tag, nome }) => (
                <option key={tag} value={tag} lang={tag}>
                  {nome}
                </option>
              ))}
            </select>
          </label>
          <button
            type="button"
            className="tb-btn"
            title={frase("tb-tema")}
            aria-label={frase("tb-tema")}
            onClick={() => setTema(escuro ? "claro" : "escuro")}
          >
            <Icone i={escuro ? Sun : Moon} s={15} />
          </button>
        </div>
        <div className="winctl">
          <button type="button" aria-label={frase("tb-minimizar")} onClick={() => void janela("minimizar").catch(nada)}>
            <svg viewBox="0 0 10 10" aria-hidden="true">
              <path d="M0 5h10" />
            </svg>
          </button>
          <button type="button" aria-label={frase("tb-maximizar")} onClick={() => void janela("maximizar").catch(nada)}>
            <svg viewBox="0 0 10 10" aria-hidden="true">
              <rect x=".5" y=".5" width="9" height="9" />
            </svg>
          </button>
          <button
            type="button"
            className="close"
            aria-label={frase("tb-fechar")}
            onClick={() => void janela("fechar").catch(nada)}
          >
            <svg viewBox="0 0 10 10" aria-hidden="true">
              <path d="M0 0l10 10M10 0L0 10" />
            </svg>
          </button>
        </div>
      </header>
      <div className="body" ref={corpo}>
        <nav className="rail" aria-label={frase("nav-secoes")}>
          <div className="rail-label">Sorvanta</div>
          {painel && painel.dados.pessoas.length > 1 ? (
            <select
              className="entrada pessoa-sel"
              aria-label={frase("nav-pessoa")}
              value={pessoaId ?? ""}
              onChange={(e) => setPessoaId(e.target.value)}
            >
              {painel.dados.pessoas.map((p) => (
                <option key={p.id} value={p.id} dir="auto">
                  {p.nome}
                </option>
              ))}
            </select>
          ) : null}
          <div className="nav">
            {SECOES.map((s) => {
              const atual = s.id === secao;
              const sub = s.id === "pedidos" && pendentes > 0 ? frase("nav-pedidos-aguardando", { n: pendentes }) : frase(s.sub);
              return (
                <button
                  key={s.id}
                  type="button"
                  className={atual ? "nav-b on" : "nav-b"}
                  aria-current={atual ? "page" : undefined}
                  data-secao={s.id}
                  onClick={() => setSecao(s.id)}
                >
                  <span className="nav-ic">
                    <Icone i={s.icone} s={16} />
                  </span>
                  <span>
                    <b>{frase(s.titulo)}</b>
                    <small>{sub}</small>
                  </span>
                </button>
              );
            })}
          </div>
          <div className="rail-foot">
            <p className="muted small" style={{ padding: "0 4px" }}>
              {frase("rail-versao", {
                versao: sobre?.versao ?? VERSAO_PADRAO,
                data: formatarDia(diaDoTexto(sobre?.catalogo_conferido ?? CONFERIDO_PADRAO)),
              })}
            </p>
          </div>
        </nav>
        <main className="stage" key={idioma}>
          {palco}
        </main>
      </div>
      {inicial && pessoa && info ? (
        <DialogoCarta
          pessoa={pessoa}
          info={info}
          paises={paises}
          inicial={inicial}
          painel={painel}
          onFechar={() => setInicial(null)}
          onSalvo={() => {
            setInicial(null);
            recarregarPainel();
            setSecao("pedidos");
          }}
        />
      ) : null}
      {aCobrar && pessoa ? (
        <DialogoCobranca
          pedido={aCobrar}
          info={infoCobranca}
          onFechar={() => setCobrar(null)}
          onSalvo={() => {
            setCobrar(null);
            recarregarPainel();
          }}
        />
      ) : null}
    </div>
  );
}
