// The older "Observaciones" chooser.
#include "legacy/screens/DlgObservaciones.h"

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "legacy/screens/DlgMenuObservaciones.h"
#include "project/Proyecto.h"
#include "resources/dialogos/MenusTomaDatos.h"

// Stands between the data-collection menu and the observation menu, letting the user through only
// if the project has a bases file. It keeps no state and passes nothing on: the observation menu
// looks up its own field book.
CDlgObservaciones::CDlgObservaciones(CWnd* padre) : CDlgBaseSimple(IDD_OBSERVACIONES, padre) {}

BOOL CDlgObservaciones::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_OB_COORDENADAS) return TRUE;
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_OB_OBSERVACIONES) {
    char rutaBases[TAM_RUTA] = "";
    const int componente = ObtenerComponenteProyecto(rutaBases, COMPONENTE_BASES, g_RutaProyecto);
    // The path is not used further; only the result counts. A 0 is reported here, other failures
    // return quietly, and the chooser stays open in both cases.
    if (componente != 1) {
      if (componente == 0) MostrarMensajeError(ObtenerMensaje(2, 6, 77));
      return TRUE;
    }
    CDlgMenuObservaciones menu(this);
    menu.DoModal();
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}
