/*
 * Takes the two ends of a straight and its start chainage, and appends the straight to the
 * alignment file named by EstablecerFicheroEje. DoModal first obtains an oriented station, without
 * which the fields do not open. The buttons put a picked point into the edits, but DoDataExchange
 * reads those edits again on OK, so a later correction by hand counts. GrabarEje then builds two
 * records from the members, and OK closes the screen only when they have been written.
 */
#include "collection/DlgTomarEje.h"

#include <cstdio>

#include "collection/EntradasRecogida.h"
#include "collection/TomaEje.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/ValidacionValores.h"
#include "project/Proyecto.h"
#include "resources/dialogos/TomarEje.h"

namespace {

// DoModal results of the orientation screen that leave no station.
constexpr int ORIENTACION_ABANDONADA = -2000;

void PonerCoordenadas(CWnd* dialogo, const RegPunto3D& punto, int idX, int idY, int idZ) {
  char texto[64];
  const double valores[3] = {punto.X, punto.Y, punto.Z};
  const int ids[3] = {idX, idY, idZ};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(texto, sizeof texto, "%0.3lf", valores[i]);
    dialogo->SetDlgItemText(ids[i], texto);
  }
}

}  // namespace

CDlgTomarEje::CDlgTomarEje(CWnd* padre) : CDlgBase(IDD_TOMAR_EJE, padre) {}

// Returns 1 at once if the user keeps the current oriented station. Otherwise the orientation
// screen runs, and the station globals are checked again afterwards, because its result alone does
// not prove that a station was set.
int CDlgTomarEje::ConfirmarEstacionActual() {
  if (g_NombreEstacion[0] && g_EstacionOrientada) {
    char pregunta[800];
    std::snprintf(pregunta, sizeof pregunta, "%s\n%s:\t%s\n%s:\t%0.3lf\n%s",
                  ObtenerMensaje(0, 4, 125), ObtenerMensaje(2, 1, 6), g_NombreEstacion,
                  ObtenerMensaje(2, 2, 8), g_AlturaInstrumento, ObtenerMensaje(0, 4, 126));
    if (MostrarPregunta(pregunta)) return 1;
  }
  // The field book is looked up before the orientation screen runs, so RegistrarEstacionActual
  // gets the path and flag as they stood then; hayLibro is 0 without a project.
  char libro[260] = "";
  const int hayLibro = g_RutaProyecto[0] &&
                       ObtenerComponenteProyecto(libro, COMPONENTE_LECTURAS, g_RutaProyecto) == 1;
  const int resultado = EjecutarOrientacion();
  if (resultado == ORIENTACION_ABANDONADA || resultado == IDCANCEL) return 0;
  if (!g_NombreEstacion[0] || !g_EstacionOrientada) return 0;
  RegistrarEstacionActual(libro, hayLibro);
  return 1;
}

BOOL CDlgTomarEje::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(0, 1, 29));
  CDlgBase::OnInitDialog();
  // The ends' coordinates and the start chainage are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_X_INICIAL, IDC_Y_INICIAL, IDC_Z_INICIAL, IDC_X_FINAL,
                               IDC_Y_FINAL, IDC_Z_FINAL, IDC_PK_INICIAL});
  inicioTomado_ = finTomado_ = 0;
  SetDlgItemText(IDC_TITULO_PK, ObtenerMensaje(2, 2, 33));
  SetDlgItemText(IDC_PT_FINAL, ObtenerMensaje(2, 2, 91));
  SetDlgItemText(IDC_PT_INICIAL, ObtenerMensaje(2, 2, 90));
  SetDlgItemText(IDC_CANCELAR_EJE, ObtenerMensaje(0, 1, 35));
  return TRUE;
}

intptr_t CDlgTomarEje::DoModal() {
  // The station check comes before the fields: without an oriented station the screen
  // does not open.
  if (!ConfirmarEstacionActual()) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 22));
    return IDCANCEL;
  }
  return CDlgBase::DoModal();
}

void CDlgTomarEje::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  if (!dx->m_bSaveAndValidate) return;
  // Whatever the picker gave, the edits as they stand decide.
  RegPunto3D inicio{}, fin{};
  // One table ties each edit to its variable. The ends go into locals and reach inicio_ and fin_
  // only if no field failed, while pkInicial_ is filled directly.
  const struct {
    int id;
    double* valor;
  } campos[] = {{IDC_X_INICIAL, &inicio.X},   {IDC_Y_INICIAL, &inicio.Y},
                {IDC_Z_INICIAL, &inicio.Z},   {IDC_X_FINAL, &fin.X},
                {IDC_Y_FINAL, &fin.Y},        {IDC_Z_FINAL, &fin.Z},
                {IDC_PK_INICIAL, &pkInicial_}};
  for (const auto& campo : campos) {
    ComprobarCampo(dx, campo.id, {.tipo = VALIDAR_REAL});
    DDX_Text(dx, campo.id, *campo.valor);
  }
  if (dx->Failed()) return;
  inicio_ = inicio;
  fin_ = fin;
}

BOOL CDlgTomarEje::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_PT_INICIAL:
        TomarPunto(&inicio_, &inicioTomado_, IDC_X_INICIAL, IDC_Y_INICIAL, IDC_Z_INICIAL);
        break;
      case IDC_PT_FINAL:
        TomarPunto(&fin_, &finTomado_, IDC_X_FINAL, IDC_Y_FINAL, IDC_Z_FINAL);
        break;
      case IDC_CANCELAR_EJE:
        // The screen's own cancel button is turned into IDCANCEL, so it takes the same way out as
        // the standard one.
        return CDlgBase::OnCommand(MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      default:
        break;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgTomarEje::TomarPunto(RegPunto3D* punto, int* tomado, int idX, int idY, int idZ) {
  // The picker works on a copy: if it is left without a point, the old point and its edits stay.
  RegPunto3D elegido = *punto;
  if (LeerPuntoCampo(&elegido, 0) != 1) return;
  *punto = elegido;
  *tomado = 1;
  PonerCoordenadas(this, elegido, idX, idY, idZ);
}

int CDlgTomarEje::GrabarEje() {
  RegElementoEje registros[2];
  ConstruirRectaEje(pkInicial_, inicio_, fin_, registros);
  const int resultado = AnadirRectaEje(fichero_.c_str(), registros);
  if (resultado == RECTA_ANADIDA) return 1;
  // RECTA_PK_ANTERIOR has its own message, 90; the other failures share 23. Returning 0 keeps OnOK
  // from closing, so the entries can be corrected.
  MostrarMensajeError(ObtenerMensaje(2, 8, resultado == RECTA_PK_ANTERIOR ? 90 : 23));
  return 0;
}

void CDlgTomarEje::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!GrabarEje()) return;
  CDlgBase::OnOK();
}
