// @vitest-environment jsdom
import { act } from "react";
import { createRoot, type Root } from "react-dom/client";
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { LinhaClicavel } from "./LinhaClicavel";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let raiz: Root;
let caixa: HTMLDivElement;
let vezes: number;

function desenhar(aberta?: boolean) {
  act(() =>
    raiz.render(
      <div>
        <button type="button" id="antes">
          before
        </button>
        <LinhaClicavel className="item clica" aberta={aberta} onAtivar={() => (vezes += 1)}>
          <span className="item-t">
            <b>Escavador</b>
          </span>
          <span className="chip" tabIndex={0} id="dentro">
            chip
          </span>
        </LinhaClicavel>
      </div>,
    ),
  );
}

const linha = () => caixa.querySelector<HTMLElement>('[role="button"]')!;

function tecla(alvo: HTMLElement, tipo: "keydown" | "keyup", key: string, repeat = false) {
  const evento = new KeyboardEvent(tipo, { key, repeat, bubbles: true, cancelable: true });
  act(() => {
    alvo.dispatchEvent(evento);
  });
  return evento;
}

beforeEach(() => {
  vezes = 0;
  caixa = document.createElement("div");
  document.body.append(caixa);
  raiz = createRoot(caixa);
});
afterEach(() => {
  act(() => raiz.unmount());
  caixa.remove();
});

describe("a clickable row works as a button", () => {
  test("it is a button in the Tab order, keeps its classes, and a row that opens nothing has no open state", () => {
    desenhar();
    expect(linha().tagName).toBe("DIV");
    expect(linha().tabIndex).toBe(0);
    expect(linha().className).toBe("item clica");
    expect(linha().hasAttribute("aria-expanded")).toBe(false);
  });

  test.each([
    [true, "true"],
    [false, "false"],
  ])("open %s shows aria-expanded %s", (aberta, valor) => {
    desenhar(aberta);
    expect(linha().getAttribute("aria-expanded")).toBe(valor);
  });

  // Each case: the keys, in order, as [target, event, key, repeat?], and how many
  // times the row acts.
  test.each<[string, Array<["linha" | "dentro", "keydown" | "keyup", string, boolean?]>, number]>([
    ["Enter acts when it goes down", [["linha", "keydown", "Enter"]], 1],
    ["Enter's release does nothing more", [["linha", "keydown", "Enter"], ["linha", "keyup", "Enter"]], 1],
    ["a held Enter acts once", [["linha", "keydown", "Enter"], ["linha", "keydown", "Enter", true], ["linha", "keydown", "Enter", true]], 1],
    ["Space acts on its release, not before", [["linha", "keydown", " "]], 0],
    ["Space pressed and released", [["linha", "keydown", " "], ["linha", "keyup", " "]], 1],
    ["a Space released without its press here", [["linha", "keyup", " "]], 0],
    ["two Space presses", [["linha", "keydown", " "], ["linha", "keyup", " "], ["linha", "keydown", " "], ["linha", "keyup", " "]], 2],
    ["other keys do nothing", [["linha", "keydown", "a"], ["linha", "keyup", "a"], ["linha", "keydown", "Tab"]], 0],
    ["keys on a control inside the row are that control's", [["dentro", "keydown", "Enter"], ["dentro", "keydown", " "], ["dentro", "keyup", " "]], 0],
  ])("%s", (_, teclas, esperado) => {
    desenhar(false);
    for (const [onde, tipo, key, repeat] of teclas) {
      tecla(onde === "linha" ? linha() : caixa.querySelector<HTMLElement>("#dentro")!, tipo, key, repeat);
    }
    expect(vezes).toBe(esperado);
  });

  test("Space does not scroll the page and Enter submits nothing", () => {
    desenhar(false);
    expect(tecla(linha(), "keydown", " ").defaultPrevented).toBe(true);
    expect(tecla(linha(), "keyup", " ").defaultPrevented).toBe(true);
    expect(tecla(linha(), "keydown", "Enter").defaultPrevented).toBe(true);
  });

  test("a Space held when the focus leaves the row does not act on its release later", () => {
    desenhar(false);
    linha().focus();
    tecla(linha(), "keydown", " ");
    act(() => caixa.querySelector<HTMLElement>("#antes")!.focus());
    linha().focus();
    tecla(linha(), "keyup", " ");
    expect(vezes).toBe(0);
  });

  test("a click acts", () => {
    desenhar(false);
    act(() => linha().click());
    expect(vezes).toBe(1);
  });
});
