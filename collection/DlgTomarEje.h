// "Tomar Eje": one straight of a horizontal alignment from two points taken in the field.
// The surveyor gets a start and an end point (through the point picker, or typed), may
// correct them, types the start chainage and confirms; the straight is appended to the
// alignment file the caller chose, both records in one write. Before its fields the screen
// makes sure an oriented station is set: it offers to keep the current one or runs the
// orientation screen.
#pragma once

#include <string>

#include "core/RegPunto3D.h"
#include "instrument/DlgBase.h"

class CDlgTomarEje : public CDlgBase {
 public:
  explicit CDlgTomarEje(CWnd* padre = nullptr);

  // The station check first; the screen opens only with an oriented station.
  intptr_t DoModal() override;

  void EstablecerFicheroEje(const char* fichero) { fichero_ = fichero ? fichero : ""; }
  // 1 when an oriented station is set for the screen to use, 0 otherwise.
  int ConfirmarEstacionActual();
  // Appends the straight from the start to the end point at the start chainage; 1 on
  // success, else its error shown and 0.
  int GrabarEje();

  const RegPunto3D& PuntoInicial() const { return inicio_; }
  const RegPunto3D& PuntoFinal() const { return fin_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void TomarPunto(RegPunto3D* punto, int* tomado, int idX, int idY, int idZ);

  std::string fichero_;
  int inicioTomado_ = 0;
  int finTomado_ = 0;
  RegPunto3D inicio_{};
  RegPunto3D fin_{};
  double pkInicial_ = 0;
};
