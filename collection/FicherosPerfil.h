// The files derived from a profile-survey line: the points of the line (in file order)
// give a horizontal alignment of straights, one record per point, a vertical alignment
// whose vertices are the points' heights at their chainages, and a longitudinal profile of
// chainage, height and user code. The three texts are built whole in memory first; only
// then does each file replace its old contents in one atomic step, so a failure never
// leaves a file empty or half written.
//
// Lengths and chainages in metres, azimuths in gons.
#pragma once

#include <cstddef>
#include <string>

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"

// Two consecutive points of the line closer than this in plan (metres) stand at one
// position: the files keep millimetres, so no straight can join them and the later point
// gives no record (its azimuth would be meaningless).
constexpr double DISTANCIA_MINIMA_PERFIL = 0.001;

// The contents of the three files and what the rebuild leaves for the survey.
struct RegFicherosPerfil {
  std::string eje;           // alignment record lines
  std::string rasante;       // vertical-alignment lines "pk height 0.000 0.000 0.000"
  std::string longitudinal;  // longitudinal-profile lines, sorted by CompararPkYValor
  int registros = 0;         // records of the alignment
  double pkFinal = 0.0;      // chainage of the line's last point
};

// The three texts of the line's points; 0 when a line would not fit a record (a user code
// longer than a record allows) or a user code cannot be told from its point's code (the
// configuration unreadable, its error box shown), the texts then incomplete and not to be
// written.
int ConstruirFicherosPerfil(const CVectorBloques<RegPunto>& linea, RegFicherosPerfil* ficheros);

// The order of the longitudinal profile (RegPkValor): ascending chainage, then height.
int CompararPkYValor(const void* a, const void* b);

// The vertical-alignment and longitudinal-profile paths of an alignment: its extension
// replaced by "ras" and "lon" (added when it has none), each into tamano bytes. 0, both
// emptied, when the alignment has no file name, a derived path would name the alignment
// itself (an alignment chosen with the extension "ras" or "lon") or does not fit.
int RutasDerivadasPerfil(const char* rutaEje, char* rutaRasante, char* rutaLongitudinal,
                         std::size_t tamano);

// Which write of GrabarFicherosPerfil failed.
enum ResultadoFicherosPerfil {
  FICHEROS_PERFIL_GRABADOS = 1,
  FICHEROS_PERFIL_ERROR_EJE = -1,
  FICHEROS_PERFIL_ERROR_RASANTE = -2,
  FICHEROS_PERFIL_ERROR_LONGITUDINAL = -3,
};
// Replaces the alignment, then the vertical alignment and the longitudinal profile when
// their paths are not empty, each atomically; stops at the first that fails (that file
// and the ones after it as they were).
int GrabarFicherosPerfil(const RegFicherosPerfil& ficheros, const char* rutaEje,
                         const char* rutaRasante, const char* rutaLongitudinal);
