// What every data table shares on the program's side: the column text, the option text
// of code columns (CTablaRejilla::ComponerListaCodigos), and the steps of the common
// fill-and-show sequence. A table derives from CTablaRejilla (gridlib/InterfazRejilla.h),
// keeps its records, its columns and its binding `rejilla`, and shows itself with these
// steps in the order its own header gives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/VectorBloques.h"
#include "gridlib/InterfazRejilla.h"
#include "project/RegistrosFichero.h"
#include "tools/tablas/RejillaDll.h"

// Bytes of the file path a table keeps.
constexpr int TAM_FICHERO_TABLA = 512;
// Characters of a record line the record files hold (longer lines are refused by the
// writers, and the whole save would fail).
constexpr int MAX_LINEA_TABLA = 255;

// The column text: for each column its title and the seven numbers, each followed by ";"
// ("x;0;1;3;1;0;1;1;"). Any length: the library takes it whole.
std::string ComponerTextoCampos(const CVectorBloques<RegColumnaRejilla>& columnas);

// The keyboard-on-focus setting of the configuration record. false when the record cannot
// be read (its reader has shown why): the table is then not shown.
bool LeerEstadoTeclado(int* estado);

// The configuration read and SetEstadoTeclado with its keyboard-on-focus setting; false
// (nothing set) when the record cannot be read.
bool FijarEstadoTeclado(CRejillaDll* rejilla);

// Campos with the column text of the list.
void EnviarCampos(CRejillaDll* rejilla, const CVectorBloques<RegColumnaRejilla>& columnas);

// The cells of rows 0 .. filas-1 in order (grid rows from 1), `columnas` a row: textos(i,
// celdas) fills the texts of record i; fuentes, when given, their font texts (empty: the
// grid's font).
using TextosFila = std::function<void(int fila, std::string* celdas)>;
void EnviarCeldas(CRejillaDll* rejilla, int filas, int columnas, const TextosFila& textos,
                  const TextosFila& fuentes = nullptr);

// Stores an edited text in a text field of a record (tamano bytes, the terminating zero
// included). A text that does not fit is cut at a character and the cell (record fila,
// column) shows the stored text again. false when it was cut.
bool CopiarTextoCelda(CRejillaDll* rejilla, int fila, int columna, char* campo, std::size_t tamano,
                      const char* texto);

// Cuts a text field of a record so that the record's line (as `largoLinea` measures it,
// without its line end) holds at most MAX_LINEA_TABLA characters, and shows the stored
// text in the cell again. false when it was cut.
bool AjustarTextoALinea(CRejillaDll* rejilla, int fila, int columna, char* campo,
                        const std::function<std::size_t()>& largoLinea);

// A number formatted for a cell ("%0.3lf" and the like).
std::string TextoNumero(const char* formato, double valor);

// The warning of a value that a column does not take: (0,9,151) with the value and the
// column's title.
void AvisarValorNoValido(const char* valor, const char* columna);

// The error box of a file that could not be written: (0,5,108) and the file's name.
void AvisarFalloGrabacion(const char* fichero);

// Record fila of the list when it lies in it; null otherwise (no box: a library call-back
// for a row the table does not hold does nothing).
template <typename T>
T* RegistroDeFila(CVectorBloques<T>& lista, int fila) {
  if (fila < 0 || fila >= lista.ObtenerNumElementos()) return nullptr;
  return lista.ObtenerElemento(fila);
}

// Removes record fila when it lies in the list; false otherwise.
template <typename T>
bool BorrarRegistroDeFila(CVectorBloques<T>& lista, int fila) {
  if (!RegistroDeFila(lista, fila)) return false;
  lista.EliminarElementos(fila, 1);
  return true;
}

// A table of the records of one file held in a block vector: the members and call-backs
// that such tables share. A row deleted in the grid removes its record; the table has rows
// while it holds a record. Each row knows the record of the file it was read as (`origen`),
// so that a save writes back into the file only what the rows changed (GrabarEnFichero).
template <typename T>
class CTablaRegistros : public CTablaRejilla {
 public:
  void BorrarFila(int fila) override {
    if (BorrarRegistroDeFila(registros, fila)) origen.Borrar(fila);
  }
  unsigned char TieneFilas() override { return registros.ObtenerNumElementos() > 0 ? 1 : 0; }

  CVectorBloques<T> registros{128};
  CVectorBloques<RegColumnaRejilla> columnas{128};
  CRejillaDll rejilla;
  char fichero[TAM_FICHERO_TABLA] = "";
  COrigenFilas origen;

 protected:
  // An empty table without file.
  CTablaRegistros() = default;
  // The table of a file: its title and its path (nothing is read here).
  explicit CTablaRegistros(const char* ruta) : CTablaRejilla(ruta) {
    std::snprintf(fichero, sizeof fichero, "%s", ruta ? ruta : "");
  }
  // After the reader: the rows are the file's records, in file order, numbered as the
  // kind's RegistroDeLineaDeTipo numbers them, each with its fingerprint.
  void RegistrosLeidos() { origen.Leidas(registros.ObtenerNumElementos(), Huella()); }
  // The rows written back into the file (GrabarTablaEnFichero) in the order `orden` (row
  // order when empty), each changed one formatted by `formatear` (TAM_LINEA_FORMATEADA
  // bytes). 1 when written; 0 with the file as it was.
  int GrabarEnFichero(int tipo, const std::vector<int>& orden,
                      const std::function<int(char*, const T*)>& formatear) {
    const auto huella = Huella();
    return GrabarTablaEnFichero(
        fichero, registros.ObtenerNumElementos(), &origen, RegistroDeLineaDeTipo(fichero, tipo),
        orden,
        [&](int i) {
          // A row still as it was read keeps its line without being formatted.
          if (origen.SinCambio(i, huella(i))) return std::string();
          std::vector<char> linea(TAM_LINEA_FORMATEADA);
          formatear(linea.data(), registros.ObtenerElemento(i));
          return std::string(linea.data());
        },
        huella);
  }
  // The fingerprint of row i's record.
  std::function<std::uint64_t(int)> Huella() {
    return [this](int i) { return HuellaRegistro(*registros.ObtenerElemento(i)); };
  }
  // The rows' order sorted by `menor` (equal rows keep their order).
  template <typename Menor>
  std::vector<int> OrdenFilas(Menor menor) {
    std::vector<int> orden(static_cast<std::size_t>(registros.ObtenerNumElementos()));
    for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<int>(i);
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
      return menor(*registros.ObtenerElemento(a), *registros.ObtenerElemento(b));
    });
    return orden;
  }
};
