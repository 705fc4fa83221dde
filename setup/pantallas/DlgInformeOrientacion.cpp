// The orientation report: template resources/dialogos/InformeOrientacion.rc.
#include "setup/pantallas/DlgInformeOrientacion.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/InformeOrientacion.h"
#include "setup/InformeOrientacion.h"

CDlgInformeOrientacion::CDlgInformeOrientacion(CWnd* padre)
    : CDialog(IDD_INFORME_ORIENTACION, padre) {}

// Call it before DoModal: OnInitDialog computes the report once from these copies. Without it the
// three points stay at 0, 0, 0.
void CDlgInformeOrientacion::EstablecerPuntos(const RegPunto3D& estacion,
                                              const RegPunto3D& referencia,
                                              const RegPunto3D& medido) {
  estacion_ = estacion;
  referencia_ = referencia;
  medido_ = medido;
}

BOOL CDlgInformeOrientacion::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(ObtenerMensaje(2, 9, 206));
  // Pairs each control with its message number inside group 2, 9. Message 209 serves both
  // difference labels.
  const struct {
    int id;
    int indice;
  } textos[] = {{IDC_INF_GRUPO_DISTANCIA, 40},
                {IDC_INF_ETIQUETA_DIST_CALCULADA, 207},
                {IDC_INF_ETIQUETA_DIST_MEDIDA, 208},
                {IDC_INF_ETIQUETA_DIST_DIFERENCIA, 209},
                {IDC_INF_GRUPO_DESNIVEL, 47},
                {IDC_INF_ETIQUETA_DZ_CALCULADO, 210},
                {IDC_INF_ETIQUETA_DZ_MEDIDO, 211},
                {IDC_INF_ETIQUETA_DZ_DIFERENCIA, 209},
                {IDC_INF_PREGUNTA, 212},
                {IDC_INF_SI, 213},
                {IDC_INF_NO, 214}};
  for (const auto& t : textos) SetDlgItemText(t.id, ObtenerMensaje(2, 9, t.indice));

  // The figures come from one call, so the distance and height blocks describe the same three
  // points.
  RegInformeOrientacion informe;
  CalcularInformeOrientacion(estacion_, referencia_, medido_, &informe);
  const struct {
    int id;
    double valor;
  } valores[] = {{IDC_INF_DIST_CALCULADA, informe.distanciaCalculada},
                 {IDC_INF_DIST_MEDIDA, informe.distanciaMedida},
                 {IDC_INF_DIST_DIFERENCIA, informe.diferenciaDistancia},
                 {IDC_INF_DZ_CALCULADO, informe.desnivelCalculado},
                 {IDC_INF_DZ_MEDIDO, informe.desnivelMedido},
                 {IDC_INF_DZ_DIFERENCIA, informe.diferenciaDesnivel}};
  char texto[64];
  for (const auto& v : valores) {
    // Three decimals are shown for each figure: 12.3456 reads 12.346.
    std::snprintf(texto, sizeof texto, "%0.3lf", v.valor);
    SetDlgItemText(v.id, texto);
  }
  return TRUE;
}

// The two answer buttons have identifiers of their own, so they are turned into IDOK and IDCANCEL
// here and go no further. Other commands pass to CDialog, whose standard handling of Escape also
// ends with IDCANCEL.
BOOL CDlgInformeOrientacion::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_INF_SI) {
    EndDialog(IDOK);
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_INF_NO) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}
