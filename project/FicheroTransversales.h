// The cross-section file (project component TRA): its vertex record, its text line and the
// whole file read and written, as the record files of the project and the cross-section
// set (roadmodel/ConjuntoTransversales.h) use them.
//
// A cross-section file holds one vertex per line: chainage, offset (negative left of
// the axis, positive right, 0 the axis vertex) and elevation in metres, and a point code
// (the rest of the line), written "%8.3lf %8.3lf %8.3lf %s\n". Lines whose first
// character other than a blank is "*" are comments. A section is a run of consecutive
// vertices with one chainage; the writers keep the file sorted by chainage, then offset.
// Lines are physical lines (CR LF or LF; a last line without a line end included; a
// byte-order mark before the first passed over), of which the readers look at the first
// 255 characters.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/VectorBloques.h"
#include "platform/base/files.h"

struct RegPuntoTransversal {
  double pk;              // chainage of the section, metres
  double desplazamiento;  // offset from the axis, metres: negative left, positive right
  double cota;            // elevation, metres
  char codigo[256];       // point code, at most 255 characters, may be empty
  int orden;              // position before a stable sort; never stored in the file
};

static_assert(sizeof(RegPuntoTransversal) == 288);
static_assert(offsetof(RegPuntoTransversal, codigo) == 24);
static_assert(offsetof(RegPuntoTransversal, orden) == 280);

// Room for the part of a line that the readers look at: 255 characters and the zero.
constexpr int TAM_LINEA_TRANSVERSALES = MAX_CARACTERES_LINEA_REGISTRO + 1;

// Splits the line in place: chainage, offset and elevation (each ended by a blank or
// a tab), then the code, the rest of the line without its leading and trailing blanks
// (blanks inside it kept), cut to 255 characters, empty when missing.
// 0 when one of the three numbers is missing or is not a number, else 1.
int LeerLineaPuntoTransversal(RegPuntoTransversal* punto, char* linea);
// "%8.3lf %8.3lf %8.3lf %s\n" into linea (room for TAM_LINEA_FORMATEADA bytes); 1.
int FormatearPuntoTransversal(char* linea, const RegPuntoTransversal* punto);

// Order of the cross-section files: -1, 0 or 1 by chainage, then offset (exact).
int CompararPuntosTransversales(const void* a, const void* b);

// The physical lines of a cross-section file, each cut to its first 255 characters.
class CLectorLineasTransversales {
 public:
  explicit CLectorLineasTransversales(FILE* f) : f_(f), lector_(f) {}

  // The next line into linea (TAM_LINEA_TRANSVERSALES bytes); *posicion, when asked, is
  // the byte position of its start. false at the end of the file or on a read error.
  bool Siguiente(char* linea, long* posicion);
  bool Error() const { return std::ferror(f_) != 0; }

 private:
  FILE* f_;
  platform::LineReader lector_;
};

// Reads every vertex of the file into destino (emptied first); *descartadas counts the
// lines with fields that are neither vertices nor comments, *primeraDescartada takes the
// number (from 1) of the first of them (0 none) and comentarios the comment lines, in file
// order. 1 read; 0 no file at that path; -1 a file (or folder) that cannot be read, or a
// read that failed part-way.
int LeerFicheroTransversales(const char* fichero, CVectorBloques<RegPuntoTransversal>* destino,
                             int* descartadas = nullptr, int* primeraDescartada = nullptr,
                             std::vector<std::string>* comentarios = nullptr);
// Replaces the file whole: the comment lines first, then every vertex, one line each, in
// list order. 1 when all were written (an empty list gives an empty file); 0 with the file
// as it was. Only for a file made anew: a writer that changes a file it read writes it with
// ReescribirFicheroTransversales (project/ReescrituraTransversales.h), which keeps the lines
// the reader refused.
int GrabarFicheroTransversales(const char* fichero,
                               const CVectorBloques<RegPuntoTransversal>& vertices,
                               const std::vector<std::string>& comentarios);
