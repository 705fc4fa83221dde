// The code symbology file: the symbol and font of each code, beside the code database
// under its name with the extension "smb". One entry a line, "%s, %s, %s\n": code, symbol,
// font name. The reader answers the data tables' symbology entries (installed by
// InstalarFicheroSimbologia at start-up) and the drawing uses the assignment operations
// to give points and bases the symbol and font of their codes.
#pragma once

#include <string>

#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"
#include "project/TextosCodigo.h"

constexpr int TAM_TEXTO_SIMBOLO = 256;  // bytes of a symbol, its font name and its code

// The program's private fonts (CargarFuentesPrograma), which the symbols are drawn in, reached
// through an entry that the shell installs at start-up: installs the fonts of the program
// folder (does its work once per run). None installed: nothing.
using CargadorFuentes = void (*)();
void FijarCargadorFuentes(CargadorFuentes cargador);
CargadorFuentes ObtenerCargadorFuentes();
void CargarFuentesTablas();

// One entry: a code, the symbol drawn for its points and the symbol's font. An entry
// belongs to the code whose text equals its code without regard to case.
struct RegSimbologiaCodigo {
  char codigo[TAM_TEXTO_SIMBOLO];
  char simbolo[TAM_TEXTO_SIMBOLO];
  char fuente[TAM_TEXTO_SIMBOLO];
};

// The symbology file of a code database (TAM_RUTA bytes): its last three characters "smb".
void RutaSimbologia(char* ruta, const char* ficheroCodigos);

// Appends every well-formed line of the file to lista (not emptied first); 0 when the
// file cannot be opened, else 1. Lines are read whole, whatever their length.
int LeerFicheroSimbologia(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista);
// Writes the entries into the file, atomically: the k-th entry of a code (without regard
// to case) in the place of the file's k-th entry of that code, an entry of the file that the
// list no longer has left out, the others after them (GrabarFilasEnFichero: every line that
// is no entry, and every unchanged entry's line, stays as it stands). 1 when written (an
// empty list too). 0, the file as it was, when it cannot be written or when a field holds a
// comma or a line end, which the line could not carry back.
int GrabarFicheroSimbologia(const char* fichero, CVectorBloques<RegSimbologiaCodigo>* lista);

// Splits one line at "," and line ends, empty pieces skipped: the first piece as it is
// is the code, the second trimmed the symbol, the third trimmed the font; further pieces
// are ignored. 1 when three pieces were found, else 0. Pieces longer than a field are cut.
int LeerLineaSimbologia(RegSimbologiaCodigo* entrada, const char* linea);
// The line of an entry, line end included.
std::string FormatearLineaSimbologia(const RegSimbologiaCodigo& entrada);
// Index of the first entry whose code equals codigo without regard to case; -1 when none.
int BuscarSimbologia(CVectorBloques<RegSimbologiaCodigo>* lista, const char* codigo);

// The point's attributes receive the symbol and font (cut to 7 characters) of the last of
// its codes (trimmed, without prefix) that has an entry; codigo (TAM_TEXTO_CODIGO bytes)
// that code, or the empty text. Without a symbology file both attributes are empty.
void AsignarSimbologiaPunto(RegPunto* punto, const char* ficheroCodigos, char* codigo);
// The same for a base: its description is its code text.
void AsignarSimbologiaBase(RegBase* base, const char* ficheroCodigos, char* codigo);
// Every point of the list as above; capas receives per point the layer (in the code
// database) of its last code with an entry, or its whole code text when none has one.
// Without a symbology file nothing is assigned and capas stays empty. The configuration
// and the code database are read once for the whole list.
void AsignarSimbologiaPuntos(CVectorBloques<RegPunto>* puntos, const char* ficheroCodigos,
                             CVectorBloques<RegTextoCodigo>* capas);
void AsignarSimbologiaBases(CVectorBloques<RegBase>* bases, const char* ficheroCodigos,
                            CVectorBloques<RegTextoCodigo>* capas);
// capa (TAM_TEXTO_CODIGO bytes) = the layer of the last code of the database equal to
// codigo without regard to case; empty when there is none or the database is unreadable.
void ObtenerCapaCodigo(const char* ficheroCodigos, const char* codigo, char* capa);
