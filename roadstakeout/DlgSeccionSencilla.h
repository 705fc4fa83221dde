// The simple section set-up: the surveyor describes the section (axis elevation and
// increment, cross falls and widths of each half of the platform, cut and fill slopes, the
// method of the height difference, the name question); OK hands the section to the simple
// section stake-out screen and comes back here when it closes. The last accepted values
// are kept for the program's run.
#pragma once

#include "instrument/DlgBaseSimple.h"
#include "roadstakeout/CamposSeccionSencilla.h"
#include "roadstakeout/SeccionSencilla.h"

// The simple section stake-out screen, run modally with the section: its result. A later
// part of the program installs it; none installed: 0 and nothing is shown.
using PantallaReplanteoSeccionSencilla = int (*)(const RegDatosSeccionSencilla& datos);
void FijarReplanteoSeccionSencilla(PantallaReplanteoSeccionSencilla pantalla);
PantallaReplanteoSeccionSencilla ObtenerReplanteoSeccionSencilla();
int EjecutarReplanteoSeccionSencilla(const RegDatosSeccionSencilla& datos);

// The accepted values as the surveyor typed them (slopes as ratios x/y, the cut slope
// first; cross falls in per cent), kept for the next opening.
struct RegValoresSeccionSencilla {
  int pedirCodigo = 0, metodo = 0;
  RegValoresCamposSeccion campos;
};

class CDlgSeccionSencilla : public CDlgBaseSimple {
 public:
  explicit CDlgSeccionSencilla(CWnd* padre = nullptr);

  static const RegValoresSeccionSencilla& ValoresGuardados();
  static void ReiniciarValoresGuardados();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void CargarValores();
  void PonerEtiquetas();

  CCamposSeccionSencilla campos_;
  int pedirCodigo_ = 0, metodo_ = 0;
};
