// The top and toe of slope set-up: template resources/dialogos/CabezasPies.rc.
#include "roadstakeout/DlgCabezasPies.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "alignment/FicheroEje.h"
#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "project/Proyecto.h"
#include "resources/dialogos/CabezasPies.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadstakeout/TransversalActual.h"

namespace {

PantallaReplanteoCabezasPies g_PantallaReplanteo = nullptr;

// The static is built on first use and shared by every opening of the set-up. The returned
// reference is writable: OnOK changes the values in place.
RegValoresCabezasPies& Guardados() {
  static RegValoresCabezasPies valores;
  return valores;
}

// The optional slopes, as ratios (horizontal over vertical): from 1:1000 to 100:1.
constexpr double RELACION_MINIMA_TALUD = 0.001;
constexpr double RELACION_MAXIMA_TALUD = 100.0;
// The last chainage of the alignment may be passed by this much (m).
constexpr double MARGEN_PK_FINAL = 0.001;

// Both ways take the same entries. The dialog needs them before DoModal, because its start runs
// inside that call.
int EjecutarPantallaReplanteo(const RegEntradasCabezasPies& entradas) {
  if (g_PantallaReplanteo) return g_PantallaReplanteo(entradas);
  CDlgReplanteoCabezasPies pantalla;
  pantalla.EstablecerDatos(entradas);
  return static_cast<int>(pantalla.DoModal());
}

}  // namespace

void FijarReplanteoCabezasPies(PantallaReplanteoCabezasPies pantalla) {
  g_PantallaReplanteo = pantalla;
}

CDlgCabezasPies::CDlgCabezasPies(CWnd* padre) : CDlgPkReplanteo(IDD_CABEZAS_PIES, padre) {
  modoReferencia_ = Guardados().modoReferencia;
}

const RegValoresCabezasPies& CDlgCabezasPies::ValoresGuardados() {
  return Guardados();
}

void CDlgCabezasPies::ReiniciarValoresGuardados() {
  Guardados() = RegValoresCabezasPies{};
}

// ---- Start -------------------------------------------------------------------------------

BOOL CDlgCabezasPies::OnInitDialog() {
  // Calls CDlgBaseSimple directly, so any start code of CDlgPkReplanteo is passed over; the
  // loading is done by CargarDatos below.
  CDlgBaseSimple::OnInitDialog();
  // The chainage, the set-back and the two slopes are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this,
                        {IDC_CPS_INICIAL, IDC_CPS_RETRANQUEO, IDC_CPS_DESMONTE, IDC_CPS_TERRAPLEN});
  if (!CargarDatos()) {
    // Closed as if cancelled once the start has ended.
    PostMessage(WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  SetWindowText(ObtenerMensaje(2, 2, 32));
  PonerEtiquetas();
  UpdateData(FALSE);
  return TRUE;
}

void CDlgCabezasPies::PonerEtiquetas() {
  const struct {
    int id, f, g, i;
  } textos[] = {{IDC_CPS_ETIQUETA_INICIAL, 2, 2, 33},
                {IDC_CPS_PEDIR_CODIGO, 2, 2, 58},
                {IDC_CPS_ETIQUETA_DESMONTE, 2, 9, 143},
                {IDC_CPS_ETIQUETA_TERRAPLEN, 2, 9, 144},
                {IDC_CPS_GRUPO_REFERENCIA, 2, 9, 145},
                {IDC_CPS_AUTOMATICA, 2, 9, 146},
                {IDC_CPS_CODIGO, 2, 2, 86},
                {IDC_CPS_CANCELAR, 2, 1, 35}};
  for (const auto& t : textos) SetDlgItemText(t.id, ObtenerMensaje(t.f, t.g, t.i));
  char sufijo[16] = "";
  // The suffix names the unit in which both slopes are typed, the same g_UnidadPendiente that
  // ValidarDatos and OnOK convert from.
  SufijoUnidadPendiente(g_UnidadPendiente, sufijo);
  char grupo[300];
  std::snprintf(grupo, sizeof grupo, "%s%s", ObtenerMensaje(2, 9, 142), sufijo);
  SetDlgItemText(IDC_CPS_GRUPO_TALUDES, grupo);
}

int CDlgCabezasPies::CargarDatos() {
  char eje[TAM_RUTA] = "";
  if (!ObtenerFicheroEje(eje, 1)) return 0;
  if (!LeerRangoPkEje(eje, &primerPk_, &ultimoPk_)) return 0;
  ficheros_.Vaciar();
  if (!CargarFicheros() || ficheros_.ObtenerNumElementos() == 0) {
    MostrarAviso(ObtenerMensaje(2, 8, 42));
    return 0;
  }
  // This exchange comes before the defaults are set: it copies the controls into the members and
  // would overwrite them. It also makes sure combo_ is bound to its control before the list is
  // filled.
  UpdateData(TRUE);
  // OnCambioTransversal uses the combo's position as an index into ficheros_, so both are emptied
  // and refilled together and must keep the same order.
  combo_.ResetContent();
  LlenarCombo(&combo_, 0, 0);
  // A current file of another project is not offered: the file shown is the one used.
  OnCambioTransversal();
  inicial_ = FormatoValorPk(primerPk_);
  // Both slopes start at 1:1, written in the current unit: 100 in per cent. Like the chainage and
  // the set-back, they start afresh on each load; only the three values below come from the
  // remembered ones.
  desmonte_ = terraplen_ = FormatoValorPk(ConvertirPendienteDesdeRelacion(g_UnidadPendiente, 1.0));
  retranqueo_ = "0.000";
  const RegValoresCabezasPies& g = Guardados();
  pedirNombre_ = g.pedirNombre;
  modoReferencia_ = g.modoReferencia;
  codigo_ = g.codigo;
  UpdateData(FALSE);
  return 1;
}

void CDlgCabezasPies::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Control(dx, IDC_CPS_TRANSVERSAL, combo_);
  DDX_Text(dx, IDC_CPS_INICIAL, inicial_);
  DDX_Text(dx, IDC_CPS_RETRANQUEO, retranqueo_);
  DDX_Text(dx, IDC_CPS_DESMONTE, desmonte_);
  DDX_Text(dx, IDC_CPS_TERRAPLEN, terraplen_);
  DDX_Text(dx, IDC_CPS_TEXTO_CODIGO, codigo_);
  DDX_Check(dx, IDC_CPS_PEDIR_CODIGO, pedirNombre_);
  // The value is the position of the checked button in the group that starts at
  // IDC_CPS_AUTOMATICA, so the REFERENCIA_ constants have to follow the order of the buttons.
  DDX_Radio(dx, IDC_CPS_AUTOMATICA, modoReferencia_);
}

// ---- Events ------------------------------------------------------------------------------

void CDlgCabezasPies::OnCambioTransversal() {
  // GetCurSel gives -1 when nothing is selected; the current path then stays as it was.
  const int i = combo_.GetCurSel();
  if (i >= 0 && i < ficheros_.ObtenerNumElementos())
    FijarRutaTransversalActual(ficheros_.ObtenerElemento(i)->texto);
}

BOOL CDlgCabezasPies::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (id == IDC_CPS_CANCELAR && HIWORD(wParam) == BN_CLICKED) {
    OnCancel();
    return TRUE;
  }
  // Unlike the cancel button, this notification goes on to the base class as well.
  if (id == IDC_CPS_TRANSVERSAL && HIWORD(wParam) == CBN_SELCHANGE) OnCambioTransversal();
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

int CDlgCabezasPies::ValidarDatos() {
  UpdateData(TRUE);
  // The slope limits hold for the slope itself, whatever unit shows it: in per cent a
  // slope steeper than 1:1 is more than 100.
  const double a = ConvertirPendienteDesdeRelacion(g_UnidadPendiente, RELACION_MINIMA_TALUD);
  // The conversion can reverse the order of the limits. In per cent the ratio 0.001 becomes 100000
  // and 100 becomes 1, so the smaller and larger are picked after converting.
  const double b = ConvertirPendienteDesdeRelacion(g_UnidadPendiente, RELACION_MAXIMA_TALUD);
  const double minimo = std::min(a, b), maximo = std::max(a, b);
  // The checks stop at the first refused field, and pkInicial_ keeps its old value in that case.
  if (!ValidarReal(IDC_CPS_INICIAL, inicial_, primerPk_, ultimoPk_ + MARGEN_PK_FINAL) ||
      !ValidarReal(IDC_CPS_RETRANQUEO, retranqueo_, 0.0, SIN_LIMITE_REAL) ||
      !ValidarReal(IDC_CPS_DESMONTE, desmonte_, minimo, maximo) ||
      !ValidarReal(IDC_CPS_TERRAPLEN, terraplen_, minimo, maximo))
    return 0;
  pkInicial_ = LeerValorPk(inicial_);
  // With no current section file there is nothing to look the chainage up in, and the entries pass
  // on the field checks alone.
  if (g_RutaTransversalActual[0]) {
    // This set is local and serves just the check: the file is read again on each OK, and the
    // sections are not among the entries OnOK hands over.
    CConjuntoTransversales secciones;
    if (secciones.LeerOrdenado(g_RutaTransversalActual) <= 0) {
      MostrarMensajeError(ObtenerMensaje(2, 7, 64));
      return 0;
    }
    int indice = -1;
    if (!secciones.BuscarPuntoTransversalConPk(pkInicial_, secciones.vertices, &indice, 0,
                                               secciones.vertices.ObtenerNumElementos() - 1)) {
      MostrarAviso(ObtenerMensaje(2, 8, 44));
      return 0;
    }
  }
  return 1;
}

// The base OnOK is not called, since it would end the dialog; that keeps the set-up open for
// another run. The remembered values are written only after validation, so a refused entry leaves
// them unchanged.
void CDlgCabezasPies::OnOK() {
  if (!ValidarDatos()) return;
  RegValoresCabezasPies& g = Guardados();
  g.pedirNombre = pedirNombre_;
  // A radio group with no button checked gives -1; whatever is not the code mode is stored as
  // automatic.
  g.modoReferencia =
      modoReferencia_ == REFERENCIA_CODIGO ? REFERENCIA_CODIGO : REFERENCIA_AUTOMATICA;
  std::snprintf(g.codigo, sizeof g.codigo, "%.256s", codigo_.GetString());
  RegEntradasCabezasPies e;
  e.pk = pkInicial_;
  e.pedirNombre = g.pedirNombre;
  // Turns the typed slope into vertical over horizontal, positive for cut and negative for fill.
  // In per cent, 50 is the ratio 2, which gives 0.5 here and -0.5 in the fill line below. The
  // limits in ValidarDatos keep the ratio at 0.001 or more, so the division never meets zero.
  e.taludDesmonte = 1.0 / ConvertirPendienteARelacion(g_UnidadPendiente, LeerValorPk(desmonte_));
  e.taludTerraplen = -1.0 / ConvertirPendienteARelacion(g_UnidadPendiente, LeerValorPk(terraplen_));
  e.modoReferencia = g.modoReferencia;
  std::snprintf(e.codigo, sizeof e.codigo, "%.256s", g.codigo);
  e.retranqueo = LeerValorPk(retranqueo_);
  // Counted before the screen runs, so the number already includes it while it is open.
  ++pantallasAbiertas_;
  EjecutarPantallaReplanteo(e);
}

void CDlgCabezasPies::OnCancel() {
  // The IDCANCEL posted by a failed start ends here too.
  EndDialog(IDCANCEL);
}
