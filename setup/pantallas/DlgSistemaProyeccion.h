// "Sistema de Proyección": asked before every resection, in which system the bases are
// given: plane coordinates with a fixed scale factor, or UTM coordinates of a zone (the
// resection then computes the point scale factor). The choice is remembered for the
// program's run (no file holds it); OK stores what was accepted, and the mode at once,
// even when the value typed for it is refused.
#pragma once

#include "instrument/DlgBase.h"

// The projection choice: the remembered one and what the screen gives its caller.
struct RegSistemaProyeccion {
  int utm = 0;              // 0 plane coordinates ("Planas"), 1 UTM
  double factorEscala = 1.0;  // scale factor of plane coordinates
  int huso = 30;            // UTM zone
};

// The choice remembered for the program's run (initially plane, 1.0, zone 30).
RegSistemaProyeccion SistemaProyeccionRecordado();
// Back to the initial choice (the program's start; tests).
void OlvidarSistemaProyeccion();

// Accepted limits.
constexpr double FACTOR_ESCALA_PLANO_MINIMO = 0.9;
constexpr double FACTOR_ESCALA_PLANO_MAXIMO = 1.1;
constexpr int HUSO_UTM_MINIMO = 1;
constexpr int HUSO_UTM_MAXIMO = 60;

class CDlgSistemaProyeccion : public CDlgBase {
 public:
  explicit CDlgSistemaProyeccion(CWnd* padre = nullptr);

  // What OK accepted (the remembered choice at that moment).
  const RegSistemaProyeccion& Resultado() const { return resultado_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The edit of the chosen mode enabled, the other one disabled.
  void HabilitarEdiciones(int utm);
  // The zone text checked and remembered; 0 after warning (2,8,36).
  int AceptarHuso();
  // The scale text checked and remembered; 0 after warning (2,8,35).
  int AceptarFactorEscala();

  CString huso_;
  int modo_ = 0;  // radio group from "Planas": 0 plane, 1 UTM
  CString escala_;
  RegSistemaProyeccion resultado_;
};
