// "Bisección Inversa": the coordinates of an instrument station from the field book, its
// station record and two observations from it to bases of known coordinates
// (CalcularBiseccionInversa). The station is shown with its orientation correction and
// scale, stored as a new base ("Grabar") and set up as the current station ("Orientar",
// the instrument aimed at a backsight base). Figures that give no station (bases on each
// other, one circle inside the other) leave the results as they were.
#pragma once

#include <string>
#include <vector>

#include "core/RegPunto3D.h"
#include "instrument/DlgBaseSimple.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"

// The result of a screen whose data could not be loaded.
constexpr int RESULTADO_ABANDONADO = -2000;

class CDlgBiseccionInversa : public CDlgBaseSimple {
 public:
  explicit CDlgBiseccionInversa(CWnd* padre = nullptr);

  // The computed station; X COORDENADA_SIN_VALOR until computed.
  const RegPunto3D& Estacion() const { return estacion_; }
  double Correccion() const { return correccion_; }
  const char* NombreEstacion() const { return nombreEstacion_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bool CargarDatos();
  void ListarBases();
  void Calcular();
  void Grabar();
  void Orientar();
  // The first word of the combo's selected entry; empty when none is selected.
  std::string Seleccion(int id) const;
  // The index of the first observation of that name after a station record of the given
  // name; -1 when none.
  int BuscarObservacion(const std::string& estacion, const std::string& base) const;
  const RegBase* BuscarBase(const std::string& nombre) const;
  // The instrument height of the station record an observation follows.
  double AlturaInstrumento(int observacion) const;

  std::vector<RegLectura> lecturas_;
  std::vector<RegBase> bases_;
  double correccion_ = 0;
  double escala_ = 1;
  RegPunto3D estacion_{COORDENADA_SIN_VALOR, COORDENADA_SIN_VALOR, COORDENADA_SIN_VALOR};
  char nombreEstacion_[33] = "";
  char rutaBases_[260] = "";
};
