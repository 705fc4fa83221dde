// Points between the project's points file and a point shapefile with its dBASE table
// (fields NUMERO, Z and CODIGO).
#pragma once

namespace plugins {

// Every vertex of every shape of the shapefile `origen` as one point line in `destino`
// ("%5d %11.3lf %11.3lf %8.3lf %s": number, X, Y, Z, code). Number, code and height come
// from the table's fields NUMERO (truncated toward zero), CODIGO and Z, named in any case;
// in a PointZ shapefile the shape's Z replaces the table's; a null Z is no height
// (-99999999, as the points files hold it); a table without a Z field gives height 0.
// 0, `destino` as it was, when the shapefile or its table cannot be opened, when it holds
// no vertex, when it is damaged (a shape that cannot be read, an index whose records lie
// outside the .shp or overlap, a table with another number of records than shapes), or
// when a NUMERO is not a number in its whole text (held as text, "12abc" is none) or does
// not fit an int once truncated, or a coordinate or height is no finite
// number within ±1e10 m (a no-data marker such as -1e38).
int ImportarPuntosShape(const char* origen, const char* destino);

// The points of the points file `origen` as a point shapefile `destino` (its .shx and
// .dbf beside it), record k of the table belonging to shape k. A line is a point when it
// has a name and three coordinates (separated by blanks, commas or tabs) that are
// numbers; the code is what follows the coordinates up to a tab (the description, after
// the tab, is not exported), blanks removed at both ends. The table's fields are
// NUMERO N(5,0), Z N(8,3) and CODIGO C(25); a point without height (-99999999) has a
// null Z. A point whose name is not a whole number from -9999 to 99999, whose height does
// not fit N(8,3) or whose code is longer than 25 bytes refuses the whole export (0,
// nothing written). An empty points file gives an empty shapefile.
int ExportarPuntosShape(const char* origen, const char* destino);

// What made this thread's last import or export fail, for the program to say: one of the
// kinds below (the program's binding keeps the same numbers). For a code too long,
// `texto` (tamano bytes, may be null) receives the code, cut to fit; else it is emptied.
constexpr int kFalloMapexNinguno = 0;      // nothing more to say than that it failed
constexpr int kFalloMapexDanado = 1;       // the shapefile is damaged
constexpr int kFalloMapexCodigoLargo = 2;  // a code longer than CODIGO's 25 characters
int FalloMapex(char* texto, int tamano);

}  // namespace plugins
