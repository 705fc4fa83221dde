#include "cartography/FormasMapa.h"

#include <cmath>

#include "cartography/DibujoMapa.h"
#include "cartography/VistaMapaBase.h"

// ---- CCirculoMapa -----------------------------------------------------------------------

CCirculoMapa::CCirculoMapa() : CCirculoMapa(RegPunto3D{}, 0.0) {}

CCirculoMapa::CCirculoMapa(const RegPunto3D& centro, double radio)
    : centro_(centro), radio_(radio), paso_(2) {
  CalcularExtension();
}

void CCirculoMapa::FijarCentro(const RegPunto3D& centro) {
  centro_ = centro;
  CalcularExtension();
}

void CCirculoMapa::FijarRadio(double radio) {
  radio_ = std::fabs(radio);
  CalcularExtension();
}

void CCirculoMapa::CalcularExtension() {
  FijarExtension(
      RegExtension(centro_.X - radio_, centro_.Y - radio_, centro_.X + radio_, centro_.Y + radio_));
}

void CCirculoMapa::Dibujar(CVistaMapaBase& vista) {
  if (!EsVisibleEnVista(vista)) return;
  CDC* dc = vista.ObtenerDCDibujo();
  if (!dc) return;
  PlumaMapa pluma(dc, PS_SOLID, ObtenerGrosor(), ColorDibujo(vista));
  // The point at `grados` clockwise from north, as whole pixels.
  auto pixel = [&](int grados, int p[2]) {
    const double a = grados * M_PI / 180.0;
    PixelDe(vista,
            RegPunto3D{centro_.X + radio_ * std::sin(a), centro_.Y + radio_ * std::cos(a), 0.0}, p);
  };
  for (int a = 0; a < 360; a += paso_) {
    int p1[2], p2[2];
    pixel(a, p1);
    pixel(a + paso_, p2);
    LineaMapa(dc, p1[0], p1[1], p2[0], p2[1]);
  }
}

// ---- CRectanguloSeleccionMapa -----------------------------------------------------------

CRectanguloSeleccionMapa::CRectanguloSeleccionMapa()
    : CRectanguloSeleccionMapa(RegPunto3D{}, RegPunto3D{}) {}

CRectanguloSeleccionMapa::CRectanguloSeleccionMapa(const RegPunto3D& primera,
                                                   const RegPunto3D& segunda)
    : primera_(primera), segunda_(segunda) {
  FijarCoordenadasMundo(0);
  CalcularExtension();
}

void CRectanguloSeleccionMapa::CalcularExtension() {
  FijarExtension(RegExtension(primera_, segunda_));
}

CDC* CRectanguloSeleccionMapa::Esquinas(CVistaMapaBase& vista, int a[2], int b[2]) const {
  primera_.AEnteros(a);
  segunda_.AEnteros(b);
  if (a[0] == b[0] && a[1] == b[1]) return nullptr;
  return vista.ObtenerDCDibujo();
}

void CRectanguloSeleccionMapa::Dibujar(CVistaMapaBase& vista) {
  int a[2], b[2];
  CDC* dc = Esquinas(vista, a, b);
  if (!dc) return;
  PlumaMapa pluma(dc, PS_DASH, 1, vista.ObtenerColorPrimerPlano());
  dc->MoveTo(a[0], a[1]);
  dc->LineTo(b[0], a[1]);
  dc->LineTo(b[0], b[1]);
  dc->LineTo(a[0], b[1]);
  dc->LineTo(a[0], a[1]);
}

void CRectanguloSeleccionMapa::DibujarLinea(CVistaMapaBase& vista) {
  int a[2], b[2];
  CDC* dc = Esquinas(vista, a, b);
  if (!dc) return;
  PlumaMapa pluma(dc, PS_DASH, 1, vista.ObtenerColorPrimerPlano());
  LineaMapa(dc, a[0], a[1], b[0], b[1]);
}
