// The line intersection: template resources/dialogos/InterseccionLineas.rc.
#include "stakeout/DlgInterseccionLineas.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "resources/dialogos/InterseccionLineas.h"
#include "stakeout/DlgReplanteoInterseccion.h"
#include "stakeout/GuiaLinea.h"
#include "tools/DlgSolucionesInterseccion.h"

namespace {

constexpr int kOrigenes[4] = {IDC_IL_NOMBRE_L1P1, IDC_IL_NOMBRE_L1P2, IDC_IL_NOMBRE_L2P1,
                              IDC_IL_NOMBRE_L2P2};
constexpr int kBotones[4] = {IDC_IL_ELEGIR_L1P1, IDC_IL_ELEGIR_L1P2, IDC_IL_ELEGIR_L2P1,
                             IDC_IL_ELEGIR_L2P2};

int MostrarResultado(const RegPunto3D& punto) {
  CDlgInterseccionEntreRectas resultado;
  resultado.FijarPunto(punto);
  resultado.DoModal();
  return 1;
}

// Gives 0 without opening the screen when EstablecerLineas refuses the four points, and 1 once the
// screen has been shown, however it was closed.
int Replantear(const RegPunto3D puntos[4], int pedirCodigo) {
  CDlgReplanteoInterseccion pantalla;
  if (!pantalla.EstablecerLineas(&puntos[0], &puntos[1], &puntos[2], &puntos[3], pedirCodigo))
    return 0;
  pantalla.DoModal();
  return 1;
}

}  // namespace

CDlgInterseccionLineas::CDlgInterseccionLineas(CWnd* padre)
    : CDlgBase(IDD_INTERSECCION_LINEAS, padre) {
  // OnOK opens both screens through these pointers and tests them for null first, so they can be
  // replaced without touching it.
  pantallas_.resultado = &MostrarResultado;
  pantallas_.replanteo = &Replantear;
}

BOOL CDlgInterseccionLineas::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 2, 47));
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_IL_GRUPO_LINEA1, ObtenerMensaje(2, 2, 48));
  SetDlgItemText(IDC_IL_GRUPO_LINEA2, ObtenerMensaje(2, 2, 49));
  for (int id : {IDC_IL_ETIQUETA_L1P1, IDC_IL_ETIQUETA_L2P1})
    SetDlgItemText(id, ObtenerMensaje(2, 2, 50));
  for (int id : {IDC_IL_ETIQUETA_L1P2, IDC_IL_ETIQUETA_L2P2})
    SetDlgItemText(id, ObtenerMensaje(2, 2, 51));
  SetDlgItemText(IDC_IL_CODIGO, ObtenerMensaje(2, 2, 58));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgInterseccionLineas::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  for (int i = 0; i < 4; ++i) DDX_Text(dx, kOrigenes[i], origen_[i]);
  DDX_Check(dx, IDC_IL_CODIGO, pedirCodigo_);
}

BOOL CDlgInterseccionLineas::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    for (int i = 0; i < 4; ++i) {
      if (LOWORD(wParam) == kBotones[i]) {
        ElegirPunto(i);
        return TRUE;
      }
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgInterseccionLineas::ElegirPunto(int i) {
  // Reads the code check box into pedirCodigo_ first; otherwise the UpdateData(FALSE) at the end
  // would put back the old tick.
  UpdateData(TRUE);
  // The choice works on a copy, so a cancelled one cannot alter the stored coordinates.
  RegPunto3D punto = punto_[i];
  char origen[TAM_ORIGEN_PUNTO] = "";
  if (ElegirPuntoReplanteo(&punto, 0, origen) == 1) {
    punto_[i] = punto;
    origen_[i] = origen;
    elegido_[i] = 1;
  } else {
    origen_[i] = "";  // a point chosen before stays chosen
  }
  UpdateData(FALSE);
}

// No path calls CDlgBase::OnOK, so the dialog stays open after a result or a stake-out and the
// same points can be used again.
void CDlgInterseccionLineas::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!elegido_[0] || !elegido_[1] || !elegido_[2] || !elegido_[3]) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 57));
    return;
  }
  if (modoHerramienta_) {
    RegPunto3D cruce;
    // Parallel lines keep the dialog open with its four points.
    if (!CalcularInterseccionLineas(punto_[0], punto_[1], punto_[2], punto_[3], &cruce)) {
      MostrarMensajeError(ObtenerMensaje(2, 7, 58));
      return;
    }
    // abiertas_ grows only when the opener returns nonzero.
    if (pantallas_.resultado && pantallas_.resultado(cruce)) ++abiertas_;
    return;
  }
  if (!pantallas_.replanteo || !pantallas_.replanteo(punto_, pedirCodigo_)) {
    MostrarMensajeError(ObtenerMensaje(2, 7, 59));
    return;
  }
  ++abiertas_;
}
