// The writers of the project's record files that the import entries produce. Each one
// formats every line first and then replaces the target whole and atomically (a
// temporary file beside it, renamed over it): a failure at any step leaves the target
// as it was. A list is refused (0) before anything is written when it holds a value
// that the program's readers of these files cannot take back:
//   - a value that is no finite number ("nan" or "inf" never reach a project file);
//   - of the axis, vertical, superelevation and cross-section records, a value not
//     within ±kMaxValorImportado (beyond lie the program's own "no value" markers, such
//     as -99999999, and values no survey holds);
//   - an axis element whose chainage is below the one before it (the axis runs in
//     ascending chainage);
//   - a cross-fall whose text with three decimals is wider than the program's
//     superelevation record keeps (10 characters left, 12 right);
//   - a line longer than 255 characters (the readers take a line in pieces of 255, so
//     it would read as other records), such as a point line with a long code.
// 1 when the target was written.
//
// Formats (one line per record, each ended by a single "\n"):
//   axis              "%15.3lf %9.3lf %10.3lf %7.4lf %7.3lf %7.3lf"  pk X Y azimuth A R
//   vertical vertices "%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf"         pk height Kv T F
//   superelevation    "%8.3lf %6.3lf %6.3lf"                          pk left right
//   cross sections    by FormatoSeccion below: pk offset height code
//   point lines       "%5d %11.3lf %11.3lf %8.3lf %s"                 number X Y Z code
#pragma once

#include <string>

#include "plugins/common/RegistrosImportados.h"
#include "plugins/common/VectorSilencioso.h"

namespace plugins {

// Metres (and gons, percent): the bound of every value of the axis, vertical-alignment,
// superelevation and cross-section records written.
constexpr double kMaxValorImportado = 1.0e8;

// The three writers of cross-section points.
enum class FormatoSeccion {
  // "%9.3lf %8.3lf %8.3lf %s": one blank, then the code without leading blanks (the
  // program's section reader takes the rest of the line after the third number as the
  // code, so a code glued to the height would be lost).
  kInroads,
  kClipTrv,  // "%0.3f %0.3f %0.3f %s"
  kClipPrn,  // "%9.3lf %8.3lf %8.3lf %s"
};

// Appends printf-style formatted text, however long the values make it.
void AnadirFormato(std::string* texto, const char* formato, ...)
    __attribute__((format(printf, 2, 3)));

int EscribirEjeImportado(const char* destino,
                         CVectorBloquesSilencioso<RegElementoImportado>& lista);
int EscribirRasanteImportada(const char* destino,
                             CVectorBloquesSilencioso<RegVerticeImportado>& lista);
int EscribirPeraltesImportados(const char* destino,
                               CVectorBloquesSilencioso<RegPeralteImportado>& lista);
int EscribirSeccionesImportadas(const char* destino,
                                CVectorBloquesSilencioso<RegPuntoSeccionImportado>& lista,
                                FormatoSeccion formato);
int EscribirPuntosImportados(const char* destino,
                             CVectorBloquesSilencioso<RegPuntoImportado>& lista);

// An import entry's work: reads `origen` into a list with `leer` (int (const char*,
// list*), 0 when it fails) and writes the list to `destino` with `escribir` (int (const
// char*, list&)). 0, the target as it was, when the reader fails or gives nothing.
template <typename T, typename Leer, typename Escribir>
int ConvertirLista(const char* origen, const char* destino, Leer leer, Escribir escribir) {
  CVectorBloquesSilencioso<T> lista(128);
  if (!leer(origen, &lista) || lista.ObtenerNumElementos() == 0) return 0;
  return escribir(destino, lista);
}

}  // namespace plugins
