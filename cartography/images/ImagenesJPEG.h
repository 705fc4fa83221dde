// JPEG images of the raster backgrounds and the WMS maps, decoded through libjpeg
// (library version 62). Errors inside the library come back to the calling step as its
// failure: the library never ends the program and shows nothing itself. Every function
// releases what it created (file, decompressor, buffer, DIB section, memory context)
// on every path.
//
// Colour, greyscale and CMYK images all decode to three bytes a pixel (red, green,
// blue); a file that ends before its last row, a scan whose data runs out at a marker
// before its last row, or a file whose header announces more than
// MAX_PIXELES_JPEG pixels, is refused before its rows are held.
#pragma once

#include <cstdint>

#include "cartography/images/TextosImagen.h"

class CDC;

// 2^26 pixels (8192 x 8192): what a handheld can hold three times over (rows, DIB
// section, bitmap); a forged header asking for more allocates nothing.
constexpr std::int64_t MAX_PIXELES_JPEG = std::int64_t{1} << 26;

// Width and height in pixels from the file's header, without decoding a row: a file whose
// rows are damaged gives its size here and fails only when it is decoded. 1 on success; 0
// with the failure text in error (256 bytes).
int LeerTamanoJPEG(int& ancho, int& alto, char* error, const char* ruta);

// Decodes the image into a 24-bit DIB section (width rounded up to a multiple of 4
// pixels, rows bottom-up) and copies it to (0, 0) of the destination, which holds a
// bitmap of at least the image's size. 1 on success; 0 with the failure text.
int CargarJPEGEnDC(CDC* destino, char* error, const char* ruta);
