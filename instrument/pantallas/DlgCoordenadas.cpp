// The coordinates display screen: template resources/dialogos/Coordenadas.rc.
#include "instrument/pantallas/DlgCoordenadas.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "resources/dialogos/Coordenadas.h"

CDlgCoordenadas::CDlgCoordenadas(CWnd* padre) : CDlgBaseSimple(IDD_COORDENADAS, padre) {}

BOOL CDlgCoordenadas::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  SetWindowText(ObtenerMensaje(2, 8, 28));
  SetDlgItemText(IDC_COO_GRUPO, ObtenerMensaje(2, 9, 220));
  SetDlgItemText(IDC_COO_ETIQUETA_X, ObtenerMensaje(2, 9, 182));
  SetDlgItemText(IDC_COO_ETIQUETA_Y, ObtenerMensaje(2, 9, 183));
  SetDlgItemText(IDC_COO_ETIQUETA_Z, ObtenerMensaje(2, 9, 189));
  const double valores[] = {punto.X, punto.Y, punto.Z};
  const int controles[] = {IDC_COO_X, IDC_COO_Y, IDC_COO_Z};
  for (int i = 0; i < 3; ++i) {
    char texto[64];
    std::snprintf(texto, sizeof texto, "%0.3lf", valores[i]);
    SetDlgItemText(controles[i], texto);
  }
  return TRUE;
}
