#!/usr/bin/env python3
"""Draws the arrow buttons of the robotic turn screen and writes them as PNG files.

Run from this folder: python3 generar_flechas.py
Each button is 22 x 22 pixels: a blue triangle pointing left, right, up or down on a light
grey face with a dark frame (normal look), or a white triangle on blue (pressed look).
The PNG helpers are those of generar_mapas_bits.py.
"""
from generar_mapas_bits import canvas, frame, png, triangle

SIZE = 22
GREY = (214, 214, 214)
DARK = (64, 64, 64)
BLUE = (0, 51, 153)
WHITE = (255, 255, 255)

# The triangle's corners for each direction, in pixel coordinates.
TRIANGLES = {
    "izquierda": ((5, 11), (16, 4), (16, 18)),
    "derecha": ((17, 11), (6, 4), (6, 18)),
    "arriba": ((11, 5), (4, 16), (18, 16)),
    "abajo": ((11, 17), (4, 6), (18, 6)),
}


def button(direction, pressed):
    face, arrow = (BLUE, WHITE) if pressed else (GREY, BLUE)
    c = canvas(SIZE, SIZE, face)
    a, b, d = TRIANGLES[direction]
    triangle(c, a, b, d, arrow)
    frame(c, DARK)
    return c


if __name__ == "__main__":
    for direction in TRIANGLES:
        png(f"flecha_{direction}_normal.png", button(direction, False))
        png(f"flecha_{direction}_pulsada.png", button(direction, True))
