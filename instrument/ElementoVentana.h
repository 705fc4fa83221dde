// One item of the base dialog's bars: a picture button of the title bar or of
// the button bar, or a field of the status bar (icon, text or both).
#pragma once

#include "platform/ui/afxwin.h"

// The bar an item belongs to.
constexpr int ELEMENTO_BARRA_TITULO = 0;
constexpr int ELEMENTO_BARRA_BOTONES = 1;
constexpr int ELEMENTO_BARRA_ESTADO = 2;

// The look an item was last drawn with.
constexpr int ESTADO_NORMAL = 0;
constexpr int ESTADO_PULSADO = 1;
constexpr int ESTADO_FOCO = 2;

constexpr int ALTO_BARRA_TITULO = 21;   // pixels
// The smallest letter a title too wide for its bar is drawn in (pixels, the screens' own).
constexpr int TAMANO_MINIMO_LETRA_TITULO = 11;
constexpr int MAX_TEXTO_ELEMENTO = 64;  // bytes of a caption
constexpr COLORREF COLOR_FONDO_BARRA_ESTADO = RGB(236, 233, 216);

struct RegElementoVentana;
// (contexto, parametro, the item pressed).
using CallbackElemento = void (*)(void* contexto, void* parametro, RegElementoVentana* elemento);

struct RegElementoVentana {
  int bmpNormal = 0;  // bitmap resource ids of the three looks
  int bmpPulsado = 0;
  int bmpFoco = 0;
  CallbackElemento callback = nullptr;
  void* contexto = nullptr;
  void* parametro = nullptr;
  RECT rectangulo{0, 0, 0, 0};  // client pixels of the screen
  int alto = 0;
  int ancho = 0;
  int id = -1;
  int tipo = ELEMENTO_BARRA_BOTONES;
  int estado = ESTADO_NORMAL;
  char texto[MAX_TEXTO_ELEMENTO + 1] = "";
  int tamanoLetra = 0;  // caption font height; 0 draws no caption
  COLORREF colorFondo = RGB(255, 255, 255);
  BYTE tieneMapasBits = 0;
  BYTE navegable = 0;          // can take the keyboard focus
  RECT rectTexto{0, 0, 0, 0};  // caption rectangle in the item's own pixels
  bool tieneRectTexto = false;

  RegElementoVentana() = default;
  // Three bitmaps: can take the focus, sized by its bitmaps.
  RegElementoVentana(int normal, int pulsado, int foco, CallbackElemento callback, void* contexto,
                     void* parametro);
  // Three bitmaps and a caption drawn centred on (izquierda, arriba, derecha, abajo).
  RegElementoVentana(int normal, int pulsado, int foco, const char* texto, int tamanoLetra,
                     int izquierda, int arriba, int derecha, int abajo, CallbackElemento callback,
                     void* contexto, void* parametro);
  // A text field: no bitmaps, cannot take the focus, sized by its arguments.
  RegElementoVentana(const char* texto, int tamanoLetra, int ancho, int alto, COLORREF colorFondo,
                     CallbackElemento callback, void* contexto, void* parametro);
  // An icon: one bitmap for the three looks, cannot take the focus.
  RegElementoVentana(int mapaBits, CallbackElemento callback, void* contexto, void* parametro);
  // An icon with a caption.
  RegElementoVentana(int mapaBits, const char* texto, int tamanoLetra, int izquierda, int arriba,
                     int derecha, int abajo, CallbackElemento callback, void* contexto,
                     void* parametro);

  void FijarTexto(const char* nuevo);  // at most 64 bytes
  // Loads the three bitmaps and takes the largest width and height among those that load.
  void MedirMapasBits();
  void FijarPosicion(int x, int y);
  bool Contiene(POINT punto) const;  // left <= x < right and top <= y < bottom
  CPoint Centro() const;
  // Draws the item in the look into the bar image at its rectangle's corner.
  void Dibujar(CDC* imagen, int look);
  // Draws the caption centred on its rectangle (not clipped to it), at the offset.
  void DibujarTexto(CDC* destino, int x, int y) const;
};
