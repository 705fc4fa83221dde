// The circle intersection: template resources/dialogos/InterseccionCirculos.rc.
#include "tools/DlgInterseccionCirculos.h"

#include <cstdlib>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/GeometriaPlana.h"
#include "resources/dialogos/InterseccionCirculos.h"
#include "tools/CalculosHerramientas.h"
#include "tools/EntradasHerramientas.h"
#include "tools/PantallasCalculo.h"

// Collects two circles and intersects them in plan. OnCommand sends each pick button to
// ElegirCentro, which fills that circle's centre, flag and name, while the radii stay as text
// until OnOK parses them. OnOK checks the centres, the flags, the radii and then the existence of
// a solution, returning at the first failure with the dialog still open. Only a complete result
// reaches the result screen, after which the dialog closes.
CDlgInterseccionCirculos::CDlgInterseccionCirculos(CWnd* padre)
    : CDlgBase(IDD_INTERSECCION_CIRCULOS, padre) {}

BOOL CDlgInterseccionCirculos::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 56));
  CDlgBase::OnInitDialog();
  // The two radii are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_IC_RADIO1, IDC_IC_RADIO2});
  SetDlgItemText(IDC_IC_GRUPO1, ObtenerMensaje(0, 1, 57));
  SetDlgItemText(IDC_IC_GRUPO2, ObtenerMensaje(0, 1, 58));
  for (int id : {IDC_IC_ETIQUETA_RADIO1, IDC_IC_ETIQUETA_RADIO2})
    SetDlgItemText(id, ObtenerMensaje(0, 1, 59));
  for (int id : {IDC_IC_ETIQUETA_CENTRO1, IDC_IC_ETIQUETA_CENTRO2})
    SetDlgItemText(id, ObtenerMensaje(0, 1, 60));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgInterseccionCirculos::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_IC_CENTRO1, nombreCentro1_);
  DDX_Text(dx, IDC_IC_CENTRO2, nombreCentro2_);
  DDX_Text(dx, IDC_IC_RADIO1, textoRadio1_);
  DDX_Text(dx, IDC_IC_RADIO2, textoRadio2_);
}

void CDlgInterseccionCirculos::ElegirCentro(RegPunto3D* centro, int* fijado, CString* nombre) {
  // Saves the radii typed so far into their members. The UpdateData(FALSE) at the end rewrites all
  // four fields, so without this step a pick would erase them.
  UpdateData(TRUE);
  RegPunto punto{};
  punto.x = centro->X;
  punto.y = centro->Y;
  punto.z = centro->Z;
  if (ElegirPunto(&punto) == 1) {
    *centro = RegPunto3D{punto.x, punto.y, punto.z};
    *nombre = punto.nombre;
    *fijado = 1;
  } else {
    *nombre = "";
  }
  UpdateData(FALSE);
}

int CDlgInterseccionCirculos::LeerRadio(const CString& texto, double* radio) {
  // The leading number of the text; a text without one reads as 0.
  *radio = std::atof(texto);
  // Zero and negative numbers fail, and so does a NaN, since it compares false. For example,
  // "12.5m" reads as 12.5 and passes, while "abc" reads as 0 and brings up the error box.
  if (*radio > 0) return 1;
  MostrarMensajeError(ObtenerMensaje(0, 3, 13));
  return 0;
}

void CDlgInterseccionCirculos::OnOK() {
  UpdateData(TRUE);
  // Two centres never picked are both (0, 0, 0): they end here too.
  if (PuntosIguales(centro1_, centro2_)) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 11));
    return;
  }
  // Catches the case where only one centre was picked: the other still holds the origin, which
  // would otherwise pass as a real centre.
  if (!centroFijado1_ || !centroFijado2_) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 12));
    return;
  }
  double r1 = 0, r2 = 0;
  // The second radius is not read when the first fails, so the user gets one error box at a time.
  if (!LeerRadio(textoRadio1_, &r1) || !LeerRadio(textoRadio2_, &r2)) return;
  RegResultadoInterseccionCirculos resultado;
  InterseccionCirculos(centro1_, r1, centro2_, r2, &resultado.hay1, &resultado.p1, &resultado.hay2,
                       &resultado.p2);
  if (!resultado.hay1 && !resultado.hay2) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 104));
    return;
  }
  // Kept in a local string that outlives the result call, so the pointer taken from it stays valid
  // there.
  const std::string titulo = ObtenerMensaje(0, 1, 56);
  resultado.titulo = titulo.c_str();
  resultado.modo = MODO_INTERSECCION_CIRCULOS;
  resultado.centro1 = centro1_;
  resultado.radio1 = r1;
  resultado.centro2 = centro2_;
  resultado.radio2 = r2;
  MostrarResultadoInterseccion(this, resultado);
  CDlgBase::OnOK();
}

BOOL CDlgInterseccionCirculos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_IC_ELEGIR1) ElegirCentro(&centro1_, &centroFijado1_, &nombreCentro1_);
    if (LOWORD(wParam) == IDC_IC_ELEGIR2) ElegirCentro(&centro2_, &centroFijado2_, &nombreCentro2_);
  }
  return CDlgBase::OnCommand(wParam, lParam);
}
