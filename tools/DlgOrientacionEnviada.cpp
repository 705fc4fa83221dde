// The sent orientation report: template resources/dialogos/OrientacionEnviada.rc.
#include "tools/DlgOrientacionEnviada.h"

#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Unidades.h"
#include "instrument/OperacionesEquipo.h"
#include "resources/dialogos/OrientacionEnviada.h"
#include "tools/GeometriaHerramientas.h"

namespace {

// The command the reader posts when a reading with both angles arrived; no control has it.
constexpr int kComandoLectura = 0x7E01;

}  // namespace

CDlgOrientacionEnviada::CDlgOrientacionEnviada(CWnd* padre)
    : CDlgBaseLectura(IDD_ORIENTACION_ENVIADA, padre) {}

// ventana_ is stored before IniciarLectura because AlLeer posts to that handle from the reader's
// thread.
BOOL CDlgOrientacionEnviada::OnInitDialog() {
  CDlgBaseLectura::OnInitDialog();
  ventana_ = m_hWnd;
  if (anguloEnviado_ == -1.0) {
    // Calls the base class's OnCancel on purpose: this class's own override ends with OnOK and
    // would report 1 for a screen that had no angle to show.
    CDlgBaseLectura::OnCancel();
    return TRUE;
  }
  IniciarLectura(IDC_OE_LECTURA);
  char texto[96];
  std::snprintf(texto, sizeof texto, "Ángulo enviado: %0.4lf",
                ConvertirAnguloDesdeGon(g_UnidadAngular, anguloEnviado_));
  SetDlgItemText(IDC_OE_ENVIADO, texto);
  EstablecerCallbackLectura([this] { AlLeer(); });
  return TRUE;
}

// Touches no control and only posts, so the reader's thread does not wait for the screen. The
// message carries no reading; MostrarLectura fetches the latest one itself.
void CDlgOrientacionEnviada::AlLeer() {
  const RegLecturaInstantanea lectura = UltimaLectura();
  if (lectura.valida && lectura.anguloH > 0 && lectura.anguloV > 0)
    ::PostMessage(ventana_, WM_COMMAND, MAKEWPARAM(kComandoLectura, 0), 0);
}

void CDlgOrientacionEnviada::MostrarLectura() {
  const RegLecturaInstantanea lectura = UltimaLectura();
  // Checked again because UltimaLectura may have moved on between the post and its handling.
  // Written as !(x > 0), the test also turns away a NaN.
  if (!lectura.valida || !(lectura.anguloH > 0) || !(lectura.anguloV > 0)) return;
  char texto[96];
  std::snprintf(texto, sizeof texto, "Ángulo actual: %0.4lf",
                ConvertirAnguloDesdeGon(g_UnidadAngular, lectura.anguloH));
  SetDlgItemText(IDC_OE_ACTUAL, texto);
  // The gap is taken in gons, the unit both angles are held in, and only the result is converted
  // to the display unit.
  std::snprintf(texto, sizeof texto, "Diferencia: %0.4lf",
                ConvertirAnguloDesdeGon(g_UnidadAngular,
                                        DiferenciaOrientacion(anguloEnviado_, lectura.anguloH)));
  SetDlgItemText(IDC_OE_DIFERENCIA, texto);
  GetDlgItem(IDC_OE_ACEPTAR)->EnableWindow(TRUE);
  GetDlgItem(IDC_OE_ORIENTAR)->EnableWindow(TRUE);
}

BOOL CDlgOrientacionEnviada::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kComandoLectura:
      MostrarLectura();
      return TRUE;
    case IDC_OE_ORIENTAR:
      if (HIWORD(wParam) == BN_CLICKED) OrientarDeNuevo();
      break;
    // Closing commands return at once, so the base class does not handle a command whose dialog
    // has just been ended.
    case IDC_OE_ACEPTAR:
      if (HIWORD(wParam) == BN_CLICKED) OnOK();
      return TRUE;
    case IDC_OE_ANULAR:
      if (HIWORD(wParam) == BN_CLICKED) OnCancel();
      return TRUE;
    default:
      break;
  }
  return CDlgBaseLectura::OnCommand(wParam, lParam);
}

void CDlgOrientacionEnviada::OrientarDeNuevo() {
  // The live reading is held while the commands below use the instrument, and is resumed as the
  // last step.
  PausarLectura();
  OrientarEquipo(anguloEnviado_);
  // An instrument that cannot take the height (GeoCOM) is no fault of the orientation.
  EnviarAlturaAparatoSiAdmite(g_AlturaInstrumento);
  double hz = 0, v = 0;
  // Without a fresh reading both correction globals keep their earlier values, yet the station is
  // still marked as new below.
  if (PuedeLeerAparato() && LeerAngulosEquipo(&hz, &v)) {
    // What must be added to the instrument's angle to get the angle sent: 100 sent and 99.98 read
    // give 0.02.
    const double c = NormalizarAngulo(anguloEnviado_ - hz);
    g_CorreccionOrientacion = c;
    g_CorreccionOrientacionLecturas = c;
    // A correction next to zero on either side of the circle, such as 0.0004 or 399.9996 gons, is
    // stored but not announced.
    if (c > 0.001 && c < 399.999) {
      char texto[160];
      std::snprintf(texto, sizeof texto, "%s%0.3lf", ObtenerMensaje(2, 8, 67),
                    ConvertirAnguloDesdeGon(g_UnidadAngular, c));
      MostrarInformacion(texto);
    }
  }
  g_EstacionNueva = 1;
  ReanudarLectura();
}

void CDlgOrientacionEnviada::OnOK() {
  PausarLectura();
  CDlgBaseLectura::OnOK();
}

void CDlgOrientacionEnviada::OnCancel() {
  // The angle is on the instrument already: closing the report confirms it either way.
  PausarLectura();
  CDlgBaseLectura::OnOK();
}
