// CDlgBase: the dialog from which most screens derive. It gives a screen its
// custom-drawn title bar with picture buttons (OK, Cancel and one extra
// action), an optional grid of big picture buttons, an optional status bar,
// popup menus built from a list of entries and shown where the user tapped,
// navigation between the bar buttons with the arrow, Tab and Enter keys, the
// on-screen keyboard when an edit or combo box takes the focus, full-screen
// display, and the end of a screen that waits for its live reading.
//
// A screen is written as instrument/PANTALLA_MODELO.md says and the model screen
// (instrument/modelo/DlgPuntoModelo) shows. The calling order, the same for
// CDlgBaseSimple screens:
//
//   BOOL CDlgEjemplo::OnInitDialog() {
//     AnadirBotonCancelar();                               // 1. before the base start:
//     AnadirBotonTitulo(&CDlgEjemplo::MostrarOpciones);    //    bar items, title, reading
//     AnadirBotonAceptar();
//     EstablecerTitulo(ObtenerMensaje(2, 2, 81));
//     CDlgBase::OnInitDialog();                            // 2. the base start (bars drawn,
//                                                          //    members into the controls)
//     ... the screen's own controls ...                    // 3. lists, texts, fonts
//     return TRUE;
//   }
//   void CDlgEjemplo::DoDataExchange(CDataExchange* dx) {  // the read-back and its checks
//     CDlgBase::DoDataExchange(dx);
//     ComprobarCampo(dx, IDC_COTA, {.tipo = VALIDAR_REAL, .minReal = -1000, .maxReal = 9000});
//     DDX_Text(dx, IDC_COTA, cota_);
//   }
//   BOOL CDlgEjemplo::OnCommand(WPARAM wParam, LPARAM lParam) {  // control events
//     if (LOWORD(wParam) == IDC_... && HIWORD(wParam) == LBN_DBLCLK) ...;
//     return CDlgBase::OnCommand(wParam, lParam);           // always passed on
//   }
//
// OK (the title button, Enter or IDOK) reads the fields back and checks them through
// DoDataExchange in every mode; when a check fails the screen stays as it was. A screen
// that overrides OnOK ends it with CDlgBase::OnOK().
//
// Threads of a screen: the keyboard guard (clears `inicializando` 300 ms after the
// start), the reader of the live reading and the closer started by OK and Cancel. None
// outlives the screen: its modal run ends only after its reader has (through the closer,
// or, for an end that bypassed OK and Cancel, when the window is hidden), and its
// destructor stops and waits for whatever still runs, processing messages meanwhile.
//
// The live reading. A screen with a reading text control (1710) shows the instrument's
// current reading there, refreshed by a reader thread while the surveyor aims:
//
//   BOOL CDlgReplanteo::OnInitDialog() {
//     AnadirBotonCancelar(); AnadirBotonAceptar(); EstablecerTitulo(...);
//     IniciarLecturaConReferencia(ID_CONTROL_LECTURA);  // or IniciarLectura: the angles only
//     CDlgBase::OnInitDialog();                         // starts the reader
//     EstablecerReferencia(direccion, distancia);        // the angle to the target is shown
//     return TRUE;                                       // (and, with the configuration's
//   }                                                    // guidance flag, sounds lead to it)
//
//   void CDlgReplanteo::Medir() {                        // every exchange of the screen's own
//     PausarLectura();                                   // (measure, turn, search, settings)
//     double d, hz, v;                                   // between a pause and its resume
//     const int leida = MedirDistanciaAngulos(&d, &hz, &v, 1, 0);
//     ReanudarLectura();
//     ...
//   }
//
// - IniciarLectura (before CDlgBase::OnInitDialog) prepares the reading; the start runs the
//   reader when the configuration's live-reading flag is on and no manual reading is in
//   use (there a reading opens the entry screen): the remote-control reader (full readings
//   with the target and instrument heights) when the driver works in remote-control mode,
//   else the normal reader (angles, or distance and angles while tracking, which the start
//   switches on when the configuration's tracking mode is set). With a driver that reports
//   its battery, the status bar shows it and a tick every 10 s refreshes it.
// - PausarLectura returns once the reader is outside its exchange and at least 1000 ms
//   after the pause began; meanwhile it processes messages, and a pause that begins in
//   them (a status tick) nests inside it: every pause ends with its own ReanudarLectura.
//   A screen that tracks calls ActivarTracking again after its own exchange. The reader
//   goes on under a modal screen the screen opens: it pauses before it opens one that
//   reads or talks to the instrument, and resumes when that one has ended.
// - EstablecerReferencia shows the signed angle from the target direction to the reading
//   (negative counter-clockwise); the guidance sounds ("ori3", "ori2", "ori1" as the angle
//   closes, "mejor" once on the target, then silence) run until EstablecerReferencia or
//   ActivarGuia arm them again.
// - UltimaLectura is the last complete reading with its validity and time: a screen reads
//   it after a pause. EstablecerCallbackLectura runs a call once per reading cycle on the
//   reader's thread: it must not touch windows (it may post to them) nor the instrument.
#pragma once

#include <atomic>
#include <deque>
#include <initializer_list>
#include <vector>

#include "core/ValidacionValores.h"
#include "core/VectorBloques.h"
#include "instrument/AccionPantalla.h"
#include "instrument/ElementoVentana.h"
#include "instrument/HilosPantalla.h"
#include "instrument/LecturaEnVivo.h"
#include "instrument/MenuEmergente.h"
#include "platform/ui/afxwin.h"

// Ids of the title-bar buttons and of the battery field.
constexpr int ID_BOTON_ACEPTAR = -10000;
constexpr int ID_BOTON_CANCELAR = -10001;
constexpr int ID_BOTON_TITULO_EXTRA = -10002;
constexpr int ID_ICONO_BATERIA = -30001;
constexpr UINT ID_BOTON_FOCO = 40000;
constexpr UINT_PTR ID_TEMPORIZADOR_BARRA_ESTADO = 35000;

// Bitmaps of the title-bar buttons (36 x 21): normal, pressed, focus.
constexpr int BMP_ACEPTAR = 534, BMP_ACEPTAR_PULSADO = 583, BMP_ACEPTAR_FOCO = 586;
constexpr int BMP_CANCELAR = 588, BMP_CANCELAR_PULSADO = 581, BMP_CANCELAR_FOCO = 584;
constexpr int BMP_TITULO_EXTRA = 587, BMP_TITULO_EXTRA_PULSADO = 582, BMP_TITULO_EXTRA_FOCO = 585;
// Battery levels (21 x 9): 3 full, 2 three quarters, 1 low, 0 or no reading empty.
constexpr int BMP_BATERIA_LLENA = 161, BMP_BATERIA_TRES_CUARTOS = 167, BMP_BATERIA_BAJA = 168,
              BMP_BATERIA_VACIA = 213;
constexpr int ALTO_BARRA_ESTADO_BATERIA = 24;

// Commands that a screen posts to itself: the deferred keyboard of a combo box with list
// entries, and (simple dialogs) the end of the start, after which focus events open it.
constexpr int NOTIF_TECLADO_LISTO = 0x400;
constexpr int NOTIF_TECLADO_DIFERIDO = 0x402;
// The keyboard for an edit that took the focus, posted (see CDlgBase::OnCommand).
constexpr int NOTIF_TECLADO_EDICION = 0x403;

// The shortest time a pause of the live reading lasts (ms).
constexpr DWORD PAUSA_MINIMA_DLG_BASE_MS = 1000;
// The status tick of the battery (ms), and the wait before the battery is asked.
constexpr UINT PERIODO_ESTADO_BATERIA_MS = 10000;
constexpr DWORD ESPERA_ANTES_BATERIA_MS = 500;
// Tracking on and off: the waits around the instrument's command (ms).
constexpr DWORD ESPERA_TRACKING_MS = 200;

// An arrow key moves the focus to a bar button at most this far away (pixels).
constexpr int DISTANCIA_MAXIMA_NAVEGACION = 30000;

class CDlgBase;
// Status bar callbacks: (contexto, parametro, the screen).
using CallbackEstado = void (*)(void* contexto, void* parametro, CDlgBase* dialogo);

// On-screen keyboard when an edit or combo box of a CDlgBase screen takes the focus. Every
// screen built sets it from the configuration (option 1: on); ActivarTeclado changes it.
extern int g_TecladoAlFoco;

// The first remote-control reader of the program's run prepares the instrument (reading
// type with prism, normal measuring state); set at program start.
extern std::atomic<bool> g_PrepararModoRCPendiente;
// Set while a guidance sound is being chosen: another reader's evaluation is skipped.
extern std::atomic<bool> g_SonidoGuiaEnCurso;

// A stand-in for a reader of the live reading (tests): runs on the reader's thread until
// LecturaDetenida(); the screen's LecturaTerminada() is set when it returns.
using HiloLecturaDlgBase = void (*)(CDlgBase* dialogo);
// Stand-ins for the normal and the remote-control reader that a screen with a prepared
// reading starts; null: the screen's own reader (HiloLectura, HiloLecturaRC).
void FijarHilosLectura(HiloLecturaDlgBase normal, HiloLecturaDlgBase remoto);

// The check of a field in DoDataExchange, before its DDX_Text: while reading back, the
// control's text against the kind and limits of `validacion` (ValidarValorEdicion, which
// shows the reason); a text that fails stops the exchange with the focus on the field.
// When the screen fills its fields (the exchange at its start), a field of a numeric kind
// is marked numeric, so that the on-screen keyboard opens on its numeric keys.
void ComprobarCampo(CDataExchange* dx, int idControl, RegValidacionEdicion validacion);

// A field that holds a number: the on-screen keyboard shows it the digits, the sign and the
// point. One registry the keyboard asks: a screen marks the fields its own code reads as
// numbers with MarcarCamposNumericos (in OnInitDialog, after the base start); a field
// checked by ComprobarCampo of a numeric kind is marked by the check; an edit with
// ES_NUMBER is numeric by its style.
void MarcarCampoNumerico(HWND control);
void MarcarCamposNumericos(CWnd* pantalla, std::initializer_list<int> ids);
bool EsCampoNumerico(HWND control);

// The controls the on-screen keyboard edits: edit and combo boxes.
bool AdmiteTeclado(HWND control);
// The on-screen keyboard (the shell's, installed at start-up): runs on the text, with the
// digits, the sign and the point only when numerico; 1 after OK with the edited text in
// *texto, else 0 with the text as it was. None installed: no keyboard opens.
using TecladoPantalla = int (*)(CString* texto, bool numerico);
void FijarTecladoPantalla(TecladoPantalla teclado);
TecladoPantalla ObtenerTecladoPantalla();
// Runs the on-screen keyboard on an edit or combo box: the keyboard starts with the
// control's text, and on OK the edited text becomes the control's. 1 after OK, else 0
// (the control is left as it was).
int EditarTextoConTeclado(HWND control);

// A button of the button bar: its three bitmaps (the normal one is also its id) and,
// when it has one, a caption of that font height centred on rectTexto (the button's own
// pixels). Written with the field names, so that no argument is read for another:
//   AnadirBoton({.normal = 576, .pulsado = 561, .foco = 569, .texto = rotulo,
//                .tamanoLetra = 12, .rectTexto = {0, 120, 118, 13}},
//               &CDlgMenuPrincipal::MostrarMenuProyecto);
struct BotonBarra {
  int normal = 0;
  int pulsado = 0;
  int foco = 0;
  const char* texto = nullptr;  // none: a picture button without caption
  int tamanoLetra = 0;
  RECT rectTexto{0, 0, 0, 0};
};

// The button bar's grid: the top-left corners of n buttons whose cell is anchoCelda x
// altoCelda on a bar of ancho x alto pixels whose top is at y = arriba, row by row, left
// to right. Buttons the grid cannot hold get no corner (the result is shorter than n).
std::vector<CPoint> RejillaBotones(int n, int anchoCelda, int altoCelda, int ancho, int alto,
                                   int arriba);

// A field of the status bar, placed from the bar's top-left corner: an icon (mapaBits),
// an icon with a caption centred on rectTexto, or a text field of the size given.
struct CampoEstado {
  int id = -1;  // for FijarTextoEstado and FijarMapaBitsEstado
  int x = 0;
  int y = 0;
  int mapaBits = 0;  // 0: a text field
  const char* texto = nullptr;
  int tamanoLetra = 0;
  int ancho = 0;  // a text field's size in pixels
  int alto = 0;
  RECT rectTexto{0, 0, 0, 0};
};

class CDlgBase : public CDialog, public CConLecturaEnVivo<CDlgBase> {
 public:
  CDlgBase(UINT idPlantilla, CWnd* padre);
  ~CDlgBase() override;

  // The defaults of every member (the constructor's), and g_TecladoAlFoco from the
  // configuration.
  void IniciarValores();

  // Takes full effect when called before OnInitDialog.
  void EstablecerPantallaCompleta(bool activa) { pantallaCompleta = activa; }
  // Arrow, Tab and Enter move between the bar buttons and press them.
  void ActivarNavegacionTeclado(bool activa) { navegacionTeclado = activa; }
  // The keyboard on focus for every CDlgBase screen (g_TecladoAlFoco).
  void ActivarTeclado(int activo) { g_TecladoAlFoco = activo ? 1 : 0; }
  // Gives the control the screen font, without redrawing it.
  void AplicarFuente(int idControl);
  // Runs the on-screen keyboard on an edit or combo box (nothing in the first 300 ms of the
  // screen); the focus goes to the focus button.
  void AbrirTecladoPantalla(HWND control);

  // Keys while the keyboard navigation is on (messages of the screen and its controls).
  BOOL PreTranslateMessage(MSG* mensaje) override;
  // The bar buttons and the keys (also called by PreTranslateMessage).
  void MoverFocoSiguiente();
  void MoverFocoIzquierda();
  void MoverFocoDerecha();
  void MoverFocoArriba();
  void MoverFocoAbajo();
  void PulsarElementoConFoco();
  // The first item in list order drawn with the focus look; -1 when none.
  int ElementoConFoco();
  // A title-bar or button-bar button with a place on its bar.
  bool PuedeTomarFoco(int indice);

  // ---- Title bar ----
  void EstablecerTitulo(const char* texto);
  void AnadirBotonAceptar();
  void AnadirBotonCancelar();
  void AnadirBotonTitulo(CallbackElemento callback, void* contexto, void* parametro);
  void AnadirBotonTitulo(AccionPantalla accion);
  void RedibujarTitulo();

  // ---- Button bar (the item id is the normal bitmap id) ----
  void AnadirBoton(int normal, int pulsado, int foco, CallbackElemento callback, void* contexto,
                   void* parametro);
  void AnadirBotonTexto(int normal, int pulsado, int foco, const char* texto, int tamanoLetra,
                        int izquierda, int arriba, int derecha, int abajo,
                        CallbackElemento callback, void* contexto, void* parametro);
  // The same with the button's fields named (with or without caption) and a typed action.
  void AnadirBoton(const BotonBarra& boton, AccionPantalla accion);

  // ---- Status bar (positions relative to the bar's top-left corner) ----
  void FijarAltoBarraEstado(int alto);
  void AnadirIconoEstado(int id, int x, int y, int mapaBits, CallbackElemento callback,
                         void* contexto, void* parametro);
  void AnadirCampoEstado(int x, int y, int normal, int pulsado, int foco, CallbackElemento callback,
                         void* contexto, void* parametro);
  void AnadirTextoEstado(int x, int y, const char* texto, int tamanoLetra, int ancho, int alto,
                         CallbackElemento callback, void* contexto, void* parametro);
  void AnadirTextoEstadoId(int id, int x, int y, const char* texto, int tamanoLetra, int ancho,
                           int alto, CallbackElemento callback, void* contexto, void* parametro);
  void AnadirCampoTextoEstado(int id, int x, int y, int mapaBits, const char* texto,
                              int tamanoLetra, int izquierda, int arriba, int derecha, int abajo,
                              CallbackElemento callback, void* contexto, void* parametro);
  // An icon, an icon with a caption or a text field, with its fields named.
  void AnadirCampoEstado(const CampoEstado& campo, AccionPantalla accion = nullptr);
  void FijarMapaBitsEstado(int id, int mapaBits);
  void FijarTextoEstado(int id, const char* texto);
  void FijarMapaBitsTextoEstado(int id, int mapaBits, const char* texto);
  void EstablecerCallbacksEstado(CallbackEstado inicial, void* contextoInicial,
                                 void* parametroInicial, CallbackEstado periodico1, void* contexto1,
                                 void* parametro1, CallbackEstado periodico2, void* contexto2,
                                 void* parametro2);
  // The same with typed actions: the first runs at once, the others at every status tick.
  void EstablecerCallbacksEstado(AccionPantalla inicial, AccionPantalla periodica1,
                                 AccionPantalla periodica2 = nullptr);
  void IniciarTemporizadorEstado();
  void DetenerTemporizadorEstado();
  void PausarBarraEstado() { refrescoEstado = false; }
  void ReanudarBarraEstado() { refrescoEstado = true; }
  void ActualizarBarraEstado();
  void FijarPeriodoEstado(UINT milisegundos);

  // ---- Any bar ----
  void CambiarMapasBitsElemento(int normal, int pulsado, int foco, int id);
  void SoltarElemento(int id);

  // ---- The live reading (see the top of this file) ----
  // Prepares the reading shown in the control (ID_CONTROL_LECTURA): in remote-control mode
  // the instrument's port is opened again; the configuration is read again; with a driver
  // that reports its battery, the battery's status bar. Before CDlgBase::OnInitDialog.
  void IniciarLectura(int idControl);
  // The same, with the angle to the reference shown once EstablecerReferencia sets one.
  void IniciarLecturaConReferencia(int idControl);
  // Before the screen's own exchange with the instrument; stops tracking (it stays
  // wanted: ActivarTracking after the exchange starts it again).
  void PausarLectura();
  // After it: the prism mode asked again when the driver answers queries.
  void ReanudarLectura();
  // Prism tracking on and off; the reading control is shown while it is on.
  void ActivarTracking();
  void DesactivarTracking();

  // ---- Popup menus: VaciarMenu, the entries, MostrarMenu ----
  void VaciarMenu();
  void AnadirEntradaMenu(int tipo, const char* texto, CallbackMenu callback, void* contexto,
                         void* parametro);
  // An entry of any kind with a typed action (only a command runs one).
  void AnadirEntradaMenu(int tipo, const char* texto, AccionPantalla accion);
  void AnadirComandoMenu(const char* texto, AccionPantalla accion) {
    AnadirEntradaMenu(ENTRADA_COMANDO, texto, std::move(accion));
  }
  void AnadirSeparadorMenu() { AnadirEntradaMenu(ENTRADA_SEPARADOR, "", nullptr); }
  void MostrarMenu();
  void EjecutarEntradaMenu(int idComando);

  // ---- The pen on the bars (from the window messages) ----
  void PulsarEnPunto(CPoint punto);
  void SeguirPunto(CPoint punto);
  void SoltarEnPunto(CPoint punto);

  // ---- What tests and screens read of the state ----
  bool PantallaCompleta() const { return pantallaCompleta; }
  int AnchoCliente() const { return anchoCliente; }
  int AltoCliente() const { return altoCliente; }
  bool NavegacionTeclado() const { return navegacionTeclado; }
  bool Inicializando() const { return inicializando.load(); }
  const char* Titulo() const { return titulo; }
  bool BarraTitulo() const { return barraTitulo; }
  bool BarraBotones() const { return barraBotones; }
  bool BarraEstado() const { return barraEstado; }
  int AltoBarraBotones() const { return altoBarraBotones; }
  int AltoBarraEstado() const { return altoBarraEstado; }
  int NumElementos() const { return elementos.ObtenerNumElementos(); }
  // The bar items in list order; null outside 0..NumElementos()-1.
  const RegElementoVentana* Elemento(int indice) const;
  CPoint UltimoPunto() const { return ultimoPunto; }
  UINT PeriodoEstado() const { return periodoEstado; }
  UINT_PTR TemporizadorEstado() const { return temporizadorEstado; }
  bool RefrescoEstado() const { return refrescoEstado; }
  int NumEntradasMenu() const { return entradasMenu.ObtenerNumElementos(); }
  const RegEntradaMenu* EntradaMenu(int indice) const;
  int NumMenus() const { return numMenus; }
  int SiguienteIdComando() const { return siguienteIdComando; }
  bool MenuMostrado() const { return menuMostrado; }
  HWND BotonFoco() const { return botonFoco.m_hWnd; }
  // The screen font, while the screen runs (deleted only when it really ends).
  const CFont* Fuente() const { return fuente; }
  // (The reading's state: CConLecturaEnVivo.)
  bool TrackingActivo() const { return lectura.Tracking(); }
  // The off-screen picture of a bar (ELEMENTO_BARRA_...); null while it does not exist.
  CDC* ImagenBarraDe(int tipo) const;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnLButtonUp(UINT flags, CPoint punto) override;
  void OnMouseMove(UINT flags, CPoint punto) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  void OnShowWindow(BOOL mostrar, UINT estado) override;

  // The reading shown in the control `idControl`, to be started by OnInitDialog (the
  // first steps of preparing a live reading: not paused, that control).
  void PrepararLectura(int idControl);
  // A bar item to change (its look, caption or callback); null outside the list.
  RegElementoVentana* ElementoBarra(int indice);

 private:
  // Tests set the state a case starts from (tests/instrument/PantallasPrueba.h).
  friend struct AccesoPruebasDlgBase;

  // A bar's off-screen picture: a memory device context with its bitmap.
  struct ImagenBarra {
    CDC* dc = nullptr;
    CBitmap* mapaBits = nullptr;
    CBitmap* anterior = nullptr;
    bool Existe() const { return dc != nullptr; }
    void Crear(CDC* ventana, int ancho, int alto, COLORREF fondo);
    void Destruir();
  };

  // The three steps of the start of the screen, and the copy to the window.
  void PrepararBarras();
  void PrepararBarraTitulo();
  void PrepararBarraBotones();
  void PrepararBarraEstado();
  void PintarBarras(CDC* destino = nullptr);

  static void PulsarAceptar(void* contexto, void* parametro, RegElementoVentana* elemento);
  static void PulsarCancelar(void* contexto, void* parametro, RegElementoVentana* elemento);
  // The records' callbacks of the typed actions: contexto the screen, parametro the action.
  static void EjecutarAccionElemento(void* contexto, void* parametro, RegElementoVentana*);
  static void EjecutarAccionMenu(void* contexto, void* parametro, RegEntradaMenu*);
  static void EjecutarAccionEstado(void* contexto, void* parametro, CDlgBase*);
  static void EjecutarAccion(void* pantalla, void* accion);
  void* GuardarAccionElemento(AccionPantalla accion);
  void AnadirElemento(const RegElementoVentana& elemento, int tipo, int id);
  ImagenBarra* ImagenDe(const RegElementoVentana& elemento);
  RegElementoVentana* BuscarElemento(int id, int tipo);
  void ColocarPantallaCompleta();
  // True when the definition fits the menu table and every end entry has its start.
  bool DefinicionMenuValida();
  void ConstruirSubmenu(int* posicion, CVectorBloques<int>* pila);
  void DarFoco(int indice);
  void QuitarFoco(int indice);
  // The nearest other button in one direction: dx, dy -1, 0 or 1; -1 when none qualifies.
  int BuscarVecino(int desde, int dx, int dy);
  // OK and Cancel: the end of the screen with that result.
  void Terminar(int resultado);
  // The screen really ends: what it held for its run is released, the dialog ended.
  void FinalizarPantalla(int resultado);

  // The readers of the live reading, on their own thread until the screen ends.
  void HiloLectura();
  void HiloLecturaRC();
  // The first remote-control reader of the run: the instrument prepared, inside the
  // reader's exchange (it waits for no pause, its own included). False when the screen
  // ended it halfway.
  bool PrepararModoRC();
  // IniciarLectura's work, with or without the reference angle.
  void PrepararLecturaCompleta(int idControl, bool conReferencia);
  // The guidance sound for the reading hz just shown.
  void SonidoGuia(double hz);
  // The reader the start runs: a stand-in, or the screen's own.
  void EjecutarLector(HiloLecturaDlgBase sustituto, void (CDlgBase::*propio)());
  // The battery field of the status bar: shown at once, refreshed at every status tick.
  void MostrarBateria();
  void ActualizarBateria();
  // A pause of the user-interface thread that keeps processing messages (ms).
  static void EsperarProcesando(DWORD milisegundos);

  bool pantallaCompleta = true;
  int anchoCliente = 0;
  int altoCliente = 0;
  bool navegacionTeclado = false;
  // Set until 300 ms after the start: no on-screen keyboard opens meanwhile.
  std::atomic<bool> inicializando{true};
  HWND comboPendiente = nullptr;  // combo box waiting for its deferred keyboard
  char titulo[MAX_TEXTO_ELEMENTO + 1] = "";
  bool barraTitulo = false;
  bool barraBotones = false;
  bool barraEstado = false;
  CVectorBloques<RegElementoVentana> elementos{128};
  int altoBarraBotones = 0;
  int altoBarraEstado = 0;
  CPoint ultimoPunto;
  UINT periodoEstado = 1000;  // milliseconds
  UINT_PTR temporizadorEstado = 0;
  bool refrescoEstado = false;
  CVectorBloques<RegEntradaMenu> entradasMenu{128};
  CMenuEmergente* menus[MAX_MENUS] = {};
  int numMenus = 0;
  int siguienteIdComando = PRIMER_ID_COMANDO_MENU;
  bool menuMostrado = false;
  CButton botonFoco;
  CFont* fuente = nullptr;
  CFont* fuenteAuxiliar = nullptr;  // not created here; destroyed with the screen

  bool bateriaEnCurso = false;  // a battery tick is running (its pause processes messages)

  ImagenBarra imagenTitulo;
  ImagenBarra imagenBotones;
  ImagenBarra imagenEstado;

  CHilosPantalla hilos;
  bool cierreEnCurso = false;
  bool tecladoAbierto = false;

  CallbackEstado callbackEstado1 = nullptr;
  void* contextoEstado1 = nullptr;
  void* parametroEstado1 = nullptr;
  CallbackEstado callbackEstado2 = nullptr;
  void* contextoEstado2 = nullptr;
  void* parametroEstado2 = nullptr;
  bool estadoColocado = false;  // the status items' positions are in client pixels

  // The typed actions registered on the records: bar items and status ticks for the
  // screen's life, menu entries until the next VaciarMenu (a deque keeps their addresses).
  std::deque<AccionPantalla> accionesElementos;
  std::deque<AccionPantalla> accionesMenu;
};
