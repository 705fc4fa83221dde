// Plane geometry shared by the alignment code, the stake-out screens, the road
// model and the drawing and calculation tools. Points are RegPunto3D (X east,
// Y north, Z height, metres); most functions work on X and Y only. Unless a
// function takes its own tolerance, coordinates, slopes and differences are
// compared with TOLERANCIA_GEOMETRIA.
#pragma once

#include <cmath>

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"

constexpr double TOLERANCIA_GEOMETRIA = 0.0001;  // metres

// ---------------------------------------------------------------------------
// Numbers and points

// a / b, with b replaced by +0.0001 when |b| < 0.0001 (whatever its sign).
double DividirSeguro(double a, double b);
// The value at x of the straight line through (x1, y1) and (x2, y2), also outside
// [x1, x2]; the mean of y1 and y2 when x1 equals x2 exactly.
double Interpolar(double x1, double x2, double y1, double y2, double x);
// The smaller and the larger of a and b.
void OrdenarValores(double a, double b, double* menor, double* mayor);
void OrdenarValoresCaja(double a, double b, double* menor, double* mayor);
// 1 when min(a, b) - tolerancia <= v <= max(a, b) + tolerancia.
int ValorEntre(double a, double v, double b, double tolerancia);
void CopiarPunto(RegPunto3D* destino, const RegPunto3D& origen);
// 1 when X, Y and Z each differ by less than 0.0001.
int PuntosIguales(const RegPunto3D& a, const RegPunto3D& b);
// a += b and a -= b on all three coordinates.
void SumarPunto(RegPunto3D* a, const RegPunto3D& b);
void RestarPunto(RegPunto3D* a, const RegPunto3D& b);
// Comparison for sorting: 1 when *a > *b, -1 when *a < *b, else 0.
int CompararDobles(const double* a, const double* b);
// destino = origen moved d metres north (+Y); X and Z of origen kept.
void PuntoDesplazadoNorte(const RegPunto3D& origen, RegPunto3D* destino, double d);
void AsignarCoordenadas(RegPunto3D* p, double x, double y, double z);
// r = a x b.
void ProductoVectorial(RegPunto3D* r, const RegPunto3D& a, const RegPunto3D& b);

// ---------------------------------------------------------------------------
// Lines and segments (X and Y only)

// The plan slope dY/dX of a-b through DividirSeguro: a north-south line gets dY / 0.0001.
double PendienteRecta(const RegPunto3D& a, const RegPunto3D& b);
// The line Y = m X + n through a and b.
void RectaPorDosPuntos(const RegPunto3D& a, const RegPunto3D& b, double* m, double* n);
// The slope of the perpendicular: -1 / slope; for a slope of exactly 0,
// -Signo(a.X - b.X) x 1e8.
double PendientePerpendicular(const RegPunto3D& a, const RegPunto3D& b);
// 1 when c lies on the line a-b: a line whose ends differ by less than 0.001 in X
// is taken as north-south (c within 0.001 of a.X), otherwise the residual of c in
// the line's equation must be below 0.0001.
int PuntoEnRecta(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c);
// The same with the tolerance t in both tests.
int PuntoEnRectaTolerancia(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c, double t);
// PuntoEnRecta and c inside the box of a-b widened by 0.0001.
int PuntoEnSegmento(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c);
// The same with tolerance t in all three tests (north-south test, residual and box).
int PuntoEnSegmentoTolerancia(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c,
                              double t);
int SegmentoContienePunto(const RegPunto3D& c, double t, const RegPunto3D& a, const RegPunto3D& b);
// The crossing of the unbounded lines a-b and c-d; Z = 0. 0 (r untouched) when they
// are parallel: slopes (as PendienteRecta gives them) within 0.0001 of each other, or
// both lines north-south (|dX| < 0.0001). The crossing itself is computed exactly,
// also for north-south lines.
int IntersectarRectasPendiente(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c,
                               const RegPunto3D& d, RegPunto3D* r);
// The crossing of line a-b with line c-d (Z = 0). An end of a-b that coincides with an
// end of c-d is the answer (even for parallel lines); otherwise as
// IntersectarRectasPendiente. With enSegmento1 / enSegmento2 set the point must also lie
// on segment a-b / c-d (PuntoEnSegmento). 1 found, 0 none (r untouched).
int IntersectarRectas(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& c,
                      const RegPunto3D& d, int enSegmento1, int enSegmento2, RegPunto3D* r);
// tan r as DividirSeguro(sin r, cos r).
double TangenteSegura(double r);
// 1 when X and Y each differ by less than t.
int PuntosCercanos(const RegPunto3D& a, const RegPunto3D& b, double t);
// destino = origen + d (cos angulo, sin angulo) with angulo a mathematical angle in
// radians; a coordinate that would change by less than 0.0001 keeps the origin's value.
// Z of origen kept.
void PuntoPolar(const RegPunto3D& origen, double angulo, RegPunto3D* destino, double d);

// ---------------------------------------------------------------------------
// Angles in radians (mathematical angles from +X anticlockwise unless stated)

// The azimuth from a to b in radians, clockwise from north, in [0, 2 pi].
double AzimutRadianes(const RegPunto3D& a, const RegPunto3D& b);
// a - b after bringing both into [0, 2 pi], taken across the zero direction.
double DiferenciaAngulosRadianes(double a, double b);
// For gons: 1 when NormalizarAngulo(a - b) <= t or >= 400 - t.
int AngulosIguales(double a, double b, double t);
// The angle (radians) swept from a1 to a2: for sentido >= 0, a2 - a1 (2 pi - (a1 - a2)
// when a2 < a1); for sentido < 0, 2 pi - (a2 - a1) (a1 - a2 when a2 < a1).
double BarridoAngular(double sentido, double a1, double a2);
// 1 when the direction of the azimuth (gons) lies on the arc from a1 to a2 (radians;
// swapped for a negative radius), or when the arc is a full circle.
int AnguloEnArco(double azimut, double a1, double a2, double radio);
// 1 when a lies on the circle of centre b and |radio| (within 0.0001) inside the arc.
int PuntoEnArco(const RegPunto3D& a, const RegPunto3D& b, double radio, double a1, double a2);

// ---------------------------------------------------------------------------
// Circles

// The centre (Z 0) and radius of the circle through three points in plan, and the
// azimuths from the centre to p1 and to p2. 1 when computed; 0 for points in line
// (two of them coinciding included).
int CalcularCirculoTresPuntos(RegPunto3D* centro, double* radio, double* azimut1, double* azimut2,
                              const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& p3);

// ---------------------------------------------------------------------------
// Boxes, centroid, areas and lengths

// Per-coordinate minimum and maximum of n points; returns n (nothing written for 0).
int CajaPuntos(int n, const RegPunto3D* puntos, RegPunto3D* minimo, RegPunto3D* maximo);
void CajaPuntosAlterna(RegPunto3D* minimo, RegPunto3D* maximo, const RegPunto3D* puntos, int n);
// 1 when p lies in the box spanned by a and b, widened by 0.0001 on every side.
int PuntoEnRectangulo(const RegPunto3D& a, const RegPunto3D& p, const RegPunto3D& b);
// Mean X and Y of n points into c (Z = 0); the result is always 0.
int CentroidePuntos(const RegPunto3D* puntos, int n, RegPunto3D* c);
// The plane area enclosed by n points (closed from the last back to the first), as half the
// sum of (x2 - x1)(y2 + y1) over the sides: differences of coordinates, so that figures at
// coordinates of millions of metres keep their square millimetres.
double AreaPoligono(int n, const RegPunto3D* puntos);
// The length of an arc piece of a polyline from p to q, whose start vertex carries the
// bulge `curvatura` (tan of a quarter of the included angle, its sign the turning
// sense); the plane distance for a straight piece, 0 when q lies within 0.0001 of p.
double LongitudTramoCurvatura(const RegPunto3D& p, double curvatura, const RegPunto3D& q);

// Widens the box mn-mx to hold (x, y, z).
inline void AmpliarCaja(RegPunto3D* mn, RegPunto3D* mx, double x, double y, double z) {
  if (x < mn->X) mn->X = x;
  if (x > mx->X) mx->X = x;
  if (y < mn->Y) mn->Y = y;
  if (y > mx->Y) mx->Y = y;
  if (z < mn->Z) mn->Z = z;
  if (z > mx->Z) mx->Z = z;
}

// Per-coordinate box of a block vector of records with X, Y and Z (RegPunto); nothing
// written for an empty list.
template <typename T>
void CajaListaPuntos(CVectorBloques<T>& lista, RegPunto3D* minimo, RegPunto3D* maximo) {
  const int n = lista.ObtenerNumElementos();
  if (n == 0) return;
  const T* p = lista.ObtenerElemento(0);
  RegPunto3D mn{p->X, p->Y, p->Z};
  RegPunto3D mx = mn;
  for (int i = 1; i < n; ++i) {
    p = lista.ObtenerElemento(i);
    AmpliarCaja(&mn, &mx, p->X, p->Y, p->Z);
  }
  *minimo = mn;
  *maximo = mx;
}

// The plane area enclosed by n polyline vertices (records with X and Y; arc pieces
// taken as straight); 0 for fewer than 3 vertices.
template <typename V>
double AreaPolilinea(int n, const V* v) {
  if (n < 3) return 0.0;
  double s = 0.0;
  for (int i = 1; i < n; ++i) s += (v[i].X - v[i - 1].X) * (v[i].Y + v[i - 1].Y);
  s += (v[0].X - v[n - 1].X) * (v[0].Y + v[n - 1].Y);
  return std::fabs(s) / 2.0;
}

// The length of the polyline piece from vertex v (a record with X, Y and its bulge
// `curvatura`) to the next vertex's position.
template <typename V>
double LongitudTramo(const V* v, const RegPunto3D* siguiente) {
  return LongitudTramoCurvatura(RegPunto3D{v->X, v->Y, 0.0}, v->curvatura, *siguiente);
}

// Crossing count of a closed polygon against a point, fed one edge at a time.
struct RegCrucesPoligono {
  double x;  // the point tested
  double y;
  int cruces = 0;   // edges that cross the vertical line through the point below it
  int enBorde = 0;  // 1 once an edge passes within 0.0001 of the point
};
// Adds the edge (x1, y1)-(x2, y2) to the count.
void AnadirLadoPoligono(RegCrucesPoligono* estado, double x1, double y1, double x2, double y2);

// 1 when p lies inside the polygon whose vertices are the X and Y of the list's records
// (closed from the last vertex back to the first), or within 0.0001 of its boundary;
// 0 outside and for an empty list. Crossings of the vertical line through p are counted
// with a half-open rule, so a vertex on that line counts once where the boundary
// crosses it and not at all where it only touches it.
template <typename T>
int PuntoEnPoligono(CVectorBloques<T>& poligono, const RegPunto3D* p) {
  const int n = poligono.ObtenerNumElementos();
  if (n == 0) return 0;
  // No bounding-box pass first: outside the box (and its 0.0001 margin) the count is 0
  // or even and no edge passes near the point, so the answer is the same.
  RegCrucesPoligono estado{p->X, p->Y};
  const T* anterior = poligono.ObtenerElemento(n - 1);
  for (int i = 0; i < n && !estado.enBorde; ++i) {
    const T* actual = poligono.ObtenerElemento(i);
    AnadirLadoPoligono(&estado, anterior->X, anterior->Y, actual->X, actual->Y);
    anterior = actual;
  }
  return estado.enBorde || (estado.cruces % 2) == 1;
}
