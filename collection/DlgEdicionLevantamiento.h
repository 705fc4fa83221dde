// "Edición de Levantamiento": walks through the records of a field-book file one by one,
// shows each with the labels of its kind, writes the shown record back when the user
// changed it (before every move and on OK) and deletes records. It keeps no copy of the
// file: every show, save and delete reads or rewrites the file at that moment.
//
// A field counts as changed only when its text differs from what was shown, so paging
// through untouched records writes nothing in any angle unit; a changed record must hold a
// name without blanks, numbers, angles below a full turn and no value below 0.
#pragma once

#include <string>

#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"
#include "project/RegistroLectura.h"

// DoModal's result after "Cancelar" or after the last record was deleted.
constexpr int FIN_EDICION_LEVANTAMIENTO = -1000;

// The element search screen on a file: its DoModal result, and in *indice the record
// chosen when that result is FIN_EDICION_LEVANTAMIENTO. Installed by the screen's owner;
// none installed: 0 (nothing chosen).
using BusquedaElementoLecturas = int (*)(const char* fichero, int* indice);
void FijarBusquedaElementoLecturas(BusquedaElementoLecturas busqueda);
BusquedaElementoLecturas ObtenerBusquedaElementoLecturas();

class CDlgEdicionLevantamiento : public CDlgBase {
 public:
  explicit CDlgEdicionLevantamiento(CWnd* padre = nullptr);

  void EstablecerFichero(const char* fichero) { fichero_ = fichero ? fichero : ""; }
  void EstablecerRegistroActual(int indice) { actual_ = indice; }
  int RegistroActual() const { return actual_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void MostrarRegistro();
  void ActualizarBotones();
  // 1 when the shown record is stored (or needed no storing); 0 cancels a move.
  int GuardarRegistroActual();
  void Mover(int destino);
  void Borrar();
  void Buscar();

  CBotonImagen botonBorrar_;
  CBotonImagen botonBuscar_;
  int actual_ = 0;
  std::string fichero_;
  // The record shown, as read, and the texts its fields were given.
  RegLectura mostrado_{};
  bool hayMostrado_ = false;
  std::string textos_[4];
  // The record built from the fields by the last read-back.
  RegLectura editado_{};
};
