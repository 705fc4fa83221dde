/*
 * Computes a road section from a few parameters and compares a measured point with it.
 * CalcularSeccionEnPk, or SeccionSencillaInicial before any measurement, fills a
 * RegSeccionSencillaCalculada; CalcularCorteSeccionSencilla and VerticesDibujoSeccionSencilla then
 * work from that record, so it must be filled first. The height difference passes on to
 * FormatearCotaSeccionSencilla, with DESNIVEL_NULO standing for none. Points hold the offset in X
 * and the elevation in Y.
 */
#include "roadstakeout/SeccionSencilla.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/GeometriaPlana.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/Rasante.h"
#include "roadstakeout/CabezasPies.h"
#include "stakeout/TextosReplanteo.h"

namespace {

void CopiarTexto(char* texto, int grupo, int indice) {
  // A null texto is accepted: the caller then learns of the failure from the result alone.
  if (texto) std::snprintf(texto, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(2, grupo, indice));
}

// Fills the side's points and gradient once the three elevations are known.
void CompletarLado(const RegDatosSeccionSencilla& p, int lado, double cotaMedida,
                   RegSeccionSencillaCalculada* s) {
  s->lado = lado;
  s->eje = RegPunto3D{0.0, s->cotaEje, 0.0};
  const int derecho = lado == LADO_DERECHO;
  const double cotaBorde = derecho ? s->cotaDerecha : s->cotaIzquierda;
  const double desplazamiento = derecho ? p.anchoDerecho : -p.anchoIzquierdo;
  const double sentido = derecho ? 1.0 : -1.0;
  // A level edge takes the fill gradient.
  s->talud = cotaBorde < cotaMedida ? p.taludDesmonte : p.taludTerraplen;
  s->borde = RegPunto3D{desplazamiento, cotaBorde, 0.0};
  // Offsets grow outward on both sides through sentido, while the gradient applies to the outward
  // distance. A right edge at (5, 99.90) with gradient -0.5 and the 100 m length ends at (105,
  // 49.90).
  s->extremo = RegPunto3D{desplazamiento + sentido * LONGITUD_TALUD_CORTE,
                          cotaBorde + LONGITUD_TALUD_CORTE * s->talud, 0.0};
}

}  // namespace

int CalcularSeccionEnPk(const RegDatosSeccionSencilla& p, const RegVerticeRasante* rasante,
                        int numRasante, const RegPeralte* peraltes, int numPeraltes, double pk,
                        int lado, double cotaMedida, RegSeccionSencillaCalculada* seccion,
                        char* texto) {
  double z = p.cotaEje;
  // The automatic elevation has no fallback: without a vertical alignment the call fails rather
  // than use p.cotaEje. Both failures return before *seccion is touched, so the caller's earlier
  // section survives.
  if (p.cotaAutomatica &&
      (numRasante <= 0 || !CalcularCotaRasanteEnPk(numRasante, rasante, pk, &z))) {
    CopiarTexto(texto, 9, 171);
    return 0;
  }
  z += p.incremento;
  // The parameters hold fractions: a width of 5 at -0.02 drops the edge by 0.10.
  double caidaIzquierda = p.anchoIzquierdo * p.peralteIzquierdo;
  double caidaDerecha = p.anchoDerecho * p.peralteDerecho;
  if (p.peralteAutomatico) {
    double izquierdo = 0.0, derecho = 0.0;
    if (numPeraltes <= 0 ||
        !InterpolarPeralteEnPk(pk, &izquierdo, &derecho, peraltes, numPeraltes)) {
      CopiarTexto(texto, 9, 172);
      return 0;
    }
    // The records hold per cent, hence the division: 5 x -2 / 100 is the same drop of 0.10.
    caidaIzquierda = p.anchoIzquierdo * izquierdo / 100.0;
    caidaDerecha = p.anchoDerecho * derecho / 100.0;
  }
  seccion->cotaEje = z;
  seccion->cotaIzquierda = z + caidaIzquierda;
  seccion->cotaDerecha = z + caidaDerecha;
  CompletarLado(p, lado, cotaMedida, seccion);
  return 1;
}

void SeccionSencillaInicial(const RegDatosSeccionSencilla& p,
                            RegSeccionSencillaCalculada* seccion) {
  // No chainage is known yet, so whatever would come from the alignment or the superelevation
  // records counts as zero.
  const double z = (p.cotaAutomatica ? 0.0 : p.cotaEje) + p.incremento;
  seccion->cotaEje = z;
  seccion->cotaIzquierda = z + (p.peralteAutomatico ? 0.0 : p.anchoIzquierdo * p.peralteIzquierdo);
  seccion->cotaDerecha = z + (p.peralteAutomatico ? 0.0 : p.anchoDerecho * p.peralteDerecho);
  // A measured elevation at the right edge takes the fill gradient.
  CompletarLado(p, LADO_DERECHO, seccion->cotaDerecha, seccion);
}

int CalcularCorteSeccionSencilla(const RegSeccionSencillaCalculada& seccion, int metodo,
                                 double desplazamiento, double cotaMedida, RegPunto3D* corte,
                                 double* desnivel) {
  *desnivel = DESNIVEL_NULO;
  // Without a catch point neither method gives a difference. With the edge at (5, 99.90) and
  // gradient -0.5, a measured 98.90 meets the slope at offset 7.
  if (!CortarTramoConCota(seccion.borde, seccion.extremo, cotaMedida, corte)) return 0;
  if (metodo != METODO_PERPENDICULAR) {
    *desnivel = cotaMedida - seccion.borde.Y;
    return 1;
  }
  // A vertical through the measured offset, reaching the slope length above and below the point.
  // In the same example with the axis at 100, offset 6 meets the slope at 99.40, so dZ is -0.50;
  // offset 3 falls on the platform at 99.94, so dZ is -1.04.
  const RegPunto3D abajo{desplazamiento, cotaMedida - LONGITUD_TALUD_CORTE, 0.0};
  const RegPunto3D arriba{desplazamiento, cotaMedida + LONGITUD_TALUD_CORTE, 0.0};
  RegPunto3D r{};
  if (IntersectarRectas(seccion.borde, seccion.extremo, abajo, arriba, 1, 0, &r) ||
      IntersectarRectas(seccion.borde, seccion.eje, abajo, arriba, 1, 0, &r))
    *desnivel = cotaMedida - r.Y;
  // The result speaks for the catch point only: it is 1 even when the vertical met neither line
  // and *desnivel is still DESNIVEL_NULO.
  return 1;
}

void FormatearCotaSeccionSencilla(char* texto, double cotaMedida, double desnivel, int metodo) {
  char linea[TAM_TEXTO_TRANSVERSAL];
  // An exact comparison is enough, because the sentinel is assigned and not computed.
  if (desnivel == DESNIVEL_NULO)
    std::snprintf(linea, sizeof linea, "%s %0.3lf    %s *", ObtenerMensaje(2, 9, 221), cotaMedida,
                  ObtenerMensaje(2, 9, 47));
  else
    FormatearMensaje(linea, sizeof linea, 2, 9, 173, "ff", "Z %0.3lf  dZ %0.3lf", cotaMedida,
                     desnivel);
  std::snprintf(texto, TAM_TEXTO_TRANSVERSAL, "%s%s", linea,
                ObtenerMensaje(2, 9, metodo == METODO_PERPENDICULAR ? 175 : 174));
}

void VerticesDibujoSeccionSencilla(const RegDatosSeccionSencilla& p,
                                   const RegSeccionSencillaCalculada& seccion,
                                   double desplazamientos[5], double cotas[5]) {
  // Both slopes are drawn with the one gradient chosen for the measured side. With widths of 5,
  // edges at 99.90 and gradient -0.5, the outer vertices are at -15 and 15 with elevation 99.90 -
  // 5 = 94.90.
  const double l = p.anchoIzquierdo, r = p.anchoDerecho, g = seccion.talud;
  const double o[5] = {-3 * l, -l, 0.0, r, 3 * r};
  const double z[5] = {seccion.cotaIzquierda + 2 * l * g, seccion.cotaIzquierda, seccion.cotaEje,
                       seccion.cotaDerecha, seccion.cotaDerecha + 2 * r * g};
  for (int i = 0; i < 5; ++i) {
    desplazamientos[i] = o[i];
    cotas[i] = z[i];
  }
}
