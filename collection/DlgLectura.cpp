/*
 * Takes a full reading or an angle reading when a button asks for it and writes the results
 * straight into the controls, keeping only two flags about the last full reading. Medir, which the
 * capture key also reaches through PreTranslateMessage, adds coordinates when the station is
 * oriented; LeerAngulos refreshes the two angles alone. The hardware keys are taken in
 * OnInitDialog and given back by SoltarTeclas, which both ways of closing and the destructor go
 * through.
 */
#include "collection/DlgLectura.h"

#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/ui/shell.h"
#include "resources/dialogos/Lectura.h"

namespace {

// Bitmaps of the two buttons: released, pressed, focused.
constexpr int BMP_MEDIR = 260, BMP_MEDIR_PULSADO = 268, BMP_MEDIR_FOCO = 269;
constexpr int BMP_ANGULOS = 284, BMP_ANGULOS_PULSADO = 531, BMP_ANGULOS_FOCO = 285;

// The sign is removed from the finished text because rounding can create it: -0.0004 with three
// decimals prints as "-0.000". The format must hold exactly one conversion, for a double.
void Formatear(CWnd* ventana, int id, const char* formato, double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, formato, valor);
  QuitarSignoCeroNegativo(texto);
  ventana->SetDlgItemText(id, texto);
}

}  // namespace

CDlgLectura::CDlgLectura(CWnd* padre) : CDlgBase(IDD_LECTURA, padre) {}

CDlgLectura::~CDlgLectura() { SoltarTeclas(); }

BOOL CDlgLectura::OnInitDialog() {
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 1, 78));
  CDlgBase::OnInitDialog();
  // From here the hardware buttons are delivered to this application until GXCloseInput. The flag
  // records that the matching close is still owed.
  GXOpenInput();
  teclasTomadas_ = true;
  SetDlgItemText(IDC_LEC_GRUPO, ObtenerMensaje(2, 5, 6));
  SetDlgItemText(IDC_LEC_ANGULOS, ObtenerMensaje(2, 5, 8));
  SetDlgItemText(IDC_LEC_ETIQUETA_DISTANCIA, ObtenerMensaje(2, 9, 53));
  SetDlgItemText(IDC_LEC_ETIQUETA_HZ, ObtenerMensaje(2, 9, 80));
  SetDlgItemText(IDC_LEC_ETIQUETA_V, ObtenerMensaje(2, 9, 81));
  SetDlgItemText(IDC_LEC_ETIQUETA_X, ObtenerMensaje(2, 9, 182));
  SetDlgItemText(IDC_LEC_ETIQUETA_Y, ObtenerMensaje(2, 9, 183));
  SetDlgItemText(IDC_LEC_ETIQUETA_Z, ObtenerMensaje(2, 9, 189));
  SetDlgItemText(IDC_LEC_ETIQUETA_DESNIVEL, ObtenerMensaje(2, 9, 47));
  medir_.SubclassDlgItem(IDC_LEC_MEDIR, this);
  medir_.LoadBitmaps(BMP_MEDIR, BMP_MEDIR_PULSADO, BMP_MEDIR_FOCO);
  angulos_.SubclassDlgItem(IDC_LEC_ANGULOS, this);
  angulos_.LoadBitmaps(BMP_ANGULOS, BMP_ANGULOS_PULSADO, BMP_ANGULOS_FOCO);
  VaciarValores();
  SetDlgItemText(IDC_LEC_DESNIVEL, "");
  return TRUE;
}

BOOL CDlgLectura::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_LEC_MEDIR) Medir();
    if (LOWORD(wParam) == IDC_LEC_ANGULOS) LeerAngulos();
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// Returning TRUE ends the handling of the key here, so the focused control does not receive it as
// well.
BOOL CDlgLectura::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == g_Configuracion->teclaCaptura) {
    Medir();
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

// Clears what is computed from the station; the distance and the angles are left as shown.
void CDlgLectura::VaciarValores() {
  for (int id : {IDC_LEC_X, IDC_LEC_Y, IDC_LEC_Z, IDC_LEC_DESNIVEL}) SetDlgItemText(id, "");
}

// The disabled button stops clicks, but the capture key does not pass through the button, so
// midiendo_ is needed too. A failed reading leaves the earlier values and both flags as they were.
// There is no return after the flag is set, so the button and the flag are always restored at the
// end.
void CDlgLectura::Medir() {
  if (midiendo_) return;
  midiendo_ = true;
  GetDlgItem(IDC_LEC_MEDIR)->EnableWindow(FALSE);
  double d = 0, hz = 0, v = 0;
  if (MedirDistanciaAngulos(&d, &hz, &v, 1, 0)) {
    hayLectura_ = 1;
    hayPunto_ = 0;
    // The scale factor applies to the shown distance only: 100 m with 0.9996 shows 99.960, and a
    // factor of 0 or less shows 100.000. RadiarDesdeEstacion below is given the distance as read.
    Formatear(this, IDC_LEC_DISTANCIA, "%0.3lf", g_FactorEscala <= 0 ? d : d * g_FactorEscala);
    Formatear(this, IDC_LEC_HZ, "%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, hz));
    Formatear(this, IDC_LEC_V, "%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, v));
    // Done before the point is computed, so that coordinates of the previous reading never stand
    // beside the new angles when there is no oriented station or the computation fails.
    VaciarValores();
    if (g_EstacionOrientada && HayEstacion()) {
      // A face-2 reading is reduced to face 1 first: as read it would put the point
      // mirrored through the station.
      RegPunto3D p{};
      const int radiacion = RadiarDesdeEstacion(&p, d, hz, v);
      if (radiacion == RADIACION_CORRECTA) {
        Formatear(this, IDC_LEC_X, "%0.3lf", p.X);
        Formatear(this, IDC_LEC_Y, "%0.3lf", p.Y);
        Formatear(this, IDC_LEC_Z, "%0.3lf", p.Z);
        // Height of the point above the station's own Z: 105.250 over 100.000 shows 5.250, and a
        // lower point shows a negative value.
        Formatear(this, IDC_LEC_DESNIVEL, "%0.3lf", p.Z - g_CoordenadasEstacion.Z);
        hayPunto_ = 1;
      } else {
        AvisarRadiacion(radiacion);
      }
    }
  }
  GetDlgItem(IDC_LEC_MEDIR)->EnableWindow(TRUE);
  midiendo_ = false;
}

// Leaves hayLectura_, hayPunto_, the distance and the coordinates alone, so those still belong to
// the last full reading.
void CDlgLectura::LeerAngulos() {
  double hz = 0, v = 0;
  if (!LeerAngulosEquipo(&hz, &v)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 98));
    return;
  }
  Formatear(this, IDC_LEC_HZ, "%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, hz));
  Formatear(this, IDC_LEC_V, "%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, v));
}

// May be called repeatedly: the flag lets GXCloseInput run once for the GXOpenInput of
// OnInitDialog, although OnOK and later the destructor both come here.
void CDlgLectura::SoltarTeclas() {
  if (teclasTomadas_) GXCloseInput();
  teclasTomadas_ = false;
}

void CDlgLectura::OnOK() {
  SoltarTeclas();
  CDlgBase::OnOK();
}

// Cancel closes as OK does: nothing was changed to be undone.
void CDlgLectura::OnCancel() { OnOK(); }
