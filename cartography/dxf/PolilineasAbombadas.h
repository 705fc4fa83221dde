// Bulged polylines of the DXF import and the densification that turns every arc into
// short chords before a drawing is stored in its cache.
//
// Angles are gons clockwise from north (+Y), as everywhere in the system, except the
// two radian angles of CalcularAbombamientoArco. Coordinates are metres.
#pragma once

#include "core/RegPunto3D.h"

// A vertex of the import's polylines and of the drawing cache: 32 bytes, X, Y, Z and the
// bulge of the segment from this vertex to the next (0 straight; otherwise the tangent
// of a quarter of the arc's included angle, positive for a counter-clockwise arc).
struct RegVerticeDXF {
  double X;
  double Y;
  double Z;
  double abombamiento;
};
static_assert(sizeof(RegVerticeDXF) == 32, "a cache vertex is 32 bytes");

// Layer names of the import: at most 32 characters in a field of 36 bytes.
constexpr int TAM_CAMPO_CAPA_DXF = 36;
constexpr int MAX_CARACTERES_CAPA_DXF = 32;

// A bulge this small is what is left of a straight segment by rounding: taken as an
// arc it would give a radius of kilometres and a start point metres away.
constexpr double ABOMBAMIENTO_RECTO = 1e-9;

// The working polyline of the import; it owns its vertex array (ReservarMemoriaCero,
// freed with LiberarMemoria).
struct RegPolilineaImportacion {
  RegVerticeDXF* vertices;
  int n;          // vertices in use
  int capacidad;  // vertices allocated
  char capa[TAM_CAMPO_CAPA_DXF];
  int color;    // AutoCAD colour number, -1 when the entity gives none
  int cerrada;  // 1 when the first vertex has been repeated at the end
};

// m = the middle of a and b (Z included).
void CalcularPuntoMedio(const RegVerticeDXF& a, const RegVerticeDXF& b, RegPunto3D& m);
// Signed sagitta of the segment v->w: bulge(v) x plan distance(v, w) / 2.
double CalcularFlechaArco(const RegVerticeDXF& v, const RegVerticeDXF& w);
// The circle through three plan points: centre (Z 0), radius and the azimuths from the
// centre to p1 and to p2. Collinear points give radius 0 and leave the rest untouched.
void CalcularCirculoTresPuntos(RegPunto3D& centro, double& radio, double& azimut1, double& azimut2,
                               const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& p3);
// The arc of the segment from v (with v's bulge) to w: centre, radius and the azimuths
// of v and w seen from the centre. A sagitta of exactly 0 gives radius 0 and azimuths 0.
void CalcularArcoVertice(const RegVerticeDXF& v, const RegVerticeDXF& w, RegPunto3D& centro,
                         double& radio, double& azimutInicio, double& azimutFin);
// +1 when the shorter turn from inicio to fin about the centre goes clockwise, else -1.
int SentidoArco(const RegPunto3D& centro, const RegPunto3D& inicio, const RegPunto3D& fin);
// The bulge of a circular arc of chord `cuerda` from a0 to a1 (radians clockwise from
// north); the signed radius is positive for an arc that runs clockwise from a0 to a1.
// A radius within +-0.0001 gives 0.
double CalcularAbombamientoArco(double cuerda, double a0, double a1, double radio);
// A copy with a fresh vertex array of the source's capacity; 0 (copy empty) when that
// array cannot be allocated.
int CopiarPolilineaImportacion(const RegPolilineaImportacion& origen,
                               RegPolilineaImportacion& copia);
// Replaces p's vertices by their densified form: every bulged segment becomes points on
// its arc, pieces of one twentieth of the chord but never finer than 1 gon of turn.
// 1 on success; 0 when p has no vertex or memory is short (p is then left empty).
// With maximo above 0 at most that many vertices are kept: the points past it are
// dropped and *cortada (when given) is set to 1, else 0.
int DensificarArcosPolilinea(RegPolilineaImportacion& p, int maximo = 0, int* cortada = nullptr);
