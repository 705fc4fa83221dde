// The older observation menu.
#include "legacy/screens/DlgMenuObservaciones.h"

#include "collection/DlgLecturaPuntos.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/SeleccionFichero.h"
#include "legacy/screens/DlgMenuOrientacion.h"
#include "legacy/screens/EstacionLecturasAntigua.h"
#include "legacy/screens/LecturaEstacionesAntigua.h"
#include "project/Proyecto.h"
#include "resources/dialogos/MenusTomaDatos.h"

// Runs the menu's buttons over one field book path, which is looked up once on opening and then
// handed to the screens that need it. Point and station readings first pass a common check of
// field book and station, while the set-up button asks for the field book alone, since it is what
// provides the station. The station itself is not kept here: it lives in globals that the set-up
// fills and the check reads.
CDlgMenuObservaciones::CDlgMenuObservaciones(CWnd* padre)
    : CDlgBaseSimple(IDD_MENU_OBSERVACIONES, padre) {}

BOOL CDlgMenuObservaciones::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  const int componente = ObtenerComponenteProyecto(rutaLecturas, COMPONENTE_LECTURAS, g_RutaProyecto);
  // Only 1 means a field book was found. On 0 the user is told here, and other results close the
  // menu without a message of its own. The path is emptied so that RutaLecturas() gives the opener
  // no leftover text.
  if (componente != 1) {
    rutaLecturas[0] = '\0';
    if (componente == 0) MostrarMensajeError(ObtenerMensaje(2, 6, 101));
    EndDialog(IDCANCEL);
    return TRUE;
  }
  SetWindowText(ObtenerMensaje(2, 1, 94));
  SetDlgItemText(IDC_MOB_LECTURA_PUNTOS, ObtenerMensaje(2, 1, 95));
  SetDlgItemText(IDC_MOB_LECTURA_ESTACIONES, ObtenerMensaje(2, 1, 96));
  return TRUE;
}

BOOL CDlgMenuObservaciones::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_MOB_POSICIONAMIENTO:
        Posicionamiento();
        return TRUE;
      case IDC_MOB_LECTURA_PUNTOS:
        if (PuedeLeer()) {
          CDlgLecturaPuntos lectura(this);
          lectura.FijarFicheroLecturas(rutaLecturas);
          lectura.DoModal();
        }
        return TRUE;
      case IDC_MOB_LECTURA_ESTACIONES:
        if (PuedeLeer()) AbrirLecturaEstaciones(this, rutaLecturas);
        return TRUE;
      case IDC_MOB_SELECCIONAR:
        ElegirFichero(1);
        return TRUE;
      case IDC_MOB_NUEVO:
        ElegirFichero(0);
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

void CDlgMenuObservaciones::Posicionamiento() {
  if (!rutaLecturas[0]) {
    MostrarAviso(ObtenerMensaje(2, 8, 37));
    return;
  }
  PosicionarYRegistrar(this, rutaLecturas, 6, 100);
}

// The field book is tested before the station, so with both absent only the first message appears.
// The messages are shown here, and callers just skip the reading on 0.
int CDlgMenuObservaciones::PuedeLeer() {
  if (!rutaLecturas[0]) {
    MostrarAviso(ObtenerMensaje(2, 8, 37));
    return 0;
  }
  if (!g_EstacionEstablecida) {
    MostrarAviso(ObtenerMensaje(2, 8, 38));
    return 0;
  }
  return 1;
}

void CDlgMenuObservaciones::ElegirFichero(int modo) {
  char nombre[256] = "";
  SeleccionarFichero(nombre, rutaLecturas, "Levantamiento", "lea", modo, "", 0, "");
}
