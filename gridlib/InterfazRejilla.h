// What the program and the grid library (Celdex) share: the table object that the
// program hands to the library and the library calls back, the column definition, and
// the library's 27 entries with their types.
//
// The library calls the table object through its eight call-backs, in the order of
// its table of virtual operations below, and writes `aceptada` and reads
// `carpetaMensajes` directly. Program and library are built from this one header, so
// the object's layout is the compiler's natural one; the checks at the end keep it the
// table pointer first and then the fields in their order, each on its own alignment.
// The data tables of the program derive from CTablaRejilla; what they add (their
// constructors, the option text of code columns, their records) comes after these
// fields and must add no virtual operation before the eight call-backs.
#pragma once

#include <cstddef>
#include <cstdio>

#include "core/Rutas.h"

constexpr int TAM_TITULO_TABLA = 257;  // bytes of `titulo` and `carpetaMensajes`

template <typename T>
class CVectorBloques;
struct RegCodigo;

class CTablaRejilla {
 public:
  // ---- The call-backs, in this order. Rows are record indexes: the grid row minus 1. ----
  // A row has been deleted (only while TieneFilas is true).
  virtual void BorrarFila(int) {}
  // An edited cell has been accepted, with its text normalised to the column's kind.
  virtual void FijarCelda(int, int, const char*) {}
  // A row has been added at the end.
  virtual void AnadirFila() {}
  // The row-action button (accion 0) or the second row button (accion 1).
  virtual void EjecutarAccionFila(int, int) {}
  // A row has been tapped.
  virtual void SeleccionarFila(int fila) { filaActual = fila; }
  // Whether the table has records to delete, store and check; false by default.
  virtual unsigned char TieneFilas() { return 0; }
  // A row has been double-tapped (with double tap on).
  virtual void ElegirFila(int) {}
  // The extra option of the title menu has been chosen.
  virtual void EjecutarOpcionMenuTitulo() {}

  int filaActual = -1;                 // record of the row tapped last
  unsigned char aceptada = 0;          // written by the library: 1 after OK, 0 after Cancel
  char* textoOpciones = nullptr;       // option text of a code column, when the table has one
  unsigned char opcionesPropias = 0;   // textoOpciones belongs to the table
  unsigned char mostrarUltimos = 0;    // open the table on its last row
  char titulo[TAM_TITULO_TABLA] = "";  // the file name shown in the window's title
  char carpetaMensajes[TAM_TITULO_TABLA] = "";  // where the library reads its catalogues

  // ---- The program's side (no virtual operation: the library never calls these) ----
  // The option text of a code column: every code followed by ";" ("A;ARB;"; empty for no
  // codes), owned by the table from then on. Defined with the program's data tables.
  void ComponerListaCodigos(const CVectorBloques<RegCodigo>& codigos);
  void FijarMostrarUltimos(bool activar) { mostrarUltimos = activar ? 1 : 0; }

 protected:
  CTablaRejilla() { IniciarValores(); }
  // The title is the last part of the path that is not empty: "\\Datos\\obra1\\obra1.bse"
  // gives "obra1.bse", a path ending in a backslash its folder's name, a path without a
  // backslash itself.
  explicit CTablaRejilla(const char* fichero) {
    IniciarValores();
    const char* fin = fichero ? fichero : "";
    while (*fin) ++fin;
    while (fin > fichero && fin[-1] == '\\') --fin;
    const char* inicio = fin;
    while (inicio > fichero && inicio[-1] != '\\') --inicio;
    std::snprintf(titulo, sizeof titulo, "%.*s", static_cast<int>(fin - inicio), inicio);
  }
  // Tables are destroyed as their own class, never through this one: the table of
  // virtual operations holds the eight call-backs and no destructor.
  ~CTablaRejilla() { LiberarOpciones(); }
  // A table owns its option text: it is never copied.
  CTablaRejilla(const CTablaRejilla&) = delete;
  CTablaRejilla& operator=(const CTablaRejilla&) = delete;

  // The initial values, the program's catalogue folder for the library.
  void IniciarValores() {
    filaActual = -1;
    aceptada = 0;
    textoOpciones = nullptr;
    opcionesPropias = 0;
    mostrarUltimos = 0;
    titulo[0] = '\0';
    std::snprintf(carpetaMensajes, sizeof carpetaMensajes, "%s", g_CarpetaMensajes);
  }
  void LiberarOpciones() {
    if (opcionesPropias) delete[] textoOpciones;
    textoOpciones = nullptr;
    opcionesPropias = 0;
  }
};

// The natural layout: the table pointer, then the fields in order on their alignment.
namespace interfaz_rejilla {
constexpr std::size_t Alinear(std::size_t posicion, std::size_t alineacion) {
  return (posicion + alineacion - 1) / alineacion * alineacion;
}
constexpr std::size_t kFilaActual = sizeof(void*);
constexpr std::size_t kAceptada = kFilaActual + sizeof(int);
constexpr std::size_t kTextoOpciones = Alinear(kAceptada + 1, alignof(char*));
constexpr std::size_t kOpcionesPropias = kTextoOpciones + sizeof(char*);
constexpr std::size_t kMostrarUltimos = kOpcionesPropias + 1;
constexpr std::size_t kTitulo = kMostrarUltimos + 1;
constexpr std::size_t kCarpetaMensajes = kTitulo + TAM_TITULO_TABLA;
}  // namespace interfaz_rejilla

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(CTablaRejilla, filaActual) == interfaz_rejilla::kFilaActual);
static_assert(offsetof(CTablaRejilla, aceptada) == interfaz_rejilla::kAceptada);
static_assert(offsetof(CTablaRejilla, textoOpciones) == interfaz_rejilla::kTextoOpciones);
static_assert(offsetof(CTablaRejilla, opcionesPropias) == interfaz_rejilla::kOpcionesPropias);
static_assert(offsetof(CTablaRejilla, mostrarUltimos) == interfaz_rejilla::kMostrarUltimos);
static_assert(offsetof(CTablaRejilla, titulo) == interfaz_rejilla::kTitulo);
static_assert(offsetof(CTablaRejilla, carpetaMensajes) == interfaz_rejilla::kCarpetaMensajes);
#pragma GCC diagnostic pop

// ---- Columns -------------------------------------------------------------------------
constexpr int TAM_NOMBRE_COLUMNA = 256;  // bytes of a column title with its terminating null

// Values of the fields.
constexpr int CELDA_NORMAL = 0;
constexpr int CELDA_LISTA = 1;
constexpr int CELDA_COLOR = 2;
constexpr int VALOR_TEXTO = 0;
constexpr int VALOR_REAL = 1;
constexpr int VALOR_ENTERO = 2;
constexpr int VALOR_IMAGEN = 3;

// One column. The program writes it as text (title and the seven numbers, each followed
// by ";") and the library reads it back from that text.
struct RegColumnaRejilla {
  char nombre[TAM_NOMBRE_COLUMNA] = "";
  int tipoCelda = CELDA_NORMAL;
  int tipoValor = VALOR_REAL;  // the default column is a read-only real column
  int decimales = 0;
  int editable = 0;
  int admiteVacio = 0;
  int admiteRepetidos = 0;
  int textoLibre = 0;

  RegColumnaRejilla() = default;
  // The title is cut to 255 bytes, never inside a character.
  RegColumnaRejilla(const char* titulo, int tipoCelda0, int tipoValor0, int decimales0,
                    int editable0, int admiteVacio0, int admiteRepetidos0, int textoLibre0)
      : tipoCelda(tipoCelda0),
        tipoValor(tipoValor0),
        decimales(decimales0),
        editable(editable0),
        admiteVacio(admiteVacio0),
        admiteRepetidos(admiteRepetidos0),
        textoLibre(textoLibre0) {
    std::size_t n = 0;
    while (titulo && titulo[n] && n < TAM_NOMBRE_COLUMNA - 1) ++n;
    if (titulo && titulo[n]) {
      while (n > 0 && (static_cast<unsigned char>(titulo[n]) & 0xC0) == 0x80) --n;
    }
    for (std::size_t i = 0; i < n; ++i) nombre[i] = titulo[i];
    nombre[n] = '\0';
  }
};

// ---- The library's entries --------------------------------------------------------------
// Each is looked up by its name; texts are UTF-8 and end in a null; the byte arguments
// count as on when not 0.
namespace interfaz_rejilla {

using FnIniciar = void (*)(CTablaRejilla* tabla);
using FnTexto = void (*)(const char* texto);     // Campos, NombreFichero, SetEtiqueta,
                                                 // NuevaOpcionMenuTitulo, EliminarFila
using FnEntero = void (*)(int valor);            // CampoBusqueda, ActivarBotonN, SetEstadoTeclado
using FnByte = void (*)(unsigned char activar);  // MostrarGrid, SetImagen and the switches
using FnNada = void (*)();                       // ActualizarGrid
using FnNumDeFilas = int (*)(int filas);         // the number of columns
using FnTerminarGrid = int (*)();                // the number of option lists there were
using FnRellenarCombos = void (*)(int columna, char* opciones, int estilo);
using FnCelda = void (*)(int fila, int columna, const char* texto,
                         const char* fuente);  // RellenarGrid, ActualizarCelda
using FnActivarBoton = void (*)(int mostrar, const char* titulo);

constexpr int kNumEntradas = 27;
constexpr const char* kEntradas[kNumEntradas] = {"Iniciar",
                                                 "Campos",
                                                 "RellenarCombos",
                                                 "NombreFichero",
                                                 "CampoBusqueda",
                                                 "NumDeFilas",
                                                 "RellenarGrid",
                                                 "ActualizarGrid",
                                                 "ActualizarCelda",
                                                 "ActivarBoton",
                                                 "ActivarBotonN",
                                                 "MostrarGrid",
                                                 "TerminarGrid",
                                                 "SetImagen",
                                                 "HabilitarMenuElementosRep",
                                                 "HabilitarMenuCoordenadasRep",
                                                 "DeshabilitarBInsertar",
                                                 "DeshabilitarBEliminar",
                                                 "DeshabilitarBDeshacer",
                                                 "DeshabilitarBBuscar",
                                                 "HabilitarDlbClick",
                                                 "SetEstadoTeclado",
                                                 "DeshabilitarEdicionMultiple",
                                                 "SetEtiqueta",
                                                 "MostrarUltimos",
                                                 "NuevaOpcionMenuTitulo",
                                                 "EliminarFila"};

}  // namespace interfaz_rejilla
