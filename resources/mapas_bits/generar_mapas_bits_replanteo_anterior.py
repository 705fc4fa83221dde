#!/usr/bin/env python3
"""Draws the picture buttons of the older stake-out screens and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_replanteo_anterior.py
The small buttons are 24 x 24 pixels (store, zoom in, zoom out, coordinates); the measure
button is 48 x 48. The drawing helpers and the PNG encoder are those of
generar_mapas_bits.py; the ring those of generar_mapas_bits_plano.py.
"""
from generar_mapas_bits import canvas, disc, fill, frame, png, thick_line
from generar_mapas_bits_plano import ring

SIDE = 24
FACE = (240, 240, 240)
BORDER = (64, 64, 64)
INK = (0, 0, 0)
RED = (210, 0, 0)
BLUE = (0, 0, 200)


def small(glyph):
    c = canvas(SIDE, SIDE, FACE)
    frame(c, BORDER)
    glyph(c)
    return c


def zoom(sign):
    def glyph(c):
        ring(c, 10, 10, 6.0, 2.0, INK)
        thick_line(c, [(14.5, 14.5), (20, 20)], 3.0, INK)
        thick_line(c, [(7, 10), (13, 10)], 1.6, RED)
        if sign > 0:
            thick_line(c, [(10, 7), (10, 13)], 1.6, RED)
    return glyph


def xyz(c):
    """The letters x, y, z: the coordinates button."""
    thick_line(c, [(3, 8), (8, 15)], 1.4, INK)
    thick_line(c, [(8, 8), (3, 15)], 1.4, INK)
    thick_line(c, [(10, 8), (12.5, 12)], 1.4, INK)
    thick_line(c, [(15, 8), (11, 17)], 1.4, INK)
    thick_line(c, [(16, 8), (21, 8), (16, 15), (21, 15)], 1.4, INK)


def measure():
    """A target cross in a ring: the measure button."""
    c = canvas(48, 48, (214, 226, 242))
    frame(c, (90, 110, 140))
    ring(c, 24, 24, 13, 2.6, RED)
    thick_line(c, [(24, 6), (24, 42)], 1.8, RED)
    thick_line(c, [(6, 24), (42, 24)], 1.8, RED)
    disc(c, 24, 24, 3.0, RED)
    return c


def main():
    png("replanteo_zoom_mas.png", small(zoom(1)))
    png("replanteo_zoom_menos.png", small(zoom(-1)))
    png("replanteo_coordenadas.png", small(xyz))
    png("replanteo_medir.png", measure())


if __name__ == "__main__":
    main()
