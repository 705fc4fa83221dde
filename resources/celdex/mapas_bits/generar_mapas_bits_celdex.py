#!/usr/bin/env python3
"""Draws the grid library's bitmaps and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_celdex.py
The title buttons (36 x 21) are drawn as the program's, with the library's grey title bar
at their corners. The buttons under the grid are 39 x 31 pixels in three looks (normal,
pressed, focused; a disabled button shows its pressed look): insert (a green plus),
delete (a red minus), undo (a curved arrow), search (a magnifying glass) and the second
row action (a picture); the caption button's two faces carry no glyph. The image list of
image cells is a strip of four 16 x 16 images on white (the transparent colour). The
drawing helpers are those of the program's generator.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "mapas_bits"))
import generar_mapas_bits as base  # noqa: E402

TITLE_GREY = (174, 174, 174)
W, H = 39, 31


def title_button(glyph, look):
    c = base.button(glyph, look)
    for x, y in ((0, 0), (base.WIDTH - 1, 0), (0, base.HEIGHT - 1), (base.WIDTH - 1, base.HEIGHT - 1)):
        c[y][x] = TITLE_GREY
    return c


def face(look):
    colors = {"normal": (236, 233, 216), "pulsado": (170, 170, 160), "foco": (236, 233, 216)}
    c = base.canvas(W, H, colors[look])
    base.frame(c, (0, 0, 0) if look == "pulsado" else (90, 90, 90))
    if look == "foco":
        base.frame(c, base.FOCUS, 2)
    return c


def plus(c, s, color):
    base.thick_line(c, [(19.5 + s, 7 + s), (19.5 + s, 24 + s)], 4, color)
    base.thick_line(c, [(11 + s, 15.5 + s), (28 + s, 15.5 + s)], 4, color)


def minus(c, s, color):
    base.thick_line(c, [(11 + s, 15.5 + s), (28 + s, 15.5 + s)], 4, color)


def undo(c, s, color):
    points = [(19.5 + s + 7 * math.cos(a), 17 + s + 7 * math.sin(a))
              for a in [math.pi * (1.1 - 0.1 * i) for i in range(0, 14)]]
    base.thick_line(c, points, 2.6, color)
    base.triangle(c, (8 + s, 12 + s), (16 + s, 12 + s), (12 + s, 20 + s), color)


def magnifier(c, s, color):
    base.disc(c, 16 + s, 13 + s, 7, color, inner=4.6)
    base.thick_line(c, [(21 + s, 18 + s), (28 + s, 25 + s)], 3.4, color)


def picture(c, s, color):
    base.fill(c, 10 + s, 8 + s, 29 + s, 23 + s, (255, 255, 255))
    for x in range(10 + s, 29 + s):
        c[8 + s][x] = c[22 + s][x] = color
    for y in range(8 + s, 23 + s):
        c[y][10 + s] = c[y][28 + s] = color
    base.triangle(c, (12 + s, 21 + s), (18 + s, 13 + s), (24 + s, 21 + s), (0, 140, 0))
    base.disc(c, 24 + s, 12 + s, 2, (230, 170, 0))


def grid_button(glyph, color, look):
    c = face(look)
    s = 1 if look == "pulsado" else 0
    if glyph:
        glyph(c, s, color)
    return c


def images():
    """Four 16 x 16 images on white: a red flag, a blue disc, a green triangle, a stake."""
    c = base.canvas(64, 16, (255, 255, 255))
    base.fill(c, 3, 2, 5, 15, (80, 40, 0))
    base.triangle(c, (5, 2), (13, 5), (5, 8), (220, 0, 0))
    base.disc(c, 24, 8, 6, (0, 0, 220))
    base.triangle(c, (33, 14), (40, 2), (47, 14), (0, 160, 0))
    base.fill(c, 55, 1, 57, 12, (120, 70, 20))
    base.triangle(c, (53, 12), (59, 12), (56, 15), (120, 70, 20))
    return c


def main():
    looks = ("normal", "pulsado", "foco")
    for name, glyph in {"aceptar": base.tick, "cancelar": base.cross,
                        "extra": base.down_triangle}.items():
        for look in looks:
            base.png(f"titulo_{name}_{look}.png", title_button(glyph, look))
    buttons = {"insertar": (plus, (0, 150, 0)), "eliminar": (minus, (210, 0, 0)),
               "deshacer": (undo, (0, 0, 180)), "buscar": (magnifier, (40, 40, 40)),
               "accion2": (picture, (40, 40, 40))}
    for name, (glyph, color) in buttons.items():
        for look in looks:
            base.png(f"{name}_{look}.png", grid_button(glyph, color, look))
    base.png("etiqueta_normal.png", grid_button(None, None, "normal"))
    base.png("etiqueta_pulsado.png", grid_button(None, None, "pulsado"))
    base.png("imagenes.png", images())


if __name__ == "__main__":
    main()
