#include "cartography/EntidadesVistaMapa.h"

#include <cmath>

#include "cartography/DibujoMapa.h"
#include "cartography/MensajesMapa.h"
#include "cartography/TextoMapa.h"
#include "cartography/VistaMapaBase.h"
#include "core/CalculosTopograficos.h"

namespace {

constexpr double kSinValor = -99999999.0;
constexpr COLORREF kRojo = RGB(255, 0, 0);
constexpr COLORREF kAzul = RGB(0, 0, 255);
constexpr COLORREF kNegro = RGB(0, 0, 0);
constexpr double kRadianesPorGon = M_PI / 200.0;

// The closed square of half-size d about (x, y).
void Cuadrado(CDC* dc, int x, int y, int d) {
  dc->MoveTo(x - d, y - d);
  dc->LineTo(x - d, y + d);
  dc->LineTo(x + d, y + d);
  dc->LineTo(x + d, y - d);
  dc->LineTo(x - d, y - d);
}

// The pole of height 3d standing on (x, y); the row of its top.
int Jalon(CDC* dc, int x, int y, int d, int grosor, COLORREF color) {
  const int tope = y - 3 * d;
  PlumaMapa pluma(dc, PS_SOLID, grosor, color);
  LineaMapa(dc, x, y, x, tope);
  return tope;
}

}  // namespace

// ---- CMarcaPosicionMapa -----------------------------------------------------------------

CMarcaPosicionMapa::CMarcaPosicionMapa()
    : posicion_{kSinValor, kSinValor, kSinValor},
      visible_(0),
      seguir_(0),
      destino_{kSinValor, kSinValor, kSinValor},
      estilo_(MARCA_CUADRADO_AZUL) {
  FijarTamano(5);
}

void CMarcaPosicionMapa::Ocultar() {
  posicion_ = RegPunto3D{kSinValor, kSinValor, kSinValor};
  visible_ = 0;
}

void CMarcaPosicionMapa::QuitarDestino() {
  destino_ = RegPunto3D{kSinValor, kSinValor, kSinValor};
}

void CMarcaPosicionMapa::CalcularExtension() {
  FijarExtension(RegExtension(posicion_, posicion_));
}

void CMarcaPosicionMapa::Dibujar(CVistaMapaBase& vista) {
  if (!visible_ || posicion_.X == kSinValor) return;
  CalcularExtension();
  if (!EsVisibleEnVista(vista)) return;
  CDC* dc = vista.ObtenerDCSuperpuesto();
  if (!dc) return;
  int p[2];
  PixelDe(vista, posicion_, p);
  const int px = p[0], py = p[1];
  const int d = ObtenerTamano();
  const int grosor = ObtenerGrosor();

  if (destino_.X != kSinValor) {
    int q[2];
    PixelDe(vista, destino_, q);
    PlumaMapa pluma(dc, PS_DASH, 1, kRojo);
    LineaMapa(dc, px, py, q[0], q[1]);
  }
  switch (estilo_) {
    case MARCA_CUADRADO_AZUL: {
      {
        PlumaMapa pluma(dc, PS_SOLID, grosor, kAzul);
        Cuadrado(dc, px, py, d);
      }
      PlumaMapa pluma(dc, PS_SOLID, grosor, vista.ObtenerColorPrimerPlano());
      LineaMapa(dc, px - 2 * d, py, px + 2 * d, py);
      LineaMapa(dc, px, py - 2 * d, px, py + 2 * d);
      break;
    }
    case MARCA_CUADRADO_ROJO: {
      {
        PlumaMapa pluma(dc, PS_SOLID, 1, kRojo);
        for (int i = -d; i <= d; ++i) LineaMapa(dc, px - d, py - i, px + d, py - i);
      }
      {
        PlumaMapa pluma(dc, PS_SOLID, 2, kNegro);
        Cuadrado(dc, px, py, d);
      }
      PlumaMapa pluma(dc, PS_SOLID, 2, kNegro);
      LineaMapa(dc, px - d, py, px + d, py);
      LineaMapa(dc, px, py + d, px, py - d);
      break;
    }
    case MARCA_JALON_AZUL: {
      const int tope = Jalon(dc, px, py, d, grosor, kAzul);
      PlumaMapa pluma(dc, PS_SOLID, 2, kAzul);
      LineaMapa(dc, px, tope, px + d + 2, tope);
      LineaMapa(dc, px, tope, px - d - 2, tope);
      LineaMapa(dc, px, tope - 2, px + d, tope - 2);
      LineaMapa(dc, px, tope - 2, px - d, tope - 2);
      break;
    }
    case MARCA_JALON_NEGRO: {
      const int tope = Jalon(dc, px, py, d, grosor, kNegro);
      PlumaMapa pluma(dc, PS_SOLID, 2, kRojo);
      dc->MoveTo(px, tope);
      dc->LineTo(px + 2, tope);
      dc->LineTo(px + 2, tope - 4);
      dc->LineTo(px - 2, tope - 4);
      dc->LineTo(px - 2, tope);
      dc->LineTo(px, tope);
      break;
    }
    default:
      break;
  }
}

// ---- CFlechaNorteMapa -------------------------------------------------------------------

CFlechaNorteMapa::CFlechaNorteMapa() : visible_(0) {
  CalcularExtension();
}

void CFlechaNorteMapa::CalcularExtension() {
  FijarExtension(RegExtension());
}

void CFlechaNorteMapa::Dibujar(CVistaMapaBase& vista) {
  if (!visible_) return;
  CDC* dc = vista.ObtenerDCSuperpuesto();
  if (!dc) return;
  // Half a turn more than the rotation: the screen's y axis grows downwards.
  const double t = NormalizarAngulo(vista.ObtenerRotacion() + vista.ObtenerRotacionRumbo() + 200.0);
  int ancho = 0, alto = 0;
  vista.ObtenerTamanoVentana(ancho, alto);
  const int bx = ancho - 40, by = 40;
  // The point at `largo` pixels from (x, y) in the direction `gon`, truncated.
  auto hacia = [](double x, double y, double largo, double gon, int p[2]) {
    RegPunto3D{x + largo * std::sin(gon * kRadianesPorGon),
               y + largo * std::cos(gon * kRadianesPorGon), 0.0}
        .AEnteros(p);
  };
  int punta[2], barba1[2], barba2[2], letra[2];
  hacia(bx, by, 25.0, t, punta);
  hacia(punta[0], punta[1], 10.0, NormalizarAngulo(t + 220.0), barba1);
  hacia(punta[0], punta[1], 10.0, NormalizarAngulo(t + 180.0), barba2);
  hacia(punta[0], punta[1], 12.0, t, letra);
  {
    PlumaMapa pluma(dc, PS_SOLID, 2, kAzul);
    dc->MoveTo(bx, by);
    dc->LineTo(punta[0], punta[1]);
    dc->LineTo(barba1[0], barba1[1]);
    LineaMapa(dc, punta[0], punta[1], barba2[0], barba2[1]);
  }
  CTextoMapa texto(RegPunto3D{static_cast<double>(letra[0]), static_cast<double>(letra[1]), 0.0},
                   TextoMapa(7, 41));
  texto.FijarCoordenadasMundo(0);
  texto.FijarTamano(12);
  texto.FijarColor(vista.ObtenerColorPrimerPlano());
  texto.FijarNegrita(true);
  texto.FijarDCDestino(dc);
  texto.Dibujar(vista);
}

// ---- CCuadriculaMapa --------------------------------------------------------------------

CCuadriculaMapa::CCuadriculaMapa() : pasoX_(-1.0), pasoY_(-1.0), activa_(0) {}

namespace {

// A spacing of whole metres, at least 1.
double PasoEntero(double v) {
  v = std::fabs(v);
  return v >= 1.0 ? std::trunc(v) : 1.0;
}

}  // namespace

void CCuadriculaMapa::FijarPaso(double x, double y) {
  pasoX_ = PasoEntero(x);
  pasoY_ = PasoEntero(y);
}

void CCuadriculaMapa::ObtenerPaso(double& x, double& y) const {
  x = pasoX_;
  y = pasoY_;
}

void CCuadriculaMapa::Dibujar(CVistaMapaBase& vista) {
  if (!activa_ || (pasoX_ == -1.0 && pasoY_ == -1.0)) return;
  CDC* dc = vista.ObtenerDCDibujo();
  if (!dc) return;
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  // Truncated in doubles: far from the origin a whole metre does not fit an int.
  const double x0 = std::trunc(ventana.ObtenerXMin()) + pasoX_;
  const double y0 = std::trunc(ventana.ObtenerYMin()) + pasoY_;
  int a[2], b[2];
  PixelDe(vista, RegPunto3D{x0, y0, 0.0}, a);
  PixelDe(vista, RegPunto3D{x0 + pasoX_, y0 + pasoY_, 0.0}, b);
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  if (std::sqrt(dx * dx + dy * dy) < 3.0) return;

  PlumaMapa pluma(dc, PS_SOLID, ObtenerGrosor(), vista.ObtenerColorPrimerPlano());
  // Counted crosses: a spacing lost to rounding far from the origin cannot stall the loop.
  for (long long i = 0;; ++i) {
    const double x = x0 + static_cast<double>(i) * pasoX_;
    if (!(x <= ventana.ObtenerXMax())) break;
    for (long long j = 0;; ++j) {
      const double y = y0 + static_cast<double>(j) * pasoY_;
      if (!(y <= ventana.ObtenerYMax())) break;
      int p[2];
      PixelDe(vista, RegPunto3D{x, y, 0.0}, p);
      LineaMapa(dc, p[0] - 1, p[1], p[0] + 1, p[1]);
      LineaMapa(dc, p[0], p[1] - 1, p[0], p[1] + 1);
    }
  }
}
