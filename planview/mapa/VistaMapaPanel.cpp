// The info panel of the pick and identify modes: instead of the marker and the north
// arrow, a repaint in modes 8 and 9 shows a small light-yellow panel in a corner of the
// drawing area with the selection's text (or the picked point's coordinates) and marks
// the selection on the map: the line through its named points and a cross at its point.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cartography/DibujoMapa.h"
#include "cartography/MensajesMapa.h"
#include "cartography/TextoMapa.h"
#include "planview/mapa/TextosUtf8.h"
#include "planview/mapa/VistaMapa.h"

namespace {

constexpr int kMaxCaracteresLinea = 63;
constexpr int kAnchoCaracter = 7;  // pixels the panel gives a character
constexpr int kAltoLinea = 12;     // pixels of a line, and the text's height
constexpr int kMargen = 2;         // pixels around the text
constexpr COLORREF kFondoPanel = RGB(255, 255, 170);
constexpr COLORREF kColorContorno = RGB(200, 0, 100);
constexpr COLORREF kColorCruz = RGB(100, 100, 0);
constexpr int kBrazoCruz = 5;

// The text's lines, empty ones dropped, each cut to its first 63 characters.
std::vector<std::string> LineasPanel(const char* texto) {
  std::vector<std::string> lineas;
  std::string linea;
  for (const char* c = texto;; ++c) {
    if (*c != '\n' && *c != '\0') {
      linea += *c;
      continue;
    }
    if (!linea.empty()) lineas.push_back(CortarCaracteresUtf8(linea, kMaxCaracteresLinea));
    linea.clear();
    if (*c == '\0') break;
  }
  return lineas;
}

CPoint PixelTruncado(const CVistaMapa& vista, double x, double y) {
  RegPunto3D pixel;
  vista.MundoAPantalla(pixel, RegPunto3D{x, y, 0.0});
  int p[2];
  pixel.AEnteros(p);
  return CPoint(p[0], p[1]);
}

}  // namespace

void CVistaMapa::DibujarPanelInformacion() {
  CClientDC ventana(this);
  if (seleccion_.x == COORDENADA_INFO_NULA || !dibujo_.Existe()) {
    dibujo_.CopiarA(&ventana, 0, altoBarra_);
    return;
  }
  std::string texto;
  if (seleccion_.texto[0] != '\0') {
    texto = seleccion_.texto;
  } else {
    char coordenadas[160];
    std::snprintf(coordenadas, sizeof coordenadas,
                  FormatoMapa(8, 64, "ff", "X: %0.3lf\nY: %0.3lf"), seleccionadoMundo_.X,
                  seleccionadoMundo_.Y);
    texto = coordenadas;
  }
  if (!captura_.Existe()) CapturarVista();
  if (!captura_.Existe()) return;
  dibujo_.CopiarA(captura_.Dc(), 0, 0);
  DibujarContenidoPanel(texto.c_str());
  captura_.CopiarA(&ventana, 0, altoBarra_);
  LiberarPanel();
}

void CVistaMapa::DibujarContenidoPanel(const char* texto) {
  const std::vector<std::string> lineas = LineasPanel(texto ? texto : "");
  if (lineas.empty() || !captura_.Existe()) return;
  CDC* dc = captura_.Dc();
  int p[2];
  pulsadoPixel_.AEnteros(p);
  CPoint referencia(p[0], p[1]);
  if (seleccion_.texto[0] != '\0') {
    const int n = seleccion_.puntos.ObtenerNumElementos();
    if (n >= 2) {
      PlumaMapa pluma(dc, PS_SOLID, 2, kColorContorno);
      for (int i = 0; i < n; ++i) {
        const RegPuntoInfoEntidad* punto = seleccion_.puntos.ConsultarElementoExistente(i);
        const CPoint q = PixelTruncado(*this, punto->x, punto->y);
        if (i == 0) {
          dc->MoveTo(q);
        } else {
          dc->LineTo(q);
        }
      }
    }
    const CPoint c = PixelTruncado(*this, seleccion_.x, seleccion_.y);
    PlumaMapa pluma(dc, PS_SOLID, 3, kColorCruz);
    LineaMapa(dc, c.x - kBrazoCruz, c.y - kBrazoCruz, c.x + kBrazoCruz, c.y + kBrazoCruz);
    LineaMapa(dc, c.x - kBrazoCruz, c.y + kBrazoCruz, c.x + kBrazoCruz, c.y - kBrazoCruz);
    referencia = c;
  }
  int caracteres = 0;
  for (const std::string& linea : lineas) caracteres = std::max(caracteres, ContarCaracteresUtf8(linea));
  anchoPanel_ = kAnchoCaracter * caracteres + 2 * kMargen;
  altoPanel_ = kAltoLinea * static_cast<int>(lineas.size()) + 2 * kMargen;
  if (!panel_.Crear(this, anchoPanel_, altoPanel_)) return;
  PintarMarcoPanel();
  for (std::size_t j = 0; j < lineas.size(); ++j) {
    CTextoMapa linea(RegPunto3D{kMargen, kMargen + kAltoLinea * static_cast<double>(j), 0.0},
                     lineas[j].c_str());
    linea.FijarCoordenadasMundo(0);
    linea.FijarNegrita(true);
    linea.FijarTamano(kAltoLinea);
    linea.FijarDCDestino(panel_.Dc());
    linea.Dibujar(*this);
  }
  // Just below the top-left corner when the tap or the selected point lies under it.
  const CRect esquina(0, 0, anchoPanel_, altoPanel_);
  posicionPanel_ = esquina.PtInRect(referencia) ? CPoint(0, altoPanel_) : CPoint(0, 0);
  panel_.CopiarA(dc, posicionPanel_.x, posicionPanel_.y);
}

void CVistaMapa::PintarMarcoPanel() {
  if (!panel_.Existe()) return;
  CDC* dc = panel_.Dc();
  panel_.Rellenar(kFondoPanel);
  PlumaMapa pluma(dc, PS_SOLID, 2, RGB(0, 0, 0));
  const int d = anchoPanel_ - 1;
  const int b = altoPanel_ - 1;
  dc->MoveTo(1, 1);
  dc->LineTo(d, 1);
  dc->LineTo(d, b);
  dc->LineTo(1, b);
  dc->LineTo(1, 1);
}

void CVistaMapa::LiberarPanel() {
  panel_.Liberar();
}

void CVistaMapa::ObtenerTamanoPanel(int& ancho, int& alto) const {
  ancho = anchoPanel_;
  alto = altoPanel_;
}
