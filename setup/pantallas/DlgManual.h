// The manual reading entry "Manual": with the manual instrument every reading is typed in,
// the horizontal distance in metres and the two angles in the display unit. The instrument
// link's readings open it (RegistrarPantallasEstacion, PantallasExternas.h, fills their entry), so every measuring
// screen works unchanged without an instrument.
//
// Results: 1 from "Aceptar" or the title bar's OK, once every text asked for is a number;
// -2000 from "Cancelar"; 2 from the title bar's Cancel. The texts are read after the run.
#pragma once

#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"

// The result of the screen's own "Cancelar".
constexpr int RESULTADO_MANUAL_CANCELADO = -2000;

class CDlgManual : public CDlgBase {
 public:
  explicit CDlgManual(CWnd* padre = nullptr);

  // An angle reading: the distance is not asked for (its text is not checked).
  void FijarSoloAngulos(bool soloAngulos) { soloAngulos_ = soloAngulos; }

  const CString& Distancia() const { return distancia_; }
  const CString& Horizontal() const { return horizontal_; }
  const CString& Vertical() const { return vertical_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CString distancia_;
  CString horizontal_;
  CString vertical_;
  bool soloAngulos_ = false;
};

// The instrument link's manual reading entry: runs the screen with the three texts empty
// and, after 1, copies them into textos. The screen's result.
int EjecutarPantallaManual(RegLecturaManual* textos);
