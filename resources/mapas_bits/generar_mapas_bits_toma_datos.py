#!/usr/bin/env python3
"""Draws the picture buttons of the measuring screens and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_toma_datos.py
Each button is 32 x 22 pixels in three looks: released (light face, grey border), pressed
(darker face, black border, glyph one pixel down and right) and focused (light face, blue
double border). The drawing helpers and the PNG encoder are those of generar_mapas_bits.py.
"""
import math

from generar_mapas_bits import canvas, fill, frame, png, thick_line

WIDTH, HEIGHT = 32, 22
FACE = (236, 236, 236)
PRESSED_FACE = (170, 170, 170)
BORDER = (90, 90, 90)
FOCUS = (0, 60, 220)
INK = (0, 0, 0)
RED = (210, 0, 0)
BLUE = (0, 0, 200)
GREY = (120, 120, 120)
WHITE = (255, 255, 255)


def disc(c, cx, cy, r, color):
    for y in range(len(c)):
        for x in range(len(c[0])):
            if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= r:
                c[y][x] = color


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


def measure_only(c, s):
    """The target without the beam, crossed out in grey: measure without storing."""
    ring(c, 16 + s, 11 + s, 6.5, 1.5, INK)
    thick_line(c, [(16 + s, 3 + s), (16 + s, 19 + s)], 1.0, INK)
    thick_line(c, [(8 + s, 11 + s), (24 + s, 11 + s)], 1.0, INK)
    thick_line(c, [(7 + s, 19 + s), (25 + s, 3 + s)], 1.6, GREY)


def offset(c, s):
    """A measured target and the offset point beside it, with the arrow between them."""
    ring(c, 9 + s, 11 + s, 4.5, 1.4, INK)
    disc(c, 24 + s, 11 + s, 3.0, RED)
    thick_line(c, [(14 + s, 11 + s), (20 + s, 11 + s)], 1.4, BLUE)
    thick_line(c, [(17 + s, 8 + s), (20 + s, 11 + s), (17 + s, 14 + s)], 1.4, BLUE)


def plan(c, s):
    """Points joined by a line on a plan: the graphic view."""
    pts = [(5 + s, 17 + s), (12 + s, 8 + s), (20 + s, 13 + s), (27 + s, 5 + s)]
    thick_line(c, pts, 1.2, BLUE)
    for (x, y) in pts:
        disc(c, x, y, 2.0, RED)


def search(c, s):
    """A magnifier over a prism: the prism search."""
    ring(c, 14 + s, 10 + s, 5.5, 1.6, INK)
    disc(c, 14 + s, 10 + s, 2.0, RED)
    thick_line(c, [(18 + s, 14 + s), (23 + s, 19 + s)], 2.6, INK)


def settings(c, s):
    """Three sliders: the data-collection settings."""
    for i, x in enumerate((9, 16, 23)):
        thick_line(c, [(x + s, 4 + s), (x + s, 18 + s)], 1.0, INK)
        y = (7, 14, 10)[i]
        fill(c, x - 2 + s, y - 1 + s, x + 3 + s, y + 2 + s, BLUE)


def book(c, s):
    """A field book with its lines and a pencil: edit the readings."""
    fill(c, 6 + s, 4 + s, 20 + s, 19 + s, WHITE)
    thick_line(c, [(6 + s, 4 + s), (20 + s, 4 + s), (20 + s, 19 + s), (6 + s, 19 + s), (6 + s, 4 + s)], 1.0, INK)
    for y in (8, 11, 14):
        thick_line(c, [(8 + s, y + s), (18 + s, y + s)], 0.8, GREY)
    thick_line(c, [(19 + s, 17 + s), (27 + s, 6 + s)], 2.2, RED)


def point_list(c, s):
    """A list of points with a pencil: edit the points."""
    for y in (6, 11, 16):
        disc(c, 8 + s, y + s, 1.8, RED)
        thick_line(c, [(12 + s, y + s), (20 + s, y + s)], 1.0, INK)
    thick_line(c, [(19 + s, 18 + s), (27 + s, 6 + s)], 2.2, BLUE)


def clock(c, s, running):
    """A clock face; a red dot while the timed reading runs."""
    ring(c, 16 + s, 11 + s, 7.5, 1.4, INK)
    thick_line(c, [(16 + s, 11 + s), (16 + s, 6 + s)], 1.2, INK)
    thick_line(c, [(16 + s, 11 + s), (20 + s, 11 + s)], 1.2, INK)
    if running:
        disc(c, 26 + s, 5 + s, 2.5, RED)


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


# The graphic view's own bar buttons, 23 x 23 like the map view's (released, pressed).
BAR = 23


def bar_looks(glyph):
    up = canvas(BAR, BAR, FACE)
    frame(up, BORDER)
    glyph(up, 0)
    down = canvas(BAR, BAR, PRESSED_FACE)
    frame(down, INK)
    glyph(down, 1)
    return up, down


def bar_code(c, s):
    """A label tag: choose the code."""
    thick_line(c, [(5 + s, 11 + s), (10 + s, 5 + s), (18 + s, 5 + s), (18 + s, 17 + s),
                   (10 + s, 17 + s), (5 + s, 11 + s)], 1.4, BLUE)
    disc(c, 10.5 + s, 11 + s, 1.6, INK)


def bar_number(c, s):
    """A number sign: the next point's number."""
    for x in (9, 14):
        thick_line(c, [(x + 1 + s, 4 + s), (x - 1 + s, 19 + s)], 1.4, INK)
    for y in (9, 14):
        thick_line(c, [(5 + s, y + s), (18 + s, y + s)], 1.4, INK)


def bar_height(c, s):
    """A pole with its prism: the target height."""
    thick_line(c, [(11.5 + s, 8 + s), (11.5 + s, 20 + s)], 1.6, INK)
    disc(c, 11.5 + s, 6 + s, 3.0, RED)


def bar_measure(c, s):
    """The prism target: measure and store."""
    ring(c, 11.5 + s, 11.5 + s, 6.5, 1.5, INK)
    disc(c, 11.5 + s, 11.5 + s, 2.5, RED)


def bar_delete(c, s):
    """The last point of a line crossed out: delete the last point."""
    thick_line(c, [(3 + s, 18 + s), (11 + s, 12 + s)], 1.4, BLUE)
    disc(c, 11 + s, 12 + s, 2.5, INK)
    thick_line(c, [(13 + s, 4 + s), (20 + s, 11 + s)], 1.6, RED)
    thick_line(c, [(20 + s, 4 + s), (13 + s, 11 + s)], 1.6, RED)


def main():
    # The full reading, graphic view, prism search and settings buttons show the station
    # readings screen's pictures (generar_mapas_bits_lecturas.py): one picture an id.
    glyphs = (("angulos", angles), ("medir_sin_grabar", measure_only), ("desplazado", offset),
              ("editar_lecturas", book), ("editar_puntos", point_list),
              ("temporizada", lambda c, s: clock(c, s, False)),
              ("temporizada_activa", lambda c, s: clock(c, s, True)))
    # Buttons that show one picture in every state.
    one_look = {"medir_sin_grabar", "temporizada", "temporizada_activa"}
    for name, glyph in (("codigo", bar_code), ("numero", bar_number), ("altura", bar_height),
                        ("medir", bar_measure), ("borrar", bar_delete)):
        up, down = bar_looks(glyph)
        png("vista_toma_%s.png" % name, up)
        if name in ("codigo", "borrar"):
            png("vista_toma_%s_pulsado.png" % name, down)
    for name, glyph in glyphs:
        up, down, focus = looks(glyph)
        png("toma_%s_normal.png" % name, up)
        if name in one_look:
            continue
        png("toma_%s_pulsado.png" % name, down)
        png("toma_%s_foco.png" % name, focus)


if __name__ == "__main__":
    main()
