#!/usr/bin/env python3
"""Draws the picture buttons of the measuring screens and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_toma_datos.py
Each button is 32 x 22 pixels in three looks: released (light face, grey border), pressed
(darker face, black border, glyph one pixel down and right) and focused (light face, blue
double border). The drawing helpers and the PNG encoder are those of generar_mapas_bits.py.
"""
import math

from generar_mapas_bits import canvas, frame, png, thick_line

WIDTH, HEIGHT = 32, 22
FACE = (236, 236, 236)
PRESSED_FACE = (170, 170, 170)
BORDER = (90, 90, 90)
FOCUS = (0, 60, 220)
INK = (0, 0, 0)
RED = (210, 0, 0)
BLUE = (0, 0, 200)


def ring(c, cx, cy, r, width, color):
    for y in range(len(c)):
        for x in range(len(c[0])):
            if abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r) <= width / 2.0:
                c[y][x] = color


def measure(c, s):
    """A prism target with a red beam reaching it: take a full reading."""
    ring(c, 21 + s, 11 + s, 6.5, 1.5, INK)
    ring(c, 21 + s, 11 + s, 2.5, 1.5, RED)
    thick_line(c, [(3 + s, 11 + s), (13 + s, 11 + s)], 2.0, RED)
    thick_line(c, [(21 + s, 3 + s), (21 + s, 19 + s)], 1.0, INK)


def angles(c, s):
    """Two rays with the arc between them: read the angles only."""
    thick_line(c, [(6 + s, 18 + s), (27 + s, 18 + s)], 1.6, INK)
    thick_line(c, [(6 + s, 18 + s), (22 + s, 4 + s)], 1.6, INK)
    points = [(6 + s + 12 * math.cos(a / 10.0), 18 + s - 12 * math.sin(a / 10.0))
              for a in range(0, 8)]
    thick_line(c, points, 1.4, BLUE)


def looks(glyph):
    up = canvas(WIDTH, HEIGHT, FACE)
    frame(up, BORDER)
    glyph(up, 0)
    down = canvas(WIDTH, HEIGHT, PRESSED_FACE)
    frame(down, INK)
    glyph(down, 1)
    focus = canvas(WIDTH, HEIGHT, FACE)
    frame(focus, FOCUS, 2)
    glyph(focus, 0)
    return up, down, focus


def main():
    for name, glyph in (("medir", measure), ("angulos", angles)):
        up, down, focus = looks(glyph)
        png("toma_%s_normal.png" % name, up)
        png("toma_%s_pulsado.png" % name, down)
        png("toma_%s_foco.png" % name, focus)


if __name__ == "__main__":
    main()
