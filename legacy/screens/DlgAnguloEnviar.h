// The angle-to-send screen "Ángulo a enviar": the surveyor chooses which of two
// horizontal angles goes to the instrument, the one from readings or the one from
// coordinates. The opener gives both (EstablecerAngulos) and, after OK, reads the chosen
// one; the screen sends nothing itself. Angles in gons.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgAnguloEnviar : public CDlgBaseSimple {
 public:
  explicit CDlgAnguloEnviar(CWnd* padre = nullptr);

  void EstablecerAngulos(double segunLecturas, double segunCoordenadas);
  // After OK: the chosen angle, gons (as it was before the run otherwise).
  double AnguloElegido() const { return anguloElegido_; }
  // 0 the angle from readings, 1 the one from coordinates; -1 before the run.
  int Eleccion() const { return eleccion_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  double segunLecturas_ = 0;
  double segunCoordenadas_ = 0;
  double anguloElegido_ = 0;
  int eleccion_ = -1;
  CString textoCoordenadas_;
  CString textoLecturas_;
};
