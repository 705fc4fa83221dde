// The data collection settings screen: template resources/dialogos/TomaDatos.rc.
#include "instrument/ajustes/DlgTomaDatos.h"

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "instrument/ajustes/AjustesConfiguracion.h"
#include "instrument/ajustes/DlgTeclaRapida.h"
#include "resources/dialogos/TomaDatos.h"

namespace {

// The readings per point the averaging takes, and the shortest interval of timed readings
// (seconds).
constexpr int LECTURAS_MINIMAS = 1;
// Both limits are included: 1 and 5 readings pass, 0 and 6 are refused.
constexpr int LECTURAS_MAXIMAS = 5;
constexpr int INTERVALO_MINIMO = 5;

// A pair of radio buttons: the first for a flag that is set.
int Posicion(int bandera) {
  // A set flag gives position 0 and a clear one gives 1, so the button of the set state must come
  // first in its group. OnOK applies the inverse.
  return bandera ? 0 : 1;
}

}  // namespace

CDlgTomaDatos::CDlgTomaDatos(CWnd* padre) : CDlgBase(IDD_TOMA_DATOS, padre) {}

BOOL CDlgTomaDatos::OnInitDialog() {
  AnadirBotonAceptar();
  EstablecerTitulo(ObtenerMensaje(2, 1, 58));
  RegConfiguracion c;
  const int leida = CargarConfiguracion(&c);
  CDlgBase::OnInitDialog();
  // The count and the interval of the repeated readings are numbers: the keyboard's numeric
  // keys.
  MarcarCamposNumericos(this, {IDC_TDA_MULTIPLES, IDC_TDA_INTERVALO});
  // The screen closes as cancelled, before the record's fields are used.
  if (!leida) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  sufijo = c.sufijoCodigo;
  automatica = c.anadirSufijo != 0;
  MostrarTecla(c.teclaCaptura);
  repeticiones = c.comprobarRepeticiones != 0;
  coordenadasEstaciones = c.calcularCoordenadasEstaciones != 0;
  // Just the value 1 selects the second button, the recent order; another stored value falls back
  // to alphabetical.
  orden = c.ordenCodigos == 1 ? 1 : 0;
  // For example, distanciaReducida 0 gives position 1, the slope distance button, and OnOK turns
  // position 1 back into 0.
  distancia = Posicion(c.distanciaReducida);
  vertical = Posicion(c.mostrarDesnivel);
  coordenadas = Posicion(c.coordenadasAbsolutas);
  teclado = c.tecladoAlFoco != 0;
  // Both numbers are kept as text, and their ranges are checked in OnOK with a message for each.
  multiples.Format("%d", c.numLecturasPromedio);
  intervalo.Format("%d", c.intervaloLecturas);
  EstablecerTextos(this, {{IDC_TDA_GRUPO_TECLA, 1, 64},
                          {IDC_TDA_CAPTURAR, 1, 65},
                          {IDC_TDA_AUTOMATICA, 1, 63},
                          {IDC_TDA_ETIQUETA_SUFIJO, 1, 62},
                          {IDC_TDA_GRUPO_CODIGOS, 1, 61},
                          {IDC_TDA_ALFABETICO, 10, 67, 0},
                          {IDC_TDA_RECIENTES, 11, 20},
                          {IDC_TDA_GRUPO_ORDEN, 10, 65, 0},
                          {IDC_TDA_REDUCIDA, 9, 41},
                          {IDC_TDA_GEOMETRICA, 9, 42},
                          {IDC_TDA_GRUPO_DISTANCIA, 9, 40},
                          {IDC_TDA_DESNIVEL, 9, 47},
                          {IDC_TDA_ANGULO_VERTICAL, 9, 48},
                          {IDC_TDA_GRUPO_VERTICAL, 9, 43},
                          {IDC_TDA_ABSOLUTAS, 9, 45},
                          {IDC_TDA_RELATIVAS, 9, 46},
                          {IDC_TDA_GRUPO_COORDENADAS, 9, 44},
                          {IDC_TDA_COORDENADAS_ESTACIONES, 9, 77},
                          {IDC_TDA_ETIQUETA_MULTIPLES, 11, 18},
                          {IDC_TDA_UNIDAD_MULTIPLES, 1, 9},
                          {IDC_TDA_GRUPO_LECTURAS, 10, 62},
                          {IDC_TDA_ETIQUETA_INTERVALO, 11, 19},
                          {IDC_TDA_REPETICIONES, 1, 59},
                          {IDC_TDA_TECLADO, 1, 60}});
  UpdateData(FALSE);
  return TRUE;
}

// Only the member text changes here; the caller must follow with UpdateData(FALSE) for the new key
// to appear.
void CDlgTomaDatos::MostrarTecla(int codigo) {
  tecla.Format("%s %d", ObtenerMensaje(2, 9, 76), codigo);
}

// No field is checked during the transfer, so OnCapturar can use it while the numbers are still
// half typed.
void CDlgTomaDatos::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  // The key text is for display: OnOK never turns it back into a code.
  DDX_Text(dx, IDC_TDA_TECLA, tecla);
  DDX_Check(dx, IDC_TDA_AUTOMATICA, automatica);
  DDX_Text(dx, IDC_TDA_SUFIJO, sufijo);
  DDX_Radio(dx, IDC_TDA_ALFABETICO, orden);
  DDX_Radio(dx, IDC_TDA_REDUCIDA, distancia);
  DDX_Radio(dx, IDC_TDA_DESNIVEL, vertical);
  DDX_Radio(dx, IDC_TDA_ABSOLUTAS, coordenadas);
  DDX_Check(dx, IDC_TDA_COORDENADAS_ESTACIONES, coordenadasEstaciones);
  DDX_Text(dx, IDC_TDA_MULTIPLES, multiples);
  DDX_Text(dx, IDC_TDA_INTERVALO, intervalo);
  DDX_Check(dx, IDC_TDA_REPETICIONES, repeticiones);
  DDX_Check(dx, IDC_TDA_TECLADO, teclado);
}

BOOL CDlgTomaDatos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_TDA_CAPTURAR && HIWORD(wParam) == BN_CLICKED) OnCapturar();
  // "Ad. automat." has no action of its own.
  return CDlgBase::OnCommand(wParam, lParam);
}

void CDlgTomaDatos::OnCapturar() {
  // Takes the unsaved edits into the members first; otherwise the UpdateData(FALSE) at the end
  // would overwrite them with older values.
  UpdateData(TRUE);
  CDlgTeclaRapida teclaRapida(this);
  // The result is not used because the quick key screen ends with IDOK for a refused key too.
  // Reading the configuration again tells which key is in force.
  teclaRapida.DoModal();
  // The quick key screen stored the key: it is shown even if this screen is left without OK.
  RegConfiguracion c;
  // If the configuration cannot be read, the label keeps the previous key.
  if (CargarConfiguracion(&c)) MostrarTecla(c.teclaCaptura);
  UpdateData(FALSE);
}

void CDlgTomaDatos::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int lecturas = EnteroDeTexto(multiples);
  const int segundos = EnteroDeTexto(intervalo);
  // The interval is checked first: with 3 seconds and 9 readings only the interval's message
  // appears. Either refusal leaves the screen open with nothing stored.
  if (segundos < INTERVALO_MINIMO) {
    MostrarMensajeError(ObtenerMensaje(2, 11, 21));
    return;
  }
  if (lecturas < LECTURAS_MINIMAS || lecturas > LECTURAS_MAXIMAS) {
    MostrarMensajeError(ObtenerMensaje(2, 10, 66));
    return;
  }
  // teclaCaptura is left out on purpose of this change, since the quick key screen stores it by
  // itself and this screen holds it only as label text.
  const int guardado = GuardarCambiosConfiguracion(
      [&](RegConfiguracion& c) {
        CopiarTextoConfiguracion(c.sufijoCodigo, sufijo);
        c.anadirSufijo = automatica ? 1 : 0;
        c.comprobarRepeticiones = 1;
        c.tecladoAlFoco = teclado ? 1 : 0;
        c.calcularCoordenadasEstaciones = coordenadasEstaciones ? 1 : 0;
        c.ordenCodigos = orden == 1 ? 1 : 0;
        c.numLecturasPromedio = lecturas;
        c.intervaloLecturas = segundos;
        // These three undo Posicion: the first button, position 0, stores 1 and the second stores
        // 0.
        c.distanciaReducida = distancia == 1 ? 0 : 1;
        c.mostrarDesnivel = vertical == 0 ? 1 : 0;
        c.coordenadasAbsolutas = coordenadas == 0 ? 1 : 0;
      },
      6, 30);
  // A failed save keeps the screen and its entries for another try.
  if (guardado) CDlgBase::OnOK();
}
