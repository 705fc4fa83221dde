// Constructions of arcs from points, centres and radii, the radius change that keeps the
// start, trimming at a point, and the measures of an arc.
#include <cmath>
#include <numbers>

#include "alignment/Arco.h"
#include "alignment/GeometriaPlanaGons.h"
#include "alignment/Recta.h"
#include "alignment/RectasAngulos.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"

namespace {

constexpr double PI = std::numbers::pi;
constexpr double DOS_PI = 2.0 * std::numbers::pi;
constexpr double TOL = 0.0001;             // metres
constexpr double TOL_RECORTE = 5.0;        // gons: directions that agree when trimming
constexpr double LARGO_AUXILIAR = 1000.0;  // metres: length of the helper lines

double DistanciaPlana(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

RegPunto3D Avanzar(const RegPunto3D& p, double az, double d) {
  const double r = az * RADIAN_POR_GON;
  return RegPunto3D{p.X + d * std::sin(r), p.Y + d * std::cos(r), p.Z};
}

// The circle through a, m and b in plan: centre (Z 0), radius and the azimuths (gons)
// from the centre to a and to b. 0 for collinear points: the determinant of the two
// bisector equations below 0.0001. Worked relative to a, so that coordinates of
// millions of metres keep their precision.
int CirculoTresPuntos(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& m,
                      RegPunto3D* centro, double* r, double* aza, double* azb) {
  const double bx = b.X - a.X, by = b.Y - a.Y;
  const double mx = m.X - a.X, my = m.Y - a.Y;
  // 2 bx cx + 2 by cy = bx^2 + by^2 and 2 mx cx + 2 my cy = mx^2 + my^2.
  const double det = 4.0 * (bx * my - by * mx);
  if (std::fabs(det) < TOL) return 0;
  const double b2 = bx * bx + by * by;
  const double m2 = mx * mx + my * my;
  const double cx = (b2 * 2.0 * my - m2 * 2.0 * by) / det;
  const double cy = (2.0 * bx * m2 - 2.0 * mx * b2) / det;
  *centro = RegPunto3D{a.X + cx, a.Y + cy, 0.0};
  *r = DistanciaPlana(a, *centro);
  *aza = CalcularAzimut(*centro, a);
  *azb = CalcularAzimut(*centro, b);
  return 1;
}

}  // namespace

void OrdenarAngulosArco(double* a, double* b) {
  if (*a > *b) IntercambiarValores(a, b);
  // Counter-clockwise from the smaller angle is the longer way round when the two lie
  // more than half a turn apart: start from the larger then.
  if (*b - *a > PI) IntercambiarValores(a, b);
}

void CArco::CambiarRadio(double r) {
  if (r * radio < 0.0) {
    // The centre mirrored through the start point, the arc turning the other way: the
    // same start and start direction.
    const RegPunto3D p{2.0 * inicio.X - centro.X, 2.0 * inicio.Y - centro.Y,
                       2.0 * inicio.Z - centro.Z};
    const double a0 = anguloInicial + PI;
    Definir(p, radio, a0, a0 - (anguloFinal - anguloInicial));
  }
  const RegPunto3D s = inicio;
  FijarRadio(r);
  FijarPuntoInicial(s);
}

void CArco::FijarBarrido(double barrido) {
  double a1;
  if (radio >= 0.0) {
    a1 = anguloInicial + barrido;
    if (anguloFinal < anguloInicial) a1 -= DOS_PI;
  } else {
    a1 = anguloInicial - barrido;
    if (anguloFinal >= anguloInicial) a1 += DOS_PI;
  }
  Definir(centro, radio, anguloInicial, a1);
}

int CArco::PuntoSobreArco(const RegPunto3D& p, double* az) const {
  const double a = CalcularAzimut(centro, p);
  if (az != nullptr) *az = a;
  return std::fabs(DistanciaPlana(centro, p) - std::fabs(radio)) < TOL && ContieneAzimut(a);
}

double CArco::AzimutTangenteEnPunto(const RegPunto3D& p) const {
  return NormalizarAngulo(CalcularAzimut(centro, p) - 100.0 * SignoGiro());
}

int CArco::IntersectarConSegmento(const RegPunto3D& a, const RegPunto3D& b,
                                  RegPunto3D puntos[2]) const {
  RegPunto3D q[2];
  if (!IntersectarCirculoConRecta(a, b, q)) return 0;
  int n = 0;
  for (const RegPunto3D& p : q) {
    if (!ContienePunto(&p, TOL, nullptr)) continue;
    if (n == 1 && DistanciaPlana(puntos[0], p) <= TOL) continue;  // a tangent line: once
    puntos[n++] = RegPunto3D{p.X, p.Y, 0.0};
  }
  return n;
}

void CArco::RecortarEnPunto(const RegPunto3D& p, double az) {
  const double w = AnguloDireccionRadianes(centro, p);
  CArco piezas[2];
  piezas[0].Definir(centro, radio, anguloInicial, w);
  piezas[1].Definir(centro, radio, w, anguloFinal);
  const CArco* elegida = nullptr;
  for (int i = 0; i < 2 && elegida == nullptr; ++i) {
    piezas[i].OrientarDesdePunto(p);
    const double a = piezas[i].ObtenerAzimut();
    if (AzimutesOpuestos(az, a, TOL_RECORTE))
      elegida = &piezas[i];
    else if (AngulosIguales(az, a, TOL_RECORTE))
      elegida = &piezas[1 - i];
  }
  if (elegida == nullptr) return;
  // Copied first: Definir changes the fields the piece was made from.
  const CArco pieza = *elegida;
  Definir(centro, pieza.radio, pieza.anguloInicial, pieza.anguloFinal);
}

void CArco::RecortarConElemento(const RegPunto3D& p, CElementoEje* nuevo) {
  nuevo->OrientarDesdePunto(p);
  RecortarEnPunto(p, nuevo->AzimutEnDistancia(0.0));
}

void CArco::AjustarExtremoMasCercano(const RegPunto3D& p, const RegPunto3D& q) {
  RegPunto3D e0, e1;
  PuntoEnAzimut(AzimutDesdeAnguloRadianes(anguloInicial), &e0);
  PuntoEnAzimut(AzimutDesdeAnguloRadianes(anguloFinal), &e1);
  const double w = AnguloDireccionRadianes(centro, q);
  if (DistanciaPlana(p, e0) <= DistanciaPlana(p, e1))
    Definir(centro, radio, w, anguloFinal);
  else
    Definir(centro, radio, anguloInicial, w);
}

int CArco::CalcularVertice(RegPunto3D* v) const {
  if (EsCircunferenciaCompleta()) return 0;
  const double r = std::fabs(radio);
  const RegPunto3D s{centro.X + r * std::cos(anguloInicial), centro.Y + r * std::sin(anguloInicial),
                     0.0};
  const RegPunto3D e{centro.X + r * std::cos(anguloFinal), centro.Y + r * std::sin(anguloFinal),
                     0.0};
  // The two tangents, each a line square to its radius.
  const double ts = anguloInicial + PI / 2.0;
  const double te = anguloFinal - PI / 2.0;
  const RegPunto3D s2{s.X + LARGO_AUXILIAR * std::cos(ts), s.Y + LARGO_AUXILIAR * std::sin(ts),
                      0.0};
  const RegPunto3D e2{e.X + LARGO_AUXILIAR * std::cos(te), e.Y + LARGO_AUXILIAR * std::sin(te),
                      0.0};
  return IntersectarRectas(s, s2, e, e2, 0, 0, v);
}

double CArco::LongitudTangente() const {
  RegPunto3D v;
  if (!CalcularVertice(&v)) return 0.0;
  return DistanciaPlana(inicio, v);
}

double CArco::LongitudCuerda() const {
  RegPunto3D fin;
  ObtenerPuntoFinal(&fin);
  return DistanciaPlana(inicio, fin);
}

void CArco::PuntoMedioCuerda(double puntoMedio[2]) const {
  RegPunto3D fin;
  ObtenerPuntoFinal(&fin);
  puntoMedio[0] = (inicio.X + fin.X) / 2.0;
  puntoMedio[1] = (inicio.Y + fin.Y) / 2.0;
}

double CArco::Flecha() const {
  RegPunto3D medio;
  CElementoEje::PuntoMedio(&medio);
  double m[2];
  PuntoMedioCuerda(m);
  return std::hypot(medio.X - m[0], medio.Y - m[1]);
}

double CArco::Abombamiento() const {
  return std::tan(CalcularBarrido() / 4.0) * SignoGiro();
}

int CArco::SentidoAngular() const {
  return anguloInicial < anguloFinal ? 1 : -1;
}

int CArco::LadoDeRecta(const CRecta* recta) const {
  const double v = CalcularAzimut(centro, recta->ObtenerExtremoInicial());
  double u = CalcularAzimut(centro, recta->ObtenerExtremoFinal());
  if (v > u) u += 400.0;
  return u - v < 200.0 ? 1 : -1;
}

int CArco::CentroMayorQue(const CArco* otro) const {
  if (centro.X > otro->centro.X) return 1;
  return centro.X == otro->centro.X && centro.Y > otro->centro.Y ? 1 : 0;
}

void CArco::DefinirCircunferencia(const RegPunto3D& c, double r) {
  Definir(c, std::fabs(r), 0.0, DOS_PI);
}

int CArco::DefinirPorTresPuntos(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c) {
  RegPunto3D centroNuevo;
  double r, aza, azc;
  if (!CirculoTresPuntos(a, c, b, &centroNuevo, &r, &aza, &azc)) {
    FijarMensajeError(49);
    return 0;
  }
  const double alfa = AzimutAAnguloTrigonometrico(aza);
  const double gamma = AzimutAAnguloTrigonometrico(azc);
  const double beta = AnguloDireccionRadianes(centroNuevo, b);
  const double lo = std::fmin(alfa, gamma);
  const double hi = std::fmax(alfa, gamma);
  // Counter-clockwise through b: from lo to hi when b lies between them, else round
  // the other way.
  if (lo <= beta && beta <= hi)
    Definir(centroNuevo, r, lo, hi);
  else
    Definir(centroNuevo, r, hi, lo);
  valido = 1;
  return 1;
}

int CArco::DefinirPorCentroYPuntos(const RegPunto3D& c, double r, const RegPunto3D& p1,
                                   const RegPunto3D& p2) {
  const double w1 = AnguloDireccionRadianes(c, p1);
  const double w2 = AnguloDireccionRadianes(c, p2);
  if (NormalizarRadianes(w2 - w1) < PI)
    Definir(c, r, w1, w2);
  else
    Definir(c, r, w2, w1);
  OrientarDesdePunto(p1);
  return 1;
}

int CArco::DefinirPorDosPuntosYAzimut(const RegPunto3D& p1, const RegPunto3D& p2, double az) {
  if (DistanciaPlana(p1, p2) < TOL) return 0;  // one point gives no circle
  // The centre lies on the normal at p1 and on the perpendicular bisector of p1-p2.
  const RegPunto3D n = Avanzar(p1, az + 100.0, LARGO_AUXILIAR);
  const RegPunto3D m{(p1.X + p2.X) / 2.0, (p1.Y + p2.Y) / 2.0, 0.0};
  const RegPunto3D m2 = Avanzar(m, CalcularAzimut(p1, p2) + 100.0, LARGO_AUXILIAR);
  RegPunto3D c;
  if (!IntersectarRectas(p1, n, m, m2, 0, 0, &c)) return 0;
  const double r = (DistanciaPlana(c, p1) + DistanciaPlana(c, p2)) / 2.0;
  // Leaving p1 along az the arc turns towards the centre: counter-clockwise when the
  // centre lies to the left of that direction. Built that way it keeps the start
  // azimuth whatever its sweep (the shorter arc between the points would start the
  // other way round when the arc must sweep more than half a turn).
  const double a = az * RADIAN_POR_GON;
  const double izquierda = std::sin(a) * (c.Y - p1.Y) - std::cos(a) * (c.X - p1.X);
  const double signo = izquierda > 0.0 ? 1.0 : -1.0;
  Definir(c, signo * r, AnguloDireccionRadianes(c, p1), AnguloDireccionRadianes(c, p2));
  return 1;
}
