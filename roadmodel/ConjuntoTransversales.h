// Cross sections: the vertex record of a cross-section file, its text line, and
// the cross-section set that reads and writes a whole file.
//
// A cross-section file holds one vertex per line: chainage, offset (negative left
// of the axis, positive right) and elevation in metres, and a point code of one
// word, written "%8.3lf %8.3lf %8.3lf %s\n".
#pragma once

#include <cstddef>

#include "core/VectorBloques.h"

struct RegPuntoTransversal {
  double pk;              // chainage of the section, metres
  double desplazamiento;  // offset from the axis, metres: negative left, positive right
  double cota;            // elevation, metres
  char codigo[256];       // point code, no blanks, at most 255 characters, may be empty
  int orden;              // position before a stable sort; never stored in the file
};

static_assert(sizeof(RegPuntoTransversal) == 288);
static_assert(offsetof(RegPuntoTransversal, codigo) == 24);
static_assert(offsetof(RegPuntoTransversal, orden) == 280);

// One entry of the section index: a section's chainage, the byte position of its
// first line in the text file and its number of lines.
struct RegIndiceSeccion {
  double pk;
  int posicion;
  int lineas;
};

static_assert(sizeof(RegIndiceSeccion) == 16);

// Splits the line in place: chainage, offset and elevation (each ended by a blank or
// a tab), then the code, the next word, cut to 255 characters, empty when missing.
// 0 when one of the three numbers is missing, else 1.
int LeerLineaPuntoTransversal(RegPuntoTransversal* punto, char* linea);
// "%8.3lf %8.3lf %8.3lf %s\n" into linea (room for TAM_LINEA_FORMATEADA bytes); 1.
int FormatearPuntoTransversal(char* linea, const RegPuntoTransversal* punto);

// The cross sections of one cross-section file.
class CConjuntoTransversales {
 public:
  CConjuntoTransversales() : indice(128), vertices(128) {}
  virtual ~CConjuntoTransversales() = default;

  // Replaces the vertices with those of the file, in file order (a line without the
  // three numbers is skipped; a last line without a line end is read). The number of
  // vertices read: 0 for an empty file or one that cannot be opened.
  int Leer(const char* fichero);
  // Writes every vertex, one line each, in list order; the file is replaced whole.
  // 1 when all were written (an empty list gives an empty file).
  int Grabar(const char* fichero);

  CVectorBloques<RegIndiceSeccion> indice;
  CVectorBloques<RegPuntoTransversal> vertices;
};
