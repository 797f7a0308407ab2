#!/usr/bin/env python3
"""Draws the Sorvanta mark (a shield with a check, in the product's purple and
yellow) and writes it as PNG in the seven icon sizes, the packaging names and one
.ico holding the seven PNGs. Standard library only; the output is byte-for-byte
the same on every run, so the committed files can be checked against it.

    python3 icons/gerar.py [output folder, default: this script's folder]
"""
import math
import os
import struct
import sys
import zlib

TAMANHOS = (16, 24, 32, 48, 64, 128, 256)
AMOSTRAS = 4  # per axis, for anti-aliasing

ROXO = (115, 89, 173)
MAGENTA = (208, 47, 163)
AMARELO = (242, 183, 5)


def meia_largura(y):
    """Half width of the shield at height y (0 top, 1 bottom), or None outside."""
    topo, ombro, ponta = 0.08, 0.52, 0.94
    if y < topo or y > ponta:
        return None
    if y <= ombro:
        return 0.37
    t = (y - ombro) / (ponta - ombro)
    return 0.37 * math.cos(t * math.pi / 2) ** 0.75


def dentro_do_escudo(x, y):
    w = meia_largura(y)
    if w is None or abs(x - 0.5) > w:
        return False
    # The top edge dips towards the middle, like a heater shield's.
    dx = abs(x - 0.5) / 0.37
    return y >= 0.08 + 0.05 * (1 - dx * dx)


def distancia_ao_segmento(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    qx, qy = ax + t * vx, ay + t * vy
    return math.hypot(px - qx, py - qy)


def na_marca(x, y):
    pontos = ((0.33, 0.50), (0.46, 0.63), (0.68, 0.37))
    d = min(distancia_ao_segmento(x, y, *pontos[i], *pontos[i + 1]) for i in range(2))
    return d <= 0.055


def pixel(px, py, n):
    soma = [0.0, 0.0, 0.0, 0.0]
    for sy in range(AMOSTRAS):
        for sx in range(AMOSTRAS):
            x = (px + (sx + 0.5) / AMOSTRAS) / n
            y = (py + (sy + 0.5) / AMOSTRAS) / n
            if not dentro_do_escudo(x, y):
                continue
            if na_marca(x, y):
                cor = AMARELO
            else:
                t = min(1.0, max(0.0, (x + y - 0.3) / 1.2))
                cor = tuple(ROXO[i] + (MAGENTA[i] - ROXO[i]) * t for i in range(3))
            for i in range(3):
                soma[i] += cor[i]
            soma[3] += 1
    if soma[3] == 0:
        return (0, 0, 0, 0)
    cobertura = soma[3] / (AMOSTRAS * AMOSTRAS)
    return tuple(round(soma[i] / soma[3]) for i in range(3)) + (round(255 * cobertura),)


def png(n):
    linhas = bytearray()
    for py in range(n):
        linhas.append(0)
        for px in range(n):
            linhas.extend(pixel(px, py, n))

    def pedaco(tipo, dados):
        return struct.pack(">I", len(dados)) + tipo + dados + struct.pack(">I", zlib.crc32(tipo + dados))

    return (b"\x89PNG\r\n\x1a\n"
            + pedaco(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
            + pedaco(b"IDAT", zlib.compress(bytes(linhas), 9))
            + pedaco(b"IEND", b""))


def ico(imagens):
    cabeca = struct.pack("<HHH", 0, 1, len(imagens))
    deslocamento = 6 + 16 * len(imagens)
    entradas, dados = b"", b""
    for n, bytes_png in imagens:
        lado = 0 if n >= 256 else n
        entradas += struct.pack("<BBBBHHII", lado, lado, 0, 0, 1, 32, len(bytes_png), deslocamento + len(dados))
        dados += bytes_png
    return cabeca + entradas + dados


def main():
    pasta = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    imagens = [(n, png(n)) for n in TAMANHOS]
    for n, dados in imagens:
        with open(os.path.join(pasta, f"{n}x{n}.png"), "wb") as f:
            f.write(dados)
    with open(os.path.join(pasta, "128x128@2x.png"), "wb") as f:
        f.write(dict(imagens)[256])
    with open(os.path.join(pasta, "icon.ico"), "wb") as f:
        f.write(ico(imagens))


if __name__ == "__main__":
    main()
