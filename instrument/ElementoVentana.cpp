#include "instrument/ElementoVentana.h"

#include <algorithm>
#include <cstring>

namespace {

void CopiarTexto(char* destino, const char* origen) {
  std::strncpy(destino, origen ? origen : "", MAX_TEXTO_ELEMENTO);
  destino[MAX_TEXTO_ELEMENTO] = '\0';
}

}  // namespace

RegElementoVentana::RegElementoVentana(int normal, int pulsado, int foco, CallbackElemento cb,
                                       void* ctx, void* param)
    : bmpNormal(normal),
      bmpPulsado(pulsado),
      bmpFoco(foco),
      callback(cb),
      contexto(ctx),
      parametro(param) {
  tieneMapasBits = 1;
  navegable = 1;
  MedirMapasBits();
}

RegElementoVentana::RegElementoVentana(int normal, int pulsado, int foco, const char* textoBoton,
                                       int tamano, int izquierda, int arriba, int derecha,
                                       int abajo, CallbackElemento cb, void* ctx, void* param)
    : RegElementoVentana(normal, pulsado, foco, cb, ctx, param) {
  FijarTexto(textoBoton);
  tamanoLetra = tamano;
  rectTexto = RECT{izquierda, arriba, derecha, abajo};
  tieneRectTexto = true;
}

RegElementoVentana::RegElementoVentana(const char* textoCampo, int tamano, int anchoCampo,
                                       int altoCampo, COLORREF fondo, CallbackElemento cb,
                                       void* ctx, void* param)
    : callback(cb), contexto(ctx), parametro(param) {
  FijarTexto(textoCampo);
  tamanoLetra = tamano;
  ancho = anchoCampo;
  alto = altoCampo;
  colorFondo = fondo;
}

RegElementoVentana::RegElementoVentana(int mapaBits, CallbackElemento cb, void* ctx, void* param)
    : bmpNormal(mapaBits),
      bmpPulsado(mapaBits),
      bmpFoco(mapaBits),
      callback(cb),
      contexto(ctx),
      parametro(param) {
  tieneMapasBits = 1;
  MedirMapasBits();
}

RegElementoVentana::RegElementoVentana(int mapaBits, const char* textoCampo, int tamano,
                                       int izquierda, int arriba, int derecha, int abajo,
                                       CallbackElemento cb, void* ctx, void* param)
    : RegElementoVentana(mapaBits, cb, ctx, param) {
  FijarTexto(textoCampo);
  tamanoLetra = tamano;
  rectTexto = RECT{izquierda, arriba, derecha, abajo};
  tieneRectTexto = true;
}

void RegElementoVentana::FijarTexto(const char* nuevo) {
  CopiarTexto(texto, nuevo);
}

void RegElementoVentana::MedirMapasBits() {
  ancho = 0;
  alto = 0;
  for (int id : {bmpNormal, bmpPulsado, bmpFoco}) {
    CBitmap mapa;
    BITMAP info{};
    if (!mapa.LoadBitmap(static_cast<UINT>(id)) || !mapa.GetBitmap(&info)) continue;
    ancho = std::max(ancho, static_cast<int>(info.bmWidth));
    alto = std::max(alto, static_cast<int>(info.bmHeight));
  }
}

void RegElementoVentana::FijarPosicion(int x, int y) {
  rectangulo = RECT{x, y, x + ancho, y + alto};
}

bool RegElementoVentana::Contiene(POINT punto) const {
  return punto.x >= rectangulo.left && punto.x < rectangulo.right && punto.y >= rectangulo.top &&
         punto.y < rectangulo.bottom;
}

CPoint RegElementoVentana::Centro() const {
  return CPoint((rectangulo.left + rectangulo.right) / 2, (rectangulo.top + rectangulo.bottom) / 2);
}

void RegElementoVentana::DibujarTexto(CDC* destino, int x, int y) const {
  if (!texto[0] || tamanoLetra <= 0) return;
  CFont fuente;
  fuente.Create({.height = tamanoLetra, .weight = FW_BOLD, .face = "Sans Serif"});
  CFont* anterior = destino->SelectObject(&fuente);
  const int modo = destino->SetBkMode(TRANSPARENT);
  const COLORREF color = destino->SetTextColor(RGB(0, 0, 0));
  const RECT caja = tieneRectTexto ? rectTexto : RECT{0, 0, ancho, alto};
  // The caption's centre is the rectangle's centre; the corners are taken as they
  // come, even with the top below the bottom.
  const CSize medida = destino->GetTextExtent(texto, static_cast<int>(std::strlen(texto)));
  int centroX = (caja.left + caja.right) / 2;
  int centroY = (caja.top + caja.bottom) / 2;
  // A centre outside the item (the main window's landscape rectangle lies below its
  // 74-pixel pictures) would draw nothing: the caption goes on the item's bottom strip.
  if (centroX < 0 || centroX >= ancho || centroY < 0 || centroY >= alto) {
    centroX = ancho / 2;
    centroY = alto - 2 - medida.cy / 2;
  }
  destino->TextOut(x + centroX - medida.cx / 2, y + centroY - medida.cy / 2, texto,
                   static_cast<int>(std::strlen(texto)));
  destino->SetTextColor(color);
  destino->SetBkMode(modo);
  destino->SelectObject(anterior);
}

void RegElementoVentana::Dibujar(CDC* imagen, int look) {
  if (!imagen || ancho <= 0 || alto <= 0) return;
  CDC dibujo;
  dibujo.CreateCompatibleDC(imagen);
  CBitmap lienzo;
  lienzo.CreateCompatibleBitmap(imagen, ancho, alto);
  CBitmap* anteriorLienzo = dibujo.SelectObject(&lienzo);
  if (tieneMapasBits) {
    // A look whose bitmap cannot be loaded stays blank.
    dibujo.FillSolidRect(0, 0, ancho, alto, RGB(255, 255, 255));
    const int id = look == ESTADO_PULSADO ? bmpPulsado : look == ESTADO_FOCO ? bmpFoco : bmpNormal;
    CBitmap mapa;
    if (mapa.LoadBitmap(static_cast<UINT>(id))) {
      CDC origen;
      origen.CreateCompatibleDC(imagen);
      CBitmap* anterior = origen.SelectObject(&mapa);
      BITMAP info{};
      mapa.GetBitmap(&info);
      dibujo.BitBlt(0, 0, info.bmWidth, info.bmHeight, &origen, 0, 0, SRCCOPY);
      origen.SelectObject(anterior);
    }
    estado = look;
  } else {
    dibujo.FillSolidRect(0, 0, ancho, alto, colorFondo);
    estado = ESTADO_NORMAL;
  }
  DibujarTexto(&dibujo, 0, 0);
  imagen->BitBlt(rectangulo.left, rectangulo.top, ancho, alto, &dibujo, 0, 0, SRCCOPY);
  dibujo.SelectObject(anteriorLienzo);
}
