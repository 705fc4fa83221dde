// The store of point readings: what a measured point leaves behind in the project's field
// book ("P" lines) and points file, kept apart from the screens so that it can be driven
// and checked without a window.
//
// Every store reaches the files at once and whole: a "P" line is appended so that the
// field book either holds it entire or is as it was; a point replaces the points file's
// last point of its name in place or is appended, in one atomic rewrite. Nothing is
// rewritten from memory when a screen closes, so closing with OK or Cancel leaves the
// same files. Angles in gons, lengths in metres.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPorPk.h"
#include "project/RegistrosPuntos.h"

// Results of the store operations; ALMACEN_CORRECTO is success, every other value names
// the message the screen shows (MensajeAlmacen).
enum ResultadoAlmacen {
  ALMACEN_CORRECTO = 1,
  ALMACEN_ERROR_ABRIR_LECTURAS = -1,    // the field book cannot be opened or created
  ALMACEN_ERROR_ESCRIBIR_LECTURAS = -2, // the line could not be appended
  ALMACEN_LINEA_LARGA = -3,             // the "P" line would pass 255 characters
  ALMACEN_ERROR_PUNTOS = -4,            // the points file could not be changed
  ALMACEN_PUNTOS_ILEGIBLES = -5,        // the points file exists but could not be read
  ALMACEN_ERROR_LONGITUDINAL = -6,      // the profile value could not be inserted
};
// The catalogue triple of a failure's message: (2,6,86), (2,6,87), (0,8,4)... 0 for success.
int MensajeAlmacen(int resultado, int* fichero, int* grupo, int* indice);

// One reading to store: its number, angles as read, horizontal distance, target height and
// code text (every code joined with ",", without the face-2 suffix).
struct RegLecturaPunto {
  long numero = 0;
  double hz = 0.0;
  double v = 0.0;
  double distancia = 0.0;
  double alturaPrisma = 0.0;
  char codigo[257] = {};
};

// The station the points are computed from (the data-collection copy of the station).
struct RegEstacionCalculo {
  RegPunto3D coordenadas{};
  double alturaInstrumento = 0.0;
  double correccion = 0.0;     // orientation correction, gons
  double factorEscala = 1.0;
};
// The data-collection copy of the current station with the current scale factor.
RegEstacionCalculo EstacionCalculoActual();

// The coordinates of a reading from the station (RadiarLectura: face 2 reduced first):
// RADIACION_CORRECTA with *punto, or the reason there is no point.
int CalcularPuntoLectura(RegPunto3D* punto, double distancia, double hz, double v,
                         double alturaPrisma, const RegEstacionCalculo& estacion);

// The "P" line: "P %ld %0.4lf %0.4lf %0.3lf %0.3lf %s\n". 0 when it would pass the 255
// characters a record line may hold (the readers would take it as two records).
int FormatearLineaPunto(char* linea, int tamano, const RegLecturaPunto& lectura);

// The name a point name counts as: the integer at its start (7A is 7), 0 without digits.
long NumeroDeNombre(const char* nombre);

// One element of the profile sequence: a point and its accumulated horizontal distance.
struct RegPuntoPerfil {
  double x;
  double y;
  double z;
  double distancia;
};
// The points whose code is the profile name (without regard to case), each with the
// horizontal distance accumulated from the first.
void ConstruirSecuenciaPerfil(const CVectorBloques<RegPunto>& puntos,
                              CVectorBloques<RegPuntoPerfil>* secuencia, const char* perfil);
// Extends the sequence with the point and gives its chainage and height.
void CalcularPkValorPerfil(CVectorBloques<RegPuntoPerfil>* secuencia, double x, double y, double z,
                           RegPkValor* valor);
// Ascending chainage, then ascending value (the order of the longitudinal-profile file).
int CompararPkValorPerfil(const void* a, const void* b);

class CAlmacenPuntos {
 public:
  CAlmacenPuntos();

  // Reads the field book and, when it exists, the points file. A points file that exists
  // but cannot be read is never written by this store (PuntosIlegibles).
  void Cargar(const char* ficheroLecturas, const char* ficheroPuntos);
  // Profile mode: the points of the profile's code and the longitudinal-profile file the
  // new points go into.
  void ActivarPerfil(const char* nombrePerfil, const char* ficheroLongitudinal);

  // The greater of the highest leading number of the point names and of the field book's
  // P numbers, plus 1.
  long SiguienteNumero() const;
  // 1 when a P reading or a point has that name (without regard to case).
  int NombreRepetido(const char* nombre) const;

  // Appends the P line to the field book and the reading to the list. ALMACEN_CORRECTO, or
  // the failure (the field book then as it was).
  int GuardarLectura(const RegLecturaPunto& lectura);
  // Stores the point: the points file's last point of that name is replaced in place, or
  // the point is appended; the list follows. A missing points file is no failure (nothing
  // stored, *almacenado 0).
  int GuardarPunto(const RegPunto& punto, int* almacenado);
  // Drops the field book's record that the list's element `indice` stands for, in one
  // atomic rewrite, after checking that the file's record still is that reading.
  int QuitarLectura(int indice);

  const CVectorBloques<RegLectura>& Lecturas() const { return lecturas_; }
  CVectorBloques<RegLectura>& Lecturas() { return lecturas_; }
  const CVectorBloques<RegPunto>& Puntos() const { return puntos_; }
  CVectorBloques<RegPunto>& Puntos() { return puntos_; }
  const CVectorBloques<RegPuntoPerfil>& SecuenciaPerfil() const { return perfil_; }
  int PuntosIlegibles() const { return puntosIlegibles_; }
  int ModoPerfil() const { return modoPerfil_; }
  const char* FicheroLecturas() const { return ficheroLecturas_; }
  const char* FicheroPuntos() const { return ficheroPuntos_; }
  const char* NombrePerfil() const { return nombrePerfil_; }

 private:
  int GuardarValorPerfil(const RegPunto& punto);

  CVectorBloques<RegLectura> lecturas_;
  CVectorBloques<RegPunto> puntos_;
  CVectorBloques<RegPuntoPerfil> perfil_;
  char ficheroLecturas_[256] = {};
  char ficheroPuntos_[256] = {};
  char ficheroLongitudinal_[256] = {};
  char nombrePerfil_[256] = {};
  int puntosIlegibles_ = 0;
  int modoPerfil_ = 0;
};
