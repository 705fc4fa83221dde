#!/usr/bin/env python3
"""Draws the picture buttons of the new base reading screen and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_nueva_base.py
The measure button is 64 x 40 pixels (normal, pressed, disabled): a target cross with the
instrument's beam. The instrument settings button is 34 x 34 pixels (normal, pressed,
focus): a total station on its tripod. The drawing helpers and the PNG encoder are those of
generar_mapas_bits.py.
"""
from generar_mapas_bits import canvas, fill, frame, png, thick_line

from generar_mapas_bits_plano import ring

FACE = (240, 240, 240)
PRESSED_FACE = (150, 150, 150)
DISABLED_FACE = (210, 210, 210)
BORDER = (64, 64, 64)
FOCUS = (255, 160, 0)
INK = (0, 0, 0)
GREY_INK = (140, 140, 140)
RED = (210, 0, 0)
BLUE = (0, 60, 200)


def measure(face, ink, beam):
    c = canvas(64, 40, face)
    frame(c, BORDER)
    # The target: a ring and its cross on the right.
    ring(c, 44, 20, 11, 2, ink)
    thick_line(c, [(44, 5), (44, 35)], 1, ink)
    thick_line(c, [(29, 20), (59, 20)], 1, ink)
    # The beam from the left edge to the target's centre.
    thick_line(c, [(6, 20), (40, 20)], 2, beam)
    return c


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
    png("nueva_base_medir_normal.png", measure(FACE, INK, RED))
    png("nueva_base_medir_pulsado.png", measure(PRESSED_FACE, INK, RED))
    png("nueva_base_medir_inactivo.png", measure(DISABLED_FACE, GREY_INK, GREY_INK))
    png("nueva_base_equipo_normal.png", instrument(FACE, BORDER))
    png("nueva_base_equipo_pulsado.png", instrument(PRESSED_FACE, BORDER))
    png("nueva_base_equipo_foco.png", instrument(FACE, FOCUS))


if __name__ == "__main__":
    main()
