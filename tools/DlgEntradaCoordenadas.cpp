// The coordinate entry: template resources/dialogos/EntradaCoordenadas.rc.
#include "tools/DlgEntradaCoordenadas.h"

#include <cstdio>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/EntradaCoordenadas.h"

CDlgEntradaCoordenadas::CDlgEntradaCoordenadas(CWnd* padre)
    : CDlgBase(IDD_ENTRADA_COORDENADAS, padre) {}

BOOL CDlgEntradaCoordenadas::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 9, 44));
  CDlgBase::OnInitDialog();
  SetDlgItemText(IDC_MARCO_COORDENADAS, ObtenerMensaje(2, 9, 44));
  SetDlgItemText(IDC_GRABAR, ObtenerMensaje(0, 1, 49));
  SetDlgItemText(IDC_CANCELAR, ObtenerMensaje(0, 1, 35));
  return TRUE;
}

// The fields are exchanged as text, each check directly before the transfer of its own field. The
// numbers are made later by LeerCoordenadas, once UpdateData(TRUE) has succeeded.
void CDlgEntradaCoordenadas::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  ComprobarCampo(dx, IDC_X, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_X, textoX_);
  ComprobarCampo(dx, IDC_Y, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_Y, textoY_);
  ComprobarCampo(dx, IDC_Z, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_Z, textoZ_);
}

void CDlgEntradaCoordenadas::LeerCoordenadas() {
  LeerNumeroDecimal(textoX_, &x_);
  LeerNumeroDecimal(textoY_, &y_);
  LeerNumeroDecimal(textoZ_, &z_);
}

// A failed check leaves the dialog open and x_, y_ and z_ as they were, so the accessors don't
// change on a refused entry.
void CDlgEntradaCoordenadas::OnOK() {
  if (!UpdateData(TRUE)) return;
  LeerCoordenadas();
  CDlgBase::OnOK();
}

BOOL CDlgEntradaCoordenadas::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDC_GRABAR) GrabarPunto();
    if (LOWORD(wParam) == IDC_CANCELAR) OnCancel();
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgEntradaCoordenadas::GrabarPunto() {
  if (!UpdateData(TRUE)) return;
  LeerCoordenadas();
  bool grabado = false;
  // Zeroed first, so a field not filled below is stored as 0.
  RegPunto punto{};
  {
    // The inner block ends the wait cursor before either message box below appears.
    CWaitCursor espera;
    char fichero[TAM_RUTA];
    // Without a points file (its own box said so) nothing is stored.
    if (!ObtenerFicheroPuntos(fichero)) return;
    // The name comes from the file itself, so it is asked for anew at each "Grabar", just before
    // the point is appended; a second point then takes account of the first.
    SiguienteNombrePunto(&punto, fichero);
    punto.x = x_;
    punto.y = y_;
    punto.z = z_;
    grabado = AnadirRegistro(fichero, TIPO_FICHERO_PUNTOS, &punto) == 1;
  }
  if (!grabado) {
    MostrarMensajeError(ObtenerMensaje(0, 3, 20));
    return;
  }
  char texto[512];
  // The point's name is put directly after the catalogue text, and a result longer than 511 bytes
  // is cut.
  std::snprintf(texto, sizeof texto, "%s%s", ObtenerMensaje(0, 4, 68), punto.nombre);
  MostrarInformacion(texto);
}
