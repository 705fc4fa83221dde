// The robotic turn screen: template resources/dialogos/RobotizadoGiro.rc, arrow bitmaps
// resources/dialogos/MapasBitsGiro.rc.
#include "instrument/pantallas/DlgRobotizadoGiro.h"

#include <cstring>

#include "core/CalculosTopograficos.h"
#include "core/CuadrosMensaje.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "instrument/pantallas/EleccionTabla.h"
#include "platform/base/system.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "project/RegistrosPuntos.h"
#include "resources/dialogos/RobotizadoGiro.h"

namespace {

// The looks at the last complete reading before a turn towards a target gives up.
constexpr int INTENTOS_LECTURA = 5;
// The longest wait for a reading taken after the screen's last turn (ms), and the steps
// it is looked for in.
constexpr DWORD ESPERA_LECTURA_TRAS_GIRO_MS = 5000;
constexpr DWORD PASO_ESPERA_LECTURA_MS = 10;
constexpr const char* TEXTO_ERROR_GIRO = "Error al girar la  estación";

struct Flecha {
  int id;
  UINT normal, pulsado, foco;
  double h, v;  // the direction of the step
};
constexpr Flecha FLECHAS[] = {
    {IDC_ROB_IZQUIERDA, 672, 674, 672, -1, 0},
    {IDC_ROB_DERECHA, 673, 677, 673, 1, 0},
    {IDC_ROB_ARRIBA, 670, 676, 670, 0, 1},
    {IDC_ROB_ABAJO, 671, 675, 671, 0, -1},
};

// A typed increment: a real number (gons); the validator's warning otherwise.
bool LeerIncremento(const CString& texto, double* valor) {
  if (!ValidarValorEdicion(RegValidacionEdicion{.texto = texto, .tipo = VALIDAR_REAL}))
    return false;
  *valor = TextoAReal(texto);
  return true;
}

}  // namespace

CDlgRobotizadoGiro::CDlgRobotizadoGiro(CWnd* padre) : CDlgBaseLectura(IDD_ROBOTIZADO_GIRO, padre) {}

BOOL CDlgRobotizadoGiro::OnInitDialog() {
  // Nothing to turn to without a project: the warning, and the screen ends at once.
  if (!ComprobarProyectoAbierto()) {
    CDlgBaseLectura::OnInitDialog();
    EndDialog(RESULTADO_SIN_PROYECTO);
    return TRUE;
  }
  hayBases = ObtenerFicheroBases(ficheroBases);
  if (!hayBases) ficheroBases[0] = '\0';
  hayPuntos = ObtenerFicheroPuntos(ficheroPuntos);
  if (!hayPuntos) ficheroPuntos[0] = '\0';
  CDlgBaseLectura::OnInitDialog();
  // The increments and the arrows' steps are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_ROB_INC_H, IDC_ROB_INC_V, IDC_ROB_PASO_H, IDC_ROB_PASO_V});
  IniciarLectura(IDC_ROB_LECTURA);
  if (!g_EstacionOrientada || !hayBases) {
    for (int id : {IDC_ROB_ETIQUETA_BASE, IDC_ROB_BASE, IDC_ROB_ELEGIR_BASE, IDC_ROB_GIRAR_BASE})
      GetDlgItem(id)->EnableWindow(FALSE);
  }
  if (!g_EstacionOrientada || !hayPuntos) {
    for (int id :
         {IDC_ROB_ETIQUETA_PUNTO, IDC_ROB_PUNTO, IDC_ROB_ELEGIR_PUNTO, IDC_ROB_GIRAR_PUNTO})
      GetDlgItem(id)->EnableWindow(FALSE);
  }
  for (int i = 0; i < 4; ++i) {
    flechas[i].SubclassDlgItem(FLECHAS[i].id, this);
    flechas[i].LoadBitmaps(FLECHAS[i].normal, FLECHAS[i].pulsado, FLECHAS[i].foco);
  }
  pasoH = "5";
  pasoV = "5";
  UpdateData(FALSE);
  return TRUE;
}

void CDlgRobotizadoGiro::DoDataExchange(CDataExchange* dx) {
  CDlgBaseLectura::DoDataExchange(dx);
  DDX_Text(dx, IDC_ROB_INC_H, incrementoH);
  DDX_Text(dx, IDC_ROB_INC_V, incrementoV);
  DDX_Text(dx, IDC_ROB_BASE, nombreBase);
  DDX_Text(dx, IDC_ROB_PUNTO, nombrePunto);
  DDX_Text(dx, IDC_ROB_PASO_H, pasoH);
  DDX_Text(dx, IDC_ROB_PASO_V, pasoV);
}

BOOL CDlgRobotizadoGiro::PreTranslateMessage(MSG* mensaje) {
  // The screen reacts to no key (the prism-mode key of other reading screens included).
  if (mensaje->message == WM_KEYDOWN) return TRUE;
  return CDlgBaseLectura::PreTranslateMessage(mensaje);
}

BOOL CDlgRobotizadoGiro::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_ROB_GIRAR:
        OnGirar();
        break;
      case IDC_ROB_IZQUIERDA:
      case IDC_ROB_DERECHA:
      case IDC_ROB_ARRIBA:
      case IDC_ROB_ABAJO:
        OnFlecha(LOWORD(wParam));
        break;
      case IDC_ROB_GIRAR_PUNTO:
        OnGirarPunto();
        break;
      case IDC_ROB_ELEGIR_PUNTO:
        OnElegir(false);
        break;
      case IDC_ROB_GIRAR_BASE:
        OnGirarBase();
        break;
      case IDC_ROB_ELEGIR_BASE:
        OnElegir(true);
        break;
      case IDC_ROB_BUSQUEDA:
        OnBusqueda(true);
        break;
      case IDC_ROB_DETENER:
        OnBusqueda(false);
        break;
      default:
        break;
    }
  }
  return CDlgBaseLectura::OnCommand(wParam, lParam);
}

void CDlgRobotizadoGiro::Girar(double incrementoHz, double incrementoVertical) {
  if (esperandoLectura) return;  // a turn towards a target is waiting for its reading
  PausarLectura();
  PosicionarEquipo(incrementoHz, incrementoVertical, 1, 1, 1);
  giroHecho = true;
  finUltimoGiro = GetTickCount();
  ReanudarLectura();
}

bool CDlgRobotizadoGiro::EsperarLecturaTrasGiro() {
  if (!giroHecho) return true;
  esperandoLectura = true;
  const DWORD inicio = GetTickCount();
  bool nueva = false;
  while (!LecturaDetenida() && !LecturaTerminada()) {
    const RegLecturaInstantanea l = UltimaLectura();
    // The reader was paused during the turn, so a reading noted at or after its end
    // began after it.
    nueva = l.valida && static_cast<int32_t>(l.instante - finUltimoGiro) >= 0;
    if (nueva || GetTickCount() - inicio >= ESPERA_LECTURA_TRAS_GIRO_MS) break;
    platform::ui::PumpMessages(PASO_ESPERA_LECTURA_MS);
  }
  esperandoLectura = false;
  return nueva;
}

void CDlgRobotizadoGiro::OnGirar() {
  UpdateData(TRUE);
  if (incrementoH.IsEmpty() || incrementoV.IsEmpty()) return;
  // A text that is no number turns nothing: it would otherwise turn by 0 or by its digits.
  double h = 0, v = 0;
  if (!LeerIncremento(incrementoH, &h) || !LeerIncremento(incrementoV, &v)) return;
  Girar(h, v);
}

void CDlgRobotizadoGiro::OnFlecha(int id) {
  UpdateData(TRUE);
  for (const Flecha& flecha : FLECHAS) {
    if (flecha.id != id) continue;
    double paso = TextoAReal(flecha.h != 0 ? pasoH : pasoV);
    if (paso <= 0) paso = PASO_GIRO_DEFECTO;
    Girar(flecha.h * paso, flecha.v * paso);
  }
}

void CDlgRobotizadoGiro::OnGirarPunto() {
  UpdateData(TRUE);
  if (nombrePunto.IsEmpty()) return;
  // The last point of that name, its coordinates taken from the same reading of the file.
  CVectorBloques<RegPunto> puntos(128);
  int indice = -1;
  if (!LeerListaPuntos(&puntos, ficheroPuntos) ||
      !BuscarPuntoPorNombreEnLista(nombrePunto, &puntos, &indice)) {
    return;
  }
  const RegPunto* punto = puntos.ConsultarElementoExistente(indice);
  GirarHacia(RegPunto3D{punto->x, punto->y, punto->z});
}

void CDlgRobotizadoGiro::OnGirarBase() {
  UpdateData(TRUE);
  if (nombreBase.IsEmpty()) return;
  int indice = -1;
  RegBase base;
  if (!BuscarIndiceBase(nombreBase, ficheroBases, &indice) ||
      !LeerBasePorIndice(ficheroBases, indice, &base)) {
    return;
  }
  GirarHacia(RegPunto3D{base.x, base.y, base.z});
}

void CDlgRobotizadoGiro::GirarHacia(const RegPunto3D& objetivo) {
  double distancia = 0, hzObjetivo = 0, vObjetivo = 0;
  CalcularReplanteo(&distancia, &hzObjetivo, &vObjetivo, objetivo, g_CoordenadasEstacion,
                    g_FactorEscala);
  if (esperandoLectura) return;
  const bool trasGiro = EsperarLecturaTrasGiro();
  if (LecturaDetenida()) return;  // closed meanwhile: nothing more to turn
  PausarLectura();
  // The last reading that completed (an angle of 0 is a reading like any other), taken
  // after the screen's last turn; with none there is nothing to turn from.
  RegLecturaInstantanea actual{};
  for (int intento = 0; trasGiro && intento < INTENTOS_LECTURA && !actual.valida; ++intento)
    actual = UltimaLectura();
  if (actual.valida) {
    // The short way round: the horizontal turn within (-200, 200].
    PosicionarEquipo(DiferenciaAngularReducida(hzObjetivo - actual.anguloH),
                     actual.anguloV - vObjetivo, 1, 1, 1);
    giroHecho = true;
    finUltimoGiro = GetTickCount();
  }
  ReanudarLectura();
  if (!actual.valida) MostrarMensajeError(TEXTO_ERROR_GIRO);
}

void CDlgRobotizadoGiro::OnBusqueda(bool iniciar) {
  // The search orders stop and restart the unit's readings: never inside the reader's own
  // exchange.
  PausarLectura();
  if (iniciar)
    IniciarBusquedaPrismaRC();
  else
    DetenerBusquedaPrismaRC();
  ReanudarLectura();
}

void CDlgRobotizadoGiro::OnElegir(bool bases) {
  PausarLectura();
  UpdateData(TRUE);
  RegEleccionTabla eleccion;
  MostrarTablaEleccion(bases ? TABLA_BASES : TABLA_PUNTOS, bases ? ficheroBases : ficheroPuntos,
                       &eleccion);
  if (eleccion.numRegistros >= 1 && eleccion.filaActual >= 0 && eleccion.nombre[0]) {
    (bases ? nombreBase : nombrePunto) = eleccion.nombre;
  }
  UpdateData(FALSE);
  ReanudarLectura();
}

void CDlgRobotizadoGiro::OnOK() {
  CDlgBaseLectura::OnOK();
}

void CDlgRobotizadoGiro::OnCancel() {
  OnOK();
}

int AbrirDialogoGiroRobotizado() {
  CDlgRobotizadoGiro pantalla;
  return static_cast<int>(pantalla.DoModal());
}
