#!/usr/bin/env python3
"""Draws the bitmaps of the older map screen's own buttons (locate a point, distance, new
reading) and writes them as PNG files; its other buttons use the plan views' bitmaps.

Run from this folder: python3 generar_mapas_bits_cartografia.py
Buttons are 24 x 24 pixels (14 dialog units); the distance tool stays on and has a focus
look with an orange frame. The drawing helpers are those of generar_mapas_bits_plano.py.
"""
from generar_mapas_bits import fill, png, thick_line, triangle
from generar_mapas_bits_plano import BLUE, INK, RED, button, ring


def locate(c):
    # A cross hair over a target: centre the view on a point.
    ring(c, 12, 12, 6.5, 1.6, INK)
    thick_line(c, [(12, 2), (12, 22)], 1.2, INK)
    thick_line(c, [(2, 12), (22, 12)], 1.2, INK)
    fill(c, 10, 10, 14, 14, RED)


def distance(c):
    # Two points joined by a dimension line with its arrow heads.
    fill(c, 3, 15, 7, 19, RED)
    fill(c, 17, 5, 21, 9, RED)
    thick_line(c, [(6, 16), (18, 8)], 1.4, INK)
    triangle(c, (5, 17), (10, 16), (8, 12.5), INK)
    triangle(c, (19, 7), (14, 8), (16, 11.5), INK)


def new_reading(c):
    # A prism on its pole and the beam towards it: take a new reading.
    thick_line(c, [(16, 9), (16, 21)], 1.6, INK)
    ring(c, 16, 6, 3.5, 1.6, RED)
    for x in range(3, 12, 3):
        thick_line(c, [(x, 10 + (x - 3) * 0.0), (x + 1.6, 10)], 1.2, BLUE)
    triangle(c, (13, 10), (10, 7.5), (10, 12.5), BLUE)


def main():
    png("cartografia_localizar.png", button(locate))
    png("cartografia_distancia.png", button(distance))
    png("cartografia_distancia_foco.png", button(distance, True))
    png("cartografia_nueva_lectura.png", button(new_reading))


if __name__ == "__main__":
    main()
