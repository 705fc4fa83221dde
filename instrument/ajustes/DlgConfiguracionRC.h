// The remote-control instrument settings screen "Configuración": the horizontal turn
// direction, the tracking precision, the prism search model and its range, high precision,
// and a change of the link's radio channel, with the instrument's live reading shown.
#pragma once

#include "instrument/DlgBaseLectura.h"

class CDlgConfiguracionRC : public CDlgBaseLectura {
 public:
  explicit CDlgConfiguracionRC(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCambiarCanalRadio();
  // A search range as typed: the shown value kept when its text was not changed.
  static double Rango(const CString& texto, const CString& mostrado, double guardado);

  int sentido = -1;
  int precision = -1;
  int modelo = -1;
  CString rangoH;
  CString rangoV;
  CString rangoHMostrado;
  CString rangoVMostrado;
  double rangoHGuardado = 0;
  double rangoVGuardado = 0;
  int altaPrecision = 0;
};
