#!/usr/bin/env python3
"""Draws the bitmaps of the tools and record editors and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_herramientas.py
The record editors' picture buttons (new record, delete, search) are 20 x 20 pixels;
the "Grabar" picture button is 40 x 22 pixels with a normal, a pressed and a focus look;
the file browser's tree pictures are one strip of five 16 x 16 pictures on white, the
colour the tree takes as transparent: storage card, folder, open folder (selected),
file, device root. The drawing helpers and the PNG encoder are those of
generar_mapas_bits.py.
"""
from generar_mapas_bits import canvas, fill, frame, png, thick_line, triangle

from generar_mapas_bits_plano import ring

FACE = (240, 240, 240)
PRESSED_FACE = (150, 150, 150)
BORDER = (64, 64, 64)
FOCUS = (255, 160, 0)
INK = (0, 0, 0)
WHITE = (255, 255, 255)
PAPER = (250, 250, 250)
RED = (210, 0, 0)
GREEN = (0, 140, 0)
BLUE = (0, 60, 200)
YELLOW = (235, 185, 40)
DARK_YELLOW = (200, 150, 20)


def page(c, x0, y0, x1, y1):
    """A sheet with its top-right corner folded."""
    fill(c, x0, y0, x1, y1, PAPER)
    for x in range(x0, x1):
        c[y0][x] = INK
        c[y1 - 1][x] = INK
    for y in range(y0, y1):
        c[y][x0] = INK
        c[y][x1 - 1] = INK
    fold = 4
    for i in range(fold):
        for j in range(fold - i):
            c[y0 + i][x1 - 1 - j] = WHITE
    thick_line(c, [(x1 - fold - 0.5, y0 + 0.5), (x1 - 0.5, y0 + fold + 0.5)], 1.0, INK)
    thick_line(c, [(x1 - fold - 0.5, y0 + 0.5), (x1 - fold - 0.5, y0 + fold + 0.5),
                   (x1 - 0.5, y0 + fold + 0.5)], 1.0, INK)


def small_button(glyph):
    c = canvas(20, 20, FACE)
    frame(c, BORDER)
    glyph(c)
    return c


def new_record(c):
    page(c, 4, 3, 15, 17)
    fill(c, 10, 10, 18, 12, GREEN)
    fill(c, 13, 7, 15, 15, GREEN)


def delete_record(c):
    page(c, 4, 3, 15, 17)
    thick_line(c, [(7, 8), (16, 17)], 2.4, RED)
    thick_line(c, [(16, 8), (7, 17)], 2.4, RED)


def search_record(c):
    ring(c, 8.5, 8.5, 4.5, 1.6, INK)
    thick_line(c, [(11.8, 11.8), (16.5, 16.5)], 2.6, INK)
    fill(c, 6, 7, 11, 10, BLUE)


def save_button(look):
    """A floppy disk on the button's face; pressed: darker and one pixel down-right."""
    c = canvas(40, 22, PRESSED_FACE if look == "pulsado" else FACE)
    frame(c, INK if look == "pulsado" else BORDER)
    if look == "foco":
        frame(c, FOCUS, 2)
    s = 1 if look == "pulsado" else 0
    fill(c, 12 + s, 3 + s, 28 + s, 19 + s, BLUE)
    fill(c, 15 + s, 3 + s, 25 + s, 9 + s, (200, 200, 210))
    fill(c, 22 + s, 4 + s, 24 + s, 8 + s, BLUE)
    fill(c, 14 + s, 12 + s, 26 + s, 19 + s, WHITE)
    for y in (14, 16):
        fill(c, 16 + s, y + s, 24 + s, y + 1 + s, (120, 120, 120))
    return c


def storage_card(c, x):
    pts = [(x + 4, 2), (x + 10, 2), (x + 13, 5), (x + 13, 14), (x + 4, 14)]
    fill(c, x + 4, 2, x + 13, 14, (40, 40, 60))
    triangle(c, (x + 10, 1.5), (x + 13.5, 1.5), (x + 13.5, 5), WHITE)
    thick_line(c, pts + [pts[0]], 1.0, INK)
    for k in range(4):
        fill(c, x + 5 + 2 * k, 3, x + 6 + 2 * k, 6, (230, 190, 60))
    fill(c, x + 5, 8, x + 12, 12, (210, 210, 230))


def closed_folder(c, x):
    fill(c, x + 1, 3, x + 7, 5, DARK_YELLOW)
    fill(c, x + 1, 5, x + 15, 14, YELLOW)
    thick_line(c, [(x + 1, 5), (x + 15, 5), (x + 15, 14), (x + 1, 14), (x + 1, 3), (x + 7, 3),
                   (x + 8, 5)], 1.0, (120, 90, 10))


def open_folder(c, x):
    fill(c, x + 1, 3, x + 7, 5, DARK_YELLOW)
    fill(c, x + 1, 5, x + 13, 14, DARK_YELLOW)
    fill(c, x + 3, 6, x + 12, 9, WHITE)
    triangle(c, (x + 3, 8), (x + 15.5, 8), (x + 13, 14), YELLOW)
    triangle(c, (x + 3, 8), (x + 13, 14), (x + 1, 14), YELLOW)
    thick_line(c, [(x + 3, 8), (x + 15.5, 8), (x + 13, 14), (x + 1, 14), (x + 1, 3), (x + 7, 3),
                   (x + 8, 5), (x + 13, 5)], 1.0, (120, 90, 10))


def file_page(c, x):
    page(c, x + 3, 1, x + 13, 15)
    for y in (6, 8, 10, 12):
        fill(c, x + 5, y, x + 11, y + 1, (120, 120, 120))


def device(c, x):
    """A handheld: body, screen and keys."""
    fill(c, x + 3, 1, x + 13, 15, (70, 70, 80))
    fill(c, x + 4, 2, x + 12, 10, (150, 200, 240))
    for k in range(3):
        fill(c, x + 4 + 3 * k, 11, x + 6 + 3 * k, 13, (200, 200, 200))


def tree_strip():
    c = canvas(80, 16, WHITE)
    for i, picture in enumerate((storage_card, closed_folder, open_folder, file_page, device)):
        picture(c, 16 * i)
    return c


def main():
    png("registro_nuevo.png", small_button(new_record))
    png("registro_borrar.png", small_button(delete_record))
    png("registro_buscar.png", small_button(search_record))
    for look in ("normal", "pulsado", "foco"):
        png(f"grabar_{look}.png", save_button(look))
    png("arbol_ficheros.png", tree_strip())


if __name__ == "__main__":
    main()
