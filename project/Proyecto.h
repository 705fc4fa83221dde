// The project file (extension "prj"): the one record of which files make up a
// project. A text file of lines:
//
//   1     header (catalogue (0,6,148))
//   2     version, "%d"; every file written here has version 8
//   3     header (0,6,149)
//   4     project type: "ZQ", "GPS" or "TUNEL"
//   5     header (0,6,150)
//   6-17  one line a single component, "KEY=path" or "KEY=" when not set:
//         BSE PUN EJE RAS RES PER LON LEA DXF SUP TNL BDC
//   18-47 the lists TRA1-TRA10, IMG1-IMG10, SHP1-SHP10
//   48    the settings marker (0,6,147) (a new file ends with (0,6,166) instead)
//   49-51 the settings block, carried unchanged
//
// A path whose folder is the project's folder is stored as its bare file name; a
// value without any backslash is read as a file in the project file's folder.
//
// Nothing is cached: every operation reads the file again, and every change reads,
// edits and rewrites the whole file. A rewrite replaces the file atomically, so a
// failed save leaves the file as it was. Results are 1 for success and 0 for failure
// (after an error box) unless stated.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/RegCadena.h"
#include "core/VectorBloques.h"

constexpr int VERSION_FICHERO_PROYECTO = 8;

// Project types.
constexpr int PROYECTO_ZQ = 0;
constexpr int PROYECTO_GPS = 1;
constexpr int PROYECTO_TUNEL = 2;

// Component kinds.
constexpr int COMPONENTE_SHAPES = -1;        // SHP1-SHP10
constexpr int COMPONENTE_BASES = 0;          // BSE
constexpr int COMPONENTE_EJE = 1;            // EJE
constexpr int COMPONENTE_RASANTE = 2;        // RAS
constexpr int COMPONENTE_PERALTES = 3;       // PER
constexpr int COMPONENTE_PUNTOS = 4;         // PUN
constexpr int COMPONENTE_TRANSVERSALES = 5;  // TRA1-TRA10
constexpr int COMPONENTE_BASE_CODIGOS = 6;   // BDC
constexpr int COMPONENTE_LECTURAS = 7;       // LEA
constexpr int COMPONENTE_LONGITUDINAL = 8;   // LON
constexpr int COMPONENTE_RESULTADOS = 9;     // RES
constexpr int COMPONENTE_CARTOGRAFIA = 10;   // DXF: a list of files separated by ","
constexpr int COMPONENTE_IMAGENES = 11;      // IMG1-IMG10
// Kind 12 names no component: setting or removing it only saves the file again.
constexpr int COMPONENTE_SUPERFICIE = 13;  // SUP
constexpr int COMPONENTE_TUNEL = 14;       // TNL

constexpr int NUM_LINEAS_PROYECTO = 47;      // lines 1 to 47: header and components
constexpr int PRIMERA_LINEA_COMPONENTE = 6;  // line numbers count from 1
constexpr int NUM_RANURAS_LISTA = 10;        // slots of each list
// A line written here holds at most 254 characters before its line end. Lines of a
// file written elsewhere may be longer: an image line holds up to 510, so that the
// revision of an old file can always rewrite a component under its longer new key.
constexpr int MAX_CARACTERES_LINEA_PROYECTO = 254;
constexpr int TAM_LINEA_PROYECTO = 512;
// The settings line holds at most 1022 characters, so any of its fields fits here.
constexpr int TAM_TEXTO_AJUSTE = 1024;
constexpr int MAX_CARACTERES_LINEA_AJUSTES = 1022;

constexpr int NUM_NOMBRES_COMPONENTES = 18;
constexpr int TAM_NOMBRE_COMPONENTE = 257;

// The image of a project file, built on the stack by each operation.
struct RegProyecto {
  char lineas[NUM_LINEAS_PROYECTO][TAM_LINEA_PROYECTO];  // lines 1-47, each with its "\n"
  char lineaExtra[TAM_LINEA_PROYECTO];  // a 48th line read before the marker; never written
  char ajuste2[TAM_TEXTO_AJUSTE];       // settings fields 1 to 9 of block line 1
  char ajuste8[TAM_TEXTO_AJUSTE];
  char ajuste1[TAM_TEXTO_AJUSTE];
  double ajuste3;
  double ajuste5, ajuste6, ajuste7;
  char ajuste4[TAM_TEXTO_AJUSTE];
  char ajuste9[TAM_TEXTO_AJUSTE];
  char ajuste10[TAM_TEXTO_AJUSTE];  // block line 2
  double ajuste11[3];               // block line 3
  std::int32_t enterosAjuste[2];    // kept at 0; see LeerEnterosAjustesProyecto
};

// ---------------------------------------------------------------------------
// Operations on the current project (g_RutaProyecto) unless they take a file.

// The absolute path of a single component of the project file: 1 found, 0 not set
// (ruta emptied; also for the list kinds and kind 12), -1 the file cannot be read (after
// its error box; ruta unchanged). Bare file names are taken from the project file's folder.
int ObtenerComponenteProyecto(char* ruta, int componente, const char* fichProyecto);
// Sets a component and saves the file; a list kind takes the first free slot (with all
// ten set, nothing is written and the result is still 1). A file without the line of a
// single component (one edited by hand) is left as it is: error (0,5,63) and 0.
int AsignarComponenteProyecto(const char* ruta, int componente);
// Makes ruta the single component of the current project in place of the file set: the
// same file (compared without case) changes nothing; another replaces the old line in the
// one save that writes the new one, so that a path refused ((0,5,50), (0,5,63)) or a save
// that fails leaves the project as it was. 1 when ruta is the component afterwards, with
// *reemplazado (may be null) 1 when it took the place of another file; 0 after the error
// box.
int FijarComponenteProyecto(const char* ruta, int componente, int* reemplazado);
// Unsets a component and saves the file; for a list kind ruta names the entry to remove
// (compared without case), for a single kind it is ignored.
int QuitarComponenteProyecto(const char* ruta, int componente);

// The getters of the current project: 1 when the component is set; 0 when it is not
// (after the error box named) or the project file cannot be read.
int ObtenerFicheroBases(char* ruta);            // (0,5,39)
int ObtenerFicheroEje(char* ruta, int avisar);  // (0,5,40) when avisar is not 0
int HayFicheroEje(char* ruta);                  // no box
int ObtenerFicheroLecturas(char* ruta);         // (0,5,41)
int ObtenerFicheroSuperficie(char* ruta);       // no box
int ObtenerFicheroRasante(char* ruta);          // (0,5,42)
int ObtenerFicheroPeraltes(char* ruta);         // (0,5,43)
int ObtenerFicheroPuntos(char* ruta);           // (0,5,47)
int ObtenerFicheroTunel(char* ruta);            // (0,5,48)
// The project's code database; when none is set, "lrm.bdc" in g_CarpetaMslIdioma when
// that file exists (else error (0,10,11) and 0, the path left in ruta).
int ObtenerFicheroBaseCodigos(char* ruta);

// The absolute paths of the set slots of TRA, IMG or SHP, in slot order; the list is
// emptied first. 0 when the project file cannot be read (the list is then as it was).
int ObtenerListaTransversales(CVectorBloques<RegCadena>* lista);
int ObtenerListaImagenes(CVectorBloques<RegCadena>* lista);
int ObtenerListaShapes(CVectorBloques<RegCadena>* lista);

// Writes a new project file of the type (PROYECTO_ZQ, _GPS or _TUNEL), replacing any file
// of that name.
int CrearProyecto(const char* fichProyecto, int tipo);
// The type of a project file.
int ObtenerTipoProyecto(int* tipo, const char* fichProyecto);
// Reads a project file (revising an older version), warns of every listed file that does
// not exist (the entries stay), builds the missing drawing caches and saves the file.
int RevisarProyecto(const char* fichProyecto);
// The 18 display texts of the components (see ListarNombresComponentesRegProyecto).
int ObtenerNombresComponentes(char (*nombres)[TAM_NOMBRE_COMPONENTE], const char* fichProyecto);
// 1 when the file's version is below 9; else error (0,10,58) and 0 (also 0 when the
// file cannot be read, after its own box).
int ComprobarVersionProyecto(const char* fichProyecto);

// ---------------------------------------------------------------------------
// Image-level operations.

void InicializarRegProyecto(RegProyecto* reg);
// The version of line 2; -1 when the file cannot be opened (after error (0,5,27)) or
// has no line 2.
int LeerVersionFicheroProyecto(const char* fichProyecto);
// The type of line 4: PROYECTO_ZQ when it contains "ZQ", PROYECTO_GPS or PROYECTO_TUNEL
// when it is that word in any case; otherwise error (0,5,38) and 0.
int LeerTipoFicheroProyecto(int* tipo, const char* fichProyecto);
// Reads the file into the image (emptied first), revising files older than version 8.
int LeerFicheroProyecto(RegProyecto* reg, const char* fichProyecto);
// Saves the image as version 8 with the settings marker and block.
int GrabarFicheroProyecto(RegProyecto* reg, const char* fichProyecto);
// Writes a new file: header, every component unset and the closing line (0,6,166).
int CrearFicheroProyecto(const char* fichProyecto, int tipo);
// Reads the settings line from the open file into the image; error (0,5,28) and 0 when
// there is no line or it has fewer than nine fields.
int LeerAjustesProyecto(RegProyecto* reg, FILE* fichero);
// Writes the three lines of the settings block; 1.
int EscribirAjustesProyecto(RegProyecto* reg, FILE* fichero);
// The pair enterosAjuste as one line "%d,%d"; nothing in the program calls them.
int LeerEnterosAjustesProyecto(RegProyecto* reg, FILE* fichero);
int EscribirEnterosAjustesProyecto(RegProyecto* reg, FILE* fichero);
// 0 when the file has a marker line with no complete line after it, 1 otherwise (also
// without a marker), -1 when it cannot be opened (after error (0,5,27)).
int ComprobarLineaAjustesProyecto(const char* fichProyecto);
// The single-component lookup: the first component line (lines 6 to 47, before any
// marker) that begins with the key and "="; results as ObtenerComponenteProyecto.
int LeerComponenteFicheroProyecto(char* ruta, int componente, const char* fichProyecto);
// Read, edit and save the project file fichProyecto; paths are made relative to and
// compared in the folder of fichProyecto.
int AsignarComponenteRegProyecto(RegProyecto* reg, const char* ruta, int componente,
                                 const char* fichProyecto);
int QuitarComponenteRegProyecto(RegProyecto* reg, const char* ruta, int componente,
                                const char* fichProyecto);
// Edits the component lines of the image. A single key: every line among lines 6 to 47
// whose first three characters are the key becomes "KEY=path". TRA, IMG or SHP: the first
// free slot of that key takes the path. 0 when the line would be longer than a line of
// the file may be, or when no line has the single key (nothing written).
int EscribirLineaComponente(RegProyecto* reg, const char* clave, const char* ruta);
// A single key: the first line of the key becomes "KEY=". A list key: the first slot
// whose value, made absolute against the current project, equals ruta without case.
void VaciarLineaComponente(RegProyecto* reg, const char* clave, const char* ruta);
int LeerListaTransversalesRegProyecto(RegProyecto* reg, CVectorBloques<RegCadena>* lista,
                                      const char* fichProyecto);
int LeerListaImagenesRegProyecto(RegProyecto* reg, CVectorBloques<RegCadena>* lista,
                                 const char* fichProyecto);
int LeerListaShapesRegProyecto(RegProyecto* reg, CVectorBloques<RegCadena>* lista,
                               const char* fichProyecto);
int RevisarComponentesRegProyecto(RegProyecto* reg, const char* fichProyecto);
// Index 0-4 BSE EJE RAS PER PUN, 5 the TRA list, 6-10 BDC LEA LON RES DXF, 11 the IMG list,
// 12 empty, 13 the project's name, 14 SUP, 15 TNL, 16 the SHP list, 17 empty. Single
// components give their file name without extension; the lists join their file names
// with "," (images with their extension). A name that would not fit is left out.
int ListarNombresComponentesRegProyecto(RegProyecto* reg, char (*nombres)[TAM_NOMBRE_COMPONENTE],
                                        const char* fichProyecto);

// A path in g_CarpetaProyecto becomes its bare file name (ruta: 256 bytes, in place).
void HacerRutaRelativaProyecto(char* ruta);
// A path without any folder becomes a file in the folder of g_RutaProyecto.
void HacerRutaAbsolutaProyecto(char* ruta);
// The same against the folder of a given project file; 0 when the result would not fit
// a path (ruta unchanged).
int HacerRutaRelativaEnProyecto(char* ruta, const char* fichProyecto);
int HacerRutaAbsolutaEnProyecto(char* ruta, const char* fichProyecto);

// The key of a component kind ("BSE", "TRA", ...), or null for kind 12 and unknown kinds.
const char* ClaveComponenteProyecto(int componente);

// The converter that builds a drawing's binary cache (the file named like the drawing
// with its last three characters replaced by "bin"): 1 on success, 0 with the reason in
// mensaje (256 bytes). Installed by the cartography subsystem; with none installed the
// revision builds no cache.
using ImportadorDibujo = int (*)(const char* ficheroDxf, char* mensaje);
void FijarImportadorDibujo(ImportadorDibujo importador);
ImportadorDibujo ObtenerImportadorDibujo();
