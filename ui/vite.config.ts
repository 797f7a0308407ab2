import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";

const fontes = (pacote: string) =>
  fileURLToPath(new URL(`./node_modules/@fontsource/${pacote}/files`, import.meta.url));

// The page is served by the program from its own table of files under a strict
// content security policy: relative addresses, no inline script, every font as a
// file of its own, and the window and dialog interfaces split off to load on demand.
export default defineConfig({
  base: "./",
  plugins: [react()],
  resolve: {
    alias: {
      "@fontes-inter": fontes("inter"),
      "@fontes-montserrat": fontes("montserrat"),
      "@fontes-arabe": fontes("ibm-plex-sans-arabic"),
    },
  },
  server: {
    fs: { allow: [fileURLToPath(new URL("..", import.meta.url))] },
  },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: false,
    target: "es2022",
    chunkSizeWarningLimit: 2000,
    reportCompressedSize: false,
  },
  test: {
    include: ["src/**/*.test.{ts,tsx}", "testes/**/*.test.{ts,tsx}"],
    environment: "node",
  },
});
