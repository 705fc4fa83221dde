#include "cartography/BarraEscalaMapa.h"

#include <cmath>
#include <cstdio>

#include "cartography/DibujoMapa.h"
#include "cartography/MensajesMapa.h"
#include "cartography/TextoMapa.h"
#include "cartography/VistaMapaBase.h"

namespace {

constexpr double kSinValor = -99999999.0;
constexpr int kAltoBarra = 20;  // pixels of the bottom strip
// The bar lengths, metres, ascending (0.02 and 0.2 are not among them).
constexpr double kPasos[] = {0.01, 0.05, 0.1, 0.5,  1,    2,    5,     10,    20,    50,
                             100,  200,  500, 1000, 2000, 5000, 10000, 50000, 100000};
constexpr int kMargen = 4;     // pixels from the strip's corner to the bar
constexpr int kPieBarra = 16;  // pixels: the row of the bar's lower edge

}  // namespace

CBarraEscalaMapa::CBarraEscalaMapa()
    : denominador_(0.0),
      ultimoDenominador_(kSinValor),
      ultimoPaso_(kSinValor),
      pasos_(128),
      dcBarra_(nullptr),
      mapaBits_(nullptr),
      mapaBitsAnterior_(nullptr),
      ancho_(0) {}

CBarraEscalaMapa::~CBarraEscalaMapa() {
  BorrarImagen();
}

void CBarraEscalaMapa::BorrarImagen() {
  if (dcBarra_ && mapaBitsAnterior_) dcBarra_->SelectObject(mapaBitsAnterior_);
  mapaBitsAnterior_ = nullptr;
  delete mapaBits_;
  mapaBits_ = nullptr;
  delete dcBarra_;
  dcBarra_ = nullptr;
}

void CBarraEscalaMapa::Inicializar(CVistaMapaBase& vista) {
  pasos_.Vaciar();
  for (double paso : kPasos) pasos_.Anadir(paso);
  FijarGrosor(2);
  BorrarImagen();
  // A new picture is blank: the next drawing paints the bar whatever the scale.
  ultimoDenominador_ = kSinValor;
  ultimoPaso_ = kSinValor;
  int alto = 0;
  vista.ObtenerTamanoVentana(ancho_, alto);
  CWnd* ventana = vista.ObtenerVentanaVista();
  if (!ventana || ancho_ <= 0) return;
  CClientDC dcVentana(ventana);
  dcBarra_ = new CDC;
  mapaBits_ = new CBitmap;
  if (!dcBarra_->CreateCompatibleDC(&dcVentana) ||
      !mapaBits_->CreateCompatibleBitmap(&dcVentana, ancho_, kAltoBarra)) {
    BorrarImagen();
    return;
  }
  mapaBitsAnterior_ = dcBarra_->SelectObject(mapaBits_);
  dcBarra_->FillSolidRect(0, 0, ancho_, kAltoBarra, vista.ObtenerColorFondo());
}

void CBarraEscalaMapa::ActualizarEscala(CVistaMapaBase& vista) {
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  double alto = std::fabs(vista.ObtenerAltoFisico());
  if (alto == 0.0) alto = 1.0;
  denominador_ = ventana.Alto() / alto;
}

double CBarraEscalaMapa::BuscarPaso(double longitud) {
  const int n = pasos_.ObtenerNumElementos();
  if (n == 0 || longitud < *pasos_.ObtenerElemento(0)) return 0.0;
  double paso = *pasos_.ObtenerElemento(0);
  for (int i = 1; i < n; ++i) {
    const double siguiente = *pasos_.ObtenerElemento(i);
    if (siguiente > longitud) break;
    paso = siguiente;
  }
  return paso;
}

void CBarraEscalaMapa::Dibujar(CVistaMapaBase& vista) {
  if (!vista.ObtenerCapas().EsVisible(NombreCapaMapa(INDICE_CAPA_FRANJA))) return;
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  double paso = BuscarPaso(ventana.Ancho() / 2.0);
  const char* formato;
  if (paso >= 1.0) {
    formato = "%0.0lfm";
  } else if (paso >= 0.1) {
    formato = "%0.1lfm";
  } else if (paso != 0.0) {
    formato = "%0.2lfm";
  } else {
    // Half the window is narrower than the shortest bar: that bar, marked as more.
    paso = kPasos[0];
    formato = "<%0.2lfm";
  }
  char etiqueta[32];
  std::snprintf(etiqueta, sizeof etiqueta, formato, paso);

  if (!dcBarra_) return;
  if (denominador_ != ultimoDenominador_ || paso != ultimoPaso_) {
    PintarBarra(vista, paso, etiqueta);
    ultimoDenominador_ = denominador_;
    ultimoPaso_ = paso;
  }
  CWnd* ventanaVista = vista.ObtenerVentanaVista();
  if (!ventanaVista) return;
  int ancho = 0, alto = 0;
  vista.ObtenerTamanoVentana(ancho, alto);
  CClientDC dcVentana(ventanaVista);
  dcVentana.BitBlt(0, alto - kAltoBarra, ancho_, kAltoBarra, dcBarra_, 0, 0, SRCCOPY);
}

void CBarraEscalaMapa::PintarBarra(CVistaMapaBase& vista, double paso, const char* etiqueta) {
  dcBarra_->FillSolidRect(0, 0, ancho_, kAltoBarra, vista.ObtenerColorFondo());
  const COLORREF primerPlano = vista.ObtenerColorPrimerPlano();
  CTextoMapa texto;
  texto.FijarCoordenadasMundo(0);
  texto.FijarTamano(12);
  texto.FijarNegrita(true);
  texto.FijarColor(primerPlano);
  if (vista.NumeroEntidades() > 0) {
    // The bar's length along the screen's x axis, measured without rotation.
    RegExtension ventana;
    vista.ObtenerVentana(ventana);
    const double rotacion = vista.ObtenerRotacion();
    const double rumbo = vista.ObtenerRotacionRumbo();
    vista.FijarRotacion(0.0);
    vista.FijarRotacionRumbo(0.0);
    RegPunto3D a{}, b{};
    vista.MundoAPantalla(a, RegPunto3D{ventana.ObtenerXMin(), ventana.ObtenerYMin(), 0.0});
    vista.MundoAPantalla(b, RegPunto3D{ventana.ObtenerXMin() + paso, ventana.ObtenerYMin(), 0.0});
    vista.FijarRotacion(rotacion);
    vista.FijarRotacionRumbo(rumbo);
    const int largo = RegPunto3D::PixelEntero(b.X - a.X);
    {
      PlumaMapa pluma(dcBarra_, PS_DASH, ObtenerGrosor(), primerPlano);
      dcBarra_->MoveTo(kMargen, kMargen);
      dcBarra_->LineTo(kMargen + largo, kMargen);
      dcBarra_->LineTo(kMargen + largo, kPieBarra);
      dcBarra_->LineTo(kMargen, kPieBarra);
      dcBarra_->LineTo(kMargen, kMargen);
    }
    char escala[96];
    std::snprintf(escala, sizeof escala, FormatoMapa(8, 59, "f", " 1:%0.0lf"), denominador_);
    char completo[128];
    std::snprintf(completo, sizeof completo, "%s%s", etiqueta, escala);
    texto.FijarTexto(completo);
    texto.FijarPunto(RegPunto3D{static_cast<double>(kMargen + largo + 3), kMargen, 0.0});
  } else {
    texto.FijarTexto(etiqueta);
    texto.FijarPunto(RegPunto3D{kMargen, kMargen, 0.0});
  }
  texto.FijarDCDestino(dcBarra_);
  texto.Dibujar(vista);
}
