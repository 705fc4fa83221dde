// The older manual station.
#include "legacy/screens/DlgOrientacionManual.h"

#include <cstdio>
#include <cstdlib>

#include "collection/DlgListado.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "project/Proyecto.h"
#include "resources/dialogos/EstacionAntigua.h"

namespace {

// Lets the user type a station and publishes it to the program's station globals. The texts are
// filled from those globals when the dialog opens, pass through the checks of DoDataExchange, and
// are turned back into numbers in OnOK. Picking from the listing only replaces the station text,
// so a picked name and a typed one take the same path. The globals are written after the last
// point where OnOK can still refuse, so a rejected entry leaves the current station as it was.
constexpr int kLargoNombreBase = 32;
constexpr double kCorreccionMaxima = 399.9999;  // gons

}  // namespace

CDlgOrientacionManual::CDlgOrientacionManual(CWnd* padre)
    : CDlgBaseSimple(IDD_ORIENTACION_MANUAL, padre) {}

BOOL CDlgOrientacionManual::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  if (!ComprobarProyectoAbierto() || !ObtenerFicheroBases(rutaBases)) {
    EndDialog(RESULTADO_ABANDONADO);
    return TRUE;
  }
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", g_AlturaInstrumento);
  alturaAparato = texto;
  estacion = g_NombreEstacion;
  // The correction is kept in gons and shown in the display unit; OnOK converts it back the same
  // way.
  std::snprintf(texto, sizeof texto, "%0.4lf",
                ConvertirAnguloDesdeGon(g_UnidadAngular, g_CorreccionOrientacion));
  correccion = texto;
  SetWindowText(ObtenerMensaje(2, 2, 18));
  SetDlgItemText(IDC_OM_ETIQUETA_ALTURA, ObtenerMensaje(2, 2, 8));
  SetDlgItemText(IDC_OM_ETIQUETA_CORRECCION, ObtenerMensaje(2, 2, 19));
  SetDlgItemText(IDC_OM_ETIQUETA_ESTACION, ObtenerMensaje(2, 2, 9));
  UpdateData(FALSE);
  return TRUE;
}

void CDlgOrientacionManual::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  ComprobarCampo(dx, IDC_OM_ALTURA, {.tipo = VALIDAR_REAL});
  DDX_Text(dx, IDC_OM_ALTURA, alturaAparato);
  ComprobarCampo(dx, IDC_OM_ESTACION,
                 {.tipo = VALIDAR_NOMBRE_FICHERO, .minEntero = 1, .maxEntero = kLargoNombreBase});
  DDX_Text(dx, IDC_OM_ESTACION, estacion);
  // The limit is converted as well, because the typed value is in the display unit and not in
  // gons.
  ComprobarCampo(dx, IDC_OM_CORRECCION,
                 {.tipo = VALIDAR_REAL,
                  .minReal = 0.0,
                  .maxReal = ConvertirAnguloDesdeGon(g_UnidadAngular, kCorreccionMaxima)});
  DDX_Text(dx, IDC_OM_CORRECCION, correccion);
}

BOOL CDlgOrientacionManual::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_OM_ELEGIR_BASE && HIWORD(wParam) == BN_CLICKED) {
    ElegirBase();
    return TRUE;
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// The fields are read first because the closing UpdateData(FALSE) rewrites all of them; without
// that, a height typed since opening would go back to its earlier text. Cancelling the listing, or
// choosing a record without a name, keeps the typed station.
void CDlgOrientacionManual::ElegirBase() {
  UpdateData(TRUE);
  CDlgListado listado(this);
  listado.EstablecerFichero(LISTADO_BASES, rutaBases);
  listado.ActivarSeleccion();
  if (listado.DoModal() == IDOK && listado.BaseElegida().nombre[0])
    estacion = listado.BaseElegida().nombre;
  UpdateData(FALSE);
}

void CDlgOrientacionManual::OnOK() {
  if (!UpdateData(TRUE)) return;
  char nombre[kLargoNombreBase + 1];
  std::snprintf(nombre, sizeof nombre, "%s", static_cast<const char*>(estacion));
  int indice = 0;
  esBase = 0;
  // A name that is not in the file is an ordinary station, not an error. A name that is found but
  // cannot be read stops here, so it is not set up at 0, 0, 0 by mistake.
  if (BuscarIndiceBase(nombre, rutaBases, &indice)) {
    if (!LeerBasePorNombre(&base, rutaBases, nombre, 0)) {
      MostrarMensajeError(ObtenerMensaje(2, 7, 91));
      return;
    }
    esBase = 1;
  }
  if (esBase) {
    std::snprintf(g_NombreEstacion, sizeof g_NombreEstacion, "%s", base.nombre);
    g_CoordenadasEstacion = RegPunto3D{base.x, base.y, base.z};
    g_FactorEscala = base.factorEscala;
    g_EstacionOrientada = 1;
  } else {
    std::snprintf(g_NombreEstacion, sizeof g_NombreEstacion, "%s", nombre);
    g_CoordenadasEstacion = RegPunto3D{0.0, 0.0, 0.0};
    g_FactorEscala = 1.0;
    g_EstacionOrientada = 0;
  }
  // strtod gives 0 for a text without a number.
  g_AlturaInstrumento = std::strtod(alturaAparato, nullptr);
  g_CorreccionOrientacion =
      ConvertirAnguloAGon(g_UnidadAngular, std::strtod(correccion, nullptr));
  g_EstacionNueva = 1;
  EndDialog(IDOK);
}
