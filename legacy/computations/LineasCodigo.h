// Lines of coded points: a point whose code ends with the line-start marker (" I") begins a
// line of that code, later points of the same code continue it, the end marker (" F") ends
// it and the close marker (" C") ends it with a segment back to its first point.
// AnalizarCodigoLinea turns a points list into the segments of every such line, each with
// its code and that code's colour in the code database, and answers for one code the user
// typed: whether the code is known, the first point of its line (for a close) and the last
// point of its open line (for a continuation).
//
// Codes are compared without regard to case; a code that is not in the database forms no
// line, whatever markers its points carry. Codes are copied bounded to their fields.
// Coordinates are metres; one that has no value holds SIN_COORDENADA_LINEA.
#pragma once

#include "core/VectorBloques.h"
#include "project/BaseCodigos.h"
#include "project/RegistrosPuntos.h"

constexpr double SIN_COORDENADA_LINEA = -99999999.0;

// A line start: the code without its marker, the starting point's index in the points
// list and the code's colour.
struct RegCodigoIndice {
  char codigo[256];
  int indice;
  int color;
};

// One segment of a coded line.
struct RegSegmentoLineaCodigo {
  double X1;  // first end, metres
  double Y1;
  double X2;  // second end
  double Y2;
  int color;  // 0 to 255
  char codigo[260];
};

// 1 with the colour of the first database entry whose code, trimmed, equals the code
// (case ignored); 0 (colour untouched) when there is none.
int BuscarColorCodigo(const CVectorBloques<RegCodigo>* codigos, const char* codigo, int* color);
// The list emptied, then an entry (colour 0) for each point, in order, whose code carries
// the line-start marker.
void RecogerInicioLineasCodigo(CVectorBloques<RegCodigoIndice>* inicios,
                               const CVectorBloques<RegPunto>* puntos);
// Each entry takes its code's colour; entries whose code is not in the database go.
void ResolverColoresLineasCodigo(CVectorBloques<RegCodigoIndice>* inicios,
                                 const CVectorBloques<RegCodigo>* codigos);
// The segments of the lines that begin at the starts (the list emptied first), with the
// answers for the typed code (given without its marker): with cerrar, the first point of
// the last line of that code; with continuar, the last point after its start that continues
// that line without ending it. A colour outside 0 to 255 is given as 0.
void ConstruirSegmentosLineasCodigo(CVectorBloques<RegSegmentoLineaCodigo>* segmentos,
                                    const CVectorBloques<RegCodigoIndice>* inicios,
                                    const CVectorBloques<RegPunto>* puntos, int continuar,
                                    int cerrar, int* existe, double* xInicio, double* yInicio,
                                    double* xUltimo, double* yUltimo, int* color,
                                    const char* codigo);
// The whole analysis for the typed code: the answers start at "none" (existe and color 0,
// the four coordinates SIN_COORDENADA_LINEA). A typed code with the start marker only
// tells whether it exists; one with the close marker asks for the first point of its line,
// any known code for the last point of its open line. The segment list always holds every
// line afterwards.
void AnalizarCodigoLinea(CVectorBloques<RegSegmentoLineaCodigo>* segmentos,
                         const CVectorBloques<RegPunto>* puntos,
                         const CVectorBloques<RegCodigo>* codigos, int* existe, double* xInicio,
                         double* yInicio, double* xUltimo, double* yUltimo, int* color,
                         const char* codigo);
