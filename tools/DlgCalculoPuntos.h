// The two calculators over the project's design. "Cálculo de Puntos": for a chainage and
// an offset, the point's X and Y, the alignment's azimuth and radius there and, with a
// vertical alignment, its height and grade. "Cálculos": the vertical alignment's height and
// grade alone at a chainage. Both read the project's files and write nothing.
#pragma once

#include <vector>

#include "instrument/DlgBase.h"
#include "project/RegistroElementoEje.h"

class CDlgCalculoPuntos : public CDlgBase {
 public:
  explicit CDlgCalculoPuntos(CWnd* padre = nullptr);
  // Set by the projects menu: the vertical alignment is left out.
  void FijarSinRasante(int sinRasante) { sinRasante_ = sinRasante; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bool Cargar();
  void Calcular();

  int sinRasante_ = 0;
  char rutaEje_[260] = "";
  char rutaRasante_[260] = "";
  std::vector<RegElementoEje> elementos_;
};

class CDlgCalculos : public CDlgBase {
 public:
  explicit CDlgCalculos(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Calcular();

  char rutaRasante_[260] = "";
  double pkInicial_ = 0;
  double pkFinal_ = 0;
};
