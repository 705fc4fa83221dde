// The resection ("Intersección Inversa"): the coordinates, height, orientation and scale
// factor of a new instrument station from its readings to known bases, with the
// residuals of every base and their root mean squares. The resection screen keeps one
// CInterseccionInversa, changes its calculation set and settings, and runs Calcular
// after every change; a failure comes back as the catalogue text for the screen to show.
// Nothing here shows a window or a box, and no computation changes the calculation set.
//
// The computation:
//  - plan: two observations with the plan flag are solved in closed form from their
//    directions and distances; three or more by the least-squares station adjustment,
//    seeded by the centre of the three-point solutions that agree;
//  - height: from the observations with the height flag (one: its own; two: their mean;
//    three or more: the adjusted mean, weighted by the accuracy of each sight);
//  - scale: with UTM coordinates the point scale factor of the zone at the station, or
//    the plane scale factor; the distances are multiplied by it and the plan solved again
//    with the same flags (heights keep the distances as measured: the factor belongs to
//    the grid);
//  - orientation: the mean of azimuth less direction over the plan observations;
//  - residuals: each base radiated from the station with its reading, less the known one.
// A reading in face 2 (V above 200) is taken as its face-1 equivalent (Hz + 200, 400 - V).
// A reading without a distance (angles only) takes, wherever a length is needed (its
// height, its residual), the plan distance from the station found to its base.
// Angles in gons, lengths in metres.
#pragma once

#include "core/CatalogoMensajes.h"
#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "setup/ConjuntoCalculo.h"

// The result of a resection: eight doubles in this order.
struct RegResultadoInterseccion {
  double x;
  double y;
  double z;
  double orientacion;  // orientation correction, gons: azimuth = Hz + orientacion
  double rmsX;
  double rmsY;
  double rmsZ;
  double factorEscala;
};
static_assert(sizeof(RegResultadoInterseccion) == 64);

// A value of a residual that was not computed (shown as an empty cell).
constexpr double RESIDUO_NO_CALCULADO = -99999999.0;

// The residuals of one base of the calculation set (296 bytes).
struct RegResiduoBase {
  char nombre[264];
  double dX;   // computed less known X, metres
  double dY;   // computed less known Y
  double dZ;   // computed less known Z
  double dHz;  // azimuth to the base less azimuth to the computed point, gons, in (-200, 200]
};
static_assert(sizeof(RegResiduoBase) == 296);

// The failures of Calcular, all in file 2 group 6.
constexpr int FICHERO_MENSAJES_INTERSECCION = 2;
constexpr int GRUPO_MENSAJES_INTERSECCION = 6;
constexpr int MENSAJE_FALTAN_BASES_PLANIMETRIA = 46;  // fewer than two plan observations
constexpr int MENSAJE_ESTACION_SIN_SOLUCION = 47;     // the plan or the height solution failed
constexpr int MENSAJE_ESCALA_SIN_SOLUCION = 48;       // the pass with the scale factor failed

// The observation kinds of the plan adjustment (the screen's method combo).
constexpr int METODO_DIRECCIONES = 0;
constexpr int METODO_DISTANCIAS = 1;
constexpr int METODO_DIRECCIONES_Y_DISTANCIAS = 2;

// What the resection takes besides the calculation set. The station's name plays no
// part: inside the computation the station has a name of its own that no base can have.
struct RegParametrosInterseccion {
  double alturaInstrumento = 0.0;  // metres
  int utm = 0;                     // 1: the bases are UTM coordinates of the zone
  double factorEscalaPlano = 1.0;  // plane coordinates: their scale factor
  int huso = 30;                   // UTM zone (negative: southern hemisphere)
  int metodo = METODO_DIRECCIONES_Y_DISTANCIAS;
};

class CInterseccionInversa {
 public:
  CConjuntoCalculo conjunto;
  RegParametrosInterseccion parametros;

  // The whole computation on the calculation set: 1 with r and residuos (one entry per
  // observation, in the set's order) filled. 0 with r all 0, residuos empty and *error
  // the catalogue text of the failure: (2,6,46) fewer than two observations with the
  // plan flag, (2,6,47) no plan or height solution, (2,6,48) none with the scale factor.
  int Calcular(RegResultadoInterseccion* r, CVectorBloques<RegResiduoBase>* residuos,
               RegMensajeCatalogo* error) const;
  // The station's X and Y from the observations with the plan flag, their distances
  // multiplied by factorEscala, and Z from those with the height flag (0 when there is
  // none); only x, y and z of r are written. conCota asks the three-point seed for a
  // height too. 1, or 0 when a solution fails.
  int ResolverEstacion(RegResultadoInterseccion* r, int conCota, double factorEscala = 1.0) const;
  // The approximate station from every triple of observations of the set (i < j < k, in
  // the set's order): the centre of the three-point solutions that agree within 0.01 m.
  // Its Z is 0, or with conCota the mean station height of the observations that have a
  // distance. 1, or 0 when no triple gives a station.
  int CalcularEstacionPorTriples(RegBase* estacion, int conCota) const;
  // The three-point resection from observations a, b and c: 1 with the station (Z 0) and
  // *valida 1; 0 with *valida 0 when an index lies outside the set, two of the bases have
  // one name (without regard to case), or ResolverTresPuntos finds no station.
  int ResolverTresBases(int a, int b, int c, RegPunto3D* estacion, int* valida) const;
  // The mean station height of the listed observations (0 for an empty list); 0 when an
  // index lies outside the set or a height is no number.
  int CalcularCotaEstacion(double* z, const CVectorBloques<int>& indices) const;
  int ContarObservacionesPlanimetria() const { return conjunto.ContarObservacionesPlanimetria(); }
  int ContarObservacionesAltimetria() const { return conjunto.ContarObservacionesAltimetria(); }

 private:
  // *copia = this resection with its readings as the computation takes them: face 1, the
  // station of the adjustment, the instrument height of the parameters. 0 when the copy
  // could not be made whole.
  int Preparar(CInterseccionInversa* copia) const;
  int ResolverPlanimetria(RegPunto3D* estacion, int conCota) const;
  int AjustarPlanimetria(RegPunto3D* estacion, int conCota) const;
  // Z of the station at (X, Y) of estacion from this set's observations with the height
  // flag; 0 when a height cannot be had.
  int ResolverAltimetria(const RegPunto3D& estacion, double factorEscala, double* z) const;
  // Readings without a distance take the plan distance from the station to their base,
  // over the scale factor; 0 when a base lies on the station.
  int CompletarDistancias(const RegPunto3D& estacion, double factorEscala);
  void EscalarDistancias(double factorEscala);
  // The mean of azimuth less direction over the observations with the plan flag.
  double CalcularOrientacion(const RegPunto3D& estacion) const;
  // The residual rows and the RMS values of r (its station, orientation and scale
  // factor given); 0 when a row could not be stored.
  int CalcularResiduos(RegResultadoInterseccion* r, CVectorBloques<RegResiduoBase>* residuos) const;
  // The point scale factor of the UTM zone at (x, y); 0 when there is none.
  int FactorEscalaUtm(double x, double y, double* factor) const;
};
