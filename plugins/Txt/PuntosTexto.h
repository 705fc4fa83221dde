// The points of a points file as the Txt library reads and writes them.
//
// A line is read by the rules of the program's own points reader:
//   - points files: name, X, Y and Z, separated by blanks, commas or tabs (all four
//     required, the three coordinates numbers); the code is the text after Z up to the
//     next tab (so it may hold blanks and commas), white space removed at both ends; the
//     description is the next field up to a blank or tab;
//   - files whose extension is "prn" or "csv" (any case): name, X and Y required; the
//     fourth field is Z only when it is a number other than 0 written with a '.', and
//     then code (white space removed at its end) and description follow as above; any
//     other fourth field is the code, and the description is empty.
// Lines that the rules do not accept are passed over; a point whose coordinate is written
// as a number with no finite value is not (see LeerPuntosTexto).
#pragma once

#include <string>

#include "plugins/common/VectorSilencioso.h"

namespace plugins {

struct RegPuntoTexto {
  std::string nombre;       // at most 255 bytes
  double X = 0.0;           // east, m
  double Y = 0.0;           // north, m
  double Z = 0.0;           // height, m
  std::string codigo;       // at most 256 bytes
  std::string descripcion;  // at most 256 bytes
};

using ListaPuntosTexto = CVectorBloquesSilencioso<RegPuntoTexto>;

// True when the file's extension (the text after its last '.') is "prn" or "csv".
bool EsFicheroPrnCsv(const char* ruta);
// One line by the rules above; false when the line is no point.
bool LeerLineaPuntoTexto(const std::string& linea, bool prnCsv, RegPuntoTexto* punto);
// Every point of the file, in file order; 0 when it cannot be opened or read whole, when
// it holds a NUL byte (a binary file), when a point's coordinate is written as a number
// with no finite value ("nan", "inf", "1e999"), or when it holds text but no line that is
// a point.
// A file of blank lines alone holds no point and gives 1.
int LeerPuntosTexto(const char* origen, ListaPuntosTexto* lista);

// The separator of an export.
enum class SeparadorTexto { kComas, kTabulador, kEspacios };
// Replaces `destino` with one line per point:
//   commas  "%s,%0.3lf,%0.3lf,%0.3lf,%s,%s" (name, X, Y, Z, code, description), the
//           last field and its comma left out when the description is empty;
//   tabs    "%s\t%0.3lf\t%0.3lf\t%0.3lf\t%s\t%s";
//   blanks  "%s %0.3lf %0.3lf %0.3lf %s %s".
// Lines are written whole, however long. 1 when the file was written (an empty list
// gives an empty file), else 0 with `destino` as it was.
int EscribirPuntosTexto(const char* destino, ListaPuntosTexto& lista, SeparadorTexto separador);
int EscribirPuntosEspacios(const char* destino, ListaPuntosTexto& lista);

}  // namespace plugins
