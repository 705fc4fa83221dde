#!/usr/bin/env python3
"""Draws the picture buttons of the stake-out screens and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_replanteo.py
- "Grabar" (306) and the remote-control "Medir" (594): 29 x 22 pixels, the size of the
  measuring template's buttons: a floppy disk; a prism with radio waves.
- The map bar's stake-out buttons, 23 x 23 released and pressed, as the map view's own:
  the view-mode toggle (515/516: a plan and a circle), the previous and next design point
  (669/668, 667/666: a target with an arrow); the cross-section view's next cross-section
  file (875/873: a page with an arrow).
- The point picker's points-drawing button (431, 14 x 14 dialog units drawn 24 x 24): dots.
- The normal points set-up's drawing of DO and DR (298, 67 x 37 dialog units drawn
  108 x 62): the design line P1-P2, DO along it from P1 (blue) and DR square to it (red)
  to the staked point.
The drawing helpers and the PNG encoder are those of generar_mapas_bits.py and
generar_mapas_bits_mapa.py.
"""
from generar_mapas_bits import canvas, fill, frame, png, thick_line, triangle
from generar_mapas_bits_mapa import button, disc, ring

INK = (0, 0, 0)
BLUE = (0, 0, 200)
RED = (210, 0, 0)
FACE = (236, 236, 236)
BORDER = (80, 80, 80)


def save_disk():
    c = canvas(29, 22, FACE)
    frame(c, BORDER)
    fill(c, 8, 3, 21, 19, BLUE)
    fill(c, 11, 3, 18, 9, (220, 220, 220))
    fill(c, 15, 4, 17, 8, BLUE)
    fill(c, 10, 12, 19, 18, (255, 255, 255))
    return c


def remote_measure():
    c = canvas(29, 22, FACE)
    frame(c, BORDER)
    triangle(c, (14.5, 6), (9, 17), (20, 17), RED)
    for r in (4.0, 7.0):
        ring(c, 14.5, 11.5, r + 6, 1.0, BLUE)
    fill(c, 9, 17, 21, 19, INK)
    return c


def target(c, cx, cy):
    ring(c, cx, cy, 4.5, 1.2, RED)
    thick_line(c, [(cx - 6, cy), (cx + 6, cy)], 1.0, RED)
    thick_line(c, [(cx, cy - 6), (cx, cy + 6)], 1.0, RED)


def view_mode(c, s):
    thick_line(c, [(4 + s, 17 + s), (9 + s, 6 + s), (14 + s, 12 + s)], 1.5, INK)
    ring(c, 15 + s, 11 + s, 5.5, 1.4, BLUE)
    disc(c, 15 + s, 11 + s, 1.3, RED)


def previous_point(c, s):
    target(c, 14 + s, 11.5 + s)
    triangle(c, (2 + s, 11.5 + s), (8 + s, 6 + s), (8 + s, 17 + s), BLUE)


def next_point(c, s):
    target(c, 9 + s, 11.5 + s)
    triangle(c, (21 + s, 11.5 + s), (15 + s, 6 + s), (15 + s, 17 + s), BLUE)


def next_file(c, s):
    x0, y0, x1, y1 = 4 + s, 4 + s, 14 + s, 19 + s
    thick_line(c, [(x0, y0), (x1 - 3, y0), (x1, y0 + 3), (x1, y1), (x0, y1), (x0, y0)], 1.0, INK)
    for y in (9, 12, 15):
        thick_line(c, [(x0 + 2, y + s), (x1 - 2, y + s)], 0.8, BLUE)
    triangle(c, (21 + s, 11.5 + s), (16 + s, 7 + s), (16 + s, 16 + s), RED)


def points_drawing():
    c = canvas(24, 24, FACE)
    frame(c, BORDER)
    for x, y in ((6, 7), (16, 5), (11, 12), (5, 18), (18, 17)):
        disc(c, x + 0.5, y + 0.5, 1.8, BLUE)
    return c


def normal_points_drawing():
    c = canvas(108, 62, (255, 255, 255))
    p1, p2 = (10.0, 44.0), (98.0, 44.0)
    foot = (62.0, 44.0)      # DO along the line from P1
    point = (62.0, 12.0)     # DR square to the line
    thick_line(c, [p1, p2], 1.6, INK)
    thick_line(c, [(p1[0], 52.0), (foot[0], 52.0)], 1.2, BLUE)          # DO
    triangle(c, (foot[0], 52.0), (foot[0] - 5, 49.0), (foot[0] - 5, 55.0), BLUE)
    thick_line(c, [foot, (point[0], point[1] + 4)], 1.2, RED)           # DR
    triangle(c, point, (point[0] - 3, point[1] + 6), (point[0] + 3, point[1] + 6), RED)
    fill(c, int(foot[0]), 39, int(foot[0]) + 5, 40, INK)                 # square mark
    fill(c, int(foot[0]) + 4, 39, int(foot[0]) + 5, 44, INK)
    for x, y in (p1, p2):
        disc(c, x, y, 3.0, INK)
    disc(c, point[0], point[1], 3.0, RED)
    return c


def main():
    png("replanteo_grabar.png", save_disk())
    png("replanteo_medir_rc.png", remote_measure())
    for name, glyph in (("modo_vista", view_mode), ("punto_anterior", previous_point),
                        ("punto_siguiente", next_point), ("fichero_siguiente", next_file)):
        png(f"replanteo_{name}.png", button(glyph, False))
        png(f"replanteo_{name}_pulsado.png", button(glyph, True))
    png("replanteo_dibujo_puntos.png", points_drawing())
    png("replanteo_puntos_normales.png", normal_points_drawing())


if __name__ == "__main__":
    main()
