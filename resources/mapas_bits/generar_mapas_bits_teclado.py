#!/usr/bin/env python3
"""Draws the key highlights of the older on-screen keypad and writes them as PNG files.

Run from this folder: python3 generar_mapas_bits_teclado.py
The keypad combines a pressed key's cell with its highlight by exclusive-or, so a white
highlight inverts the cell (white key, black character) and a second combination restores
it. A letter key is 24 x 24 pixels, a digit key 48 x 24. Only the standard library is used.
"""
import struct
import zlib

WHITE = (255, 255, 255)


def png(path, width, height, color):
    raw = b"".join(b"\x00" + bytes(color) * width for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


png("teclado_letra.png", 24, 24, WHITE)
png("teclado_numero.png", 48, 24, WHITE)
