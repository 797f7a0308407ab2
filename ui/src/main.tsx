import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { Aplicativo } from "./Aplicativo";
import "./estilo/estilo.css";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <Aplicativo />
  </StrictMode>,
);
