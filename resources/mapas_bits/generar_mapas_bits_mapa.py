#!/usr/bin/env python3
"""Draws the bitmaps of the map view's command bar and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_mapa.py
Each button has a released and a pressed look, 23 x 23 pixels (the bar copies them into
24 x 24 cells): a light face with a dark border; pressed, a darker face with a black border
and the glyph one pixel down and to the right. The drawing helpers and the PNG encoder are
those of generar_mapas_bits.py.
"""
import math

from generar_mapas_bits import canvas, fill, frame, png, thick_line, triangle

SIDE = 23
FACE = (236, 236, 236)
PRESSED_FACE = (160, 160, 160)
BORDER = (80, 80, 80)
INK = (0, 0, 0)
BLUE = (0, 0, 200)
RED = (210, 0, 0)
GREEN = (0, 140, 0)
YELLOW = (250, 210, 40)
WHITE = (255, 255, 255)


def ring(c, cx, cy, r, width, color):
    """Every pixel whose centre lies within width/2 of the circle of radius r."""
    for y in range(len(c)):
        for x in range(len(c[0])):
            if abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r) <= width / 2.0:
                c[y][x] = color


def disc(c, cx, cy, r, color):
    for y in range(len(c)):
        for x in range(len(c[0])):
            if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= r:
                c[y][x] = color


def button(glyph, pressed):
    c = canvas(SIDE, SIDE, PRESSED_FACE if pressed else FACE)
    frame(c, INK if pressed else BORDER)
    glyph(c, 1 if pressed else 0)
    return c


def magnifier(c, s):
    ring(c, 9.5 + s, 9.5 + s, 5.5, 1.6, INK)
    thick_line(c, [(13.8 + s, 13.8 + s), (19 + s, 19 + s)], 3.0, INK)


def zoom_in(c, s):
    magnifier(c, s)
    fill(c, 7 + s, 9 + s, 13 + s, 11 + s, BLUE)
    fill(c, 9 + s, 7 + s, 11 + s, 13 + s, BLUE)


def zoom_out(c, s):
    magnifier(c, s)
    fill(c, 7 + s, 9 + s, 13 + s, 11 + s, BLUE)


def fit_all(c, s):
    box = [(7 + s, 7 + s), (16 + s, 7 + s), (16 + s, 16 + s), (7 + s, 16 + s), (7 + s, 7 + s)]
    thick_line(c, box, 1.2, BLUE)
    for (x0, y0, dx, dy) in ((4, 4, 1, 1), (19, 4, -1, 1), (4, 19, 1, -1), (19, 19, -1, -1)):
        x0, y0 = x0 + s, y0 + s
        thick_line(c, [(x0, y0), (x0 + 3 * dx, y0 + 3 * dy)], 1.5, INK)
        thick_line(c, [(x0, y0), (x0 + 3 * dx, y0)], 1.5, INK)
        thick_line(c, [(x0, y0), (x0, y0 + 3 * dy)], 1.5, INK)


def window_zoom(c, s):
    for x in range(4, 19, 3):
        fill(c, x + s, 4 + s, x + 2 + s, 5 + s, INK)
        fill(c, x + s, 17 + s, x + 2 + s, 18 + s, INK)
    for y in range(4, 18, 3):
        fill(c, 4 + s, y + s, 5 + s, y + 2 + s, INK)
        fill(c, 17 + s, y + s, 18 + s, y + 2 + s, INK)
    fill(c, 8 + s, 8 + s, 14 + s, 14 + s, BLUE)


def layers(c, s):
    # Three sheets stacked, seen slantwise.
    for k, color in ((2, (120, 120, 120)), (1, (0, 120, 200)), (0, YELLOW)):
        y = 7 + 4 * k + s
        sheet = [(3 + s, y + 3), (11 + s, y - 1), (19 + s, y + 3), (11 + s, y + 7)]
        triangle(c, sheet[0], sheet[1], sheet[2], color)
        triangle(c, sheet[0], sheet[2], sheet[3], color)
        thick_line(c, sheet + [sheet[0]], 1.0, INK)


def previous_view(c, s):
    points = [(11.5 + s + 6 * math.cos(a), 12.5 + s - 6 * math.sin(a))
              for a in [math.radians(d) for d in range(-60, 181, 15)]]
    thick_line(c, points, 2.0, GREEN)
    triangle(c, (2 + s, 12 + s), (9 + s, 12 + s), (5.5 + s, 17 + s), GREEN)


def pick_point(c, s):
    ring(c, 11.5 + s, 11.5 + s, 6, 1.4, INK)
    for (x0, y0, x1, y1) in ((11.5, 2, 11.5, 7), (11.5, 16, 11.5, 21), (2, 11.5, 7, 11.5),
                             (16, 11.5, 21, 11.5)):
        thick_line(c, [(x0 + s, y0 + s), (x1 + s, y1 + s)], 1.4, INK)
    disc(c, 11.5 + s, 11.5 + s, 2.2, RED)


def properties(c, s):
    # A label "Aa" over a line of text.
    thick_line(c, [(3 + s, 15 + s), (7 + s, 4 + s), (11 + s, 15 + s)], 1.8, BLUE)
    thick_line(c, [(5 + s, 11 + s), (9 + s, 11 + s)], 1.5, BLUE)
    ring(c, 15.5 + s, 12.5 + s, 2.5, 1.4, BLUE)
    thick_line(c, [(18 + s, 9.5 + s), (18 + s, 15 + s)], 1.4, BLUE)
    fill(c, 3 + s, 18 + s, 20 + s, 19 + s, INK)


def follow_marker(c, s):
    # The marker's square in the middle of the window, arrows bringing the view to it.
    fill(c, 9 + s, 9 + s, 14 + s, 14 + s, BLUE)
    for (x0, y0, x1, y1) in ((2, 2, 7, 7), (21, 2, 16, 7), (2, 21, 7, 16), (21, 21, 16, 16)):
        thick_line(c, [(x0 + s, y0 + s), (x1 + s, y1 + s)], 1.5, INK)
    for (a, b, d) in (((7, 7), (4, 7), (7, 4)), ((16, 7), (19, 7), (16, 4)),
                      ((7, 16), (4, 16), (7, 19)), ((16, 16), (19, 16), (16, 19))):
        triangle(c, (a[0] + s, a[1] + s), (b[0] + s, b[1] + s), (d[0] + s, d[1] + s), INK)


def information(c, s):
    disc(c, 11.5 + s, 11.5 + s, 8.5, BLUE)
    fill(c, 10 + s, 5 + s, 13 + s, 8 + s, WHITE)
    fill(c, 10 + s, 10 + s, 13 + s, 18 + s, WHITE)


def segment(c, s):
    for k in range(0, 12, 3):
        thick_line(c, [(4 + k + s, 18 - k + s), (5.5 + k + s, 16.5 - k + s)], 1.6, INK)
    disc(c, 4 + s, 18 + s, 2.2, RED)
    disc(c, 18 + s, 5 + s, 2.2, RED)


def factor(c, s):
    # A profile line with a vertical double arrow: the heights drawn larger.
    thick_line(c, [(2 + s, 16 + s), (8 + s, 12 + s), (13 + s, 14 + s), (20 + s, 7 + s)], 1.6, GREEN)
    thick_line(c, [(17 + s, 6 + s), (17 + s, 19 + s)], 1.2, INK)
    triangle(c, (17 + s, 3 + s), (14.5 + s, 7 + s), (19.5 + s, 7 + s), INK)
    triangle(c, (17 + s, 21 + s), (14.5 + s, 17 + s), (19.5 + s, 17 + s), INK)
    thick_line(c, [(3 + s, 4 + s), (6 + s, 8 + s)], 1.2, RED)
    thick_line(c, [(6 + s, 4 + s), (3 + s, 8 + s)], 1.2, RED)


def ruler(c, s):
    body = [(2 + s, 15 + s), (15 + s, 2 + s), (21 + s, 8 + s), (8 + s, 21 + s)]
    triangle(c, body[0], body[1], body[2], YELLOW)
    triangle(c, body[0], body[2], body[3], YELLOW)
    thick_line(c, body + [body[0]], 1.0, INK)
    for k in range(1, 6):
        x, y = 2 + 2.2 * k + s, 15 - 2.2 * k + s
        length = 3 if k % 2 else 2
        thick_line(c, [(x, y), (x + length, y + length)], 1.0, INK)


def measure(c, s):
    ruler(c, s)


def pan_or_measure(c, s):
    # A polyline of measured points.
    points = [(3 + s, 18 + s), (9 + s, 8 + s), (15 + s, 14 + s), (20 + s, 4 + s)]
    thick_line(c, points, 1.6, RED)
    for (x, y) in points:
        disc(c, x, y, 2.0, BLUE)


def remove_last(c, s):
    points = [(3 + s, 18 + s), (9 + s, 8 + s), (14 + s, 13 + s)]
    thick_line(c, points, 1.6, RED)
    for (x, y) in points[:-1]:
        disc(c, x, y, 2.0, BLUE)
    thick_line(c, [(14 + s, 3 + s), (20 + s, 9 + s)], 2.0, RED)
    thick_line(c, [(20 + s, 3 + s), (14 + s, 9 + s)], 2.0, RED)


def show_result(c, s):
    # A result box with an equals sign.
    fill(c, 3 + s, 4 + s, 20 + s, 19 + s, WHITE)
    thick_line(c, [(3 + s, 4 + s), (20 + s, 4 + s), (20 + s, 19 + s), (3 + s, 19 + s), (3 + s, 4 + s)],
               1.0, INK)
    fill(c, 7 + s, 8 + s, 16 + s, 10 + s, BLUE)
    fill(c, 7 + s, 13 + s, 16 + s, 15 + s, BLUE)


def end_measure(c, s):
    # A door with an arrow leaving through it.
    fill(c, 4 + s, 3 + s, 12 + s, 20 + s, (150, 90, 40))
    disc(c, 10 + s, 12 + s, 1.0, YELLOW)
    thick_line(c, [(12 + s, 11.5 + s), (19 + s, 11.5 + s)], 2.0, RED)
    triangle(c, (21 + s, 11.5 + s), (17 + s, 8 + s), (17 + s, 15 + s), RED)


BUTTONS = (
    ("zoom_extension", fit_all),
    ("zoom_ventana", window_zoom),
    ("ampliar_zoom", zoom_in),
    ("reducir_zoom", zoom_out),
    ("capas", layers),
    ("zoom_anterior", previous_view),
    ("seleccionar_punto", pick_point),
    ("propiedades", properties),
    ("seguir_marca", follow_marker),
    ("informacion", information),
    ("segmento", segment),
    ("factor", factor),
    ("medir", measure),
    ("alternar_medicion", pan_or_measure),
    ("borrar_ultimo_punto", remove_last),
    ("mostrar_medicion", show_result),
    ("terminar_medicion", end_measure),
)


def main():
    for name, glyph in BUTTONS:
        png(f"mapa_{name}.png", button(glyph, False))
        png(f"mapa_{name}_pulsado.png", button(glyph, True))


if __name__ == "__main__":
    main()
