/*
 * Runs a stakeout screen: it shows where the design point lies from the station, turns readings
 * into a measured point with guidance and drawing, and stores results. Opening prepares the view,
 * shows the target and registers the reading step. Readings come from OnMedir or from the reader's
 * thread, where PasoLector leaves them under mutexPaso_ and posts a message; ProcesarLecturaPaso
 * takes them up in the window procedure. Both ways meet in AplicarLectura. Work that must not be
 * disturbed sits between PausarConTracking and ReanudarConTracking, which have to be paired, and
 * Cerrar ends the step before the dialog goes.
 */
#include "stakeout/DlgBaseReplanteo.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cartography/MensajesMapa.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/Sonidos.h"
#include "core/Unidades.h"
#include "core/ventanas/TextosVentana.h"
#include "instrument/ControladorEquipo.h"
#include "instrument/OperacionesEquipo.h"
#include "platform/base/system.h"
#include "platform/ui/shell.h"
#include "project/FicheroLecturas.h"
#include "stakeout/EntradasReplanteo.h"
#include "stakeout/TextosReplanteo.h"
#include "tools/DlgIntroducirValor.h"

namespace {

// The picture buttons: "Grabar" 306; "Medir" 260 / 268 / 269, or 594 in remote-control mode.
constexpr int kBmpGrabar = 306;
constexpr int kBmpMedir = 260, kBmpMedirPulsado = 268, kBmpMedirFoco = 269;
constexpr int kBmpMedirRC = 594;
// How long a closing screen waits at most for a running step (ms).
constexpr DWORD ESPERA_MAXIMA_PASO_MS = 5000;

}  // namespace

CDlgBaseReplanteo::CDlgBaseReplanteo(UINT idPlantilla, const RegOpcionesReplanteo& opciones,
                                     CWnd* padre)
    : CDlgBase(idPlantilla, padre), opciones_(opciones) {
  EstablecerPantallaCompleta(true);
  // ModoFino starts from the configuration; OnMedir passes it on with each measurement.
  ModoFino = g_Configuracion->modoFino;
}

CDlgBaseReplanteo::~CDlgBaseReplanteo() {
  SoltarTeclas();
}

void CDlgBaseReplanteo::SoltarTeclas() {
  // The flag makes repeated calls harmless: a failed start, Cerrar and the destructor all come
  // here, and GXCloseInput must answer the single GXOpenInput of the start.
  if (!teclasTomadas_) return;
  GXCloseInput();
  teclasTomadas_ = false;
}

// ---- Start ---------------------------------------------------------------------------------

BOOL CDlgBaseReplanteo::OnInitDialog() {
  ActivarTeclado(1);
  AnadirBotonAceptar();
  const RegMensaje& t = opciones_.titulo;
  EstablecerTitulo(ObtenerMensaje(t.f, t.g, t.i));
  AnadirBotonTitulo([this] { MostrarMenuTituloReplanteo(this); });
  IniciarLecturaConReferencia(ID_CONTROL_LECTURA);
  CDlgBase::OnInitDialog();
  GXOpenInput();
  teclasTomadas_ = true;
  Grafico.CrearFuente();
  GetDlgItem(ID_CONTROL_LECTURA)->SetFont(Grafico.Fuente());
  for (int id : opciones_.controlesFuente) {
    // An id of 0 is an empty slot, and a control absent from this screen's template is passed
    // over.
    if (id && GetDlgItem(id)) GetDlgItem(id)->SetFont(Grafico.Fuente());
  }
  PonerMapasBits();
  if (!InicializarControles()) {
    // A failed start ends through the base's OnCancel, not the screen's own, which would go
    // through Cerrar with its field checks. The reading step is not registered yet, so only the
    // keys need releasing.
    SoltarTeclas();
    CDlgBase::OnCancel();
    return TRUE;
  }
  PrepararVista();
  MostrarDatosObjetivo();
  return TRUE;
}

void CDlgBaseReplanteo::DoDataExchange(CDataExchange* dx) {
  CDlgBase::DoDataExchange(dx);
  DDX_Control(dx, opciones_.idMapa, Mapa);
  DDX_Control(dx, opciones_.idGrabar, BotonGrabar);
  DDX_Control(dx, opciones_.idMedir, BotonMedir);
}

void CDlgBaseReplanteo::PonerMapasBits() {
  BotonGrabar.LoadBitmaps(kBmpGrabar, 0, kBmpGrabar);
  if (EquipoSoportaRC2()) {
    BotonMedir.LoadBitmaps(kBmpMedirRC, 0, kBmpMedirRC);
  } else {
    BotonMedir.LoadBitmaps(kBmpMedir, kBmpMedirPulsado, kBmpMedirFoco);
  }
}

// ---- Pauses with the tracking rule -------------------------------------------------------

void CDlgBaseReplanteo::PausarConTracking() {
  // Nested pauses of the screen's own share the tracking state of the outermost.
  if (pausasPropias_++ == 0) trackingRecordado_ = TrackingActivo();
  // Nested pauses reach the reader too; each one needs its own ReanudarConTracking.
  PausarLectura();
}

void CDlgBaseReplanteo::ReanudarConTracking() {
  // Only the outermost resume restores tracking: two nested pauses count 1, 2; the first resume
  // goes back to 1 and leaves tracking alone, the second reaches 0 and switches it on if the
  // options ask for it and it was on before. This comes before the reader resumes.
  if (--pausasPropias_ == 0 && opciones_.restaurarTracking && trackingRecordado_) {
    ActivarTracking();
  }
  ReanudarLectura();
}

// ---- View --------------------------------------------------------------------------------

void CDlgBaseReplanteo::PrepararVista() {
  PausarConTracking();
  if (opciones_.esperaVistaMs) Sleep(opciones_.esperaVistaMs);
  // While this is set, OnMedir, Cerrar and ProcesarLecturaPaso return at once, so nothing
  // measures, draws or closes over a half-built view. It is cleared before the reader resumes, so
  // that the next readings are not dropped.
  Ocupado = true;
  ConfigurarVista();
  if (opciones_.dibujarEstacion && g_Configuracion->modoRepresentacion == MODO_REPLANTEO_PLANO) {
    Grafico.DibujarEstacionObjetivo(&Mapa);
  }
  Ocupado = false;
  ReanudarConTracking();
}

void CDlgBaseReplanteo::ConfigurarVista() {
  Mapa.FijarVisibleCapa(NombreCapaMapa(INDICE_CAPA_FRANJA), false);
  Mapa.CrearBotonesBarra();
  // The screen's own buttons go in after the bar is created and before it is shown.
  AnadirBotonesMapa();
  Mapa.MostrarBarra();
  Mapa.PrepararVista();
  IniciarVistaReplanteo(g_Configuracion->modoRepresentacion);
}

namespace {
// The bar's actions: object the view, data the screen's action.
void EjecutarAccionMapa(void* /*vista*/, void* dato) {
  // The void pointer carries no type, so this cast must match the element type of accionesMapa_,
  // whose address AnadirBotonMapa hands to the bar.
  auto* par = static_cast<std::pair<CWnd*, AccionPantalla>*>(dato);
  par->second(par->first);
}
}  // namespace

void CDlgBaseReplanteo::AnadirBotonMapa(int normal, int pulsado, AccionPantalla accion) {
  // Kept for the screen's life: the bar holds the address (a deque keeps it).
  accionesMapa_.emplace_back(this, std::move(accion));
  Mapa.AnadirBotonBarra(normal, pulsado, &EjecutarAccionMapa, &Mapa, &accionesMapa_.back(), false,
                        false);
}

void CDlgBaseReplanteo::AlternarModoVista() {
  RegPantallaGrafico datos;
  datos.pantalla = this;
  datos.grafico = &Grafico;
  datos.vista = &Mapa;
  datos.numExtremos = ExtremosVista(datos.extremos);
  AlternarModoVistaReplanteo(datos);
}

int CDlgBaseReplanteo::ModoDibujo() const {
  // 0 in the options means that the screen follows the configured mode.
  return opciones_.modoDibujo ? opciones_.modoDibujo : g_Configuracion->modoRepresentacion;
}

bool CDlgBaseReplanteo::TrabajoContinuo() const {
  // True when readings flow without the button; AvisarGiro then shows no boxes that would
  // interrupt the work.
  return EquipoSoportaRC2() || TrackingActivo();
}

// ---- Design data -------------------------------------------------------------------------

void CDlgBaseReplanteo::TextoDatosObjetivo(char* texto, std::size_t tam) {
  // The direction is held in gons and converted to the user's unit only for this text.
  FormatearMensaje(texto, tam, 2, 10, 8, "fff", "D: %0.3lf Hz: %0.4lf Z: %0.3lf",
                   DistanciaObjetivo, ConvertirAnguloDesdeGon(g_UnidadAngular, DireccionObjetivo),
                   Grafico.PuntoDiseno.Z);
}

void CDlgBaseReplanteo::MostrarDatosObjetivo() {
  double direccion = 0.0, distancia = 0.0;
  CalcularAzimutDistancia(&direccion, &distancia, g_CoordenadasEstacion, Grafico.PuntoDiseno,
                          g_FactorEscala, g_CorreccionOrientacion);
  DistanciaObjetivo = distancia;
  DireccionObjetivo = direccion;
  char linea[TAM_TEXTO_GUIA];
  TextoDatosObjetivo(linea, sizeof linea);
  SetDlgItemText(opciones_.idGuia1, linea);
  // Both stores of the last guidance are emptied, otherwise ">" would bring back the text of the
  // previous design point.
  if (opciones_.idCopiaGuia) SetDlgItemText(opciones_.idCopiaGuia, "");
  ultimaGuia_[0] = '\0';
  EstablecerReferencia(direccion, distancia);
  PausarConTracking();
  const bool rc = EquipoSoportaRC2() != 0;
  // The instrument turns to the point by itself only if the screen wants it, the instrument is
  // robotic and it is not in remote-control mode. With girarSinTracking set, active tracking holds
  // the turn back as well.
  if (opciones_.girarRobotizada && EquipoEsRobotizada() && !rc &&
      !(opciones_.girarSinTracking && TrackingActivo())) {
    double d = 0, hz = 0, v = 0;
    CalcularReplanteo(&d, &hz, &v, Grafico.PuntoDiseno, g_CoordenadasEstacion, g_FactorEscala);
    PosicionarEquipo(hz, v, 1, 1, 1);
  }
  if (EquipoSoportaAzimutReplanteo()) EquipoAzimutReplanteo(direccion);
  ReanudarConTracking();
  GetDlgItem(opciones_.idMedir)->EnableWindow(TRUE);
  RegistrarPasoLectura();
  OnAnterior();
}

void CDlgBaseReplanteo::RegistrarPasoLectura() {
  // MostrarDatosObjetivo comes here for each new target, but the step is registered once.
  // Instruments with neither remote control nor tracking get none and are read through OnMedir.
  if (pasoRegistrado_ || !(EquipoSoportaRC2() || EquipoTieneActivaTracking())) return;
  // Set before the callback is installed, because PasoLector reads it on the other thread.
  pasoConTracking_ = EquipoTieneActivaTracking() != 0;
  // The callback holds this dialog's address, so Cerrar has to remove it before the dialog is
  // destroyed.
  EstablecerCallbackLectura([this] { PasoLector(); });
  pasoRegistrado_ = true;
}

// ---- "<" and ">" -------------------------------------------------------------------------

void CDlgBaseReplanteo::OnAnterior() {
  char linea[TAM_TEXTO_GUIA];
  TextoDatosObjetivo(linea, sizeof linea);
  SetDlgItemText(opciones_.idGuia1, linea);
  // Only one of the two buttons is visible at a time: after the design data, ">" leads back to the
  // guidance.
  GetDlgItem(opciones_.idAnterior)->ShowWindow(SW_HIDE);
  GetDlgItem(opciones_.idSiguiente)->ShowWindow(SW_SHOW);
}

void CDlgBaseReplanteo::OnSiguiente() {
  char guia[TAM_TEXTO_GUIA] = "";
  if (opciones_.idCopiaGuia) {
    GetDlgItemText(opciones_.idCopiaGuia, guia, sizeof guia);
  } else {
    std::snprintf(guia, sizeof guia, "%s", ultimaGuia_);
  }
  // With no guidance yet, the line keeps its present text, though the buttons still change over.
  if (guia[0]) SetDlgItemText(opciones_.idGuia1, guia);
  GetDlgItem(opciones_.idSiguiente)->ShowWindow(SW_HIDE);
  GetDlgItem(opciones_.idAnterior)->ShowWindow(SW_SHOW);
}

void CDlgBaseReplanteo::MostrarTextosGuia(const char* linea1, const char* linea2) {
  SetDlgItemText(opciones_.idGuia2, linea2);
  SetDlgItemText(opciones_.idGuia1, linea1);
  // Saved before OnSiguiente, which rewrites the first line from this copy when the screen has no
  // copy control.
  if (!opciones_.idCopiaGuia) std::snprintf(ultimaGuia_, sizeof ultimaGuia_, "%s", linea1);
  OnSiguiente();
}

void CDlgBaseReplanteo::DentroDeTolerancias() {
  ReproducirSonido("aviso.wav");
  GetDlgItem(opciones_.idGrabar)->EnableWindow(TRUE);
}

RegDatosGuiaPunto CDlgBaseReplanteo::DatosGuiaPunto() const {
  RegDatosGuiaPunto d;
  d.distanciaObjetivo = DistanciaObjetivo;
  d.direccionObjetivo = DireccionObjetivo;
  d.distanciaMedida = DistanciaMedida;
  d.hzMedido = HzMedido;
  d.diseno = Grafico.PuntoDiseno;
  d.medido = Grafico.PuntoMedido;
  d.toleranciaLongitud = g_Configuracion->toleranciaLongitudinal;
  d.toleranciaAngular = g_Configuracion->toleranciaTransversal;
  return d;
}

bool CDlgBaseReplanteo::AvisarGiro(const char* aviso) {
  // Returns true only after the instrument has been sent to the design point; continuous work, an
  // instrument that is not robotic or a refused question give false.
  if (TrabajoContinuo()) return false;
  if (g_Configuracion->avisarAzimutCorrecto) MostrarAviso(aviso);
  if (!EquipoEsRobotizada() || !MostrarPregunta(ObtenerMensaje(2, 9, 180))) return false;
  double dist = 0, hz = 0, v = 0;
  CalcularReplanteo(&dist, &hz, &v, Grafico.PuntoDiseno, g_CoordenadasEstacion, g_FactorEscala);
  PosicionarEquipo(hz, v, 1, 1, 1);
  UpdateData(FALSE);
  return true;
}

// ---- Measuring ---------------------------------------------------------------------------

int CDlgBaseReplanteo::AplicarLectura(double d, double hz, double v) {
  RegPunto3D medido{};
  const int radiacion = RadiarDesdeEstacion(&medido, d, hz, v);
  // Left before any member changes, so the measured point, distance and angles still belong
  // together from the last good reading.
  if (radiacion != RADIACION_CORRECTA) return radiacion;
  Grafico.PuntoMedido = medido;
  DistanciaMedida = d;
  // The guidance compares the circle reading with the design direction, a face-1 one: a
  // face-2 reading is taken as the same sight in face 1 (and so noted in the field book).
  ReducirPrimeraCara(hz, v, &HzMedido, &VMedido);
  CalcularGuia();
  return RADIACION_CORRECTA;
}

void CDlgBaseReplanteo::OnMedir() {
  if (cerrando_ || Ocupado) return;
  // In remote-control mode the button takes no reading: it starts a prism search if the screen is
  // set up for that, and the readings arrive through the step.
  if (EquipoSoportaRC2()) {
    if (opciones_.medirRemoto == MEDIR_RC_BUSQUEDA_PRISMA) {
      PausarLectura();
      IniciarBusquedaPrismaRC();
      ReanudarLectura();
    }
    return;
  }
  PausarConTracking();
  // A prism height of 0 is questioned once. PreguntarAltura is cleared before the question, so
  // after a "no" the next press measures without asking; a measurement at height 0 clears it too.
  if (opciones_.preguntarAlturaCero && PreguntarAltura && g_Configuracion->conPrisma &&
      g_AlturaPrisma == 0.0) {
    PreguntarAltura = 0;
    if (!MostrarPregunta(ObtenerMensaje(3, 6, 16))) {
      ReanudarConTracking();
      return;
    }
  }
  if (g_AlturaPrisma == 0.0) PreguntarAltura = 0;
  CWnd* medir = GetDlgItem(opciones_.idMedir);
  // A disabled button hands its focus on, and an edit that takes it opens the keyboard.
  if (GetFocus() == medir) ::SetFocus(BotonFoco());
  medir->EnableWindow(FALSE);
  // Cleared first, so a failed measurement does not leave the previous distance and angles
  // standing as if they were new.
  DistanciaMedida = HzMedido = VMedido = 0.0;
  if (!EquipoTieneConfEquipo()) EquipoAltaPrecision(ModoFino);
  double d = 0, hz = 0, v = 0;
  const int leida = MedirDistanciaAngulos(&d, &hz, &v, 1, ModoFino);
  // A sight straight up or down gives no point to guide to: said, and nothing to store.
  const int radiacion = leida ? ComprobarLectura(d, hz, v) : RADIACION_CORRECTA;
  // Three failures share this exit: no reading, a distance below the minimum, and a sight that
  // gives no point. Only the last has its warning shown here; LecturaFallida runs for all three,
  // after the reader has resumed.
  if (!leida || d < DISTANCIA_MINIMA_LECTURA || radiacion != RADIACION_CORRECTA) {
    medir->EnableWindow(TRUE);
    ReanudarConTracking();
    if (leida && d >= DISTANCIA_MINIMA_LECTURA) AvisarRadiacion(radiacion);
    LecturaFallida();
    return;
  }
  GetDlgItem(opciones_.idGrabar)->EnableWindow(TRUE);
  medir->EnableWindow(TRUE);
  // The result is not tested again, as ComprobarLectura has already accepted these values.
  AplicarLectura(d, hz, v);
  DibujarLectura();
  ReanudarConTracking();
}

// ---- The per-reading step ------------------------------------------------------------------

void CDlgBaseReplanteo::PasoLector() {
  // Runs on the reader's thread: it only hands the reading over.
  pasosEnCurso_.fetch_add(1);
  // The counter goes up before the flag is tested, while Cerrar sets the flag before it looks at
  // the counter. So either this step sees the stop or Cerrar sees the step and waits. A step
  // registered for tracking also does nothing while tracking is off.
  if (!DetenerLectura.load() && !(pasoConTracking_ && !TrackingActivo())) {
    const RegLecturaInstantanea l = UltimaLectura();
    // A reading is used once; a horizontal angle of exactly 0 is a reading like any other.
    // A cycle whose exchange failed leaves the snapshot invalid: it counts as a bad cycle.
    bool avisar = false;
    if (l.valida && l.distancia > 0.0) {
      std::lock_guard<std::mutex> lock(mutexPaso_);
      // Compared by instant with both the waiting reading and the last one taken, so a snapshot
      // seen in two cycles counts once. A newer reading replaces one still waiting: the guidance
      // wants the latest position, not a queue.
      if ((!hayPendiente_ || l.instante != pendiente_.instante) && l.instante != ultimoInstante_) {
        pendiente_ = l;
        hayPendiente_ = true;
        ciclosSinLectura_ = 0;
        // At most one message is outstanding. If three readings arrive before the window gets to
        // them, the first posts and the other two only replace pendiente_.
        avisar = !avisoPendiente_;
        avisoPendiente_ = true;
      }
    } else if (!l.valida) {
      std::lock_guard<std::mutex> lock(mutexPaso_);
      ++ciclosSinLectura_;
      avisar = !avisoPendiente_;
      avisoPendiente_ = true;
    }
    // Posted after the lock is released and without waiting for the window; a SendMessage would
    // hold the reader's thread until the window had finished its work.
    if (avisar) ::PostMessage(m_hWnd, WM_LECTURA_REPLANTEO, 0, 0);
  }
  pasosEnCurso_.fetch_sub(1);
}

void CDlgBaseReplanteo::ProcesarLecturaPaso() {
  RegLecturaInstantanea l;
  bool conLectura = false;
  int sinLectura = 0;
  {
    std::lock_guard<std::mutex> lock(mutexPaso_);
    // Cleared under the same lock that takes the data, so a reading stored just afterwards posts a
    // message of its own and is not left lying.
    avisoPendiente_ = false;
    conLectura = hayPendiente_;
    sinLectura = ciclosSinLectura_;
    ciclosSinLectura_ = 0;
    if (conLectura) {
      l = pendiente_;
      hayPendiente_ = false;
      ultimoInstante_ = l.instante;
    }
  }
  // The reading has already been marked as used, so one that meets a stopped, closing or busy
  // screen is dropped, not kept for later.
  if (DetenerLectura.load() || cerrando_ || Ocupado) return;
  if (conLectura) {
    ++lecturasPaso_;
    // A reading that gives no point (a sight straight up or down) counts as a cycle
    // without one: the guidance stays with the last point.
    if (AplicarLectura(l.distancia, l.anguloH, l.anguloV) != RADIACION_CORRECTA) {
      // The failed cycles gathered since the last message plus this one: with 2 waiting, 3 are
      // reported.
      CiclosPaso(false, sinLectura + 1);
      return;
    }
    // Tested again because a stop may have been requested while the guidance was being worked out;
    // the drawing and the cycle report are then skipped.
    if (DetenerLectura.load()) return;
    // With a counter, the drawing is done only when it stands at 0, and it wraps at
    // CICLO_REDIBUJO_REPLANTEO: a cycle of 3 would draw readings 1, 4 and 7. The guidance is still
    // computed for the others. Without a counter each reading is drawn.
    int* contador = opciones_.contadorRedibujo;
    bool redibujar = true;
    if (contador) {
      redibujar = *contador == 0;
      *contador = (*contador + 1) % CICLO_REDIBUJO_REPLANTEO;
    }
    if (redibujar) DibujarLectura();
  }
  CiclosPaso(conLectura, sinLectura);
}

LRESULT CDlgBaseReplanteo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Here the reading passes from the reader's thread to the window's, where controls and drawing
  // may be touched.
  if (message == WM_LECTURA_REPLANTEO) {
    ProcesarLecturaPaso();
    return 0;
  }
  return CDlgBase::WindowProc(message, wParam, lParam);
}

// ---- Storing -----------------------------------------------------------------------------

int PedirTexto(CWnd* padre, const RegMensaje& titulo, const RegMensaje& etiqueta, char* texto,
               std::size_t largo, bool sinBlancos, bool obligatorio) {
  // Asks until the text is valid or the user leaves. The result is 0, with texto untouched, on
  // cancel or on an empty text that is not obligatory.
  for (;;) {
    CDlgIntroducirValor dialogo(padre);
    dialogo.FijarTitulo(ObtenerMensaje(titulo.f, titulo.g, titulo.i));
    dialogo.FijarEtiqueta(ObtenerMensaje(etiqueta.f, etiqueta.g, etiqueta.i));
    if (dialogo.DoModal() != IDOK) return 0;
    if (!dialogo.Valor()[0]) {
      if (!obligatorio) return 0;
      // Accepted empty where a text is needed: said, and asked again.
      MostrarAviso(ObtenerMensaje(2, 9, 19));
      continue;
    }
    if (TextoCampoValido(dialogo.Valor(), largo, false, sinBlancos)) {
      // The caller's buffer must hold 257 bytes; largo only limits what the check accepts.
      std::snprintf(texto, 257, "%s", dialogo.Valor());
      return 1;
    }
    MostrarAviso(ObtenerMensaje(TEXTO_NO_VALIDO_REPLANTEO.f, TEXTO_NO_VALIDO_REPLANTEO.g,
                                TEXTO_NO_VALIDO_REPLANTEO.i));
  }
}

void CDlgBaseReplanteo::RellenarResultado(RegResultado* resultado, const char* codigo) {
  std::snprintf(resultado->nombre, sizeof resultado->nombre, "%s", codigo);
  resultado->comentario[0] = '\0';
}

void CDlgBaseReplanteo::OnGrabar() {
  // Both refusals come before the pause, so returning here leaves no pause open.
  if (!UpdateData(TRUE) || !AntesDeGrabar()) return;
  PausarConTracking();
  // The code stored when none is asked for, or when the question is cancelled or left empty.
  char codigo[257] = "-";
  if (PedirCodigoAlGrabar()) {
    char tecleado[257];
    if (PedirTexto(this, opciones_.tituloCodigo, opciones_.etiquetaCodigo, tecleado,
                   LARGO_CODIGO_REPLANTEO, false)) {
      std::snprintf(codigo, sizeof codigo, "%s", tecleado);
    }
  }
  RegResultado resultado{};
  resultado.puntoMedido = Grafico.PuntoMedido;
  resultado.puntoTeorico = Grafico.PuntoDiseno;
  RellenarResultado(&resultado, codigo);
  EscribirResultadoReplanteo(&resultado);
  // One reading is one result: "Grabar" waits for the next reading.
  GetDlgItem(opciones_.idGrabar)->EnableWindow(FALSE);
  const RegMensaje& p = opciones_.preguntaLibro;
  if (opciones_.preguntarLibro && MostrarPregunta(ObtenerMensaje(p.f, p.g, p.i))) {
    char nombre[257];
    // An empty name is asked for again. Cancelling skips only the field book entry, as the result
    // has already been written.
    if (PedirTexto(this, opciones_.tituloLibro, opciones_.etiquetaLibro, nombre,
                   LARGO_NOMBRE_REPLANTEO, true, true)) {
      AnotarLecturaReplanteo(nombre, DistanciaMedida, HzMedido, VMedido, g_AlturaPrisma);
    }
  }
  ReanudarConTracking();
  DespuesDeGrabar();
}

// ---- Keys, pen, commands -----------------------------------------------------------------

BOOL CDlgBaseReplanteo::PreTranslateMessage(MSG* mensaje) {
  // The capture key measures from wherever the focus is. Returning TRUE consumes it, so the
  // focused control does not act on it as well.
  if (mensaje->message == WM_KEYDOWN &&
      static_cast<int>(mensaje->wParam) == g_Configuracion->teclaCaptura) {
    GetDlgItem(opciones_.idGrabar)->SetFocus();
    OnMedir();
    return TRUE;
  }
  return CDlgBase::PreTranslateMessage(mensaje);
}

void CDlgBaseReplanteo::OnLButtonDown(UINT flags, CPoint punto) {
  Grafico.AlPulsar();
  CDlgBase::OnLButtonDown(flags, punto);
}

void CDlgBaseReplanteo::OnLButtonUp(UINT flags, CPoint punto) {
  Grafico.AlSoltar();
  CDlgBase::OnLButtonUp(flags, punto);
}

BOOL CDlgBaseReplanteo::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // BN_CLICKED is 0, the same code that menu commands carry; a nonzero lParam, the control's
  // window, tells a real button press apart.
  if (HIWORD(wParam) == BN_CLICKED && lParam) {
    if (id == opciones_.idMedir) {
      OnMedir();
      return TRUE;
    }
    if (id == opciones_.idGrabar) {
      OnGrabar();
      return TRUE;
    }
    if (id == opciones_.idAnterior) {
      OnAnterior();
      return TRUE;
    }
    if (id == opciones_.idSiguiente) {
      OnSiguiente();
      return TRUE;
    }
  }
  return CDlgBase::OnCommand(wParam, lParam);
}

// ---- Closing -----------------------------------------------------------------------------

void CDlgBaseReplanteo::Cerrar() {
  if (Ocupado || cerrando_) return;
  // The screen's own checks first: a field that fails keeps the screen running as it was.
  if (!UpdateData(TRUE)) return;
  // From here on a second close, the measure button and step messages still queued all turn back.
  cerrando_ = true;
  PausarLectura();
  // No step may run once the reader goes: the flag stops new ones, the wait ends the
  // one running (it only hands a reading over, so it ends at once).
  DetenerLectura.store(true);
  // The unsigned difference stays right when the tick count wraps to 0: from 0xFFFFFFF0 to 0x10 it
  // gives 32 ms.
  const DWORD inicio = GetTickCount();
  while (pasosEnCurso_.load() > 0 && GetTickCount() - inicio < ESPERA_MAXIMA_PASO_MS) Sleep(1);
  // Removed only after the wait, so that normally no step is still inside this object when its
  // callback goes.
  EstablecerCallbackLectura(nullptr);
  SoltarTeclas();
  // The pause stays in force: the base's end stops the reader.
  CDlgBase::OnOK();
}

void CDlgBaseReplanteo::OnOK() { Cerrar(); }

// Cancelling follows the same path as OK, field checks included, so an invalid field keeps the
// screen open here too.
void CDlgBaseReplanteo::OnCancel() { Cerrar(); }
