// "Cálculo de Estaciones": traverse points from the field book. The surveyor picks a set-up
// on a known base and a point observed from it with a distance; with the reverse
// observation in the field book the leg is checked and averaged (CDlgComprobacionCalculo),
// otherwise computed from the forward observation (CDlgCalculoCoordenadas). After a point
// is stored the screen moves on to the set-up on it, the next station of the traverse.
#pragma once

#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "project/RegistroLectura.h"
#include "project/RegistrosPuntos.h"

class CDlgCalculoEstaciones : public CDlgBase {
 public:
  explicit CDlgCalculoEstaciones(CWnd* padre = nullptr);

  // The lists the caller fills before DoModal: every base of the project, the whole field
  // book and its set-ups on bases (ListarEstacionesConBase).
  CVectorBloques<RegBase>& Bases() { return bases_; }
  CVectorBloques<RegLectura>& Lecturas() { return lecturas_; }
  CVectorBloques<RegLectura>& Estaciones() { return estaciones_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // Fills the set-ups, selecting the last of that name and instrument height (a negative
  // height: any), else the first.
  void LlenarPosicionamientos(const char* nombre, double alturaInstrumento);
  void ElegirPosicionamiento();
  void Calcular();
  // 1 when the field book holds the observation from a set-up on `desde` to `hacia`.
  int HayVuelta(const char* desde, const char* hacia, RegLectura* vuelta, RegLectura* estacion);

  CVectorBloques<RegBase> bases_{128};
  CVectorBloques<RegLectura> lecturas_{128};
  CVectorBloques<RegLectura> estaciones_{128};
  CVectorBloques<RegLectura> referencias_{128};
};

// The station menu's command: the project's bases, field book and set-ups on bases read;
// the screen runs only when all three are there (else the box of the one missing).
int ComandoCalculoEstaciones(CWnd* padre);
