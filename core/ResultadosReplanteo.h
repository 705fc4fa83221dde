// The stake-out results file (extension "res", the project's results component at
// g_RutaResultados): one text line per stored result, only ever appended to.
//
// Line: "%s %s\t%0.3lf\t%0.3lf\t%0.3lf\t%s\t%s\t%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf\t\n"
// with the time, the date, the measured X Y Z, the name, the comment, the design X Y Z
// and the differences design minus measured: the time and one blank, then twelve fields
// each followed by a tab. The date "%2d/%2d/%2d" (day, month, full year) has a leading
// blank below day 10, so such a line holds two blanks after the time.
//
// Reading splits at every tab and keeps empty fields, so a result with an empty name or
// comment reads back as written. A name or comment holding a tab cannot be read back.
#pragma once

#include <string>

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "platform/base/system.h"

// One stored stake-out result.
struct RegResultado {
  char hora[257];           // "hh:mm:ss", two digits each
  char fecha[257];          // "%2d/%2d/%2d": day, month, year
  RegPunto3D puntoMedido;   // metres
  char nombre[257];         // name of the staked point, at most 256 characters
  char comentario[257];     // composed by the storing screen; its first word tells what follows
  RegPunto3D puntoTeorico;  // the design point, metres; 0, 0, 0 when there is none
  RegPunto3D diferencias;   // puntoTeorico - puntoMedido, metres
};

// Fills hora and fecha from the given local time and the differences design minus measured.
void CompletarResultado(RegResultado* resultado, const SYSTEMTIME* momento);
// The line of a result, line feed included.
std::string FormatearLineaResultado(const RegResultado* resultado);
// Parses one results line (with or without its line end): 1 when every field is present,
// 0 when the line lacks one (the record is then undefined).
int LeerLineaResultado(RegResultado* resultado, const char* linea);

// Fills hora, fecha (the device's local time) and diferencias, appends the line to
// g_RutaResultados and beeps (the question-mark beep). 1 when written; when the file
// cannot be opened or written: error box (2,8,93), 0, and the file as it was.
int EscribirResultadoReplanteo(RegResultado* resultado);

// Appends every complete result line of the file to the list (a line that lacks a field is
// skipped without a message); 1 when the file was read. When it cannot be opened: 0, and
// the catalogue texts (0,8,84) into mensajeCorto and (0,8,83) into mensajeLargo (buffers of
// TAM_BUFFER_MENSAJE bytes; either may be null).
int LeerFicheroResultados(CVectorBloques<RegResultado>* lista, const char* ruta, char* mensajeCorto,
                          char* mensajeLargo);
