// The records of the bases file (known control stations, extension "bse") and of
// the points file (surveyed and design points, extension "pun"; "prn" and "csv"
// files are read as points files too), and their text lines.
#pragma once

#include <cstddef>

// A base: a control station.
struct RegBase {
  char nombre[72];        // name; the parser keeps at most 32 characters
  double x;               // east, metres
  double y;               // north, metres
  double z;               // height, metres
  double factorEscala;    // scale factor of the station; 0 or less is read as 1.0
  char descripcion[257];  // at most 256 characters, may hold blanks
  char atributo1[8];      // short texts not carried by the file
  char atributo2[8];
  char reservado[31];  // further fields, not carried by the file
};

static_assert(sizeof(RegBase) == 408);
static_assert(offsetof(RegBase, x) == 72);
static_assert(offsetof(RegBase, factorEscala) == 96);
static_assert(offsetof(RegBase, descripcion) == 104);
static_assert(offsetof(RegBase, atributo1) == 361);
static_assert(offsetof(RegBase, atributo2) == 369);

// A point.
struct RegPunto {
  char nombre[64];       // at most 63 characters
  double x;              // east, metres
  double y;              // north, metres
  double z;              // height, metres
  char codigo[257];      // at most 256 characters, may hold blanks and commas
  char descripcion[33];  // at most 32 characters, one word
  char atributo1[8];     // short texts not carried by the file
  char atributo2[8];
  char reservado[30];  // further fields, not carried by the file
};

static_assert(sizeof(RegPunto) == 424);
static_assert(offsetof(RegPunto, x) == 64);
static_assert(offsetof(RegPunto, codigo) == 88);
static_assert(offsetof(RegPunto, descripcion) == 345);
static_assert(offsetof(RegPunto, atributo1) == 378);
static_assert(offsetof(RegPunto, atributo2) == 386);

// Parses a bases line in place: name, x, y, z and scale factor (each ended by a
// blank, a comma, a tab or the line end), then the description up to a tab or the
// line end. 0 when one of the five fields is missing (the fields read stay).
int LeerLineaBase(char* linea, RegBase* base);
// "%s %0.3lf %0.3lf %0.3lf %0.8lf %s\n" into linea (room for TAM_LINEA_FORMATEADA); 1.
int FormatearBase(const RegBase* base, char* linea);

// Parses a points line in place: name, x, y, z (all required), the code up to a tab
// or the line end, then the description (one word). 0 when a field is missing.
int LeerLineaPunto(RegPunto* punto, char* linea);
// Parses a line of a "prn" or "csv" file: name, x, y required; the third field is z
// only when it passes EsNumeroConPunto, otherwise it is the code and z is 0.
int LeerLineaPuntoPrnCsv(RegPunto* punto, char* linea);
// "%s %0.3lf %0.3lf %0.3lf %s %s\n" into linea (room for TAM_LINEA_FORMATEADA); 1.
int FormatearPunto(char* linea, const RegPunto* punto);

// 1 when the text converts to a number other than 0 and holds a ".".
int EsNumeroConPunto(const char* texto);
// 1 when the text holds a ".".
int ContienePunto(const char* texto);
