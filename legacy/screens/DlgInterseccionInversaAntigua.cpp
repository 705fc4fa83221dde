// The older resection station and resection result screens.
#include "legacy/screens/DlgInterseccionInversaAntigua.h"

#include <cstdio>
#include <cstdlib>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/EstacionLecturas.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/OperacionesEquipo.h"
#include "legacy/screens/ResultadosPantalla.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/InterseccionInversaAntigua.h"
#include "setup/pantallas/DlgInterseccionInversa.h"
#include "setup/pantallas/DlgSistemaProyeccion.h"
#include "setup/pantallas/EleccionBase.h"

namespace {

// Runs the dialogs on both sides of a resection. The first checks a station name and an instrument
// height, then opens the projection choice and the resection screen in turn and closes according
// to how the latter ends. The second shows a station computed elsewhere, and accepting it stores
// the base, sets the scale factor and orients the instrument. The two share state through globals:
// both write g_AlturaInstrumento, while g_NombreEstacion is only read here, so it must be set
// before a result is accepted.
constexpr int kLargoNombreBase = 32;
// The scale factors a station may keep; the bounds hold despite binary rounding.
constexpr double kFactorMinimo = 0.9;
constexpr double kFactorMaximo = 1.1;
// The margin widens the accepted range to about 0.8999999991 to 1.1000000011, so a typed 0.9 or
// 1.1 passes whatever its binary rounding, while 1.100001 is still refused.
constexpr double kHolguraRelativa = 1e-9;
// A residual correction above this is announced (gons).
constexpr double kResiduoAnunciado = 0.001;

}  // namespace

// ---- "Base Estación" ----

CDlgBaseEstacion::CDlgBaseEstacion(CWnd* padre) : CDlgBase(IDD_BASE_ESTACION, padre) {}

// The two text members are filled before the base call because its initial data exchange copies
// them into the controls. The labels are set after it, when the controls exist.
BOOL CDlgBaseEstacion::OnInitDialog() {
  ActivarTeclado(g_Configuracion->tecladoAlFoco);  // the keyboard on focus, as configured
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerPantallaCompleta(false);
  EstablecerTitulo(ObtenerMensaje(3, 9, 46));
  alturaAparato.Format("%0.3lf", g_AlturaInstrumento);
  // With no current station the name field is left as it was.
  if (g_NombreEstacion[0]) nombre = g_NombreEstacion;
  CDlgBase::OnInitDialog();
  // The instrument height is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_BE_ALTURA});
  SetDlgItemText(IDC_BE_ETIQUETA_ALTURA, ObtenerMensaje(3, 9, 47));
  SetDlgItemText(IDC_BE_ETIQUETA_NOMBRE, ObtenerMensaje(3, 9, 46));
  return TRUE;
}

void CDlgBaseEstacion::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Text(dx, IDC_BE_ALTURA, alturaAparato);
  DDX_Text(dx, IDC_BE_NOMBRE, nombre);
}

BOOL CDlgBaseEstacion::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_BE_ELEGIR && HIWORD(wParam) == BN_CLICKED) {
    ElegirBase();
    return TRUE;
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// Cancelling the table or picking an empty name leaves both fields untouched. The length limit is
// not applied here; OnOK checks the name however it was entered.
void CDlgBaseEstacion::ElegirBase() {
  char rutaBases[TAM_RUTA];
  if (!ObtenerFicheroBases(rutaBases)) return;
  // The controls are read first because the later UpdateData(FALSE) rewrites both fields: without
  // this, a height typed just before choosing a base would be lost.
  UpdateData(TRUE);
  char elegida[72] = "";
  if (ElegirBaseDeTabla(rutaBases, elegida) && elegida[0]) {
    nombre = elegida;
    UpdateData(FALSE);
  }
}

// Each failed check returns with the dialog still open, and nothing global changes until both the
// name and the height have passed.
void CDlgBaseEstacion::OnOK() {
  char rutaBases[TAM_RUTA], rutaLecturas[TAM_RUTA];
  // The paths are not used further in this method; obtaining them is the condition for going on,
  // since the station needs both a bases file and a readings file.
  if (!ObtenerFicheroBases(rutaBases) || !ObtenerFicheroLecturas(rutaLecturas)) return;
  UpdateData(TRUE);
  if (nombre.IsEmpty()) {
    MostrarMensajeError(ObtenerMensaje(3, 9, 48));
    return;
  }
  // The name goes into the bases file and the field book; the height into the station.
  if (!ValidarValorEdicion({.texto = nombre,
                            .idControl = IDC_BE_NOMBRE,
                            .tipo = VALIDAR_NOMBRE_FICHERO,
                            .minEntero = 1,
                            .maxEntero = kLargoNombreBase}) ||
      !ValidarNombreIntroducido(nombre)) {
    GotoDlgCtrl(GetDlgItem(IDC_BE_NOMBRE));
    return;
  }
  // The text must pass the general check and also convert to a number. If either fails, the focus
  // goes back to the height field.
  double altura = 0.0;
  if (!ValidarValorEdicion(
          {.texto = alturaAparato, .idControl = IDC_BE_ALTURA, .tipo = VALIDAR_REAL}) ||
      !LeerNumeroDecimal(alturaAparato, &altura)) {
    GotoDlgCtrl(GetDlgItem(IDC_BE_ALTURA));
    return;
  }
  // The height becomes the current one before the next screens open, so it stays in force even if
  // the projection or the resection is then cancelled.
  g_AlturaInstrumento = altura;
  CDlgSistemaProyeccion proyeccion(this);
  // Cancelling the projection returns to this dialog with its fields intact, so the user can
  // correct them and accept again.
  if (proyeccion.DoModal() == IDCANCEL) return;
  CDlgInterseccionInversa inversa(this);
  inversa.FijarEstacion(nombre, altura);
  inversa.FijarSistemaProyeccion(proyeccion.Resultado());
  const int resultado = static_cast<int>(inversa.DoModal());
  // Cancelling or abandoning the resection closes this dialog as cancelled, and an accepted result
  // closes it as accepted. Any other result leaves it open for another attempt.
  if (resultado == IDCANCEL || resultado == RESULTADO_ABANDONADO) {
    CDlgBase::OnCancel();
  } else if (ResultadoAceptado(resultado)) {
    CDlgBase::OnOK();
  }
}

// ---- "Resultado Int. Inversa" ----

CDlgResultadoInterseccionInversa::CDlgResultadoInterseccionInversa(CWnd* padre)
    : CDlgBaseSimple(IDD_RESULTADO_INVERSA, padre) {}

// Must be called before the dialog is run, because OnInitDialog formats the fields from these
// values. Otherwise the defaults are shown: a station at 0, 0, 0 and a factor of 1.
void CDlgResultadoInterseccionInversa::EstablecerResultado(const RegPunto3D& punto,
                                                           double calculado, double anamorfosis,
                                                           double angulo, double altura) {
  estacion = punto;
  factorCalculado = calculado;
  factorAnamorfosis = anamorfosis;
  anguloOrientacion = angulo;
  alturaInstrumento = altura;
}

// Here the base call comes first and the texts are formatted after it, so the closing
// UpdateData(FALSE) is what puts them on the screen.
BOOL CDlgResultadoInterseccionInversa::OnInitDialog() {
  CDlgBaseSimple::OnInitDialog();
  // The scale factor is a number: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_RI_ESCALA});
  x.Format("%0.3lf", estacion.X);
  y.Format("%0.3lf", estacion.Y);
  z.Format("%0.3lf", estacion.Z);
  escala.Format("%0.6lf", factorCalculado);
  modoEscala = kCalculo;
  // Keeps the radio buttons in step with modoEscala. The call clears every id between the first
  // and the last, so the three ids must stay consecutive.
  CheckRadioButton(IDC_RI_CALCULO, IDC_RI_PLANAS, IDC_RI_CALCULO);
  UpdateData(FALSE);
  return TRUE;
}

void CDlgResultadoInterseccionInversa::DoDataExchange(CDataExchange* dx) {
  CDlgBaseSimple::DoDataExchange(dx);
  DDX_Text(dx, IDC_RI_X, x);
  DDX_Text(dx, IDC_RI_Y, y);
  DDX_Text(dx, IDC_RI_Z, z);
  DDX_Text(dx, IDC_RI_ESCALA, escala);
}

BOOL CDlgResultadoInterseccionInversa::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_RI_CALCULO:
        ElegirEscala(kCalculo);
        return TRUE;
      case IDC_RI_ANAMORFOSIS:
        ElegirEscala(kAnamorfosis);
        return TRUE;
      case IDC_RI_PLANAS:
        ElegirEscala(kPlanas);
        return TRUE;
      case IDC_RI_CANCELAR:
        OnCancel();
        return TRUE;
      default:
        break;
    }
  }
  return CDlgBaseSimple::OnCommand(wParam, lParam);
}

// Choosing a mode overwrites any factor typed by hand. A mode that is neither kCalculo nor
// kAnamorfosis gives 1.0, shown as 1.000000.
void CDlgResultadoInterseccionInversa::ElegirEscala(int modo) {
  UpdateData(TRUE);
  modoEscala = modo;
  const double factor = modo == kCalculo       ? factorCalculado
                        : modo == kAnamorfosis ? factorAnamorfosis
                                               : 1.0;
  // OnOK reads the factor back from this text, so the value applied has six decimals: a computed
  // 0.99960049 is shown and used as 0.999600.
  escala.Format("%0.6lf", factor);
  UpdateData(FALSE);
}

// The base takes its name from g_NombreEstacion and its coordinates from the result, not from the
// edit fields. The record is initialised first so that the fields not set here hold defined
// values.
int CDlgResultadoInterseccionInversa::GuardarBaseEstacion(double factor) {
  RegBase base;
  InicializarRegBase(&base);
  std::snprintf(base.nombre, sizeof base.nombre, "%s", g_NombreEstacion);
  base.x = estacion.X;
  base.y = estacion.Y;
  base.z = estacion.Z;
  base.factorEscala = factor;
  char rutaBases[TAM_RUTA] = "";
  // Without a bases file in the project nothing is written, and the 0 makes OnOK show its error
  // message.
  if (ObtenerComponenteProyecto(rutaBases, COMPONENTE_BASES, g_RutaProyecto) != 1) return 0;
  // An existing base of the name is replaced in the same rewrite that keeps the file in
  // name order: the file holds the old base or the new one, never neither.
  int indice = 0;
  if (BuscarIndiceBaseEnFichero(g_NombreEstacion, rutaBases, &indice) && indice >= 0) {
    return ReemplazarRegistro(rutaBases, TIPO_FICHERO_BASES, sizeof(RegBase), indice, &base,
                              CompararNombresBase);
  }
  return InsertarRegistro(rutaBases, TIPO_FICHERO_BASES, sizeof(RegBase), &base,
                          CompararNombresBase);
}

void CDlgResultadoInterseccionInversa::OnOK() {
  UpdateData(TRUE);
  double factor = 0.0;
  // Text that is not a number, or a factor outside the limits, keeps the dialog open before any
  // global or file has changed.
  if (!LeerNumeroDecimal(escala, &factor) || factor < kFactorMinimo * (1.0 - kHolguraRelativa) ||
      factor > kFactorMaximo * (1.0 + kHolguraRelativa)) {
    MostrarMensajeError(ObtenerMensaje(2, 6, 56));
    return;
  }
  g_CoordenadasEstacion = estacion;
  // The outcome of the store only decides the message. The station coordinates, the factor and the
  // orientation are applied either way.
  if (GuardarBaseEstacion(factor)) {
    MostrarInformacion(ObtenerMensaje(2, 8, 59));
  } else {
    MostrarMensajeError(ObtenerMensaje(2, 6, 57));
  }
  g_FactorEscala = factor;
  AplicarOrientacion();
  EndDialog(IDOK);
}

void CDlgResultadoInterseccionInversa::AplicarOrientacion() {
  g_AlturaInstrumento = alturaInstrumento;
  // The circle is set before the angles are read, so the reading below already reflects the new
  // orientation and only the residue is left as a correction.
  OrientarEquipo(anguloOrientacion);
  // The correction is what the instrument reports now; without a reading none is known,
  // and a correction of an earlier set-up would turn every reading of this one.
  double correccion = 0.0;
  double hz = 0.0, v = 0.0;
  // The reading is tried only when the instrument can be read, and hz is used only when that
  // reading succeeds.
  if (PuedeLeerAparato() && LeerAngulosEquipo(&hz, &v)) {
    // With a wanted angle of 100 and a reading of 99.95, the correction is 0.05 gon, well above
    // the 0.001 that triggers the announcement.
    correccion = NormalizarAngulo(anguloOrientacion - hz);
  }
  g_CorreccionOrientacion = g_CorreccionOrientacionLecturas = correccion;
  if (correccion > kResiduoAnunciado * (1.0 + kHolguraRelativa)) {
    char texto[128];
    // Only the message is converted to the user's angular unit; the stored corrections stay in
    // gons.
    std::snprintf(texto, sizeof texto, "Se ha establecido una corrección horizontal de %0.3lf",
                  ConvertirAnguloDesdeGon(g_UnidadAngular, correccion));
    MostrarInformacion(texto);
  }
  // Both flags are set even when no reading was possible and the correction is zero.
  g_EstacionNueva = 1;
  g_EstacionOrientada = 1;
}
