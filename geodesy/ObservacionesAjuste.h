// The observations of the least-squares station adjustment: horizontal
// distances, directions, angles between two directions and height
// differences, each built from a field-book reading (or two directions) and
// able to give its misclosure (observed − computed), its a-priori standard
// deviation and its row of the design matrix.
//
// Angles are gons; angular misclosures and deviations are in ten-thousandths
// of a gon, distances and heights in metres. Only the station's coordinates
// are unknowns: a design row holds the derivatives of the computed value with
// respect to the station's X and Y (or Z), the targets are held fixed.
// Points are looked up by name, ignoring case, in the adjustment's points list.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "geodesy/Matriz.h"
#include "project/CalculosLecturas.h"

// Ten-thousandths of a gon per radian (2 000 000 / π).
constexpr double RHO_DIEZMILESIMAS = 636619.7723678;
// A-priori deviations.
constexpr double DESVIACION_DIRECCION = 5.0;         // ten-thousandths of a gon
constexpr double DESVIACION_PUNTERIA = 5.0;          // each pointing, ten-thousandths of a gon
constexpr double DESVIACION_DISTANCIA_FIJA = 0.005;  // metres
constexpr double DESVIACION_DISTANCIA_PPM = 5.0 / 1000000.0;
constexpr double DESVIACION_CENTRADO = 0.005;  // metres
constexpr double DESVIACION_ALTURAS = 0.001;   // instrument and target height, metres each

// Names are kept whole: a base name has up to 71 characters (the bases file
// keeps 32), a reading's up to 35, so bases that share their first characters
// never match each other.
constexpr int TAM_NOMBRE_OBSERVACION = 72;

using ListaPuntos = CVectorBloques<RegBase>;

class CObservacion {
 public:
  CObservacion();
  // Construction, then AsignarNombres.
  explicit CObservacion(const RegLectura* lectura);
  virtual ~CObservacion() = default;

  // Observed minus computed, in the kind's unit.
  virtual double CalcularDiscrepancia() const = 0;
  // Writes the station's coefficients into row fila (from 1) of a; the rest
  // of the row is left as it is.
  virtual void EscribirFilaDiseno(const ListaPuntos& puntos, CMatriz& a, int fila,
                                  int dimension) const = 0;

  // Copies the reading's station and target names; 0 when they are equal
  // ignoring case, else keeps the reading and 1.
  int AsignarNombres(const RegLectura* lectura);
  // The station's and the target's coordinates from the list; 0 as soon as
  // one name is missing.
  int ObtenerCoordenadas(const ListaPuntos& puntos, RegPunto3D* estacion, RegPunto3D* punto) const;

  // Same station and target, ignoring case.
  int operator==(const CObservacion& otra) const;
  int operator!=(const CObservacion& otra) const { return *this == otra ? 0 : 1; }
  // This observed value is greater than the other's.
  int operator>(const CObservacion& otra) const { return observado > otra.observado ? 1 : 0; }
  // Negates the observed and the computed value.
  void Invertir();

  const char* ObtenerNombreEstacion() const { return nombreEstacion; }
  const char* ObtenerNombrePunto() const { return nombrePunto; }
  double ObtenerObservado() const { return observado; }
  double ObtenerCalculado() const { return calculado; }
  double ObtenerDesviacion() const { return desviacion; }
  const RegLectura* ObtenerLectura() const { return lectura; }

 protected:
  char nombreEstacion[TAM_NOMBRE_OBSERVACION];
  char nombrePunto[TAM_NOMBRE_OBSERVACION];
  double observado;
  double calculado;
  double desviacion;          // in the unit of the misclosure
  const RegLectura* lectura;  // not owned, not used by the computations
};

// A horizontal distance: the reading's distance with the station's scale factor.
class CObservacionDistancia : public CObservacion {
 public:
  int Iniciar(const RegLectura* lectura, const ListaPuntos& puntos);
  double CalcularDiscrepancia() const override;
  void EscribirFilaDiseno(const ListaPuntos& puntos, CMatriz& a, int fila,
                          int dimension) const override;
};

// A horizontal direction: the reading's Hz turned into an azimuth by the
// adjustment's orientation.
class CObservacionDireccion : public CObservacion {
 public:
  CObservacionDireccion() : orientacion(0.0) {}
  int Iniciar(const RegLectura* lectura, const ListaPuntos& puntos, double orientacion);
  double CalcularDiscrepancia() const override;
  void EscribirFilaDiseno(const ListaPuntos& puntos, CMatriz& a, int fila,
                          int dimension) const override;
  double ObtenerOrientacion() const { return orientacion; }

 protected:
  double orientacion;  // gons: azimuth = Hz + orientacion
};

// The clockwise angle at the station from the first target to the second.
class CObservacionAngulo : public CObservacionDireccion {
 public:
  CObservacionAngulo() { nombrePunto2[0] = '\0'; }
  // From two directions of the same station, a before b; 0 when they belong
  // to different stations or a distance among the three points is zero.
  int Iniciar(const CObservacionDireccion& a, const CObservacionDireccion& b,
              const ListaPuntos& puntos);
  double CalcularDiscrepancia() const override;
  void EscribirFilaDiseno(const ListaPuntos& puntos, CMatriz& a, int fila,
                          int dimension) const override;
  // Same station and the same two targets in either order, ignoring case.
  int operator==(const CObservacionAngulo& otra) const;
  const char* ObtenerNombrePunto2() const { return nombrePunto2; }

 protected:
  char nombrePunto2[TAM_NOMBRE_OBSERVACION];
};

// The ground-to-ground height difference from the station to the target.
class CObservacionDesnivel : public CObservacion {
 public:
  CObservacionDesnivel() : invertida(0) {}
  int Iniciar(const RegLectura* lectura, const ListaPuntos& puntos);
  double CalcularDiscrepancia() const override;
  void EscribirFilaDiseno(const ListaPuntos& puntos, CMatriz& a, int fila,
                          int dimension) const override;
  // desdePunto non-zero: the station's height seen from the target (target Z
  // − observed); else the target's height (station Z + observed). invertida
  // swaps the two; 0.0 when the point needed is missing.
  double AlturaExtremo(const ListaPuntos& puntos, int desdePunto) const;

  int invertida;
};

// √((5 d / 1000000)² + 0.005²): the standard deviation of a distance d, metres.
double DesviacionDistancia(double d);
// b − a after adding 400 to b when b < a: in [0, 400) for a, b in [0, 400).
double DiferenciaAngular(double a, double b);
// a(fila, dimension·i + 1) = cx and a(fila, dimension·i + 2) = cy for the
// station's 0-based index i in the list. Nothing is written when the station is
// missing or its columns lie beyond a's (a known point, not an unknown).
void EscribirCoeficientesEstacion(const char* estacion, const ListaPuntos& puntos, CMatriz& a,
                                  int fila, double cx, double cy, int dimension);
// a(fila, i + 1) = c for the station's index i; nothing as above.
void EscribirCoeficienteAltura(const char* estacion, const ListaPuntos& puntos, CMatriz& a,
                               int fila, double c);
