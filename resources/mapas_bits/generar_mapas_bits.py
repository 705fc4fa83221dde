#!/usr/bin/env python3
"""Draws the bitmaps of the base dialog's bars and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits.py
Title-bar buttons are 36 x 21 pixels (normal, pressed and focus looks of the
OK, Cancel and extra buttons); battery levels are 21 x 9 pixels; the main
window's six big buttons are 118 x 74 pixels (a rounded white square with the
icon in the upper part, a white strip for the caption at the bottom). Only the
standard library is used (zlib and struct for the PNG encoding).
"""
import math
import struct
import zlib


def png(path, pixels):
    """Writes rows of (r, g, b) or (r, g, b, a) tuples as an 8-bit RGB or RGBA PNG file."""
    height = len(pixels)
    width = len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    color_type = 6 if len(pixels[0][0]) == 4 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def canvas(width, height, color):
    return [[color] * width for _ in range(height)]


def fill(c, x0, y0, x1, y1, color):
    for y in range(max(y0, 0), min(y1, len(c))):
        for x in range(max(x0, 0), min(x1, len(c[0]))):
            c[y][x] = color


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def thick_line(c, points, width, color):
    """Every pixel whose centre lies within width/2 of the polyline."""
    for y in range(len(c)):
        for x in range(len(c[0])):
            cx, cy = x + 0.5, y + 0.5
            for (ax, ay), (bx, by) in zip(points, points[1:]):
                if segment_distance(cx, cy, ax, ay, bx, by) <= width / 2.0:
                    c[y][x] = color
                    break


def triangle(c, a, b, d, color):
    def side(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])

    for y in range(len(c)):
        for x in range(len(c[0])):
            p = (x + 0.5, y + 0.5)
            s1, s2, s3 = side(a, b, p), side(b, d, p), side(d, a, p)
            if (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0):
                c[y][x] = color


def frame(c, color, thickness=1):
    h, w = len(c), len(c[0])
    for t in range(thickness):
        for x in range(w):
            c[t][x] = c[h - 1 - t][x] = color
        for y in range(h):
            c[y][t] = c[y][w - 1 - t] = color


WIDTH, HEIGHT = 36, 21
FACE = (240, 240, 240)
PRESSED_FACE = (150, 150, 150)
BORDER = (64, 64, 64)
FOCUS = (255, 160, 0)


def button(glyph, look):
    """A rounded face with the glyph; pressed: darker and the glyph one pixel down-right."""
    c = canvas(WIDTH, HEIGHT, PRESSED_FACE if look == "pulsado" else FACE)
    frame(c, (0, 0, 0) if look == "pulsado" else BORDER)
    if look == "foco":
        frame(c, FOCUS, 2)
    shift = 1 if look == "pulsado" else 0
    glyph(c, shift)
    # Rounded corners: the corner pixels take the title bar's own blue.
    for x, y in ((0, 0), (WIDTH - 1, 0), (0, HEIGHT - 1), (WIDTH - 1, HEIGHT - 1)):
        c[y][x] = (0, 0, 255)
    return c


def tick(c, s):
    thick_line(c, [(11 + s, 11 + s), (16 + s, 16 + s), (26 + s, 5 + s)], 3.2, (0, 150, 0))


def cross(c, s):
    thick_line(c, [(12 + s, 5 + s), (24 + s, 16 + s)], 3.2, (210, 0, 0))
    thick_line(c, [(24 + s, 5 + s), (12 + s, 16 + s)], 3.2, (210, 0, 0))


def down_triangle(c, s):
    triangle(c, (10 + s, 6 + s), (26 + s, 6 + s), (18 + s, 15 + s), (0, 0, 200))


def battery(level_width, color):
    """A battery body 19 x 9 with its terminal on the right and the charge from the left."""
    c = canvas(21, 9, (255, 255, 255))
    for x in range(19):
        c[0][x] = c[8][x] = (0, 0, 0)
    for y in range(9):
        c[y][0] = c[y][18] = (0, 0, 0)
    fill(c, 19, 2, 21, 7, (0, 0, 0))
    fill(c, 2, 2, 2 + level_width, 7, color)
    return c


def disc(c, cx, cy, r, color, inner=0.0):
    """Every pixel whose centre lies within r of (cx, cy), and not within inner."""
    for y in range(len(c)):
        for x in range(len(c[0])):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if inner <= d <= r:
                c[y][x] = color


BIG_W, BIG_H = 118, 74
BIG_FACE = (214, 226, 242)
BIG_PRESSED = (150, 170, 200)
STRIP_TOP = 57  # the caption's white strip: rows 57 to 73


def big_button(icon, look):
    """The face, the rounded white square (x 35..83, y 4..52) with the icon, the caption strip."""
    c = canvas(BIG_W, BIG_H, BIG_PRESSED if look == "pulsado" else BIG_FACE)
    s = 1 if look == "pulsado" else 0
    fill(c, 39 + s, 4 + s, 79 + s, 53 + s, (255, 255, 255))
    fill(c, 35 + s, 8 + s, 83 + s, 49 + s, (255, 255, 255))
    for cx, cy in ((39, 8), (79, 8), (39, 49), (79, 49)):
        disc(c, cx + s, cy + s, 4, (255, 255, 255))
    icon(c, 59 + s, 28 + s)
    fill(c, 2, STRIP_TOP, BIG_W - 2, BIG_H - 2, (255, 255, 255))
    frame(c, (0, 0, 0) if look == "pulsado" else (90, 110, 140))
    if look == "foco":
        frame(c, FOCUS, 3)
    return c


def folder(c, x, y):
    fill(c, x - 18, y - 14, x - 4, y - 9, (200, 150, 20))
    fill(c, x - 18, y - 10, x + 18, y + 14, (235, 185, 40))
    fill(c, x - 18, y - 4, x + 18, y - 2, (200, 150, 20))


def surveyor(c, x, y):
    pole = (200, 0, 0)
    thick_line(c, [(x + 10, y - 18), (x + 10, y + 20)], 2.0, pole)
    disc(c, x + 10, y - 19, 3.5, (0, 120, 200))  # the prism on the pole
    ink = (40, 40, 40)
    disc(c, x - 6, y - 14, 4.5, ink)
    thick_line(c, [(x - 6, y - 9), (x - 6, y + 6)], 3.0, ink)
    thick_line(c, [(x - 6, y - 4), (x + 9, y - 6)], 2.4, ink)
    thick_line(c, [(x - 6, y + 6), (x - 12, y + 19)], 2.6, ink)
    thick_line(c, [(x - 6, y + 6), (x, y + 19)], 2.6, ink)


def stake(c, x, y):
    red = (200, 0, 0)
    disc(c, x, y + 12, 9, red, inner=6.5)
    thick_line(c, [(x - 13, y + 12), (x + 13, y + 12)], 1.6, red)
    thick_line(c, [(x, y - 1), (x, y + 25)], 1.6, red)
    wood = (150, 100, 40)
    fill(c, x - 3, y - 20, x + 3, y + 2, wood)
    triangle(c, (x - 3, y + 2), (x + 3, y + 2), (x, y + 9), wood)


def wrench(c, x, y):
    steel = (90, 100, 115)
    thick_line(c, [(x - 14, y + 14), (x + 6, y - 6)], 6.0, steel)
    disc(c, x + 10, y - 10, 9, steel)
    disc(c, x + 13, y - 13, 5, (255, 255, 255))
    thick_line(c, [(x + 13, y - 13), (x + 22, y - 22)], 6.0, (255, 255, 255))


def gear(c, x, y):
    steel = (80, 90, 110)
    for k in range(8):
        a = k * math.pi / 4
        thick_line(c, [(x + 10 * math.cos(a), y + 10 * math.sin(a)),
                       (x + 19 * math.cos(a), y + 19 * math.sin(a))], 6.0, steel)
    disc(c, x, y, 14, steel)
    disc(c, x, y, 5, (255, 255, 255))


def box_up(c, x, y):
    brown = (170, 120, 60)
    fill(c, x - 16, y + 2, x + 16, y + 20, brown)
    fill(c, x - 16, y + 2, x + 16, y + 5, (130, 90, 40))
    green = (0, 150, 0)
    thick_line(c, [(x, y + 12), (x, y - 10)], 4.0, green)
    triangle(c, (x - 9, y - 8), (x + 9, y - 8), (x, y - 20), green)


def main():
    buttons = {"aceptar": tick, "cancelar": cross, "titulo_extra": down_triangle}
    for name, glyph in buttons.items():
        for look in ("normal", "pulsado", "foco"):
            png(f"{name}_{look}.png", button(glyph, look))
    png("bateria_llena.png", battery(15, (0, 170, 0)))
    png("bateria_tres_cuartos.png", battery(11, (0, 170, 0)))
    png("bateria_baja.png", battery(4, (220, 0, 0)))
    png("bateria_vacia.png", battery(0, (0, 0, 0)))
    big = {"proyecto": folder, "toma_datos": surveyor, "replanteo": stake,
           "herramientas": wrench, "configuracion": gear, "utilidades": box_up}
    for name, icon in big.items():
        for look in ("normal", "pulsado", "foco"):
            png(f"menu_{name}_{look}.png", big_button(icon, look))


if __name__ == "__main__":
    main()
