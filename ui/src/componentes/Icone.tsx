import type { CSSProperties, ComponentType } from "react";

export interface PropsDeGlifo {
  size?: number | string;
  strokeWidth?: number | string;
  style?: CSSProperties;
  "aria-hidden"?: boolean;
}

export interface PropsDeIcone {
  i: ComponentType<PropsDeGlifo>;
  s?: number;
  style?: CSSProperties;
  w?: number;
}

/** A line glyph at a square size, drawn in the current text colour. */
export function Icone({ i: Glifo, s = 16, style, w }: PropsDeIcone) {
  return (
    <Glifo
      size={s}
      strokeWidth={w}
      aria-hidden
      style={{ width: s, height: s, flex: "none", ...style }}
    />
  );
}
