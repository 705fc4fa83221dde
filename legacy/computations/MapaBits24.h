// An off-screen 24-bit colour bitmap held as a device-independent bitmap section whose
// pixels the program reads and writes directly; and the conversion of a 15-bit colour.
//
// Pixels are 3 bytes, blue, green, red; rows are anchoFila (the width rounded up to a
// multiple of 4) pixels long and stored bottom-up, so pixel (x, y), y counted from the
// top, starts at byte (anchoFila (alto - y - 1) + x) 3. A colour argument is 0xRRGGBB.
#pragma once

#include "platform/ui/afxwin.h"

class CMapaBits24 {
 public:
  CMapaBits24() = default;
  virtual ~CMapaBits24();
  CMapaBits24(const CMapaBits24&) = delete;
  CMapaBits24& operator=(const CMapaBits24&) = delete;

  // A new section of ancho x alto pixels (black), replacing any held. 0 (nothing held)
  // for a size that is not positive or whose pixel memory would not fit in an int, or
  // when the section cannot be made.
  int Crear(int ancho, int alto);
  // Crear, then every pixel (not the padding) of the colour; 0 as Crear.
  int CrearConColor(int ancho, int alto, int color);
  // A copy of the whole bitmap; 0 when it has no size or the section cannot be made.
  int CopiarDeBitmap(HBITMAP origen);
  // A copy of the rectangle of the context; the block-transfer result (0 on failure).
  int CopiarDeDC(CDC* origen, CRect zona);
  // alto rows from the top, each ancho x 3 bytes red, green, blue without padding.
  int CopiarDeRGB(const unsigned char* rgb, int ancho, int alto);
  // The bitmap at (x, y) of the context; the block-transfer result, 0 without a section
  // or when no context could be made.
  int Dibujar(CDC* destino, int x, int y);
  // A memory context holding the bitmap (made on first use and kept until LiberarDC);
  // null when there is no section or no context could be made.
  CDC* ObtenerDC();
  void LiberarDC();
  // The three stored bytes (blue, green, red) of pixel (x, y); 0 outside the bitmap.
  int ObtenerPixel(unsigned char bgr[3], int x, int y) const;
  int Ancho() const { return ancho; }
  int Alto() const { return alto; }
  int AnchoFila() const { return anchoFila; }
  const unsigned char* Bits() const { return bits; }
  // Hands the section over to the caller, who then deletes it; the object forgets it.
  HBITMAP SoltarBitmap();

 private:
  void Destruir();

  int ancho = 0;
  int alto = 0;
  int anchoFila = 0;              // pixels a row, ancho rounded up to a multiple of 4
  unsigned char* bits = nullptr;  // the section's pixel memory (owned by the section)
  HBITMAP bitmap = nullptr;       // owned
  CDC* memoria = nullptr;         // owned, made on demand
  HGDIOBJ bitmapAnterior = nullptr;
};

// A section filled from the RGB buffer (as CopiarDeRGB), owned by the caller; null on
// failure.
HBITMAP CrearBitmapDesdeRGB(const unsigned char* rgb, int ancho, int alto);

// Blue from bits 0-4, green 5-9, red 10-14 (bit 15 ignored); each 5-bit v becomes 0 for
// 0, 8 v + 8 for 1 to 30 and 255 for 31.
void ConvertirColor15ARGB(RGBQUAD* destino, unsigned short color);
