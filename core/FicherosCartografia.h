// The project's cartography entry: a list of file paths separated by commas or line
// feeds, whose first entry is the drawing when it is a dxf, flx or dwg file.
#pragma once

#include "core/RegCadena.h"
#include "core/VectorBloques.h"

// Splits lista at commas and line ends (empty parts skipped). When the first entry's
// extension is dxf, flx or dwg (any case): dibujo (256 bytes) = that entry and
// *hayDibujo = 1; otherwise the first entry is appended to ficheros and dibujo and
// *hayDibujo stay as they were. Every later entry is appended, whatever its extension.
void SepararFicherosCartografia(const char* lista, char* dibujo, int* hayDibujo,
                                CVectorBloques<RegCadena>* ficheros);
// 1 when the path can stand as one entry of the list: it holds no comma and no line end,
// which would split it into made-up entries. Otherwise error box (0,5,64) and 0. Every
// screen that takes a drawing into the list asks it first.
int ComprobarRutaCartografia(const char* ruta);
// 1 when the path's extension is dxf, flx or dwg, compared without case.
int EsFicheroDibujo(const char* ruta);
// 1 when the drawing exists and its binary cache (the same path ending in "bin") is
// missing or older than the drawing, so that it must be imported again before it is
// drawn; 0 otherwise. The one test of the project revision, of the screens that
// open a drawing and of the project drawing of the plan views.
int CacheDibujoCaducada(const char* ficheroDxf);
