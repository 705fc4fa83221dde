#!/usr/bin/env python3
"""Draws the program's symbol font "OrvZQ Simbolos" and writes OrvZQSimbolos.ttf.

Run from this folder: /usr/bin/python3 generar_fuente_simbolos.py (needs python3-fonttools).
The characters "A" (65) to "v" (118), the ones a point code may take as its symbol, are
54 map symbols: nine shapes (circle, square, triangle, inverted triangle, diamond, hexagon,
star, cross, saltire) in six styles (outline, filled, outline with a centre dot, outline
with a small cross, small filled, double outline). Every other character is blank.
The font is authored here and free (see LICENCIA.txt).
"""
import math

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1000
CX, CY, R = 500, 330, 330  # centre and radius of a symbol, font units
STROKE = 70  # outline width


def polygon(n, radius, start=90.0, cx=CX, cy=CY):
    return [(cx + radius * math.cos(math.radians(start - 360.0 * i / n)),
             cy + radius * math.sin(math.radians(start - 360.0 * i / n))) for i in range(n)]


def star(radius, cx=CX, cy=CY):
    points = []
    for i in range(10):
        r = radius if i % 2 == 0 else radius * 0.45
        a = math.radians(90.0 - 36.0 * i)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def cross(radius, arm, angle=0.0, cx=CX, cy=CY):
    """A plus sign of half-length radius and half-width arm, turned by angle degrees."""
    base = [(arm, radius), (arm, arm), (radius, arm), (radius, -arm), (arm, -arm), (arm, -radius),
            (-arm, -radius), (-arm, -arm), (-radius, -arm), (-radius, arm), (-arm, arm), (-arm, radius)]
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in base]


def shape(kind, radius, cx=CX, cy=CY):
    if kind == "circle":
        return polygon(36, radius, cx=cx, cy=cy)
    if kind == "square":
        return polygon(4, radius * 1.25, start=45.0, cx=cx, cy=cy)
    if kind == "triangle":
        return polygon(3, radius * 1.15, start=90.0, cx=cx, cy=cy)
    if kind == "inverted":
        return polygon(3, radius * 1.15, start=-90.0, cx=cx, cy=cy)
    if kind == "diamond":
        return polygon(4, radius * 1.1, start=90.0, cx=cx, cy=cy)
    if kind == "hexagon":
        return polygon(6, radius * 1.05, start=90.0, cx=cx, cy=cy)
    if kind == "star":
        return star(radius * 1.15, cx=cx, cy=cy)
    if kind == "cross":
        return cross(radius * 1.05, radius * 0.3, cx=cx, cy=cy)
    return cross(radius * 1.1, radius * 0.28, angle=45.0, cx=cx, cy=cy)


def scaled(points, factor, cx=CX, cy=CY):
    return [(cx + (x - cx) * factor, cy + (y - cy) * factor) for x, y in points]


def clockwise(points):
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    return points if area < 0 else list(reversed(points))


def draw(pen, points, hole=False):
    points = clockwise(points)
    if hole:
        points = list(reversed(points))
    pen.moveTo(tuple(round(v) for v in points[0]))
    for p in points[1:]:
        pen.lineTo(tuple(round(v) for v in p))
    pen.closePath()


def ring(pen, kind, radius):
    outer = shape(kind, radius)
    draw(pen, outer)
    draw(pen, scaled(outer, (radius - STROKE) / radius), hole=True)


def symbol(kind, style):
    pen = TTGlyphPen(None)
    if style == 0:
        ring(pen, kind, R)
    elif style == 1:
        draw(pen, shape(kind, R))
    elif style == 2:
        ring(pen, kind, R)
        draw(pen, polygon(20, 70))
    elif style == 3:
        ring(pen, kind, R)
        draw(pen, cross(150, 25))
    elif style == 4:
        draw(pen, shape(kind, R * 0.55))
    else:
        ring(pen, kind, R)
        ring(pen, kind, R * 0.55)
    return pen.glyph()


def main():
    kinds = ["circle", "square", "triangle", "inverted", "diamond", "hexagon", "star", "cross",
             "saltire"]
    codes = list(range(65, 119))
    names = [".notdef", "space"] + ["sym%d" % c for c in codes]
    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(names)
    cmap = {32: "space"}
    cmap.update({c: "sym%d" % c for c in codes})
    fb.setupCharacterMap(cmap)
    empty = TTGlyphPen(None).glyph()
    glyphs = {".notdef": empty, "space": empty}
    for i, code in enumerate(codes):
        glyphs["sym%d" % code] = symbol(kinds[i % len(kinds)], i // len(kinds))
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({name: (EM, 0) for name in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({
        "familyName": "OrvZQ Simbolos",
        "styleName": "Regular",
        "uniqueFontIdentifier": "OrvZQ Simbolos Regular 1.0",
        "fullName": "OrvZQ Simbolos",
        "version": "Version 1.000",
        "psName": "OrvZQSimbolos-Regular",
        "copyright": "Authored for OrvZQ; free, see LICENCIA.txt",
    })
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.save("OrvZQSimbolos.ttf")


if __name__ == "__main__":
    main()
