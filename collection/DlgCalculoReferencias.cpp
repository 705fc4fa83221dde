/*
 * Records, checks and restores the horizontal circle reading of a station's reference target.
 * Recording writes the instrument's angle to the reference file under the station's name; checking
 * reads both the file and the instrument, shows the difference and keeps the stored angle in
 * anguloReferencia_, which orienting then sends to the instrument. Each of the three actions
 * pauses the continuous reading while it uses the instrument and has to resume it on every way
 * out.
 */
#include "collection/DlgCalculoReferencias.h"

#include <cstdio>

#include "collection/FicheroReferencia.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Sonidos.h"
#include "core/Unidades.h"
#include "instrument/OperacionesEquipo.h"
#include "resources/dialogos/CalculoReferencias.h"

CDlgCalculoReferencias::CDlgCalculoReferencias(CWnd* padre)
    : CDlgBase(IDD_CALCULO_REFERENCIAS, padre) {}

BOOL CDlgCalculoReferencias::OnInitDialog() {
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(3, 2, 30));
  IniciarLectura(IDC_CR_LECTURA);
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_CR_ORIGEN, ObtenerMensaje(3, 2, 31));
  SetDlgItemText(IDC_CR_COMPROBAR, ObtenerMensaje(3, 2, 32));
  SetDlgItemText(IDC_CR_ETIQUETA_ORIGEN, ObtenerMensaje(3, 2, 33));
  SetDlgItemText(IDC_CR_ETIQUETA_COMPROBACION, ObtenerMensaje(3, 9, 82));
  SetDlgItemText(IDC_CR_ETIQUETA_DIFERENCIA, ObtenerMensaje(3, 2, 34));
  SetDlgItemText(IDC_CR_ORIENTAR, ObtenerMensaje(3, 2, 35));
  // Orienting stays disabled until a check has loaded a reference; before that anguloReferencia_
  // is only its initial 0.
  GetDlgItem(IDC_CR_ORIENTAR)->EnableWindow(FALSE);
  CargarReferencia();
  return TRUE;
}

BOOL CDlgCalculoReferencias::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_CR_ORIGEN: GrabarReferenciaOrigen(); break;
      case IDC_CR_COMPROBAR: ComprobarReferencia(); break;
      case IDC_CR_ORIENTAR: Orientar(); break;
      default: break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgCalculoReferencias::Ruta(char* ruta) const { RutaFicheroReferencia(ruta, g_CarpetaProyecto); }

// Takes gons and converts only for display, so stored and compared angles stay in gons whatever
// unit is selected.
void CDlgCalculoReferencias::MostrarAngulo(int id, double gons) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.4lf", ConvertirAnguloDesdeGon(g_UnidadAngular, gons));
  SetDlgItemText(id, texto);
}

// Without a reference for this station the fields stay as they are. Loading fills only the origin;
// anguloReferencia_ is set by a check.
void CDlgCalculoReferencias::CargarReferencia() {
  char ruta[256];
  Ruta(ruta);
  double hz = 0.0;
  if (!CargarReferenciaEstacion(ruta, g_NombreEstacion, &hz)) return;
  MostrarAngulo(IDC_CR_VALOR_ORIGEN, hz);
  SetDlgItemText(IDC_CR_VALOR_COMPROBACION, "");
  SetDlgItemText(IDC_CR_DIFERENCIA, "");
}

void CDlgCalculoReferencias::GrabarReferenciaOrigen() {
  PausarLectura();
  double hz = 0, v = 0;
  if (!LeerAngulosEquipo(&hz, &v)) {
    // Reading resumes before the message, so it is not held up while the message is on screen.
    ReanudarLectura();
    MostrarMensajeError(ObtenerMensaje(2, 6, 96));
    return;
  }
  char ruta[256];
  Ruta(ruta);
  // A reference that did not reach the file would be missing at the next check.
  if (!GrabarFicheroReferencia(ruta, g_NombreEstacion, hz)) {
    ReanudarLectura();
    MostrarMensajeError(ObtenerMensaje(2, 6, 93));
    return;
  }
  ReproducirSonido("aviso.wav");
  // The origin is shown only after the file has taken it, so the screen does not display an
  // unsaved reference.
  MostrarAngulo(IDC_CR_VALOR_ORIGEN, hz);
  ReanudarLectura();
}

void CDlgCalculoReferencias::ComprobarReferencia() {
  PausarLectura();
  double hz = 0, v = 0;
  if (!LeerAngulosEquipo(&hz, &v)) {
    ReanudarLectura();
    return;
  }
  ReproducirSonido("aviso.wav");
  char ruta[256];
  Ruta(ruta);
  double referencia = 0.0;
  if (CargarReferenciaEstacion(ruta, g_NombreEstacion, &referencia)) {
    MostrarAngulo(IDC_CR_VALOR_ORIGEN, referencia);
    MostrarAngulo(IDC_CR_VALOR_COMPROBACION, hz);
    MostrarAngulo(IDC_CR_DIFERENCIA, DiferenciaReferencia(referencia, hz));
    anguloReferencia_ = referencia;
    GetDlgItem(IDC_CR_ORIENTAR)->EnableWindow(TRUE);
  }
  ReanudarLectura();
}

// Uses the angle from the last successful check, not the text on screen. Reading resumes before
// the result is examined, which covers success and failure alike.
void CDlgCalculoReferencias::Orientar() {
  PausarLectura();
  const int orientado = OrientarEquipo(anguloReferencia_);
  ReanudarLectura();
  if (!orientado) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 94));
    return;
  }
  ReproducirSonido("aviso.wav");
}
