// The options screen: template resources/dialogos/Opciones.rc.
#include "instrument/ajustes/DlgOpciones.h"

#include "core/CatalogoMensajes.h"
#include "core/ValidacionValores.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/ajustes/AjustesConfiguracion.h"
#include "resources/dialogos/Opciones.h"

namespace {

// A distance or a tolerance: a real number of 0 or more, without a maximum.
constexpr RegValidacionEdicion REAL_NO_NEGATIVO{.tipo = VALIDAR_REAL, .minReal = 0.0};

}  // namespace

CDlgOpciones::CDlgOpciones(CWnd* padre) : CDlgBase(IDD_OPCIONES, padre) {}

// The stored record is turned into the member variables, and UpdateData(FALSE) at the end moves
// them to the controls. OnOK makes the opposite conversions, so a change to one side needs the
// same change on the other.
BOOL CDlgOpciones::OnInitDialog() {
  AnadirBotonCancelar();
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 1, 68));
  // A record of the screen's own, read before the screen covers the display.
  const int leida = CargarConfiguracion(&copia);
  CDlgBase::OnInitDialog();
  // Tolerances and the nearness distance are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(
      this, {IDC_OPC_TOLERANCIA_LONGITUDINAL, IDC_OPC_TOLERANCIA_ANGULAR, IDC_OPC_CERCANO});
  // Without a record there is nothing to show or edit, so the screen ends as cancelled before any
  // member is filled.
  if (!leida) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // OnOK reads these texts back, so three decimals are also what it stores: 0.0126 is shown, and
  // then saved, as 0.013.
  toleranciaLongitudinal.Format("%0.3lf", copia.toleranciaLongitudinal);
  // The member named angular carries the record's transversal tolerance, and OnOK returns it to
  // that same field.
  toleranciaAngular.Format("%0.3lf", copia.toleranciaTransversal);
  cercano.Format("%0.3lf", copia.distanciaModoCercano);
  // Flags are reduced to 0 or 1, the two states of a check box; a stored 5 ticks the box and is
  // saved as 1.
  nivelMar = copia.reduccionNivelMar != 0;
  esfericidad = copia.correccionEsfericidad != 0;
  barraEstado = copia.lecturaContinua != 0;
  modoFino = copia.modoFino != 0;
  compensadores = copia.controlCompensador != 0;
  avisarAzimut = copia.avisarAzimutCorrecto != 0;
  prolongarEje = copia.prolongarEje != 0;
  almacenar = copia.almacenarReplanteados != 0;
  // A stored mode other than MODO_MAPA selects the bubble button, and OK then stores MODO_BURBUJA.
  representacion = copia.modoRepresentacion == MODO_MAPA ? 0 : 1;
  EstablecerTextos(this, {{IDC_OPC_GRUPO_CORRECCIONES, 11, 15},
                          {IDC_OPC_NIVEL_MAR, 11, 14},
                          {IDC_OPC_ESFERICIDAD, 1, 49},
                          {IDC_OPC_GRUPO_HABILITAR, 11, 16},
                          {IDC_OPC_BARRA_ESTADO, 11, 17},
                          {IDC_OPC_MODO_FINO, 10, 70},
                          {IDC_OPC_COMPENSADORES, 11, 12},
                          {IDC_OPC_GRUPO_REPLANTEO, 2, 23},
                          {IDC_OPC_GRUPO_TOLERANCIAS, 1, 50},
                          {IDC_OPC_ETIQUETA_LONGITUDINAL, 11, 13},
                          {IDC_OPC_ETIQUETA_ANGULAR, 5, 3},
                          {IDC_OPC_GRUPO_REPRESENTACION, 11, 2},
                          {IDC_OPC_MODO_MAPA, 11, 3},
                          {IDC_OPC_MODO_BURBUJA, 11, 4},
                          {IDC_OPC_ETIQUETA_CERCANO, 11, 5},
                          {IDC_OPC_AVISAR_AZIMUT, 11, 6},
                          {IDC_OPC_PROLONGAR_EJE, 10, 26},
                          {IDC_OPC_ALMACENAR, 10, 69}});
  // Without the instrument's tilt the compensator check is kept as stored.
  if (!EquipoSoportaTilt()) GetDlgItem(IDC_OPC_COMPENSADORES)->EnableWindow(FALSE);
  // The members were filled after the base class's OnInitDialog, so this call is what brings their
  // values to the controls.
  UpdateData(FALSE);
  return TRUE;
}

// Runs in both directions: UpdateData(FALSE) fills the controls and UpdateData(TRUE) reads them.
// Members read before a field that fails its check may already hold new values, which stores
// nothing because OnOK returns at once.
void CDlgOpciones::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Check(dx, IDC_OPC_NIVEL_MAR, nivelMar);
  DDX_Check(dx, IDC_OPC_ESFERICIDAD, esfericidad);
  DDX_Check(dx, IDC_OPC_BARRA_ESTADO, barraEstado);
  DDX_Check(dx, IDC_OPC_MODO_FINO, modoFino);
  DDX_Check(dx, IDC_OPC_COMPENSADORES, compensadores);
  // Each check stands just before the transfer of its own field. Zero is accepted, -0.5 is not.
  ComprobarCampo(dx, IDC_OPC_TOLERANCIA_LONGITUDINAL, REAL_NO_NEGATIVO);
  DDX_Text(dx, IDC_OPC_TOLERANCIA_LONGITUDINAL, toleranciaLongitudinal);
  ComprobarCampo(dx, IDC_OPC_TOLERANCIA_ANGULAR, REAL_NO_NEGATIVO);
  DDX_Text(dx, IDC_OPC_TOLERANCIA_ANGULAR, toleranciaAngular);
  // The control named is the first of its radio group and the member is the position in it, so the
  // map button has to stay first: 0 map, 1 bubble.
  DDX_Radio(dx, IDC_OPC_MODO_MAPA, representacion);
  // The near-mode distance is checked like the tolerances: a negative or unreadable one
  // would leave stake-out in near mode, or never in it.
  ComprobarCampo(dx, IDC_OPC_CERCANO, REAL_NO_NEGATIVO);
  DDX_Text(dx, IDC_OPC_CERCANO, cercano);
  DDX_Check(dx, IDC_OPC_AVISAR_AZIMUT, avisarAzimut);
  DDX_Check(dx, IDC_OPC_PROLONGAR_EJE, prolongarEje);
  DDX_Check(dx, IDC_OPC_ALMACENAR, almacenar);
}

void CDlgOpciones::OnOK() {
  // Everything is checked before anything is stored, in memory too.
  if (!UpdateData(TRUE)) return;
  // The change is applied to the record that the function hands over, not to copia, and it sets
  // just the fields this screen edits.
  const int guardado = GuardarCambiosConfiguracion(
      [this](RegConfiguracion& c) {
        c.reduccionNivelMar = nivelMar ? 1 : 0;
        c.correccionEsfericidad = esfericidad ? 1 : 0;
        c.lecturaContinua = barraEstado ? 1 : 0;
        c.modoFino = modoFino ? 1 : 0;
        // A disabled check box is still transferred, so without tilt support this writes back the
        // state loaded at the opening.
        c.controlCompensador = compensadores ? 1 : 0;
        c.avisarAzimutCorrecto = avisarAzimut ? 1 : 0;
        c.prolongarEje = prolongarEje ? 1 : 0;
        c.almacenarReplanteados = almacenar ? 1 : 0;
        c.toleranciaLongitudinal = TextoAReal(toleranciaLongitudinal);
        c.toleranciaTransversal = TextoAReal(toleranciaAngular);
        c.modoRepresentacion = representacion == 0 ? MODO_MAPA : MODO_BURBUJA;
        c.distanciaModoCercano = TextoAReal(cercano);
      },
      6, 28);
  // When saving fails the screen stays open with the typed values, so OK can be pressed again.
  if (guardado) CDlgBase::OnOK();
}
