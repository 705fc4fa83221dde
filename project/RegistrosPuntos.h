// The records of the bases file (known control stations, extension "bse") and of
// the points file (surveyed and design points, extension "pun"; "prn" and "csv"
// files are read as points files too), and their text lines.
//
// Lines (the record-line rules of the record files apply: "*" starts a comment, a line
// of fewer than 5 characters before its line end is no record, at most 255 characters):
//   bases  "%s %0.3lf %0.3lf %0.3lf %0.8lf %s\n"  name, x, y, z, scale factor, description
//   points "%s %0.3lf %0.3lf %0.3lf %s\t%s\n"   name, x, y, z, code, description
// The points reader takes the code up to a tab, so the description follows a tab. A point
// without a description is written as before, "%s %0.3lf %0.3lf %0.3lf %s \n", and files
// written with a blank before the description read as they always did (the description
// then belongs to the code).
//
// Names compare without regard to case. A lookup that finds nothing stores
// INDICE_NO_ENCONTRADO where it stores an index and gives 0.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"

class COrigenFilas;  // project/RegistrosFichero.h

// The index a failed lookup stores.
constexpr int INDICE_NO_ENCONTRADO = -10;
// The coordinates of a new base or point before they are set.
constexpr double COORDENADA_SIN_VALOR = -99999999.0;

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
// The points line into linea (room for TAM_LINEA_FORMATEADA): a tab before a description,
// and a blank standing for an empty code in front of it; 1.
int FormatearPunto(char* linea, const RegPunto* punto);
// The line of the point for the points file `fichero`, in the form that file's reader reads
// back as written; every writer of a points file formats its points with it. The points
// line of FormatearPunto, except in a "prn" or "csv" file for a height that shows as 0.000
// (which that reader would take for the code): the line then leaves the height out when the
// point has no description and a code of one field that is no height (name x y code), and
// otherwise writes the height as 0.000001 m. 1.
int FormatearPuntoEnFichero(char* linea, const RegPunto* punto, const char* fichero);

// ---------------------------------------------------------------------------------------
// Point lines and base lines. A point line is a record line (RegistrosFichero.h) that the
// points parser of its file takes; a base line is a record line that LeerLineaBase takes. The
// points of a points file are its point lines, and a point's position is the number of point
// lines before it, from 0: every lookup, read, count and rewrite by position means that
// position, so a header row or a line refused for a non-number holds none and moves no point.
// The bases of a bases file likewise.

// The points parser of a file: LeerLineaPuntoPrnCsv for "prn" and "csv" files (any case),
// LeerLineaPunto for any other.
using ParserPunto = int (*)(RegPunto*, char*);
ParserPunto ParserPuntosDeFichero(const char* fichero);
// 1 when the line as read is a point line for that parser: the line is parsed in place into
// *punto.
int EsLineaPunto(ParserPunto parser, char* linea, RegPunto* punto);
// 1 when the line as read is a base line: the line is parsed in place into *base.
int EsLineaBase(char* linea, RegBase* base);

// 1 when the text converts to a number other than 0 and holds a ".".
int EsNumeroConPunto(const char* texto);
// 1 when the text holds a ".".
int ContienePunto(const char* texto);

// The order of two bases by name without regard to case (for InsertarRegistro).
int CompararNombresBase(const void* a, const void* b);
// -1, 0 or 1 by the integer value of the two point names (text that is not a number is 0).
int CompararNombresNumericos(const void* a, const void* b);

// ---------------------------------------------------------------------------------------
// Names and codes as the user enters them. A name (of a base, a point or a station) ends at
// a blank, a comma or a tab when a line is read, and a point code ends at a tab: a text that
// holds one would break the line of every file it is written to. Each check shows a warning
// box and gives 0 for such a text; 1 otherwise.

int ValidarNombreIntroducido(const char* nombre);
int ValidarCodigoIntroducido(const char* codigo);

// ---------------------------------------------------------------------------------------
// Bases

// A new base: empty name and description, x, y, z COORDENADA_SIN_VALOR, scale factor 1.0.
void InicializarRegBase(RegBase* base);
// The position of the first base named nombre; a file that cannot be read or no such base:
// *indice INDICE_NO_ENCONTRADO and 0.
int BuscarIndiceBase(const char* nombre, const char* fichero, int* indice);
// The base named nombre; when there is none and silencioso is 0, error box "%s : %s" with
// (0,4,86) and the name. 0 when not found.
int LeerBasePorNombre(RegBase* base, const char* fichero, const char* nombre, int silencioso);
// The base at position n of the bases file.
int LeerBasePorIndice(const char* fichero, int n, RegBase* base);
// The name of base n into nombre (room for the record's 72 bytes).
int LeerNombreBase(const char* fichero, int n, char* nombre);
// Inserts the base keeping the file sorted by name.
int InsertarBase(const char* fichero, const RegBase* base);
// Every base of the file (its base lines), in order, into consecutive elements of the
// caller's table (sized ContarRegistros + 1: never more records than ContarRegistros counts
// are stored). 0 only when the file cannot be opened.
int LeerBasesEnTabla(RegBase* tabla, const char* fichero);
// Record n into tabla[n] for every record line; 0 as soon as one is not a base.
int LeerTodasLasBases(RegBase* tabla, const char* fichero);
// The same into a table of `capacidad` records: the number read, or -1 when the file
// cannot be opened, a record line is not a base or there are more records than room.
int LeerTodasLasBasesAcotado(RegBase* tabla, int capacidad, const char* fichero);
// As LeerBasesEnTabla, appending to the list (which is not emptied first).
int LeerListaBases(CVectorBloques<RegBase>* lista, const char* fichero);
// Replaces the file with one line per base (atomically); 0 when it cannot be written or a
// line would pass 255 characters (the file then stays as it was). No bases: an empty file.
int GrabarTablaBases(const char* fichero, const RegBase* tabla, int n);
int GrabarListaBases(const char* fichero, const CVectorBloques<RegBase>* lista);
// Writes a list of bases back into the bases file it was read from (LeerListaBases), only
// what changed (GrabarTablaEnFichero): `origen` gives the base of the file each element was
// read as, `orden` the order the elements are written in (list order when empty); `origen`
// then follows the file. 1 when written; 0 with the file as it was.
int GrabarListaBasesEnFichero(const char* fichero, const CVectorBloques<RegBase>* lista,
                              COrigenFilas* origen, const std::vector<int>& orden = {});
// The list index of the last base named nombre; INDICE_NO_ENCONTRADO and 0 when none; 0
// with *indice untouched when the file cannot be read.
int BuscarIndiceBaseEnFichero(const char* nombre, const char* fichero, int* indice);
// The first base of the list named nombre; 0 with *indice untouched when none.
int BuscarBaseEnLista(const char* nombre, const CVectorBloques<RegBase>* lista, int* indice);
// Removes the first base named nombre; nothing when none.
void BorrarBaseDeLista(const char* nombre, CVectorBloques<RegBase>* lista);
// The six display texts of base n: name, x, y, z ("%0.3lf"), scale factor ("%0.7lf"),
// description. 0 when the record cannot be read.
int LlenarCeldasBase(std::string* celdas, const char* fichero, int n);

// ---------------------------------------------------------------------------------------
// Points

// A new point: the name after the highest whole-number name of the file ("1" when none is
// above 0 or the file cannot be read), x, y, z COORDENADA_SIN_VALOR, empty code and
// description. Always 1.
int SiguienteNombrePunto(RegPunto* nuevo, const char* fichero);
// Appends the point's line to the file, whole or not at all, with the file's own line end
// (a last line without one is ended first); every earlier byte stays as it is. Error box
// (0,5,58) and 0 when it cannot.
int AnadirPunto(const char* fichero, const RegPunto* punto);
// The point at position n of the points file.
int LeerPuntoPorIndice(const char* fichero, int n, RegPunto* punto);
// The name of point n into nombre (room for the record's 64 bytes).
int LeerNombrePunto(const char* fichero, int n, char* nombre);
// x, y and z of point n.
int LeerCoordenadasPunto(const char* fichero, int n, RegPunto3D* xyz);
// Every point of the file (its point lines), in order, into consecutive elements of the
// caller's table (sized ContarRegistros + 1). 0 only when the file cannot be opened.
int LeerTablaPuntos(RegPunto* tabla, const char* fichero);
// As LeerTablaPuntos, appending to the list (which is not emptied first).
int LeerListaPuntos(CVectorBloques<RegPunto>* lista, const char* fichero);
// Replace the file with one line per point (atomically); 0 when it cannot be written or a
// line would pass 255 characters (the file then stays as it was). No points: an empty file.
int GrabarTablaPuntos(const char* fichero, const RegPunto* tabla, int n);
int GrabarListaPuntos(const char* fichero, const CVectorBloques<RegPunto>* lista);
// Writes a list of points back into the points file it was read from (LeerListaPuntos),
// only what changed, in list order (GrabarTablaEnFichero, `origen` as for the bases).
int GrabarListaPuntosEnFichero(const char* fichero, const CVectorBloques<RegPunto>* lista,
                               COrigenFilas* origen);
// Removes the file's last point line (the last line its parser takes as a point), every other
// line kept byte for byte; the file is replaced atomically. 0 when it cannot be read or
// written or holds no point (the file is then as it was).
int QuitarUltimoPuntoFichero(const char* fichero);
// Puts the point's line in the place of the file's last point line, with that line's own
// line end; every other line is kept byte for byte and the file is replaced atomically. 0
// when it cannot be read or written, holds no point or the new line would pass 255
// characters (the file is then as it was).
int ReemplazarUltimoPuntoFichero(const char* fichero, const RegPunto* punto);
// The list index of the last point named nombre: a missing file or no such point gives
// INDICE_NO_ENCONTRADO and 0; a file that cannot be read 0 with *indice untouched.
int BuscarPuntoPorNombreEnFichero(const char* nombre, const char* fichero, int* indice);
// Whether the file holds a point named nombre (as BuscarPuntoPorNombreEnFichero finds it),
// without reading the file's points: 1 when it does, 0 when not, -1 when the file cannot be
// read.
int HayPuntoConNombre(const char* fichero, const char* nombre);
// The last point of the list named nombre; INDICE_NO_ENCONTRADO and 0 when none.
int BuscarPuntoPorNombreEnLista(const char* nombre, const CVectorBloques<RegPunto>* lista,
                                int* indice);
// The last point of the file whose name and code match (a non-empty code and name), whose
// code matches (a non-empty code, an empty name) or whose name matches (an empty or absent
// code). INDICE_NO_ENCONTRADO and 0 when none; 0 with *indice untouched when the file cannot
// be read.
int BuscarPuntoPorNombreYCodigo(const char* nombre, const char* codigo, const char* fichero,
                                int* indice);
// The last point of the file within 0.0001 m of xyz in x, y and z.
int BuscarPuntoPorCoordenadas(const char* fichero, const RegPunto3D* xyz, int* indice);
// The first point of a table of n points or of a list named nombre; *indice is -1 first.
int BuscarIndiceEnTablaPuntos(const char* nombre, const RegPunto* tabla, int n, int* indice);
int BuscarIndiceEnListaPuntos(const char* nombre, const CVectorBloques<RegPunto>* lista,
                              int* indice);
// The coordinates of the first point of the table named nombre.
int BuscarCoordenadasEnTablaPuntos(const char* nombre, const RegPunto* tabla, int n,
                                   RegPunto3D* xyz);
// Overwrites the first point of the list with the new point's name; 0 when none.
int ReemplazarPuntoPorNombre(CVectorBloques<RegPunto>* lista, const RegPunto* punto);
// Each new point in order replaces the file's first point of its name or is appended; the
// file (a missing one is created) is then rewritten atomically, every other line (comments,
// header rows, lines that are not points) copied through as it stands, in place. A new
// line longer than a record line may be refuses the whole update before the file is
// touched (ComprobarLargoRegistro's box). Error box (0,5,59) when the writing fails (the
// file is then as it was). 1 when written, else 0.
int ActualizarPuntosEnFichero(const char* fichero, const CVectorBloques<RegPunto>* nuevos);
// The six display texts of point n: name, x, y, z ("%0.3lf"), code, description. 0 when
// the record cannot be read.
int LlenarCeldasPunto(std::string* celdas, const char* fichero, int n);
// 1 when x, y and z each differ by less than 0.0001 m.
int MismasCoordenadas(const RegPunto3D* a, const RegPunto3D* b);
