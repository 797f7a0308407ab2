import type { CSSProperties } from "react";

/** The inline style of a loader glyph while a call runs. */
export const ESTILO_GIRANDO: CSSProperties = { animation: "spin 1s linear infinite" };
