#!/usr/bin/env python3
"""Draws the bitmaps of the plan views' tool buttons and of the drawing options' point
types, and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_plano.py
Tool buttons are 24 x 24 pixels (14 dialog units), with a normal look and, for the modes
that stay on, a focus look with an orange frame; the point-type pictures are 16 x 16.
The drawing helpers and the PNG encoder are those of generar_mapas_bits.py.
"""
import math

from generar_mapas_bits import canvas, fill, frame, png, thick_line, triangle

SIDE = 24
FACE = (240, 240, 240)
BORDER = (64, 64, 64)
FOCUS = (255, 160, 0)
INK = (0, 0, 0)
BLUE = (0, 0, 200)
RED = (210, 0, 0)
GREEN = (0, 140, 0)


def ring(c, cx, cy, r, width, color):
    """Every pixel whose centre lies within width/2 of the circle of radius r."""
    for y in range(len(c)):
        for x in range(len(c[0])):
            if abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r) <= width / 2.0:
                c[y][x] = color


def button(glyph, focus=False):
    c = canvas(SIDE, SIDE, FACE)
    frame(c, BORDER)
    if focus:
        frame(c, FOCUS, 2)
    glyph(c)
    return c


def magnifier(c):
    ring(c, 10, 10, 5.5, 1.6, INK)
    thick_line(c, [(14.5, 14.5), (20, 20)], 3.0, INK)


def zoom_in(c):
    magnifier(c)
    fill(c, 7, 9, 14, 11, BLUE)
    fill(c, 9, 7, 11, 14, BLUE)


def zoom_out(c):
    magnifier(c)
    fill(c, 7, 9, 14, 11, BLUE)


def window_zoom(c):
    for x in range(4, 20, 3):  # a dashed box
        fill(c, x, 5, x + 2, 6, INK)
        fill(c, x, 18, x + 2, 19, INK)
    for y in range(5, 19, 3):
        fill(c, 4, y, 5, y + 2, INK)
        fill(c, 19, y, 20, y + 2, INK)
    fill(c, 9, 9, 15, 15, BLUE)


def fit_all(c):
    frame_box = [(7, 7), (17, 7), (17, 17), (7, 17), (7, 7)]
    thick_line(c, frame_box, 1.2, BLUE)
    for (x0, y0, x1, y1) in ((4, 4, 8, 8), (20, 4, 16, 8), (4, 20, 8, 16), (20, 20, 16, 16)):
        thick_line(c, [(x0, y0), (x1, y1)], 1.6, INK)
        thick_line(c, [(x0, y0), (x0 + (2 if x1 > x0 else -2) * 1.5, y0)], 1.6, INK)
        thick_line(c, [(x0, y0), (x0, y0 + (2 if y1 > y0 else -2) * 1.5)], 1.6, INK)


def previous_view(c):
    # An arc turning back to the left with its arrow head.
    points = [(12 + 6 * math.cos(a), 13 - 6 * math.sin(a))
              for a in [math.radians(d) for d in range(-60, 181, 15)]]
    thick_line(c, points, 2.0, GREEN)
    triangle(c, (2.5, 12), (9.5, 12), (6, 17), GREEN)


def pan(c):
    for (x1, y1) in ((12, 3), (12, 21), (3, 12), (21, 12)):
        thick_line(c, [(12, 12), (x1, y1)], 1.8, INK)
    triangle(c, (12, 2), (9, 6), (15, 6), INK)
    triangle(c, (12, 22), (9, 18), (15, 18), INK)
    triangle(c, (2, 12), (6, 9), (6, 15), INK)
    triangle(c, (22, 12), (18, 9), (18, 15), INK)


def stake_out(c):
    # A stake on its point: the pick of a point for stake-out.
    thick_line(c, [(12, 20), (12, 6)], 2.0, RED)
    triangle(c, (12, 4), (17, 7), (12, 10), RED)
    thick_line(c, [(6, 20), (18, 20)], 1.6, INK)


def information(c):
    # An arrow pointer and an "i": the information of the picked point.
    triangle(c, (4, 3), (4, 15), (12, 11), INK)
    thick_line(c, [(7, 11), (10, 18)], 2.0, INK)
    fill(c, 16, 7, 19, 10, BLUE)
    fill(c, 16, 12, 19, 21, BLUE)


def options(c):
    # A list of ticked lines.
    for y in (6, 12, 18):
        fill(c, 5, y - 2, 9, y + 2, (255, 255, 255))
        frame_box = [(5, y - 2), (9, y - 2), (9, y + 2), (5, y + 2), (5, y - 2)]
        thick_line(c, frame_box, 1.0, INK)
        fill(c, 11, y - 1, 20, y + 1, BLUE)
    thick_line(c, [(6, 6), (7, 7.5), (9.5, 4)], 1.3, GREEN)
    thick_line(c, [(6, 18), (7, 19.5), (9.5, 16)], 1.3, GREEN)


def quick_profile(c):
    # A profile line over a ruler: the quick profile of the surface view.
    thick_line(c, [(3, 17), (5, 17)], 1.0, INK)
    fill(c, 3, 18, 21, 19, INK)
    for x in range(3, 22, 3):
        fill(c, x, 16, x + 1, 18, INK)
    thick_line(c, [(3, 12), (7, 7), (11, 10), (15, 5), (21, 9)], 1.8, GREEN)


def point_type(kind):
    c = canvas(16, 16, (255, 255, 255))
    if kind == "cuadrado":
        fill(c, 6, 6, 11, 11, INK)
    else:
        thick_line(c, [(3.5, 3.5), (12.5, 12.5)], 1.2, INK)
        thick_line(c, [(12.5, 3.5), (3.5, 12.5)], 1.2, INK)
    return c


def main():
    for name, glyph in (("ampliar", zoom_in), ("reducir", zoom_out), ("encuadrar", fit_all),
                        ("vista_anterior", previous_view)):
        png(f"plano_{name}.png", button(glyph))
        png(f"plano_{name}_foco.png", button(glyph, True))
    png("plano_perfil.png", button(quick_profile))
    png("plano_perfil_foco.png", button(quick_profile, True))
    for name, glyph in (("ventana", window_zoom), ("desplazar", pan), ("replantear", stake_out),
                        ("informacion", information), ("opciones", options)):
        png(f"plano_{name}.png", button(glyph))
        png(f"plano_{name}_foco.png", button(glyph, True))
    png("tipo_punto_cuadrado.png", point_type("cuadrado"))
    png("tipo_punto_aspa.png", point_type("aspa"))


if __name__ == "__main__":
    main()
