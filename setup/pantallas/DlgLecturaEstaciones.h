// "Lectura de Estaciones": standing on the current station, the surveyor measures other
// bases (the next stations of a traverse, control points, the backsight). Every reading is
// appended to the field book as an E line and shown for face 1 and face 2; with station
// coordinates the measured base's coordinates are computed and, when the settings ask for
// it, stored in the bases file. From here the surveyor also orients the instrument
// automatically to a base, compares forward and back readings, runs the station
// calculation, edits the field book and opens the graphic view.
//
// The measuring and storing is CLecturasBases (LecturasBases.h), which this screen feeds
// with its controls, its live reading and its code control. The field book is never
// rewritten when the screen closes: every reading is already in it, and a reading the
// surveyor discards leaves it at once.
//
// The opener sets the field-book path (FijarFicheroLecturas) before the run. Result 1 (OK)
// or 2 (Cancel, or no configuration at start).
#pragma once

#include <memory>

#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"
#include "setup/pantallas/LecturasBases.h"
#include "setup/pantallas/PantallasExternas.h"

class CDlgLecturaEstaciones : public CDlgBase {
 public:
  explicit CDlgLecturaEstaciones(CWnd* padre = nullptr);
  ~CDlgLecturaEstaciones() override;

  // The field book every reading is appended to (from the station check of the opener).
  void FijarFicheroLecturas(const char* fichero);

  // The store behind the screen (its field-book list, its state), for the opener and tests.
  CLecturasBases& Lecturas() { return lecturas_; }

  // The commands of the screen's buttons (the measuring ones are the store's).
  void EditarLevantamiento();
  void CambiarModoLectura();
  void BuscarPrisma();
  void ConfigurarTomaDatos();
  void ConfigurarEquipo();
  void CalcularEstacion();
  void CompararIdaVuelta();
  void MostrarGrafico();
  // The graphic view's bar: the pole height, and a named base measured (the base stored
  // in the bases file to draw, or null).
  void AlPulsarAlturaPrisma();
  const RegBase* AlPulsarMedirBase();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  class Entorno;

  // A measuring operation of the store, with the live reading paused throughout.
  void Medir(int (CLecturasBases::*operacion)());
  // The title bar's extra button: the two-face and averaged readings and the reference
  // calculation.
  void MostrarMenuTitulo();
  void CargarDatosProyecto();
  void PrepararJalon();
  void PrepararModo();
  void PrepararCodigos();
  void MostrarEstacion();
  void PrepararBotones();
  void ActualizarEtiquetas();
  void LiberarTeclas();
  // The driver's own settings dialog and "confeq.dat", as the instrument configuration
  // does it; 1 when "confeq.dat" could be read again and the settings were saved.
  int ConfigurarEquipoPropio();

  std::unique_ptr<Entorno> entorno_;
  CLecturasBases lecturas_;
  std::unique_ptr<CControlCodigos> codigos_;
  char ficheroLecturas_[256] = "";
  CVectorBloques<RegPunto> puntos_{128};
  CVectorBloques<RegBase> bases_{128};
  CFont fuente_;
  bool teclasTomadas_ = false;
  CBotonImagen medir_;
  CBotonImagen editar_;
  CBotonImagen configTomaDatos_;
  CBotonImagen configEquipo_;
  CBotonImagen buscarPrisma_;
  CBotonImagen desplazada_;
  CBotonImagen info_;
  CBotonImagen grafico_;
};
