// The older base coordinates screen.
#include "legacy/screens/DlgCoordenadasBase.h"

#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/EstacionAntigua.h"

// Collects three coordinates as text for a base named beforehand and inserts the finished record
// into the project's bases file. FijarNombre has to be called before the dialog runs, because OnOK
// ends with Cancel when the name is empty. DoDataExchange checks each field before taking its
// text, and OnOK relies on that check when it converts the texts.
CDlgCoordenadasBase::CDlgCoordenadasBase(CWnd* padre)
    : CDlgBaseSimple(IDD_COORDENADAS_BASE, padre) {}

void CDlgCoordenadasBase::FijarNombre(const char* texto) {
  // A null text becomes an empty name, which OnOK refuses; a longer one is cut to fit.
  std::snprintf(nombre, sizeof nombre, "%s", texto ? texto : "");
}

BOOL CDlgCoordenadasBase::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  SetDlgItemText(IDC_CB_TITULO, nombre);
  return TRUE;
}

void CDlgCoordenadasBase::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  ComprobarCampo(dx, IDC_CB_X, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_CB_X, x);
  ComprobarCampo(dx, IDC_CB_Y, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_CB_Y, y);
  ComprobarCampo(dx, IDC_CB_Z, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_CB_Z, z);
}

void CDlgCoordenadasBase::OnOK() {
  if (!UpdateData(TRUE)) return;  // a coordinate that is no number: the screen stays
  if (!nombre[0]) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 104));
    EndDialog(IDCANCEL);
    return;
  }
  RegBase base;
  InicializarRegBase(&base);
  std::snprintf(base.nombre, sizeof base.nombre, "%s", nombre);
  // strtod reports nothing here: a text such as "abc" would silently become 0, so the check made
  // by UpdateData has to come first.
  base.x = std::strtod(x, nullptr);
  base.y = std::strtod(y, nullptr);
  base.z = std::strtod(z, nullptr);
  // The screen does not ask for a scale factor; 1.0 leaves lengths unchanged.
  base.factorEscala = 1.0;
  char rutaBases[TAM_RUTA] = "";
  const int componente = ObtenerComponenteProyecto(rutaBases, COMPONENTE_BASES, g_RutaProyecto);
  // Only 1 gives a usable path, so any other result ends the dialog before the file is touched.
  if (componente != 1) {
    // An unreadable project file has been told by the lookup.
    if (componente == 0) MostrarMensajeError(ObtenerMensaje(2, 6, 77));
    EndDialog(IDCANCEL);
    return;
  }
  if (!InsertarRegistro(rutaBases, TIPO_FICHERO_BASES, sizeof(RegBase), &base,
                        CompararNombresBase)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 57));
    EndDialog(IDCANCEL);
    return;
  }
  EndDialog(IDOK);
}
