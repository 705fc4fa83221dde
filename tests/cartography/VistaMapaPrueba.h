// A map view for the cartography tests and benchmarks: a plain window of 240 x 288 pixels
// (a drawing area of 240 x 268 over the 20-pixel bottom strip) whose surfaces are the
// window's own client area, so that a drawing recorder watching the window logs and
// pictures everything the entities draw. The transform is the map view's: the window's
// centre at the drawing area's centre, s pixels a metre, turned by the map rotation plus
// the heading rotation.
#pragma once

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "cartography/VistaMapaBase.h"
#include "core/CalculosTopograficos.h"
#include "core/Rutas.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/drawing_log.h"

namespace pruebamapa {

constexpr int kAncho = 240;
constexpr int kAltoDibujo = 268;
constexpr int kAltoFranja = 20;
constexpr int kAltoCliente = kAltoDibujo + kAltoFranja;

class CVistaMapaPrueba : public CVistaMapaBase {
 public:
  // On a window of the display (the recorder, when any, must watch it already).
  explicit CVistaMapaPrueba(HWND hwnd) : ventanaVista_(CWnd::FromHandle(hwnd)) {
    dc_ = std::make_unique<CClientDC>(ventanaVista_);
    Ventana(0.0, 0.0, 1.0);
  }
  // No window and no surfaces: nothing is drawn.
  CVistaMapaPrueba() { Ventana(0.0, 0.0, 1.0); }
  // The entities go first, while the view is whole (their workers may still ask it).
  ~CVistaMapaPrueba() override { EliminarCapas(); }

  // The window whose minimum corner is (xmin, ymin), at `escala` pixels a metre over the
  // drawing area. With (0, 0, 1) world (x, y) is pixel (x, 268 - y).
  void Ventana(double xmin, double ymin, double escalaNueva) {
    escala = escalaNueva;
    ventana.Fijar(xmin, ymin, xmin + kAncho / escala, ymin + kAltoDibujo / escala);
  }

  void ObtenerVentana(RegExtension& v) const override { v = ventana; }
  void MundoAPantalla(RegPunto3D& pixel, const RegPunto3D& mundo) const override {
    RegPunto3D c;
    ventana.Centro(c);
    const double r = Giro();
    const double dx = mundo.X - c.X, dy = mundo.Y - c.Y;
    pixel.X = kAncho / 2.0 + escala * (dx * std::cos(r) - dy * std::sin(r));
    pixel.Y = kAltoDibujo / 2.0 - escala * (dx * std::sin(r) + dy * std::cos(r));
    pixel.Z = mundo.Z;
  }
  void PantallaAMundo(RegPunto3D& mundo, const RegPunto3D& pixel) const override {
    RegPunto3D c;
    ventana.Centro(c);
    const double r = Giro();
    const double u = (pixel.X - kAncho / 2.0) / escala;
    const double v = (kAltoDibujo / 2.0 - pixel.Y) / escala;
    mundo.X = c.X + u * std::cos(r) + v * std::sin(r);
    mundo.Y = c.Y - u * std::sin(r) + v * std::cos(r);
    mundo.Z = pixel.Z;
  }
  COLORREF ObtenerColorFondo() const override { return fondo; }
  COLORREF ObtenerColorPrimerPlano() const override { return fondo ^ 0x00FFFFFFu; }
  bool MostrarEtiquetas() const override { return denominador < limiteEtiquetas; }
  int ObtenerTamanoEtiquetas() const override { return tamanoEtiquetas; }
  void ObtenerTamanoVentana(int& ancho, int& alto) const override {
    ancho = kAncho;
    alto = kAltoCliente;
  }
  void ObtenerTamanoDibujo(int& ancho, int& alto) const override {
    ancho = anchoDibujo;
    alto = kAltoDibujo;
  }
  double ObtenerAltoFisico() const override { return altoFisico; }
  double ObtenerRotacion() const override { return rotacion; }
  void FijarRotacion(double gon) override {
    if (gon >= 0.0 && gon <= 399.9999) rotacion = gon;
  }
  double ObtenerRotacionRumbo() const override { return rumbo; }
  void FijarRotacionRumbo(double gon) override {
    if (gon >= 0.0 && gon <= 399.9999) rumbo = gon;
  }
  void AvanzarProgreso() override { ++progreso; }
  CDC* ObtenerDCDibujo() override { return dc_.get(); }
  CDC* ObtenerDCSuperpuesto() override { return dc_.get(); }
  CWnd* ObtenerVentanaVista() override { return ventanaVista_; }
  void PedirRedibujo() override { ++redibujosPedidos; }

  RegExtension ventana;
  double escala = 1.0;  // pixels a metre
  COLORREF fondo = RGB(255, 255, 255);
  double rotacion = 0.0;  // gon
  double rumbo = 0.0;     // gon
  double denominador = 500.0;
  double limiteEtiquetas = 1500.0;
  int tamanoEtiquetas = 12;
  int anchoDibujo = kAncho;
  double altoFisico = kAltoDibujo * 0.0002;  // 0.2 mm a pixel
  int progreso = 0;
  std::atomic<int> redibujosPedidos{0};

 private:
  double Giro() const { return NormalizarAngulo(rotacion + rumbo) * M_PI / 200.0; }

  CWnd* ventanaVista_ = nullptr;
  std::unique_ptr<CClientDC> dc_;
};

}  // namespace pruebamapa
