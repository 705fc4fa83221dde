/*
 * Runs a grid scan as a conversation between the dialog's thread and one worker. MedirEsquina
 * stores the two corner directions, and Iniciar turns them and the typed steps into a grid, copies
 * the station data into a Trabajo and launches HiloEscaneo with it. The worker reports back by
 * posted messages, which WindowProc shows. Both threads share detener_, the next point number and
 * the counter, which are atomic for that reason, while corriendo_ belongs to the dialog's thread.
 * The live reading is paused before the worker starts and resumed only after it has ended, so the
 * two do not use the instrument together.
 */
#include "collection/DlgEscanearPuntos.h"

#include <cstdio>

#include "core/AccesoFicheros.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "instrument/DlgBase.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/ui/display.h"
#include "project/Proyecto.h"
#include "project/RegistrosFichero.h"
#include "resources/dialogos/EscanearPuntos.h"

namespace {

// Posted by the worker: the count of stored points (wParam); its end (wParam the skipped
// directions, lParam 1 when a point could not be stored).
constexpr UINT WM_CONTADOR_ESCANEO = WM_APP + 41;
constexpr UINT WM_FIN_ESCANEO = WM_APP + 42;
constexpr DWORD ESPERA_FIN_MS = 20;  // one round of the wait for the worker

}  // namespace

CDlgEscanearPuntos::CDlgEscanearPuntos(CWnd* padre) : CDlgBaseLectura(IDD_ESCANEAR_PUNTOS, padre) {}

CDlgEscanearPuntos::~CDlgEscanearPuntos() {
  // The request comes before Finalizar so that a worker still in its loops leaves at its next test
  // of detener_ instead of going through the rest of the grid.
  detener_ = true;
  trabajador_.Finalizar();
}

BOOL CDlgEscanearPuntos::OnInitDialog() {
  CDlgBaseLectura::OnInitDialog();
  // The two angular steps are numbers: the keyboard's numeric keys.
  MarcarCamposNumericos(this, {IDC_INCREMENTO_HZ, IDC_INCREMENTO_V});
  IniciarLectura(ID_CONTROL_LECTURA);  // not in the template: the reading is not shown
  contador_ = 0;
  char ruta[260] = "";
  // Without a points component the path stays empty. A scan can still run then, but the worker
  // stores and counts nothing.
  if (ObtenerComponenteProyecto(ruta, COMPONENTE_PUNTOS, g_RutaProyecto) == 1) rutaPuntos_ = ruta;
  if (!rutaPuntos_.empty() && ExisteFichero(rutaPuntos_.c_str()))
    LeerListaPuntos(&puntos_, rutaPuntos_.c_str());
  // Needs the list loaded just above. With no file the list is empty and the number comes from
  // that empty list.
  siguienteNumero_ = CalcularSiguienteNumero(puntos_);
  return TRUE;
}

// The corner buttons do nothing while corriendo_ is true, because the worker is using the
// instrument. The start button does both jobs, and corriendo_ decides which one.
BOOL CDlgEscanearPuntos::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_PUNTO1:
        if (!corriendo_) MedirEsquina(&esquina1_, IDC_ETIQUETA_PUNTO1);
        break;
      case IDC_PUNTO2:
        if (!corriendo_) MedirEsquina(&esquina2_, IDC_ETIQUETA_PUNTO2);
        break;
      case IDC_INICIAR:
        if (corriendo_) {
          Detener();
        } else {
          Iniciar();
        }
        break;
      default:
        break;
    }
  }
  return CDlgBaseLectura::OnCommand(wParam, lParam);
}

// Replaces the corner only when the reading succeeds, so a failed one keeps the earlier corner and
// its label. The corner is kept in gons, and only the label uses the display unit. The live
// reading resumes on both paths.
void CDlgEscanearPuntos::MedirEsquina(Esquina* esquina, int idEtiqueta) {
  PausarLectura();
  double d = 0, hz = 0, v = 0;
  if (MedirDistanciaAngulos(&d, &hz, &v, 1, 0)) {
    *esquina = {hz, v, d};
    char texto[128];
    std::snprintf(texto, sizeof texto, "H:%0.3lf V:%0.3lf",
                  ConvertirAnguloDesdeGon(g_UnidadAngular, hz),
                  ConvertirAnguloDesdeGon(g_UnidadAngular, v));
    SetDlgItemText(idEtiqueta, texto);
  }
  ReanudarLectura();
}

// Checks everything that can fail on input before it changes any state: a bad step or an
// impossible grid returns with the live reading still running and the button unchanged.
void CDlgEscanearPuntos::Iniciar() {
  // Each step a number, converted from the display unit and brought into [0, 400).
  double pasos[2] = {0, 0};
  const int campos[2] = {IDC_INCREMENTO_HZ, IDC_INCREMENTO_V};
  for (int i = 0; i < 2; ++i) {
    char texto[64] = "";
    GetDlgItemText(campos[i], texto, sizeof texto);
    if (!ValidarValorEdicion({.texto = texto, .idControl = campos[i], .tipo = VALIDAR_REAL})) {
      GotoDlgCtrl(GetDlgItem(campos[i]));
      return;
    }
    // With degrees as the display unit, a typed 9 becomes 10 gons; a step of -10 gons becomes 390.
    pasos[i] = NormalizarAngulo(ConvertirAnguloAGon(g_UnidadAngular, TextoAReal(texto)));
  }
  Trabajo trabajo{};
  if (!PrepararMallaEscaneo(esquina1_.hz, esquina1_.v, esquina2_.hz, esquina2_.v, pasos[0],
                            pasos[1], &trabajo.malla)) {
    MostrarAviso(ObtenerMensaje(2, 9, 258));
    return;
  }
  trabajo.rutaPuntos = rutaPuntos_;
  trabajo.estacion = g_CoordenadasEstacion;
  trabajo.alturaInstrumento = g_AlturaInstrumento;
  trabajo.alturaPrisma = g_AlturaPrisma;
  trabajo.correccion = g_CorreccionOrientacion;
  trabajo.factorEscala = g_FactorEscala;
  // Must be cleared before the launch: the stop request of an earlier scan is still set and would
  // end the new worker at its first loop test.
  detener_ = false;
  corriendo_ = true;
  SetDlgItemText(IDC_INICIAR, "Detener");
  PausarLectura();
  // The job is captured by value because the local one is gone when Iniciar returns, while the
  // worker goes on. If the launch fails, the pause, the flag and the button text are undone.
  if (!trabajador_.Lanzar([this, trabajo] { HiloEscaneo(trabajo); })) {
    ReanudarLectura();
    corriendo_ = false;
    SetDlgItemText(IDC_INICIAR, "Iniciar...");
  }
}

// Visits the grid row by row. A stop request is noticed between directions, so the one in progress
// is finished first. A failed store leaves the inner loop by break and the outer one through
// falloGrabando. With 3 rows of 4 columns, 2 directions skipped and a points file present, 10
// points are stored and the end message carries 2.
void CDlgEscanearPuntos::HiloEscaneo(const Trabajo& trabajo) {
  int omitidas = 0;
  int falloGrabando = 0;
  const MallaEscaneo& malla = trabajo.malla;
  for (int fila = 0; fila < malla.filas && !detener_ && !falloGrabando; ++fila) {
    for (int columna = 0; columna < malla.columnas && !detener_; ++columna) {
      double hz = 0, v = 0;
      DireccionMallaEscaneo(malla, fila, columna, &hz, &v);
      double distancia = 0, hzLeido = 0, vLeido = 0;
      // A direction the instrument did not turn to is not measured: its reading would
      // belong to another direction. The reading shows no box from this thread; the
      // directions without one are counted and reported at the end.
      if (!PosicionarEquipo(hz, v, 1, 1, 0) || !MedirSinAvisos(&distancia, &hzLeido, &vLeido)) {
        ++omitidas;
        continue;
      }
      // A reading that gives no point (a sight straight up or down) is one of them.
      RegPunto3D xyz{};
      if (RadiarLectura(&xyz, distancia, hzLeido, vLeido, trabajo.estacion,
                        trabajo.alturaInstrumento, trabajo.alturaPrisma, trabajo.correccion,
                        trabajo.factorEscala) != RADIACION_CORRECTA) {
        ++omitidas;
        continue;
      }
      // Tested again for each point. A direction measured without a file to store it in counts
      // neither as stored nor as skipped.
      if (trabajo.rutaPuntos.empty() || !ExisteFichero(trabajo.rutaPuntos.c_str())) continue;
      RegPunto punto{};
      std::snprintf(punto.nombre, sizeof punto.nombre, "%d", siguienteNumero_.load());
      punto.x = xyz.X;
      punto.y = xyz.Y;
      punto.z = xyz.Z;
      std::snprintf(punto.codigo, sizeof punto.codigo, "Escaneado");
      if (!AnadirRegistro(trabajo.rutaPuntos.c_str(), TIPO_FICHERO_PUNTOS, &punto)) {
        falloGrabando = 1;
        break;
      }
      // Advances only after a successful store, so skipped directions leave no gap: starting at
      // 15, if the second direction fails, the first and third become 15 and 16.
      ++siguienteNumero_;
      // The message carries its own copy of the count, so the screen needs no read of contador_.
      // The count restarts in OnInitDialog, not with each scan.
      PostMessage(WM_CONTADOR_ESCANEO, static_cast<WPARAM>(++contador_), 0);
    }
  }
  // Posted after a stop as well as after a full grid, so skipped directions are reported in both
  // cases.
  PostMessage(WM_FIN_ESCANEO, static_cast<WPARAM>(omitidas), falloGrabando);
}

LRESULT CDlgEscanearPuntos::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CONTADOR_ESCANEO) {
    SetDlgItemInt(IDC_CONTADOR, static_cast<UINT>(wParam), FALSE);
    return 0;
  }
  if (message == WM_FIN_ESCANEO) {
    if (lParam) MostrarMensajeError(ObtenerMensaje(0, 5, 58));
    if (wParam) {
      char texto[256];
      // The catalogue text is itself the format, so it may hold no conversion other than one for
      // an int.
      std::snprintf(texto, sizeof texto, ObtenerMensaje(2, 9, 259), static_cast<int>(wParam));
      MostrarAviso(texto);
    }
    return 0;
  }
  return CDlgBaseLectura::WindowProc(message, wParam, lParam);
}

// corriendo_ stays true during the wait, so a corner button pressed while messages are being
// processed still has no effect.
void CDlgEscanearPuntos::EsperarFinEscaneo() {
  detener_ = true;
  while (trabajador_.Activos() > 0) platform::ui::PumpMessages(ESPERA_FIN_MS);
}

// The wait comes first, as resuming the live reading earlier would put it on the instrument beside
// the worker. This is also the way back after a scan that ended by itself, since the end message
// only reports and leaves corriendo_ set.
void CDlgEscanearPuntos::Detener() {
  EsperarFinEscaneo();
  ReanudarLectura();
  corriendo_ = false;
  SetDlgItemText(IDC_INICIAR, "Iniciar...");
}

// The worker uses this object's members and posts to its window, so it must have ended before the
// base class closes the dialog. OnCancel keeps the same order.
void CDlgEscanearPuntos::OnOK() {
  if (corriendo_) EsperarFinEscaneo();
  PausarLectura();
  CDlgBaseLectura::OnOK();
}

void CDlgEscanearPuntos::OnCancel() {
  if (corriendo_) EsperarFinEscaneo();
  PausarLectura();
  CDlgBaseLectura::OnCancel();
}
