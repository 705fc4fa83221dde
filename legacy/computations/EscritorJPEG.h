// JPEG files written through libjpeg (library version 62) from a packed RGB buffer or a
// bitmap, and a source manager that lets the library decode an image held in memory.
#pragma once

#include <cstdio>

#include "platform/ui/wingdi.h"

// jpeglib.h needs stdio's FILE before it.
#include <jpeglib.h>

// The last message libjpeg emitted during a write; empty when none.
extern char g_TextoErrorJPEG[JMSG_LENGTH_MAX];

// Writes alto rows from the top, each ancho x 3 bytes red, green, blue, at the quality
// (1 to 100, baseline). The file is written beside its place and takes it only when the
// library finished without an error or a message: 1 written; 0 with "%s\n%s" of message
// (0,3,90) and the file name in mensaje (at least 512 bytes), the old file kept.
int GuardarJPEG(char* mensaje, const char* fichero, int ancho, int alto, int calidad,
                const unsigned char* rgb);
// The bitmap (its whole width) as GuardarJPEG writes a buffer.
int GuardarBitmapJPEG(char* mensaje, const char* fichero, int calidad, HBITMAP bitmap);
// Makes the decompressor read the tamano bytes at datos: offered once whole; asked for
// more (a truncated image) it is given an end-of-image marker and a warning, as the
// library's own file source does. 1.
int PrepararOrigenMemoriaJPEG(j_decompress_ptr info, const unsigned char* datos, unsigned tamano);
