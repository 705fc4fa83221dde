// The alignment file in memory: reading its records into an array or a list, its
// chainage range, writing it back whole, looking a record up by chainage and the
// display texts of a record. The file is the project's EJE component: one record line
// per element plus the end record, in ascending chainage; which lines are records is
// the rule of the record-file access (project/RegistrosFichero.h).
//
// Every operation opens the file, reads or writes it and closes it again; nothing is
// kept between calls. Failures are reported by the result only: the screens that call
// these show their own messages.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistroElementoEje.h"

// Bytes of one display text of FormatearCamposElementoEje.
constexpr int TAM_CAMPO_ELEMENTO_EJE = 48;
// Bytes of one column caption of ObtenerTitulosColumnasEje.
constexpr int TAM_TITULO_COLUMNA_EJE = 256;
// The index a record lookup stores when it finds nothing.
constexpr int INDICE_REGISTRO_NO_ENCONTRADO = -10;

// Every record of the file into destino[0..count-1]; the caller gives room for the
// count (ContarRegistros) plus one. 0 when the file cannot be opened or a record
// cannot be read (the records before it stay).
int LeerRegistrosEje(RegElementoEje* destino, const char* fichero);
// The same appending to the list, which is not emptied first. When a record line is
// not a record, *lineaErronea (when given) receives its line number in the file, from 1
// and counting every line (0 otherwise), so that the line can be named to the user.
int LeerRegistrosEjeEnVector(CVectorBloques<RegElementoEje>* lista, const char* fichero,
                             int* lineaErronea = nullptr);
// The records of the file into destino, at most `capacidad` of them; the number read,
// or -1 when the file cannot be opened, a record cannot be read or there are more
// records than room.
int LeerRegistrosEjeAcotado(RegElementoEje* destino, int capacidad, const char* fichero);
// The chainages of the first and of the last record; 0 when the file has no record or
// cannot be read.
int LeerRangoPkEje(const char* fichero, double* pkInicial, double* pkFinal);
// Every record line of the file into destino, a line that does not parse in full kept
// with the fields it gave; the records stored are those ContarRegistros counts. 0 only
// when the file cannot be opened.
int LeerFicheroEjeCompleto(RegElementoEje* destino, const char* fichero);

// Replaces the file with one line per record (FormatearLineaElementoEje); the file is
// replaced whole or not at all. 0 when it cannot be written.
int EscribirRegistrosEje(const char* fichero, const RegElementoEje* registros, int n);
// The same for a list; an empty list gives an empty file.
int EscribirFicheroEje(const char* fichero, CVectorBloques<RegElementoEje>* lista);

// The index of the record whose chainage is nearest pk (a record within 0.0001 is taken
// at once; records are scanned in order until one beyond pk is no nearer). A file
// without records gives 1 and leaves *indice as it was; a missing or unreadable file
// gives 0 and INDICE_REGISTRO_NO_ENCONTRADO.
int BuscarRegistroEjeMasCercano(double pk, const char* fichero, int* indice);
// The index of the first record whose chainage lies within 0.0001 of pk; otherwise 0 and
// INDICE_REGISTRO_NO_ENCONTRADO.
int BuscarRegistroEjeEnPk(double pk, const char* fichero, int* indice);
// The chainage of record i.
int LeerPkRegistroEje(double* pk, const char* fichero, int i);
// Record i as nine display texts: chainage, x, y ("%0.3lf"), azimuth ("%0.4lf"),
// parameter, radius ("%0.3lf"), type ("%d"), length and height ("%0.3lf").
int FormatearCamposElementoEje(char campos[9][TAM_CAMPO_ELEMENTO_EJE], const char* fichero, int i);

// The record that has not been set yet: type 0, -99999999 in chainage, x, y, azimuth,
// parameter and radius, height and length 0.
void InicializarElementoEje(RegElementoEje* registro);
// The six column captions of an alignment table: chainage, x, y, azimuth, parameter,
// radius.
void ObtenerTitulosColumnasEje(char titulos[6][TAM_TITULO_COLUMNA_EJE]);
