// Geometry of the vertical alignment: the vertices of the grade line joined by
// straight grades, rounded at interior vertices by parabolic or circular vertical
// curves; grades, the three linked values of a curve, the curve that holds a
// chainage, and the height and grade at any chainage.
//
// Units: chainages and heights in metres; a grade is a plain ratio (0.02 for 2 %),
// positive uphill with increasing chainage; angles of grade lines in radians
// (atan of the grade). The table is an array of n vertices sorted by chainage,
// indexed 0 .. n-1; an interior vertex is one of 1 .. n-2. The first and last
// vertex never carry a curve.
//
// The curve type is the configuration's acuerdoParabolico (non-zero: parabolas,
// 0: circles), read afresh by every computing operation here (the file is the
// master copy), except BuscarAcuerdoVerticalEnPk and CalcularValoresAcuerdo, which
// take it as an argument.
//
// A parabola at vertex i has the parameter Kv (metres of curve per unit change of
// grade), runs from pk_i - T to pk_i + T and lies E = T |dg| / 4 from the vertex.
// A circle of radius R touches both grade lines at T along each line from the
// vertex (T = R tan(delta / 2)), so it runs from pk_i - T cos(atan g_in) to
// pk_i + T cos(atan g_out); its arc length is L = R delta.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistrosPorPk.h"

// The height of a chainage that has none.
constexpr double SIN_COTA_RASANTE = -9999.0;
// A curve too long for its neighbours (the linked-value operations).
constexpr int ACUERDO_NO_CABE = -2;

// ---------------------------------------------------------------------------
// Grades

// (b.cota - a.cota) / (b.pk - a.pk); two vertices at the same chainage give
// 100000000 times the sign of the height difference (0 within 0.0001).
double PendienteEntreVertices(const RegVerticeRasante* a, const RegVerticeRasante* b);
// Grade out minus grade in at vertex i (dg); interior vertices only.
double CambioPendienteEnVertice(const RegVerticeRasante* tabla, int i);
// +1 for a sag curve (dg > 0, concave upwards), -1 for a crest (and dg = 0).
int SignoAcuerdoVertical(const RegVerticeRasante* tabla, int i);

// ---------------------------------------------------------------------------
// The three linked values of a curve: each operation derives two fields of interior
// vertex i from the third, under the configured type:
//
//   typed         parabola                      circle
//   parametro     T = |Kv dg / 2|, E = |T dg / 4|   T = |R tan(delta/2)|, L = |R delta|
//   tangente      Kv = |2T / dg|, E = |T dg / 4|    R = |T / tan(delta/2)|, L = |R delta|
//   quintoValor   T = |4E / dg|, Kv = |2T / dg|     R = |L / delta|, T = |R tan(delta/2)|
//
// with delta = atan(g_in) - atan(g_out). The curve must lie whole between the
// neighbouring vertices and must not overlap a neighbouring curve (as their stored
// tangents give it). Results: 1 written; 0 for a vertex that is not interior, an
// unreadable configuration, or a typed tangent or fifth value with no change of
// grade to derive from; ACUERDO_NO_CABE when the curve does not fit, except for the
// circle in CalcularAcuerdoVertical and CalcularAcuerdoDesdeQuintoValor, which give
// 0 then. The vertex is written only on 1.

int CalcularAcuerdoVertical(RegVerticeRasante* tabla, int n, int i);
int CalcularAcuerdoDesdeTangente(RegVerticeRasante* tabla, int n, int i);
int CalcularAcuerdoDesdeQuintoValor(RegVerticeRasante* tabla, int n, int i);
// The tangent and fifth value the parameter of interior vertex i gives under the
// type `parabolico` (non-zero: parabola), without the fit test and without writing
// the table. 0 when i is not interior.
int CalcularValoresAcuerdo(const RegVerticeRasante* tabla, int n, int i, int parabolico,
                           double* tangente, double* quintoValor);

// 1 when the curve of interior vertex i overlaps the curve of a neighbouring interior
// vertex (by the stored tangents). 0 otherwise, also when the configuration cannot be
// read, for the first and last vertex, and when pk_i lies outside its neighbours.
int AcuerdoVerticalSolapado(int n, const RegVerticeRasante* tabla, int i);

// ---------------------------------------------------------------------------
// Curves and heights

// The first interior vertex whose curve extent (a parabola's when parabola is 1, a
// circle's otherwise) holds pk, both ends included; a vertex without a curve (T = 0)
// holds only its own chainage.
int BuscarAcuerdoVerticalEnPk(double pk, const RegVerticeRasante* tabla, int n, int parabola,
                              int* indice);
// The design height at pk: on the curve that holds pk (more than 0.0001 inside it;
// of overlapping curves the one of the lowest index), else on the straight grades.
// 0 with -9999.0 before the first or beyond the last vertex; 0 with *cota untouched
// when the configuration cannot be read.
int CalcularCotaRasanteEnPk(int n, const RegVerticeRasante* tabla, double pk, double* cota);
// The height at pk and a signed offset from the axis (negative to the left): the
// axis height plus |offset| times the side's cross-fall (per cent) from the
// superelevation table. An offset of exactly 0, or no superelevation, gives the axis
// height. 0 when either the height or the cross-fall cannot be had.
int CalcularCotaConPeralteEnPk(double* cota, double pk, double desplazamiento, int n,
                               const RegVerticeRasante* tabla, int nPeraltes,
                               const RegPeralte* peraltes);
// The grade at pk: the curve's own grade inside a curve, else that of the straight
// grade between the vertices around pk; 0 on a vertex without a curve; a grade below
// 0.001 in size is reported as 0. 0 (grade 0) before the first or beyond the last
// vertex and when the configuration cannot be read.
int CalcularPendienteRasanteEnPk(double* pendiente, const RegVerticeRasante* tabla, int n,
                                 double pk);

// The parabola's offset from the incoming grade line at pk, for the first curve that
// holds pk more than 0.0001 inside; 0 in no curve.
double OrdenadaParabolaEnPk(int n, const RegVerticeRasante* tabla, double pk);
// The height on the straight grades (ends included); 0 with -9999.0 outside.
int CotaLinealRasanteEnPk(int n, const RegVerticeRasante* tabla, double pk, double* cota);
// The height at pk on the circular curve of vertex i between its tangent points
// (pkInicio, cotaInicio) and (pkFin, cotaFin); the straight grade line's height when
// no circle can be fitted (no change of grade) or pk lies off it.
double CotaEnAcuerdoCircular(const RegVerticeRasante* tabla, int i, double pkInicio,
                             double cotaInicio, double pkFin, double cotaFin, double pk);
// The middle of the arc: the point at `distancia` from the vertex on the bisector of
// the grade lines a-vertice and vertice-b (X chainage, Y height), into the angle
// between them (downwards for a crest, signo -1; upwards for a sag, signo +1). Z 0.
void PuntoMedioAcuerdoCircular(const RegPunto3D& a, const RegPunto3D& vertice, const RegPunto3D& b,
                               double distancia, RegPunto3D* medio, int signo);
// The circle through three points in plan: centre (Z 0), radius and the azimuths
// (gons) from the centre to p1 and to p2. 0 for collinear points (|det| < 0.0001).
int CentroCircunferenciaTresPuntos(const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& p3,
                                   RegPunto3D* centro, double* radio, double* azimut1,
                                   double* azimut2);
// The real roots of a x^2 + b x + c (a not 0): raiz1 with +sqrt, raiz2 with -sqrt. 0
// without a real root (roots untouched).
int ResolverEcuacionSegundoGrado(double a, double b, double c, double* raiz1, double* raiz2);
