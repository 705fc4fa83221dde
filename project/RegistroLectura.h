// The field-book record: one line of the field book (extension "lea"), a station
// set-up (S), an observation to a base (E) or a point reading (P), and the texts of
// one record as the field-book table shows them.
//
// Line forms (printf notation): S "\nS %s %0.3lf %0.4lf\n" (name, instrument height,
// orientation correction; a blank line before it), E "E %s %0.4lf %0.4lf %0.3lf %0.3lf
// %s\n" (base, Hz, V, horizontal distance, prism height, code; a missing distance is
// written "-"), P the same as E with "P" and the point's name. Angles are gons,
// lengths metres. The code is the rest of the line up to a tab, so it may hold blanks.
#pragma once

#include <cstddef>
#include <string>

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

// The number of texts of one record in the field-book table.
constexpr int NUM_CELDAS_LECTURA = 7;

// A cleared record: texts empty, numbers 0, indiceBase -1.
void LimpiarLectura(RegLectura* lectura);

// Parses a field-book line in place into a cleared record. 1 when it is a valid S, E or
// P record ("s", "e", "p" too): kind letter, name, then two angles (a missing field or
// "-" rejects the line); E and P go on with the distance ("-" is 0) and the prism
// height, both required, and the code. Else 0.
int LeerLineaLectura(RegLectura* lectura, char* linea);
// The record's line (room for TAM_LINEA_FORMATEADA bytes) in the forms above; an empty
// text for any other kind. 1.
int FormatearLectura(char* linea, const RegLectura* lectura);

// The seven column titles (celdas[0..6]) of a record of that kind: cell 0 (0,9,114); S: (2,2,81),
// (2,2,8), (2,10,38); E: (2,2,81), (2,2,82), (2,2,83), (2,2,84), (2,1,82), (2,2,86); P the same
// with (2,1,93) for the name. Cells without a title are empty.
void TitulosCeldasLectura(std::string* celdas, int tipo);
// The seven texts of field-book record n (counted as LeerRegistro counts them): the kind
// "%d", the name (at most 32 characters), Hz, V, distance and prism height "%0.4lf",
// the code. 0 when record n cannot be read (the cells are then untouched).
int LlenarCeldasLectura(std::string* celdas, const char* fichero, int n);
