// "Configurar Cálculo": template resources/dialogos/ConfiguracionCalculo.rc.
#include "setup/pantallas/DlgConfiguracionCalculo.h"

#include <cstdio>

#include "resources/dialogos/ConfiguracionCalculo.h"

// A null base becomes an empty name, and a nonzero flag is reduced to 1, the checked state that
// DDX_Check exchanges.
CDlgConfiguracionCalculo::CDlgConfiguracionCalculo(const char* base, int planimetria,
                                                   int altimetria, CWnd* padre)
    : CDlgBase(IDD_CONFIGURACION_CALCULO, padre),
      base_(base ? base : ""),
      planimetria_(planimetria ? 1 : 0),
      altimetria_(altimetria ? 1 : 0) {}

BOOL CDlgConfiguracionCalculo::OnInitDialog() {
  EstablecerPantallaCompleta(false);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo("Configurar Cálculo");
  CDlgBase::OnInitDialog();
  char cabecera[320];
  std::snprintf(cabecera, sizeof cabecera, "Base: %s", static_cast<const char*>(base_));
  SetDlgItemText(IDC_CC_CABECERA, cabecera);
  return TRUE;
}

// Works in both directions according to dx: it sets the boxes from the members or reads them back,
// so the getters give the edited flags only after a saving exchange.
void CDlgConfiguracionCalculo::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Check(dx, IDC_CC_ALTIMETRIA, altimetria_);
  DDX_Check(dx, IDC_CC_PLANIMETRIA, planimetria_);
}
