// Distance between points: template resources/dialogos/DistanciaEntrePuntos.rc.
#include "tools/DlgDistanciaEntrePuntos.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/DistanciaEntrePuntos.h"
#include "tools/EntradasHerramientas.h"
#include "tools/GeometriaHerramientas.h"
#include "tools/ValoresControles.h"

CDlgDistanciaEntrePuntos::CDlgDistanciaEntrePuntos(CWnd* padre)
    : CDlgBase(IDD_DISTANCIA_ENTRE_PUNTOS, padre) {}

BOOL CDlgDistanciaEntrePuntos::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 2, 89));
  CDlgBase::OnInitDialog();
  char ruta[260] = "";
  if (!ObtenerFicheroPuntos(ruta)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (ContarRegistros(ruta) == -1) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 19));
    EndDialog(IDCANCEL);
    return TRUE;
  }
  SetDlgItemText(IDC_DIST_ETIQUETA_AZIMUT, ObtenerMensaje(2, 1, 18));
  SetDlgItemText(IDC_DIST_ETIQUETA_DIFERENCIA, ObtenerMensaje(2, 1, 21));
  SetDlgItemText(IDC_DIST_ETIQUETA_INICIAL, ObtenerMensaje(2, 2, 90));
  SetDlgItemText(IDC_DIST_ETIQUETA_FINAL, ObtenerMensaje(2, 2, 91));
  SetDlgItemText(IDC_DIST_ETIQUETA_DISTANCIA, ObtenerMensaje(2, 2, 92));
  SetDlgItemText(IDC_DIST_ETIQUETA_PENDIENTE, ObtenerMensaje(0, 2, 11));
  SetDlgItemText(IDC_DIST_GRUPO, ObtenerMensaje(2, 1, 8));
  SetDlgItemText(IDC_DIST_CALCULAR, ObtenerMensaje(2, 1, 10));
  return TRUE;
}

BOOL CDlgDistanciaEntrePuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_DIST_ELEGIR_INICIAL:
        Elegir(0);
        break;
      case IDC_DIST_ELEGIR_FINAL:
        Elegir(1);
        break;
      case IDC_DIST_CALCULAR:
        Calcular();
        break;
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgDistanciaEntrePuntos::Elegir(int cual) {
  RegPunto punto{};  // the picker starts from (0, 0, 0)
  if (ElegirPunto(&punto) != 1) return;
  SetDlgItemText(cual == 0 ? IDC_DIST_INICIAL : IDC_DIST_FINAL, punto.nombre);
  puntos_[cual] = RegPunto3D{punto.x, punto.y, punto.z};
  hay_[cual] = 1;
}

void CDlgDistanciaEntrePuntos::Calcular() {
  if (!hay_[0] || !hay_[1]) return;
  const DistanciaPuntos d = CalcularDistanciaPuntos(puntos_[0], puntos_[1]);
  MostrarRealFormateado(this, IDC_DIST_DISTANCIA, "%0.3lf", d.distancia);
  MostrarRealFormateado(this, IDC_DIST_AZIMUT, "%0.4lf",
                        ConvertirAnguloDesdeGon(g_UnidadAngular, d.azimut));
  MostrarRealFormateado(this, IDC_DIST_DIFERENCIA, "%0.3lf", d.diferencia);
  MostrarRealFormateado(this, IDC_DIST_PENDIENTE, "%0.3lf", d.pendiente);
}
