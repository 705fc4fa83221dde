#!/usr/bin/env python3
"""Draws the pictures of the timed presentation box and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_presentacion.py
presentacion_logo.png (242, 32 x 32): a survey stake on a blue ground.
presentacion_dibujo.png (326, 64 x 48): a total station on its tripod on a white ground;
the box draws it with white as the transparent colour, so only the instrument shows.
The drawing helpers and the PNG encoder are those of generar_mapas_bits.py.
"""
from generar_mapas_bits import canvas, disc, fill, frame, png, thick_line

WHITE = (255, 255, 255)
BLUE = (0, 60, 200)
YELLOW = (240, 200, 0)
RED = (200, 30, 30)
INK = (0, 0, 0)


def logo():
    c = canvas(32, 32, BLUE)
    frame(c, INK, 1)
    # A stake with its red and white bands, its point in the ground.
    fill(c, 14, 4, 18, 24, WHITE)
    fill(c, 14, 8, 18, 12, RED)
    fill(c, 14, 16, 18, 20, RED)
    thick_line(c, [(16, 24), (16, 28)], 1, YELLOW)
    return c


def instrumento():
    c = canvas(64, 48, WHITE)
    # The instrument: its body, telescope and the yellow base plate.
    fill(c, 24, 4, 40, 18, BLUE)
    fill(c, 18, 9, 46, 13, INK)
    disc(c, 32, 11, 3, YELLOW)
    fill(c, 22, 18, 42, 21, YELLOW)
    # The tripod.
    thick_line(c, [(32, 21), (14, 46)], 1, INK)
    thick_line(c, [(32, 21), (32, 46)], 1, INK)
    thick_line(c, [(32, 21), (50, 46)], 1, INK)
    return c


def main():
    png("presentacion_logo.png", logo())
    png("presentacion_dibujo.png", instrumento())


if __name__ == "__main__":
    main()
