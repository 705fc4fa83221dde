#include "cartography/PolilineaValoresMapa.h"

#include <cmath>

#include "alignment/CalculosPk.h"
#include "cartography/DibujoMapa.h"
#include "cartography/VistaMapaBase.h"

namespace {

constexpr double kPixelesPorPieza = 3.0;  // a curve's pieces span about 3 pixels
constexpr double kPasoMinimo = 1.0;       // metres of chainage

}  // namespace

CPolilineaValoresMapa::CPolilineaValoresMapa() : registros_(128) {}

int CPolilineaValoresMapa::AnadirVertice(const RegPunto3D& p, CVistaMapaBase& vista,
                                         const RegValoresVerticeMapa& registro) {
  if (!CPolilineaMapa::AnadirVertice(p, vista)) return 0;
  registros_.Anadir(registro);
  return 1;
}

void CPolilineaValoresMapa::Dibujar(CVistaMapaBase& vista) {
  if (!EsVisibleEnVista(vista) || NumeroVertices() < 2) return;
  // Each pair of vertices needs both records, and the view must hold the vertices.
  if (NumeroRegistros() < NumeroVertices() || ObtenerUltimoIndice() >= vista.NumeroVertices())
    return;
  CDC* dc = vista.ObtenerDCDibujo();
  if (!dc) return;
  PlumaMapa pluma(dc, PS_SOLID, ObtenerGrosor(), ColorDibujo(vista));
  RegExtension ventana;
  vista.ObtenerVentana(ventana);
  int ancho = 0, alto = 0;
  vista.ObtenerTamanoDibujo(ancho, alto);
  int k = 0;
  for (int i = ObtenerPrimerIndice(); i < ObtenerUltimoIndice(); ++i, ++k) {
    RegPunto3D a{}, b{};
    if (!LeerPar(vista, i, a, b)) return;
    int pa[2], pb[2];
    PixelDe(vista, a, pa);
    PixelDe(vista, b, pb);
    if (!ventana.Intersecta(RegExtension(a, b))) continue;
    DibujarElemento(vista, dc, ventana, k, pa, pb, a, ancho);
  }
}

void CPolilineaValoresMapa::DibujarElemento(CVistaMapaBase& vista, CDC* dc,
                                            const RegExtension& ventana, int k, const int pa[2],
                                            const int pb[2], const RegPunto3D& a, int ancho) {
  const RegValoresVerticeMapa* registro = registros_.ObtenerElemento(k);
  const double pkA = std::fabs(registro->pk);
  const double pkB = std::fabs(registros_.ObtenerElemento(k + 1)->pk);
  // Without a drawing width there is no step to take: the element is drawn straight.
  double paso = ancho > 0 ? (pkB - pkA) * kPixelesPorPieza / ancho : 0.0;
  if (paso < kPasoMinimo) paso = kPasoMinimo;
  const bool curva =
      ancho > 0 && registro->tipo != TIPO_REGISTRO_RECTA && std::fabs(pkA - pkB) >= paso;
  if (!curva) {
    LineaMapa(dc, pa[0], pa[1], pb[0], pb[1]);
    return;
  }
  RegElementoEje* todos = registros_.ObtenerDatosContiguos();
  const int n = NumeroRegistros();
  RegPunto3D anterior = a;
  int pixelAnterior[2] = {pa[0], pa[1]};
  // Counted steps: c = a + step, a + 2 step, ... while c < b.
  for (long long j = 1;; ++j) {
    const double c = pkA + static_cast<double>(j) * paso;
    if (!(c < pkB)) break;
    RegPunto3D punto{};
    double azimut = 0.0, radio = 0.0;
    if (!CalcularPuntoEnPkMapa(n, todos, c, 0.0, &punto, &azimut, &radio)) continue;
    int pixel[2];
    PixelDe(vista, punto, pixel);
    if (ventana.Intersecta(RegExtension(anterior, punto)))
      LineaMapa(dc, pixelAnterior[0], pixelAnterior[1], pixel[0], pixel[1]);
    anterior = punto;
    pixelAnterior[0] = pixel[0];
    pixelAnterior[1] = pixel[1];
  }
  LineaMapa(dc, pixelAnterior[0], pixelAnterior[1], pb[0], pb[1]);
}
