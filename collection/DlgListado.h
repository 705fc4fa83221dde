// "Listado": one list screen that shows, edits or picks the records of a project file
// (points, bases, the field book's stations, point readings or observations to bases) or
// of a list of points handed over by its caller. The kind, set before DoModal, decides what
// is loaded, the columns, the buttons and what they do:
//   0 points file, 1 and 14 bases file, 8 stations of the field book, 9 point readings
//   (of one station or all), 10 observations to bases, 11 stations that are bases of the
//   project (choice of stations), 12 the caller's points (stored into the project's
//   points file). Other kinds show an empty list.
// Every list lives in memory until OK; a file is written only when something in it was
// changed. The field book is written back record by record: the lines that are no record
// (comments, rejected lines) stay as they are, and a field book that could not be read is
// never written.
#pragma once

#include <string>
#include <vector>

#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "platform/ui/afxcmn.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"

constexpr int LISTADO_PUNTOS = 0;
constexpr int LISTADO_BASES = 1;
constexpr int LISTADO_ESTACIONES = 8;
constexpr int LISTADO_LECTURAS_ESTACION = 9;
constexpr int LISTADO_REFERENCIAS = 10;
constexpr int LISTADO_ESTACIONES_CON_BASE = 11;
constexpr int LISTADO_LISTA_PUNTOS = 12;
constexpr int LISTADO_ELEGIR_BASE = 14;

class CDlgListado : public CDlgBase {
 public:
  explicit CDlgListado(CWnd* padre = nullptr);

  // Set-up, before DoModal.
  void EstablecerFichero(int tipo, const char* ruta);
  void EstablecerLista(int tipo, const CVectorBloques<RegPunto>& lista);
  void EstablecerLecturasEstacion(int tipo, const char* ruta, const char* estacion);
  void ActivarSeleccion() { seleccion_ = 1; }
  void ActivarBotonesLecturas() { botonesLecturas_ = 1; }
  void ActivarBotonResultado() { botonResultado_ = 1; }

  // Results, after DoModal.
  int Elegido() const { return elegido_; }
  const RegPunto& PuntoElegido() const { return puntoElegido_; }
  const RegBase& BaseElegida() const { return baseElegida_; }
  const std::string& NombreEstacionElegida() const { return estacionElegida_; }
  const CVectorBloques<RegBase>& BasesEstacionesElegidas() const { return basesElegidas_; }

  int Tipo() const { return tipo_; }
  int FilaElegida() const { return fila_; }
  // The number of rows the kind shows.
  int NumeroFilas() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void Cargar();
  void CargarLecturas();
  void ListarLecturasDelTipo();
  void AplicarModos();
  void RellenarLista();
  void PonerColumnas();
  std::vector<std::string> TextosFila(int i) const;
  const char* TituloDelTipo() const;

  void Tocar(int fila);
  void DobleToque(int fila);
  void Insertar();
  void Editar();
  void Borrar();
  void EditarLectura();
  void BorrarLectura();
  void EditarPunto(RegPunto* punto, bool base, bool* aceptado);
  void GrabarResultado();
  void ElegirEstacionesConBase(bool todas);
  // Writes the points, bases or field book back when they were changed; 0 after a
  // failure (its box shown).
  int GrabarCambios();
  int GrabarLecturas();
  // The shown reading list of the kind (stations, point readings or observations).
  CVectorBloques<RegLectura>* LecturasMostradas();
  const CVectorBloques<RegLectura>* LecturasMostradas() const;
  // Record n of the field book after an edit.
  void ReemplazarLectura(int n, const RegLectura& lectura);
  // Removes records [desde, hasta) of the field book copy and numbers the rest again.
  void QuitarLecturas(int desde, int hasta);
  bool FilaValida() const { return fila_ >= 0 && fila_ < NumeroFilas(); }

  int tipo_ = 0;
  int seleccion_ = 0;
  int botonResultado_ = 0;
  int botonesLecturas_ = 0;
  int fila_ = -1;
  int elegido_ = 0;
  CVectorBloques<RegPunto> puntos_{128};
  CVectorBloques<RegBase> bases_{128};
  COrigenFilas origenFilas_;  // the record of the file each of puntos_ or bases_ was read as
  RegPunto puntoElegido_{};
  RegBase baseElegida_{};
  CVectorBloques<RegBase> basesElegidas_{128};
  CVectorBloques<RegLectura> lecturas_{128};
  CVectorBloques<RegLectura> estaciones_{128};
  CVectorBloques<RegLectura> lecturasEstacion_{128};
  CVectorBloques<RegLectura> referencias_{128};
  CVectorBloques<RegPunto> puntosLista_{128};
  std::string estacionElegida_;
  std::string estacion_;
  std::string fichero_;

  // The field book as read: its record count, whether it was read, and for each record of
  // the copy the record of the file it came from and whether it was edited.
  int registrosLeidos_ = 0;
  bool lecturasLeidas_ = false;
  std::vector<int> origen_;
  std::vector<char> editada_;
  bool cambios_ = false;
  bool ocupado_ = false;  // an editor runs or its result is being taken
  CListCtrl lista_;
};
