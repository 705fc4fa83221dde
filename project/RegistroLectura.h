// The field-book record: one line of the field book (extension "lea"), a station
// set-up (S), an observation to a base (E) or a point reading (P).
#pragma once

#include <cstddef>

constexpr int TIPO_LECTURA_ESTACION = 0;    // S
constexpr int TIPO_LECTURA_REFERENCIA = 1;  // E
constexpr int TIPO_LECTURA_PUNTO = 2;       // P

struct RegLectura {
  int tipo;                  // TIPO_LECTURA_ESTACION, _REFERENCIA or _PUNTO
  char nombre[36];           // station (S), base (E) or point (P) name
  double hz;                 // S: instrument height, metres; E, P: horizontal angle, gons
  double v;                  // S: orientation correction, gons; E, P: zenith angle, gons
  double distancia;          // E, P: horizontal distance, metres; 0 when none
  double alturaPrisma;       // E, P: prism height, metres
  char codigo[257];          // E, P: code, at most 256 characters
  char primerPunto[257];     // S: the station's P reading with the smallest number
  char ultimoPunto[257];     // S: the station's P reading with the largest number
  char estacion[33];         // E, P: name of the station record they follow
  int indiceBase;            // S: index of the station in the bases list; -1 when none
  int numeroRegistro;        // position of the record in the file
  int marcaPar;              // 1 when this record and the next form a face pair
  double alturaInstrumento;  // E: instrument height of the station record they follow
};

static_assert(sizeof(RegLectura) == 896);
static_assert(offsetof(RegLectura, nombre) == 4);
static_assert(offsetof(RegLectura, hz) == 40);
static_assert(offsetof(RegLectura, codigo) == 72);
static_assert(offsetof(RegLectura, primerPunto) == 329);
static_assert(offsetof(RegLectura, ultimoPunto) == 586);
static_assert(offsetof(RegLectura, estacion) == 843);
static_assert(offsetof(RegLectura, indiceBase) == 876);
static_assert(offsetof(RegLectura, marcaPar) == 884);
static_assert(offsetof(RegLectura, alturaInstrumento) == 888);

// Parses a field-book line in place into a cleared record (texts empty, numbers 0,
// indiceBase -1). 1 when it is a valid S, E or P record ("s", "e", "p" too), else 0.
int LeerLineaLectura(RegLectura* lectura, char* linea);
// The record's line (room for TAM_LINEA_FORMATEADA bytes): S "\nS %s %0.3lf %0.3lf\n"
// (a blank line before it), E "E %s %0.4lf %0.4lf %0.3lf %0.3lf %s\n" (the distance
// written "-" when it is 0), P "P %s %0.4lf %0.4lf %0.3lf %0.3lf %s\n"; an empty text
// for any other kind. 1.
int FormatearLectura(char* linea, const RegLectura* lectura);
