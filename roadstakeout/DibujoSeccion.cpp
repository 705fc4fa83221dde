/*
 * Replaces the contents of one map-view layer with a section profile, its axis mark and, when
 * given, the measured point. The layer is emptied first and the view regenerated last, so no
 * entity of an earlier call stays in it. Each entity is allocated here and handed to the view, and
 * nothing is kept between calls.
 */
#include "roadstakeout/DibujoSeccion.h"

#include <cmath>

#include "cartography/LineasMapa.h"
#include "cartography/PuntosMapa.h"
#include "planview/mapa/VistaMapa.h"

const char* const CAPA_SECCION_REPLANTEO = "TRA";

namespace {

constexpr COLORREF kAzulSeccion = RGB(0, 0, 255);
constexpr COLORREF kNegroEje = RGB(0, 0, 0);
constexpr int kGrosorSeccion = 2;
constexpr int kSimboloMedido = 3;
constexpr int kTamanoMedido = 8;

void AnadirSegmento(CVistaMapa* vista, const RegPunto3D& a, const RegPunto3D& b, COLORREF color) {
  auto* s = new CSegmentoMapa(a, b);
  s->FijarColor(color);
  s->FijarGrosor(kGrosorSeccion);
  vista->AnadirEntidad(CAPA_SECCION_REPLANTEO, s);
}

}  // namespace

void DibujarPerfilSeccion(CVistaMapa* vista, const double* desplazamientos, const double* cotas,
                          int n, const RegPunto3D* medido) {
  vista->VaciarCapa(CAPA_SECCION_REPLANTEO);
  // An empty profile has no mean and no end vertices; the measured point can still be drawn.
  if (n > 0) {
    double suma = 0.0;
    for (int i = 0; i < n; ++i) suma += cotas[i];
    // A single vertex gives no segment, only the axis mark.
    for (int i = 0; i + 1 < n; ++i) {
      AnadirSegmento(vista, RegPunto3D{desplazamientos[i], cotas[i], 0.0},
                     RegPunto3D{desplazamientos[i + 1], cotas[i + 1], 0.0}, kAzulSeccion);
    }
    // The mark's length follows the section's width so that it reads at any zoom.
    const double media = suma / n;
    // With end offsets -5 and 7 and a mean of 100, cuarto is 3 and the mark runs from 97 to 103.
    const double cuarto = (std::fabs(desplazamientos[0]) + std::fabs(desplazamientos[n - 1])) / 4.0;
    AnadirSegmento(vista, RegPunto3D{0.0, media - cuarto, 0.0},
                   RegPunto3D{0.0, media + cuarto, 0.0}, kNegroEje);
  }
  if (medido) {
    auto* p = new CPuntoTopograficoMapa(RegPunto3D{medido->X, medido->Y, 0.0}, "Medido", "");
    p->FijarTipoSimbolo(kSimboloMedido);
    p->FijarTamano(kTamanoMedido);
    vista->AnadirEntidad(CAPA_SECCION_REPLANTEO, p);
  }
  vista->Regenerar();
}
