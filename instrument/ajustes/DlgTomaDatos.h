// The data collection settings screen "Toma de Datos": the capture key (learned with the
// quick key screen), automatic acquisition and the code suffix, the order of code lists,
// what the reading screens show (reduced or slope distance, height difference or vertical
// angle, absolute or relative coordinates), station coordinates, the readings per point
// and the interval of timed readings.
#pragma once

#include "instrument/DlgBase.h"

class CDlgTomaDatos : public CDlgBase {
 public:
  explicit CDlgTomaDatos(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCapturar();
  void MostrarTecla(int codigo);

  CString tecla;
  CString sufijo;
  int automatica = 0;
  int orden = -1;
  int distancia = -1;
  int vertical = -1;
  int coordenadas = -1;
  int coordenadasEstaciones = 0;
  int repeticiones = 0;
  int teclado = 0;
  CString multiples;
  CString intervalo;
};
