#!/usr/bin/env python3
"""Draws the program icon (icon resource 128) and writes it as a 32 x 32 RGBA PNG.

Run from this folder: python3 generar_icono_programa.py
A blue rounded square with a white total station on its tripod and a red target
cross: what the program is for. The PNG writer is the bar bitmaps' one.
"""
import math

from generar_mapas_bits import png, segment_distance

SIZE = 32
CLEAR = (0, 0, 0, 0)
BLUE = (24, 72, 160, 255)
WHITE = (255, 255, 255, 255)
RED = (220, 30, 30, 255)


def main():
    c = [[CLEAR] * SIZE for _ in range(SIZE)]
    radius = 6.0
    for y in range(SIZE):
        for x in range(SIZE):
            # Rounded square: inside when the distance to the inner rectangle is below the radius.
            qx = max(radius - (x + 0.5), 0.0, (x + 0.5) - (SIZE - radius))
            qy = max(radius - (y + 0.5), 0.0, (y + 0.5) - (SIZE - radius))
            if math.hypot(qx, qy) <= radius:
                c[y][x] = BLUE
    lines = [
        ((16, 14), (7, 29)), ((16, 14), (25, 29)), ((16, 14), (16, 29)),  # tripod legs
        ((11, 9), (21, 9)), ((11, 13), (21, 13)), ((11, 9), (11, 13)), ((21, 9), (21, 13)),  # body
        ((16, 4), (16, 9)), ((13, 5), (19, 5)),  # telescope
    ]
    for y in range(SIZE):
        for x in range(SIZE):
            cx, cy = x + 0.5, y + 0.5
            if any(segment_distance(cx, cy, ax, ay, bx, by) <= 1.0 for (ax, ay), (bx, by) in lines):
                c[y][x] = WHITE
    for i in range(3, 9):  # the target cross, top right
        c[5][22 + i - 3] = RED
        c[2 + i - 3][25] = RED
    png("icono_programa.png", c)


if __name__ == "__main__":
    main()
