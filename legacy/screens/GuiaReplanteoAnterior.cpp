/*
 * Computes the numbers behind stake-out guidance: where a side slope meets the ground, how far a
 * measured point is from its design position, and which way to turn or move. The functions keep no
 * state between calls and return results through records or output pointers, often with flags
 * telling which parts could be computed. Section work stores the offset in X and the height in Y,
 * so the same plane line intersection serves both sections and plan. In plan X is east and Y
 * north, and angles are in gons, turned into radians just before the trigonometry.
 */
#include "legacy/screens/GuiaReplanteoAnterior.h"

#include <cmath>

#include "alignment/PkDesplazamiento.h"
#include "alignment/PorcionesEje.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "project/RegistroElementoEje.h"

namespace {

// 200 gons are half a turn, so 100 gons become about 1.5708 radians.
constexpr double RADIANES_POR_GON = M_PI / 200.0;

double DistanciaPlana(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

// For section points y is the height; Z is left at 0.
RegPunto3D Punto(double x, double y) { return RegPunto3D{x, y, 0.0}; }

// The horizontal line through height z, as the section screens cut it.
void LineaHorizontal(double z, RegPunto3D* izquierda, RegPunto3D* derecha) {
  *izquierda = Punto(-ALCANCE_TALUD, z);
  *derecha = Punto(ALCANCE_TALUD, z);
}

}  // namespace

int PuntoDefinido(const RegPunto3D& p) {
  // One coordinate equal to the marker is enough to make the point undefined. The exact comparison
  // works because the marker is assigned, never computed.
  return p.X != SIN_VALOR_GUIA && p.Y != SIN_VALOR_GUIA && p.Z != SIN_VALOR_GUIA;
}

RegPunto3D PuntoSinDefinir() { return RegPunto3D{SIN_VALOR_GUIA, SIN_VALOR_GUIA, SIN_VALOR_GUIA}; }

// 0 is left, 1 is right and -1 is on the axis, a band that includes the tolerance itself. The
// section functions below test only for 0, so passing them -1 gives the right side.
int LadoDesplazamiento(double desplazamiento) {
  if (desplazamiento < -TOLERANCIA_LADO_EJE) return 0;
  if (desplazamiento > TOLERANCIA_LADO_EJE) return 1;
  return -1;
}

// ---------------------------------------------------------------------------
// Simple section

void CalcularSeccionSencilla(const RegParametrosSeccionSencilla& p, double cotaEje, int lado,
                             double zMedida, RegSeccionSencilla* s) {
  // The falls are signed height changes per metre from the axis outwards: axis 100, width 5 and
  // fall -0.02 give an edge at 99.9. Both edge heights are filled in, but the edge point and slope
  // only for the chosen side.
  s->cotaEje = cotaEje;
  s->eje = Punto(0.0, cotaEje);
  s->cotaBordeIzquierdo = cotaEje + p.anchoIzquierdo * p.caidaIzquierda;
  s->cotaBordeDerecho = cotaEje + p.anchoDerecho * p.caidaDerecha;
  double sentido;
  if (lado == 0) {
    s->borde = Punto(-p.anchoIzquierdo, s->cotaBordeIzquierdo);
    sentido = -1.0;
  } else {
    s->borde = Punto(p.anchoDerecho, s->cotaBordeDerecho);
    sentido = 1.0;
  }
  // An edge below the measured height is in cut; an edge level with it takes the fill slope.
  s->talud = s->borde.Y < zMedida ? p.taludDesmonte : p.taludTerraplen;
  // The slope is the signed rise per metre outwards, on either side, so only the offset needs
  // sentido. From an edge at (5, 99.9), slope 1 reaches height 102.9 at offset 8.
  s->lejano = Punto(s->borde.X + sentido * ALCANCE_TALUD, s->borde.Y + ALCANCE_TALUD * s->talud);
}

void CalcularEstacaSencilla(const RegSeccionSencilla& s, double desplazamiento, double z,
                            int modoVertical, RegEstacaSencilla* e) {
  *e = RegEstacaSencilla{};
  RegPunto3D h1, h2, corte;
  LineaHorizontal(z, &h1, &h2);
  // When the slope does not meet the measured height, the record stays cleared with hayCorte 0,
  // and no height difference is computed either.
  if (!IntersectarRectas(s.borde, s.lejano, h1, h2, 1, 0, &corte)) return;
  e->hayCorte = 1;
  e->desplazamientoDiseno = corte.X;
  // Mode 0 compares the measured height with the edge. The other modes compare it with the design
  // surface directly above or below the measured point.
  if (modoVertical == 0) {
    e->dZ = z - s.borde.Y;
    return;
  }
  e->dZ = 0.0;
  const RegPunto3D v1 = Punto(desplazamiento, z - ALCANCE_TALUD);
  const RegPunto3D v2 = Punto(desplazamiento, z + ALCANCE_TALUD);
  RegPunto3D encuentro;
  // The slope is tried first, and the platform between edge and axis only if the slope is not met;
  // if neither is, dZ stays 0. With edge (5, 99.9), slope 1, offset 7 and height 102.5, the slope
  // stands at 101.9 and dZ is 0.6.
  if (IntersectarRectas(s.borde, s.lejano, v1, v2, 1, 0, &encuentro) ||
      IntersectarRectas(s.borde, s.eje, v1, v2, 1, 0, &encuentro))
    e->dZ = z - encuentro.Y;
}

// ---------------------------------------------------------------------------
// Tops and toes

void CalcularPuntoCaptacion(double desplazamientoBorde, double cotaBorde, int lado, double zMedida,
                            int taludDefinido, double taludDiseno, double taludDesmonte,
                            double taludTerraplen, RegPuntoCaptacion* c) {
  *c = RegPuntoCaptacion{};
  // The design slope is used only if it leads towards the ground: rising or level in cut, falling
  // in fill. Otherwise the default for that case replaces it and porDefecto is set. With the edge
  // at 100 and the ground at 103, a design slope of -0.5 gives way to taludDesmonte.
  const bool cae = taludDiseno < 0.0;
  if (cotaBorde < zMedida) {  // cut: the ground stands above the edge
    if (taludDefinido && !cae) {
      c->talud = taludDiseno;
    } else {
      c->talud = taludDesmonte;
      c->porDefecto = 1;
    }
  } else if (taludDefinido && cae) {
    c->talud = taludDiseno;
  } else {
    c->talud = taludTerraplen;
    c->porDefecto = 1;
  }
  const double sentido = lado == 0 ? -1.0 : 1.0;
  const RegPunto3D borde = Punto(desplazamientoBorde, cotaBorde);
  const RegPunto3D lejano =
      Punto(desplazamientoBorde + sentido * ALCANCE_TALUD, cotaBorde + ALCANCE_TALUD * c->talud);
  RegPunto3D h1, h2, corte;
  LineaHorizontal(zMedida, &h1, &h2);
  // Without an intersection hayPunto stays 0, though talud and porDefecto still hold the choice
  // made above.
  if (IntersectarRectas(borde, lejano, h1, h2, 1, 0, &corte)) {
    c->hayPunto = 1;
    c->desplazamiento = corte.X;
  }
}

// ---------------------------------------------------------------------------
// Slope control

int DesplazamientoTalud(const RegPunto3D& a, const RegPunto3D& b, double zMedida,
                        double* desplazamiento) {
  // a and b are section points, offset in X and height in Y; their Z is dropped. The result is the
  // offset at which the line through them reaches the measured height, and *desplazamiento is left
  // alone when there is none.
  RegPunto3D h1, h2, corte;
  LineaHorizontal(zMedida, &h1, &h2);
  if (!IntersectarRectas(Punto(a.X, a.Y), Punto(b.X, b.Y), h1, h2, 1, 0, &corte)) return 0;
  *desplazamiento = corte.X;
  return 1;
}

// ---------------------------------------------------------------------------
// Points on section

ComparacionCota CompararCota(double zMedida, double zReferencia, double tolerancia,
                             double* diferencia) {
  // Tested first, because subtracting the marker would give a meaningless difference.
  if (zReferencia == SIN_VALOR_GUIA) {
    *diferencia = 0.0;
    return COTA_SIN_REFERENCIA;
  }
  // The plain difference: comparing magnitudes would call a point 1 m below a height of
  // -0.5 m "on" it.
  *diferencia = std::fabs(zMedida - zReferencia);
  // The comparison is strict, so a difference equal to the tolerance is already outside.
  // *diferencia has no sign; the returned value tells above from below.
  if (*diferencia < tolerancia) return COTA_EN_TOLERANCIA;
  return zMedida < zReferencia ? COTA_DEBAJO : COTA_ENCIMA;
}

// ---------------------------------------------------------------------------
// Line stake-out

double DistanciaConSignoARecta(const RegPunto3D& p, const RegPunto3D& a, const RegPunto3D& b) {
  const double largo = DistanciaPlana(a, b);
  // Two coincident points give no direction, and the division below would be by zero.
  if (largo <= 0.0) return 0.0;
  // Cross product of a->b and a->p: positive when p lies left (anticlockwise) of a->b
  // in a frame of east and north.
  const double cruz = (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
  // The sign is turned round so that right of a->b is positive: from (0,0) to (0,10), the point
  // (3,5) gives a cross product of -30 and a distance of 3.
  return -cruz / largo;
}

// Chooses the shorter way round: a difference of 350 gons becomes 50 with sentido 1, while one of
// 150 stays 150 with sentido 0. Exactly half a turn keeps sentido 0.
RegGiro CalcularGiro(double hzMedido, double direccion) {
  RegGiro g;
  const double diferencia = CalcularDiferenciaAngulos(hzMedido, direccion);
  if (diferencia <= 200.0) {
    g.angulo = diferencia;
    g.sentido = 0;
  } else {
    g.angulo = 400.0 - diferencia;
    g.sentido = 1;
  }
  return g;
}

// The heading is the direction from referencia to actual, and w is the clockwise angle from it to
// the target. tipoAdelante is 3 for a target ahead and 2 for one behind; tipoLado is 0 for right
// and 1 for left. The distances have no sign because these codes carry it: a target 10 m away at w
// = 150 gives 2, 0 and about 7.071 both ways.
RegGuiaMovimiento CalcularGuiaMovimiento(const RegPunto3D& actual, const RegPunto3D& objetivo,
                                         const RegPunto3D& referencia) {
  RegGuiaMovimiento g;
  const double w =
      NormalizarAngulo(CalcularAzimut(actual, objetivo) - CalcularAzimut(referencia, actual));
  g.tipoAdelante = (w <= 100.0 || w > 300.0) ? 3 : 2;
  g.tipoLado = w <= 200.0 ? 0 : 1;
  const double d = DistanciaPlana(actual, objetivo);
  g.adelante = std::fabs(d * std::cos(w * RADIANES_POR_GON));
  g.lado = std::fabs(d * std::sin(w * RADIANES_POR_GON));
  return g;
}

void CalcularGuiaPuntoDiseno(const RegPunto3D& estacion, const RegPunto3D& medido,
                             const RegPunto3D& diseno, double hzMedido, double direccionDiseno,
                             double distanciaDiseno, double factorEscala,
                             double toleranciaLongitudinal, double toleranciaTransversal,
                             RegGuiaPuntoDiseno* g) {
  *g = RegGuiaPuntoDiseno{};
  g->lateral = DistanciaPerpendicular(distanciaDiseno, direccionDiseno, hzMedido);
  g->fueraLateral = g->lateral > toleranciaTransversal;
  g->giro = CalcularGiro(hzMedido, direccionDiseno);
  // The design distance is horizontal (plane distance over the scale factor); the
  // measured one is taken the same way, not the slope distance of the reading.
  const double factor = factorEscala != 0.0 ? factorEscala : 1.0;
  // Positive when the measured point lies beyond the design distance: a plane distance of 100.02
  // with factor 1.0002 is 100.00, so against a design distance of 99.50 the result is 0.50. A
  // factor of 0 counts as 1.
  g->adelante = DistanciaPlana(estacion, medido) / factor - distanciaDiseno;
  g->adelanteEnTolerancia = std::fabs(g->adelante) < toleranciaLongitudinal;
  // Positive when the design point is higher than the measured one. The longitudinal tolerance is
  // used for the height as well.
  g->subir = diseno.Z - medido.Z;
  g->subirEnTolerancia = std::fabs(g->subir) < toleranciaLongitudinal;
}

void CalcularGuiaEnLinea(const RegPunto3D& estacion, const RegPunto3D& medido,
                         const RegPunto3D& a, const RegPunto3D& b, RegGuiaEnLinea* g) {
  *g = RegGuiaEnLinea{};
  RegPunto3D cruce;
  // First guide: along the sight line to where it crosses the line a-b. Each of the three guides
  // has its own flag, so one can be missing while the others hold.
  if (IntersectarRectas(a, b, estacion, medido, 0, 0, &cruce)) {
    g->hayAdelante = 1;
    g->cruceVisual = cruce;
    g->adelante = DistanciaPlana(medido, cruce);
    // Negative while the measured point is short of the crossing: with the crossing 50 m from the
    // station, a point at 47 m gives -3 and one at 52 m gives 2.
    if (DistanciaPlana(estacion, medido) < DistanciaPlana(estacion, cruce)) g->adelante = -g->adelante;
  }
  RegElementoEje eje[2];
  // Second guide: the line becomes a two-point alignment, so that the chainage routine can place
  // the measured point on it. That chainage then gives the foot on the line, and dZLado is
  // positive when the measured point is above it.
  CrearEjeDosPuntos(eje, &a, &b);
  RegElementoEje resultado;
  double desplazamiento;
  if (CalcularPkDesplazamientoEnRecta(&medido, 2, eje, &resultado, &desplazamiento)) {
    g->hayPerpendicular = 1;
    g->pk = resultado.pk;
    g->lado = DistanciaConSignoARecta(medido, a, b);
    PuntoSobreRecta(a, b, g->pk, &g->pie);
    g->dZLado = medido.Z - g->pie.Z;
  }
  // The perpendicular to the sight line through the measured point: 5 m to its right.
  const double az = CalcularAzimut(estacion, medido) + 100.0;
  const RegPunto3D q{medido.X + 5.0 * std::sin(az * RADIANES_POR_GON),
                     medido.Y + 5.0 * std::cos(az * RADIANES_POR_GON), medido.Z};
  RegPunto3D r;
  // Third guide: square to the sight line until it meets a-b. The distance is tested first because
  // a measured point on the station gives no sight direction.
  if (DistanciaPlana(estacion, medido) > 0.0 && IntersectarRectas(a, b, medido, q, 0, 0, &r)) {
    g->hayVisual = 1;
    g->visual = DistanciaConSignoARecta(r, estacion, medido);
    RegElementoEje enR;
    double dR;
    // The height of the meeting point is interpolated on the line only when its chainage can be
    // found; otherwise hayDZVisual stays 0 while the plan result still stands.
    if (CalcularPkDesplazamientoEnRecta(&r, 2, eje, &enR, &dR)) {
      RegPunto3D enLinea;
      PuntoSobreRecta(a, b, enR.pk, &enLinea);
      r.Z = enLinea.Z;
      g->hayDZVisual = 1;
      g->dZVisual = medido.Z - enLinea.Z;
    }
    g->puntoVisual = r;
  }
}

int PuntoCercanoEnLinea(const RegPunto3D& medido, const RegPunto3D& a, const RegPunto3D& b,
                        double* pk, double* desplazamiento, RegPunto3D* punto) {
  const double largo = DistanciaPlana(a, b);
  if (largo <= 0.0) return 0;
  // Along the line and across it, the line prolonged five lengths beyond each end.
  const double ux = (b.X - a.X) / largo, uy = (b.Y - a.Y) / largo;
  // Projects the measured point on the line's direction: from (0,0) to (10,0), the point (4,3)
  // gives t = 4 and, lying to the left, an offset of -3.
  const double t = (medido.X - a.X) * ux + (medido.Y - a.Y) * uy;
  // For a line of 10 m this accepts t from -50 to 60, both included. Beyond that, or with
  // coincident ends, the outputs are left untouched.
  if (t < -5.0 * largo || t > 6.0 * largo) return 0;
  *pk = t;
  *desplazamiento = DistanciaConSignoARecta(medido, a, b);
  PuntoSobreRecta(a, b, t, punto);
  return 1;
}

// ---------------------------------------------------------------------------
// Point stake-out plan

void OrientarPuntos(int remoto, RegPunto3D* estacion, RegPunto3D* diseno, RegPunto3D* medido) {
  // The pivot stays; the other end of the sight line goes straight up from it, and the
  // design point keeps its distance and its angle from the sight line.
  RegPunto3D* pivote = remoto ? medido : estacion;
  RegPunto3D* arriba = remoto ? estacion : medido;
  // The angle and both distances must be taken before the coordinates are overwritten below. With
  // the pivot at (0,0), a sight end at (10,0) moves to (0,10) and a design point at (10,10) to
  // (-10,10). Heights do not change.
  const double a = NormalizarAngulo(CalcularAzimut(*pivote, *diseno) - CalcularAzimut(*pivote, *arriba)) *
                   RADIANES_POR_GON;
  const double dDiseno = DistanciaPlana(*pivote, *diseno);
  const double dArriba = DistanciaPlana(*pivote, *arriba);
  arriba->X = pivote->X;
  arriba->Y = pivote->Y + dArriba;
  diseno->X = pivote->X + dDiseno * std::sin(a);
  diseno->Y = pivote->Y + dDiseno * std::cos(a);
}
