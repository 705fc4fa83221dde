#!/usr/bin/env python3
"""Draws the picture buttons of the new base reading screen and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_nueva_base.py
Its measure button shares the station readings screen's bitmaps. The instrument settings
button is 34 x 34 pixels (normal, pressed,
focus): a total station on its tripod. The drawing helpers and the PNG encoder are those of
generar_mapas_bits.py.
"""
from generar_mapas_bits import canvas, fill, frame, png, thick_line

FACE = (240, 240, 240)
PRESSED_FACE = (150, 150, 150)
BORDER = (64, 64, 64)
FOCUS = (255, 160, 0)
INK = (0, 0, 0)
BLUE = (0, 60, 200)


def instrument(face, border):
    c = canvas(34, 34, face)
    frame(c, border, 2 if border == FOCUS else 1)
    # The instrument's body and telescope.
    fill(c, 12, 6, 22, 16, BLUE)
    fill(c, 9, 9, 25, 12, INK)
    # The tripod.
    thick_line(c, [(17, 16), (8, 29)], 1, INK)
    thick_line(c, [(17, 16), (17, 29)], 1, INK)
    thick_line(c, [(17, 16), (26, 29)], 1, INK)
    return c


def main():
    png("nueva_base_equipo_normal.png", instrument(FACE, BORDER))
    png("nueva_base_equipo_pulsado.png", instrument(PRESSED_FACE, BORDER))
    png("nueva_base_equipo_foco.png", instrument(FACE, FOCUS))


if __name__ == "__main__":
    main()
