// The field book table: the readings file (RegLectura) in the grid library, in one of
// three views: 8 the station set-ups (S), 9 the point readings (P) of all stations or of
// one, 10 the station readings (E) with each face pair shown once. Unlike the other tables
// a deletion is written to the book at once; set-up edits are written when the set-ups
// table is accepted, and the reading editors write what they change.
//
// Every record keeps its position in the book (numeroRegistro), which ties the rows of a
// view to the book. Within one display each view's list always holds exactly the rows of
// the grid, so that a later deletion or edit reaches the record of its row.
#pragma once

#include "project/RegistroLectura.h"
#include "tools/tablas/TablaRejilla.h"

constexpr int VISTA_ESTACIONES = 8;    // S records, "LEVPOS_ZQ"
constexpr int VISTA_PUNTOS = 9;        // P records, "LEVPUN_ZQ"
constexpr int VISTA_REFERENCIAS = 10;  // E records, "LEVEST_ZQ"

class CTablaLevantamiento : public CTablaRejilla {
 public:
  // Nothing is read until FijarVista.
  explicit CTablaLevantamiento(const char* ficheroLibro);

  // Loads the view (the book read again) and its columns. In view 9 `indiceEstacion` is
  // the set-up's index among the S records, -1 for every station.
  void FijarVista(int vistaNueva, int indiceEstacion);
  void CargarVista();
  // modo true: for viewing only (view 8 then chooses a station by a double tap).
  void MostrarTabla(bool modo);
  // Writes the book's records back into it, atomically, in view 8 with the set-ups as edited:
  // only the records deleted or changed change (GrabarTablaEnFichero: every other line stays
  // as it stands). 1 when written; 0 after error box (2,8,98) (the file is then as it was).
  int GrabarLibro();
  // Empties the lists but the set-ups and ends an open table window as OK does; in views 9
  // and 10 clears `aceptada`.
  void CerrarVista();
  // The reading of the row last tapped in its editor (views 9 and 10); the book is written
  // when the editor ends with OK. When it cannot be written (after its box) the view is
  // loaded again as the book holds it.
  void EditarLecturaElegida();

  void BorrarFila(int fila) override;
  void FijarCelda(int fila, int columna, const char* texto) override;
  void EjecutarAccionFila(int fila, int accion) override;
  unsigned char TieneFilas() override;
  void ElegirFila(int fila) override;

  CVectorBloques<RegLectura> estaciones{128};   // the S records, in book order, as edited
  CVectorBloques<RegLectura> lecturas{128};     // every record of the book, as stored
  CVectorBloques<RegLectura> puntos{128};       // the P records of view 9
  CVectorBloques<RegLectura> referencias{128};  // the E records of view 10
  COrigenFilas origen;  // the record of the book each of `lecturas` was read as
  CVectorBloques<RegColumnaRejilla> columnas{128};
  int vista = VISTA_ESTACIONES;
  int filaElegida = -1;  // row chosen by the row action or a double tap; -1 none
  unsigned char elegida = 0;
  CRejillaDll rejilla;
  char fichero[TAM_FICHERO_TABLA] = "";
  int estacion = -1;  // view 9: the set-up whose readings are shown, -1 all

 private:
  void DefinirColumnas();
  // The list of the current view; null for any other view.
  CVectorBloques<RegLectura>* ListaVista();
  // Removes `cuenta` records of the book from position `numero` on and moves the positions
  // held by the views' lists after them.
  void QuitarDelLibro(int numero, int cuenta);
  // The book as read, with what was deleted and what the editors stored, but without the
  // set-ups' edits that wait for OK.
  int EscribirLibro();
  // The fingerprint of record i of `lecturas`, of the fields its line holds.
  std::function<std::uint64_t(int)> Huella();
  void TextosFila(int i, std::string* celdas);
};

// The project menu's commands on the field book.
// Station set-ups: view 8 for editing; the book is written when the table is accepted.
void MostrarEstacionesLibro(const char* ficheroLibro);
// Point readings: view 8 for choosing a station by a double tap, then view 9 of that
// station, whose row action opens the point reading editor; leaving view 9 comes back to
// view 8; OK or Cancel in view 8 ends the command.
void MostrarLecturasPuntosLibro(const char* ficheroLibro);
// Station readings: view 10, whose row action opens the station reading editor.
void MostrarLecturasEstacionLibro(const char* ficheroLibro);
