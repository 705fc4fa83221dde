#!/usr/bin/env python3
"""Draws the picture buttons of the station readings screen and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_lecturas.py
The measure button is 64 x 40 pixels (normal, pressed and disabled looks); the other
buttons are 24 x 24 pixels, as the points map's tool buttons (whose information picture,
334, the screen shares). The drawing helpers and the PNG encoder are those of
generar_mapas_bits.py.
"""
import math

from generar_mapas_bits import canvas, disc, fill, frame, png, thick_line, triangle
from generar_mapas_bits_plano import ring

SIDE = 24
FACE = (240, 240, 240)
PRESSED = (150, 150, 150)
DISABLED_INK = (170, 170, 170)
BORDER = (64, 64, 64)
INK = (0, 0, 0)
RED = (210, 0, 0)
BLUE = (0, 0, 200)
GREEN = (0, 140, 0)
BROWN = (150, 100, 40)


def small(glyph, look="normal"):
    c = canvas(SIDE, SIDE, PRESSED if look == "pulsado" else FACE)
    frame(c, INK if look == "pulsado" else BORDER)
    glyph(c, 1 if look == "pulsado" else 0)
    return c


def measure(look):
    """A target cross in a ring beside the caption bar of a total station's beam."""
    w, h = 64, 40
    face = {"normal": (214, 226, 242), "pulsado": (150, 170, 200), "inactivo": (225, 225, 225)}[look]
    c = canvas(w, h, face)
    frame(c, (0, 0, 0) if look == "pulsado" else (90, 110, 140))
    s = 1 if look == "pulsado" else 0
    red = DISABLED_INK if look == "inactivo" else RED
    ink = DISABLED_INK if look == "inactivo" else INK
    ring(c, 20 + s, 20 + s, 11, 2.4, red)
    thick_line(c, [(20 + s, 5 + s), (20 + s, 35 + s)], 1.6, red)
    thick_line(c, [(5 + s, 20 + s), (35 + s, 20 + s)], 1.6, red)
    disc(c, 20 + s, 20 + s, 2.5, red)
    # The beam: three strokes from the target to the right.
    for k, y in enumerate((12, 20, 28)):
        thick_line(c, [(38 + s, y + s), (58 + s - 3 * abs(k - 1), y + s)], 2.0, ink)
    return c


def pencil(c, s):
    thick_line(c, [(6 + s, 18 + s), (17 + s, 7 + s)], 4.0, (230, 170, 0))
    triangle(c, (4 + s, 20 + s), (5 + s, 15 + s), (9 + s, 19 + s), INK)
    fill(c, 4 + s, 20 + s, 20 + s, 21 + s, BLUE)


def gear(c, s):
    steel = (80, 90, 110)
    cx, cy = 12 + s, 12 + s
    for k in range(8):
        a = k * math.pi / 4
        thick_line(c, [(cx + 5 * math.cos(a), cy + 5 * math.sin(a)),
                       (cx + 9 * math.cos(a), cy + 9 * math.sin(a))], 3.0, steel)
    disc(c, cx, cy, 7, steel)
    disc(c, cx, cy, 2.5, FACE)


def instrument(c, s):
    """A total station on its tripod."""
    fill(c, 8 + s, 4 + s, 16 + s, 11 + s, (230, 170, 0))
    fill(c, 10 + s, 6 + s, 14 + s, 9 + s, INK)
    thick_line(c, [(12 + s, 11 + s), (5 + s, 21 + s)], 1.6, BROWN)
    thick_line(c, [(12 + s, 11 + s), (12 + s, 21 + s)], 1.6, BROWN)
    thick_line(c, [(12 + s, 11 + s), (19 + s, 21 + s)], 1.6, BROWN)


def magnifier(c, s):
    ring(c, 10 + s, 10 + s, 5.5, 2.2, INK)
    thick_line(c, [(14 + s, 14 + s), (20 + s, 20 + s)], 3.0, INK)


def prism_search(c, s):
    """The magnifier over a prism: the remote prism search."""
    disc(c, 10 + s, 10 + s, 4.0, BLUE)
    magnifier(c, s)


def offset(c, s):
    """A measured point and, beside it, the offset point it stands for."""
    disc(c, 7 + s, 16 + s, 3.0, BLUE)
    thick_line(c, [(9 + s, 14 + s), (17 + s, 7 + s)], 1.6, RED)
    triangle(c, (14 + s, 5 + s), (20 + s, 4 + s), (18 + s, 10 + s), RED)
    ring(c, 18 + s, 6 + s, 2.5, 1.4, INK)


def plan(look):
    """A plan: a grid, a traverse of three stations; pressed and focus looks."""
    c = canvas(SIDE, SIDE, PRESSED if look == "pulsado" else FACE)
    frame(c, INK if look == "pulsado" else BORDER)
    if look == "foco":
        frame(c, (255, 160, 0), 2)
    s = 1 if look == "pulsado" else 0
    for k in (7, 12, 17):
        thick_line(c, [(3 + s, k + s), (21 + s, k + s)], 0.8, (170, 190, 220))
        thick_line(c, [(k + s, 3 + s), (k + s, 21 + s)], 0.8, (170, 190, 220))
    pts = [(5, 18), (11, 8), (19, 14)]
    thick_line(c, [(x + s, y + s) for x, y in pts], 1.6, GREEN)
    for x, y in pts:
        triangle(c, (x - 2.5 + s, y + 2 + s), (x + 2.5 + s, y + 2 + s), (x + s, y - 2.5 + s), RED)
    return c


def main():
    for look, name in (("normal", "medir_normal"), ("pulsado", "medir_pulsado"),
                       ("inactivo", "medir_inactivo")):
        png(f"lecturas_{name}.png", measure(look))
    png("lecturas_editar.png", small(pencil))
    png("lecturas_config_toma_datos.png", small(gear))
    png("lecturas_config_equipo.png", small(instrument))
    png("lecturas_buscar_prisma.png", small(prism_search))
    png("lecturas_desplazada.png", small(offset))
    for look in ("normal", "pulsado", "foco"):
        png(f"lecturas_grafico_{look}.png", plan(look))


if __name__ == "__main__":
    main()
