// The sample sites and countries show the same addresses as the program: the
// catalogue's own search and removal pages and the native table of authorities.
// Both live outside the page, so they are read here as the program's build reads them.
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, test } from "vitest";
import { CATALOGO_DE_EXEMPLO, PAISES_DE_EXEMPLO } from ".";

const BIBLIOTECA = resolve(__dirname, "../../../libs/privacidade");

interface SiteDoCatalogo {
  id: string;
  dominio: string;
  busca: string | null;
  remocao: string;
}

const catalogo: SiteDoCatalogo[] = JSON.parse(
  readFileSync(resolve(BIBLIOTECA, "dados/catalogo.json"), "utf8"),
).sites;

/** The authorities' table: country code → law, letter language and complaint address. */
function autoridadesDoPrograma(): Map<string, { lei: string; idioma: string; url: string }> {
  const registros = readFileSync(resolve(BIBLIOTECA, "include/privacidade/registros/registros.hpp"), "utf8");
  const enumeracao = /enum class Pais \{([^}]*)\}/.exec(registros);
  if (!enumeracao) throw new Error("enum class Pais not found");
  const paises = enumeracao[1].split(",").map((p) => p.trim());

  const leis = readFileSync(resolve(BIBLIOTECA, "src/regras/leis.cpp"), "utf8");
  const linhas = [...leis.matchAll(/\{Lei::(\w+), Idioma::(\w+), "([^"]*)"\}/g)];
  // The table is written in the enumeration's order, one row per country.
  expect(linhas).toHaveLength(paises.length);
  return new Map(linhas.map(([, lei, idioma, url], i) => [paises[i], { lei, idioma, url }]));
}

describe("sample data against the program's own sources", () => {
  test.each(CATALOGO_DE_EXEMPLO.map((s) => [s.id, s] as const))(
    "site %s: domain, search and removal addresses of the built-in catalogue",
    (id, site) => {
      const doCatalogo = catalogo.find((s) => s.id === id);
      expect(doCatalogo, `${id} is not in the catalogue`).toBeDefined();
      expect({ dominio: site.dominio, busca: site.busca, remocao: site.remocao }).toEqual({
        dominio: doCatalogo!.dominio,
        busca: doCatalogo!.busca,
        remocao: doCatalogo!.remocao,
      });
    },
  );

  test("each sample country has its authority's address, law and letter language", () => {
    const autoridades = autoridadesDoPrograma();
    expect(autoridades.get("br")?.url).toMatch(/^https:\/\/www\.gov\.br\//);
    for (const linha of PAISES_DE_EXEMPLO) {
      expect({ pais: linha.pais, lei: linha.lei, idioma: linha.idioma, url: linha.autoridade_url }).toEqual({
        pais: linha.pais,
        ...autoridades.get(linha.pais),
      });
    }
  });
});
