// The angle-to-send screen: template resources/dialogos/AnguloEnviar.rc.
#include "legacy/screens/DlgAnguloEnviar.h"

#include <cstdio>

#include "core/Unidades.h"
#include "resources/dialogos/AnguloEnviar.h"

// Shows two angles as radio choices and keeps the picked one for the opener. Both values must be
// set before the dialog runs, because OnInitDialog formats them once into the label texts. The
// members keep their full value; just the texts are converted to the current angular unit and
// rounded to three decimals, so OK hands back the unrounded angle.
CDlgAnguloEnviar::CDlgAnguloEnviar(CWnd* padre) : CDlgBaseSimple(IDD_ANGULO_ENVIAR, padre) {}

void CDlgAnguloEnviar::EstablecerAngulos(double segunLecturas, double segunCoordenadas) {
  segunLecturas_ = segunLecturas;
  segunCoordenadas_ = segunCoordenadas;
}

BOOL CDlgAnguloEnviar::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // Opening always offers the angle from readings first.
  eleccion_ = 0;
  char texto[128];
  std::snprintf(texto, sizeof texto, "%0.3lf (según Lecturas)",
                ConvertirAnguloDesdeGon(g_UnidadAngular, segunLecturas_));
  textoLecturas_ = texto;
  std::snprintf(texto, sizeof texto, "%0.3lf (según Coordenadas)",
                ConvertirAnguloDesdeGon(g_UnidadAngular, segunCoordenadas_));
  textoCoordenadas_ = texto;
  UpdateData(FALSE);
  return TRUE;
}

void CDlgAnguloEnviar::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Radio(dx, IDC_ANG_LECTURAS, eleccion_);
  DDX_Text(dx, IDC_ANG_TEXTO_COORDENADAS, textoCoordenadas_);
  DDX_Text(dx, IDC_ANG_TEXTO_LECTURAS, textoLecturas_);
}

BOOL CDlgAnguloEnviar::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_ANG_CANCELAR && HIWORD(wParam) == BN_CLICKED) {
    OnCancel();
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgAnguloEnviar::OnOK() {
  UpdateData(TRUE);
  // Must follow UpdateData(TRUE): until the radio buttons are read, eleccion_ still holds the 0
  // set on opening.
  anguloElegido_ = eleccion_ != 0 ? segunCoordenadas_ : segunLecturas_;
  CDlgBaseSimple::OnOK();
}

void CDlgAnguloEnviar::OnCancel() {
  // Reads the buttons on cancel too, so Eleccion() gives the last picked one while anguloElegido_
  // keeps its earlier value.
  UpdateData(TRUE);
  CDlgBaseSimple::OnCancel();
}
