// The grid library's state between its entries: the table object, the columns, the
// option lists, the cells the program gave, the switches of the window and the saved
// layout of the table. One state for the library, back to its initial values at each
// start of a display (Iniciar) and at its end, so that nothing of one display reaches
// the next even when the module stays loaded between them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/VectorBloques.h"
#include "gridlib/InterfazRejilla.h"
#include "platform/ui/gridctrl.h"

class CDlgRejilla;

constexpr int MAX_TEXTO_REJILLA = 255;  // bytes of a cell, file name, tag or caption
// The masks of a cell record: those of the grid's cell item.
constexpr unsigned MASCARA_TEXTO = GVIF_TEXT;
constexpr unsigned MASCARA_IMAGEN = GVIF_IMAGE;
constexpr unsigned MASCARA_FONDO = GVIF_BKCLR;
constexpr unsigned MASCARA_FUENTE = GVIF_FONT;
// List styles of RellenarCombos: a list whose text can also be typed, fixed choices.
constexpr int ESTILO_LISTA_EDITABLE = 2;
constexpr int ESTILO_LISTA_FIJA = 3;

// One option list of a column, all its options whole: a list grows with what it is given
// (the whole code database), none is cut.
struct RegListaOpciones {
  int columna = 0;
  std::vector<std::string> opciones;
  int numOpciones = 0;
  int estilo = ESTILO_LISTA_EDITABLE;
};

// One cell as the program gave it, with the grid cell item's fields; also the stored
// text of an edited cell (the text undo puts back).
struct RegCeldaRejilla {
  int fila = 0;
  int columna = 0;
  unsigned mascara = 0;
  unsigned estado = 0;
  unsigned formato = 0;
  int imagen = 0;
  COLORREF colorFondo = 0;
  COLORREF colorTexto = 0;
  unsigned dato = 0;
  // The cell's own font (shared by every cell that has one: Arial 15, weight 400).
  std::shared_ptr<const LOGFONT> fuente;
  unsigned margen = 0;
  std::string texto;

  // The record as the grid's cell item, with what its mask sets.
  GV_ITEM ItemRejilla() const;
};

// The switches of the table editor window, set by the entries before MostrarGrid.
struct RegOpcionesRejilla {
  bool botonAccion = false;
  std::string textoBotonAccion;
  bool botonAccion2 = false;
  bool menuNombresRepetidos = false;
  bool menuCoordenadasRepetidas = false;
  bool ocultarInsertar = false;
  bool ocultarEliminar = false;
  bool ocultarDeshacer = false;
  bool ocultarBuscar = false;
  bool dobleToque = false;
  bool edicionSimple = false;
  bool abrirEnUltima = false;
  bool opcionMenuTitulo = false;
  std::string textoOpcionMenuTitulo;
};

struct EstadoRejilla {
  CTablaRejilla* tabla = nullptr;
  std::string carpetaMensajes;
  CVectorBloques<RegColumnaRejilla> columnas{128};
  CVectorBloques<RegListaOpciones> listas{128};
  CVectorBloques<RegCeldaRejilla> celdas{128};
  int numFilas = 0;     // grid rows with the header row
  int numColumnas = 0;  // columns when NumDeFilas was called
  std::string nombreFichero;
  int columnaBusqueda = 0;
  std::string etiqueta;
  // The saved layout: the focus row, then one width a column; an entry that was not a
  // whole number is kept as SIN_VALOR so that the others stay in their places.
  std::vector<int> disenoGuardado;
  std::string ficheroGuardado;
  RegOpcionesRejilla opciones;
  bool imagenSiguiente = false;
  int estadoTeclado = 1;
  bool edicionPendiente = false;
  CDlgRejilla* ventana = nullptr;
};

constexpr int SIN_VALOR = -2147483647 - 1;

EstadoRejilla& Estado();
// Every item back to its initial value (the option lists freed).
void ReiniciarEstado();
// The state freed (the module's unload).
void LiberarEstado();

// ---- Texts ----
// The text cut to at most `bytes` bytes, never inside a UTF-8 character.
std::string CortarTexto(const char* texto, std::size_t bytes);

// ---- Column and option texts ----
// Appends the columns of the column text; a column whose seven numbers are not all there
// (a field that is no whole number, or the end of the text) is left out, and a field that
// was no number starts the next column. The number of columns appended.
int AnadirColumnas(CVectorBloques<RegColumnaRejilla>* columnas, const char* texto);
// The options of an option text (";" between options; empty options skipped).
std::vector<std::string> LeerOpciones(const char* texto);
// The column of that index; the default column (read-only real) after the vector's
// message for an index outside the list.
RegColumnaRejilla* Columna(int indice);

// ---- The cell list ----
// The cell record of RellenarGrid for the cell, by its column's kind (the one-shot image
// flag is taken).
RegCeldaRejilla CrearCelda(int fila, int columna, const char* texto, const char* fuente);
// The record for (fila, columna) takes the text, or a text record is appended.
void GuardarTextoCelda(int fila, int columna, const char* texto);
// The text of the first record for the cell (up to 255 bytes); 0 and "" when there is none.
int ObtenerTextoCelda(int fila, int columna, std::string* texto);
void QuitarTextoCelda(int fila, int columna);
// Grid row `fila` has been removed: its records go, and those of the rows below move up.
void RenumerarTrasBorrar(int fila);
// The text of a cell in view mode: the column's title for row 0, else the cell record
// number (fila - 1) x columns + columna; empty when there is none.
std::string TextoCeldaVista(int fila, int columna);

// ---- The saved layout (registry key Software\KORVANE\ORVPC\REJILLA) ----
void LeerDisenoRejilla();
// The layout text: the focus row and the widths, each followed by ",".
std::string ComponerDiseno(int filaFoco, const std::vector<int>& anchos);
void GuardarDisenoRejilla(int filaFoco, const std::vector<int>& anchos);
// The saved width of a column; SIN_VALOR when the layout has none for it.
int AnchoGuardado(int columna);
