import { describe, expect, test } from "vitest";
import { escolherIdioma } from ".";

describe("escolherIdioma", () => {
  test.each([
    ["pt_BR", "pt-BR"],
    ["pt_PT", "pt-PT"],
    ["PT-ao", "pt-PT"],
    ["pt", "pt-BR"],
    ["pt-PTX", "pt-BR"],
    ["  fr-CA  ", "fr"],
    ["EN_us", "en"],
    ["zh-Hant-TW", "en"],
    ["", "pt-BR"],
    ["-en", "pt-BR"],
    ["pt_ao_x", "pt-BR"],
    ["ar", "ar"],
    ["ja-JP", "ja"],
  ])("%j gives %s", (texto, tag) => {
    expect(escolherIdioma(texto)).toBe(tag);
  });
});
