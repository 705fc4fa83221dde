// The geometry of the point tools and the calculation screens, as plain functions over
// points in the survey frame (X east, Y north, Z height, metres; angles in gons, azimuths
// clockwise from north): turning and shifting points, the crossing of a segment with a
// circle, the grid of points, the station of a two-base resection, the averaged traverse
// leg, distance and grade between two points, and the gap between a sent and a read angle.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"

// ---- Turning and shifting --------------------------------------------------------------

// Turns the point about the origin by the angle (gons, positive clockwise on the plan), in
// plan; Z is left alone. A point exactly at the origin keeps its coordinates.
void GirarPunto(const RegPunto3D& origen, double anguloGon, RegPunto3D* punto);

// Shifts the point by (dX, dY, dZ); a height that holds the no-value mark
// COORDENADA_SIN_VALOR stays unset, and a dZ that holds it (the shift in height is
// unknown) leaves the point without height.
void TrasladarPunto(const RegPunto3D& desplazamiento, RegPunto3D* punto);

// ---- Segment and circle ----------------------------------------------------------------

// 1 when c lies on the segment p1-p2: on the line (a line with |x1 - x2| < 0.001 counts as
// north-south and is tested by X within 0.001, another by the distance of c from its foot on
// the line, within 0.0001) and inside the box of the two ends widened by 0.0001.
int PuntoEnTramoRecta(const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& c);

// The crossings of the segment p1-p2 with the circle (centro, radio), in plan. Solution 1
// is the crossing met first going from p1 towards p2, solution 2 the one met after it (a
// tangent gives two equal ones); each is written, with its flag set and Z 0, only when it
// lies on the segment (PuntoEnTramoRecta). Both flags are cleared first. A line that
// touches the circle within a relative 1e-9 of the radius is a tangent; a centre on p1
// lies on the line. Coincident ends or a line that misses the circle give no solution.
void IntersectarRectaCirculo(const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& centro,
                             double radio, int* hay1, RegPunto3D* sol1, int* hay2,
                             RegPunto3D* sol2);

// ---- Grid of points --------------------------------------------------------------------

// The most points one grid holds.
constexpr int MAXIMO_PUNTOS_MALLA = 2000;

// The point at plan distance `distancia` from a towards b, with Z along a-b (a and b apart
// in plan); COORDENADA_SIN_VALOR when either end has no height.
RegPunto3D PuntoAvanzado(const RegPunto3D& a, const RegPunto3D& b, double distancia);
// 1 when the plan distance a-p is not greater than the plan distance a-b.
int PuntoEnTramo(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& p);

struct ParametrosMalla {
  RegPunto3D inicio;  // start and end of the base line
  RegPunto3D fin;
  int filas;          // rows, 1 or more
  double anchoCelda;  // along a row, metres (> 0)
  double altoCelda;   // between rows, northwards, metres (> 0)
  int tresbolillos;   // 1: every second row starts half a cell in
};

// 1 when the grid can be made: at least one row, both cell sizes above 0, finite ends that
// lie apart in plan (at least 0.0001 m).
int MallaValida(const ParametrosMalla& malla);

// Appends the grid's points to `puntos` (not emptied first) and gives their count: rows are
// copies of the base line moved north by multiples of altoCelda, points every anchoCelda
// along each row up to its end, heights along the base line (none at all when an end has
// no height); with a contour of more than
// two corners only the points inside it are made. Names run from primerNombre up ("%ld"),
// every point with the code given and no description. At most MAXIMO_PUNTOS_MALLA points;
// nothing for a grid that MallaValida refuses.
int GenerarMalla(const ParametrosMalla& malla, CVectorBloques<RegPunto3D>& contorno,
                 long primerNombre, const char* codigo, CVectorBloques<RegPunto>* puntos);

// ---- Two-base resection ----------------------------------------------------------------

// One observation from the unknown station to a base of known coordinates.
struct ObservacionBase {
  RegPunto3D base;           // the base's coordinates
  double factorEscala;       // the base's scale factor
  double distancia;          // horizontal distance, metres
  double hz;                 // horizontal circle reading, gons
  double cenital;            // zenith angle, gons
  double alturaPrisma;       // target height, metres
  double alturaInstrumento;  // of the set-up the observation was made from, metres
};

struct ResultadoBiseccion {
  RegPunto3D estacion;
  double correccion;  // orientation correction, gons
  double escala;      // scale factor (always 1)
};

// The station from two observations: the plan position is the
// intersection of the circles of the observed distances about the two bases nearer to the
// mean of the two polar positions (the readings turned onto the bases' azimuth); the height
// the mean of the heights carried from each base. 0 with *resultado untouched when the two
// bases coincide, the circles do not meet (apart, or one inside the other) or a number is
// not finite.
int CalcularBiseccionInversa(const ObservacionBase& a, const ObservacionBase& b,
                             ResultadoBiseccion* resultado);

// ---- Traverse leg ----------------------------------------------------------------------

// A leg measured forward (from the base to the point) and backward (from the point to the
// base), and what the check makes of it.
struct TramoPoligonal {
  double distanciaIda;  // horizontal distances, metres
  double distanciaVuelta;
  double desnivelIda;  // height differences instrument to target, metres
  double desnivelVuelta;
  double hzIda;  // circle readings, gons
  double hzVuelta;
  double correccion;  // orientation correction of the forward set-up, gons
};

struct ComprobacionTramo {
  // 1 when both legs have a distance; a leg read angles only (distance 0) has no distance
  // or height difference, so the means are the other leg's and the errors are 0.
  int dosDistancias;
  double distanciaMedia;
  double errorDistancia;  // |forward - mean|
  double desnivelMedio;   // mean of the magnitudes, signed as the forward one
  double errorDesnivel;   // |backward| - |mean|
  double azimutIda;       // forward reading turned by the correction, gons
  double chequeoAngular;  // gons
  RegPunto3D punto;       // the point from the base with the means
};

// The check of the leg from the base (with its scale factor): the mean distance, scaled
// as a slope distance and reduced again to the horizontal, along the forward azimuth.
void ComprobarTramoPoligonal(const TramoPoligonal& tramo, const RegPunto3D& base,
                             double factorEscala, ComprobacionTramo* resultado);

// ---- Stored values ---------------------------------------------------------------------

// The value as "%0.3lf" shows it, read back: what a point stored from a screen takes. A
// value that shows as -0.000 is 0.
double ValorMilimetrico(double valor);

// ---- Distance, grade, angles -----------------------------------------------------------

struct DistanciaPuntos {
  double distancia;   // horizontal, metres
  double azimut;      // from the first point to the second, gons
  double diferencia;  // Z of the first minus Z of the second, metres
  double pendiente;   // rise over run from the first to the second (a ratio)
};

// Distance, azimuth, height difference and grade between two points; a horizontal distance
// below 0.0001 m counts as 0.0001 for the grade.
DistanciaPuntos CalcularDistanciaPuntos(const RegPunto3D& inicial, const RegPunto3D& final_);

// The gap between a sent and a read horizontal angle, the short way round: |d| with d the
// difference brought into (-200, 200] gons.
double DiferenciaOrientacion(double enviado, double leido);
