// CDlgBaseReplanteo: the measuring screen that every stake-out screen (points, normal
// points and lines, line intersection, the road screens) is built on. It does the steps
// the stake-out screens share and leaves the screen its template's own controls, its
// design point, its guidance and what it stores.
//
// What the base does, in the order of a screen's life:
// - construction: full screen; one CGraficoReplanteo (Grafico) with the design point
//   (Grafico.PuntoDiseno) and the measured point (Grafico.PuntoMedido), one map view
//   (Mapa) bound to the map control; "Medir" and "Grabar" are picture buttons, disabled
//   by the template;
// - start (OnInitDialog): keyboard on focus, OK on the title bar, the title, the title-bar
//   menu (MostrarMenuTituloReplanteo), the live reading with its reference in 1710, the
//   base start, the hardware keys (GXOpenInput), the helper's font on the screen's large
//   texts, the screen's InicializarControles (0: the screen closes at once), PrepararVista
//   and MostrarDatosObjetivo;
// - PrepararVista: the reader paused, Ocupado set, the map bar (strip layer hidden,
//   standard buttons, the screen's AnadirBotonesMapa), the view set up by the screen's
//   IniciarVistaReplanteo (default: Grafico.IniciarVista in the view mode), in plan mode
//   the station and design point drawn, Ocupado cleared, the reader resumed;
// - MostrarDatosObjetivo: direction and distance from the station to the design point,
//   the design line (2,10,8) in the first guidance line, the reference of the live
//   reading, a robotic instrument turned there (outside remote-control mode), the
//   stake-out azimuth handed to a driver that takes one, "Medir" enabled, the per-reading
//   step registered in remote-control mode or with a tracking driver, then OnAnterior;
// - OnMedir ("Medir" and the capture key): the zero-target-height question (once a
//   screen), a full reading, the measured point (RadiarLectura: face 2 taken as face 1, a
//   vertical sight refused with its message), "Grabar" enabled,
//   the screen's CalcularGuia, the drawing (Grafico.Dibujar);
// - the per-reading step (remote control, tracking): the reader thread hands every new
//   complete reading over to the user-interface thread (a posted message), where it is
//   turned into the measured point, the screen's guidance and, one reading in 16, the
//   drawing. Nothing of the screen is touched on the reader's thread;
// - OnGrabar: a code asked when wanted, the results line, the field-book question; then
//   "Grabar" is disabled until the next reading (the same reading is never stored twice);
// - OK and Cancel (the same): ignored while Ocupado; the reader paused, the step stopped
//   and waited for, the hardware keys released, CDlgBase::OnOK. The keys are released on
//   every end of the screen, a failed start included.
//
// A screen differs only through the options it passes to the constructor and the hooks it
// overrides:
//
//   class CDlgReplanteoLinea : public CDlgBaseReplanteo {
//    public:
//     CDlgReplanteoLinea() : CDlgBaseReplanteo(IDD_REPLANTEO_PUNTOS, Opciones()) {}
//    private:
//     static RegOpcionesReplanteo Opciones() {
//       RegOpcionesReplanteo o;
//       o.titulo = {2, 10, 10};
//       o.restaurarTracking = false;           // neither remembers nor restores tracking
//       o.esperaVistaMs = 500;                  // waits after pausing, before the view
//       o.contadorRedibujo = &contadorLinea_;   // its own 1-in-16 counter
//       o.idCopiaGuia = 1807;                   // ">" restores the result line kept there
//       return o;
//     }
//     int InicializarControles() override;      // hides its second row, station line
//     void IniciarVistaReplanteo(int modo) override {
//       Grafico.IniciarVistaLinea(&Mapa, p1_, p2_, MODO_REPLANTEO_PLANO);
//     }
//     void CalcularGuia() override;             // fills the guidance lines
//     static int contadorLinea_;
//   };
//
// Hooks (all run on the user-interface thread):
// - InicializarControles: the screen's control set-up; 0 closes the screen at once.
// - AnadirBotonesMapa: the screen's buttons on the map bar (AnadirBotonMapa).
// - IniciarVistaReplanteo(modo): sets the view up for the mode.
// - MostrarDatosObjetivo: may be replaced whole; TextoDatosObjetivo gives its line.
// - CalcularGuia: after each measured point; the screen writes its lines with
//   MostrarTextosGuia and calls DentroDeTolerancias when the reading lies inside them.
// - DibujarLectura: the drawing after a reading (default: the helper's plan or guidance).
// - LecturaFallida: after a "Medir" whose reading failed.
// - CiclosPaso(conLectura, sinLectura): after the per-reading step's hand-over, whether a
//   new reading came and how many of the reader's cycles ended without a valid reading
//   after it (a failed exchange): screens that clear the point after bad cycles count them.
// - RellenarResultado: the result's name (the code) and comment before it is written.
// - AntesDeGrabar / DespuesDeGrabar: a check before storing (0 stores nothing) and what
//   follows the stored result (the road screens go on to the next chainage).
//
// Angles are gons, lengths metres.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

#include "core/ResultadosReplanteo.h"
#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"
#include "planview/mapa/VistaMapa.h"
#include "stakeout/GraficoReplanteo.h"
#include "stakeout/GuiaPunto.h"

// Posted by the per-reading step to its screen: a new reading waits in the slot.
constexpr UINT WM_LECTURA_REPLANTEO = WM_APP + 0x140;
// The redraw of the per-reading step: one reading in this many.
constexpr int CICLO_REDIBUJO_REPLANTEO = 16;
// Warning for a typed name or code that a file field cannot hold.
constexpr struct {
  int f, g, i;
} TEXTO_NO_VALIDO_REPLANTEO{2, 7, 25};
// The longest code (a results field) and field-book point name (a blank-separated field
// of a record that holds 63 characters) that "Grabar" takes.
constexpr std::size_t LARGO_CODIGO_REPLANTEO = 256;
constexpr std::size_t LARGO_NOMBRE_REPLANTEO = 63;
// Guidance texts hold three catalogue texts and a few numbers.
constexpr int TAM_TEXTO_GUIA = 600;

// A catalogue text (file, group, index).
struct RegMensaje {
  int f = 0, g = 0, i = 0;
};

// How "Medir" works in remote-control mode.
enum MedirRemoto {
  MEDIR_RC_BUSQUEDA_PRISMA,  // start the remote prism search; readings come from the step
  MEDIR_RC_NADA,             // do nothing at all
};

struct RegOpcionesReplanteo {
  RegMensaje titulo{2, 2, 30};
  // The template's controls.
  int idMedir = 1144;
  int idGrabar = 1143;
  int idMapa = 1199;
  int idEstacion = 1377;     // station data line
  int idGuia1 = 1806;        // guidance line 1, or the design data
  int idGuia2 = 1808;        // guidance line 2 (heights)
  int idAnterior = 1341;     // "<": the design data into line 1
  int idSiguiente = 1342;    // ">": the guidance back into line 1
  // The static whose text ">" brings back into line 1, which MostrarDatosObjetivo
  // empties; 0: the base keeps the last guidance line 1 itself.
  int idCopiaGuia = 0;
  // Controls given the helper's font besides the live reading (1710); 0 ends the list.
  int controlesFuente[6] = {1806, 1808, 1377, 0, 0, 0};
  // Every pause of the screen's own (measure, view, step to another point) turns tracking
  // back on afterwards when it was on.
  bool restaurarTracking = true;
  MedirRemoto medirRemoto = MEDIR_RC_BUSQUEDA_PRISMA;
  // The question about a target height of 0 when measuring to a prism, once per screen.
  bool preguntarAlturaCero = true;
  // A robotic instrument is turned to the design point by MostrarDatosObjetivo (outside
  // remote-control mode; with `girarSinTracking` only while not tracking).
  bool girarRobotizada = true;
  bool girarSinTracking = false;
  // PrepararVista draws the station and the design point in plan mode (a screen whose view
  // is a cross section draws its own).
  bool dibujarEstacion = true;
  // "Grabar" asks whether to write a field-book record too.
  bool preguntarLibro = true;
  // Wait after the view's pause before it is prepared (ms).
  DWORD esperaVistaMs = 0;
  // The view mode of the drawing after a reading; 0: the configured mode.
  int modoDibujo = 0;
  // The 1-in-16 redraw counter of the screen's class (it lives as long as the program);
  // null: the view is redrawn at every reading.
  int* contadorRedibujo = nullptr;
  // "Grabar": the code prompt (title, label) and the field-book question and prompt.
  RegMensaje tituloCodigo{3, 9, 137};
  RegMensaje etiquetaCodigo{3, 2, 6};
  RegMensaje preguntaLibro{2, 9, 138};
  RegMensaje tituloLibro{2, 9, 139};
  RegMensaje etiquetaLibro{2, 9, 110};
};

// The value dialog with that title and label: 1 with a text that the file field can hold
// (at most `largo` bytes, into `texto` of 257; without blanks when `sinBlancos`), 0 when
// cancelled or left empty; a text that the field cannot hold is refused with a warning
// and asked again. When `obligatorio`, an empty text accepted is refused with (2,9,19)
// and asked again too (only cancelling gives 0).
int PedirTexto(CWnd* padre, const RegMensaje& titulo, const RegMensaje& etiqueta, char* texto,
               std::size_t largo, bool sinBlancos, bool obligatorio = false);

class CDlgBaseReplanteo : public CDlgBase {
 public:
  CDlgBaseReplanteo(UINT idPlantilla, const RegOpcionesReplanteo& opciones, CWnd* padre = nullptr);
  ~CDlgBaseReplanteo() override;

  // ---- What tests and callers read ----
  const CGraficoReplanteo& GraficoReplanteo() const { return Grafico; }
  bool EstaOcupado() const { return Ocupado; }
  bool PreguntaAlturaPendiente() const { return PreguntarAltura != 0; }
  double DistanciaLeida() const { return DistanciaMedida; }
  double HzLeido() const { return HzMedido; }
  double VLeido() const { return VMedido; }
  double DistanciaDiseno() const { return DistanciaObjetivo; }
  double DireccionDiseno() const { return DireccionObjetivo; }
  // Readings turned into a measured point by the per-reading step, and steps running on
  // the reader's thread now.
  int LecturasPaso() const { return lecturasPaso_; }
  int PasosEnCurso() const { return pasosEnCurso_.load(); }
  bool PasoRegistrado() const { return pasoRegistrado_; }

  // "Medir" (also the capture key) and "Grabar".
  virtual void OnMedir();
  virtual void OnGrabar();
  // "<" and ">".
  void OnAnterior();
  void OnSiguiente();
  // The toggle of the view mode (bar button 515/516 of the screens that offer it).
  void AlternarModoVista();

 protected:
  // ---- Hooks ----
  virtual int InicializarControles() { return 1; }
  virtual void AnadirBotonesMapa() {}
  virtual void IniciarVistaReplanteo(int modo) { Grafico.IniciarVista(&Mapa, modo); }
  virtual void MostrarDatosObjetivo();
  virtual void TextoDatosObjetivo(char* texto, std::size_t tam);
  virtual void CalcularGuia() {}
  virtual void DibujarLectura() { Grafico.Dibujar(&Mapa, ModoDibujo(), 1, 1); }
  virtual void LecturaFallida() {}
  virtual void CiclosPaso(bool conLectura, int sinLectura) {
    (void)conLectura;
    (void)sinLectura;
  }
  virtual void RellenarResultado(RegResultado* resultado, const char* codigo);
  virtual int AntesDeGrabar() { return 1; }
  // Whether "Grabar" asks for a code (the result's name; "-" without one).
  virtual int PedirCodigoAlGrabar() const { return 0; }
  virtual void DespuesDeGrabar() {}
  // The line ends the view-mode toggle redraws (line screens); none: IniciarVista.
  virtual int ExtremosVista(RegPunto3D* extremos) {
    (void)extremos;
    return 0;
  }

  // ---- Services for the screens ----
  // A button on the map bar (normal and pressed bitmap) that runs the action.
  void AnadirBotonMapa(int normal, int pulsado, AccionPantalla accion);
  // Pause and resume of the screen's own work, with the tracking rule of the options.
  void PausarConTracking();
  void ReanudarConTracking();
  // Guidance line 2 and line 1 into their controls, then ">" (the guidance shown).
  void MostrarTextosGuia(const char* linea1, const char* linea2);
  // Inside all tolerances: "aviso.wav" and "Grabar" enabled.
  void DentroDeTolerancias();
  // A reading off the line of sight to a fixed design point, outside continuous work: the
  // turn warning (when configured) and, with a robotic instrument, the question whether to
  // turn it there; true when it was turned (the guidance ends, its lines untouched).
  bool AvisarGiro(const char* aviso);
  // The point guidance's data of the last reading: design data, reading, the two points and
  // the configured tolerances.
  RegDatosGuiaPunto DatosGuiaPunto() const;
  // The view mode for the drawing after a reading.
  int ModoDibujo() const;
  // Remote-control mode or tracking: no message box and no question of the guidance.
  bool TrabajoContinuo() const;
  const RegOpcionesReplanteo& Opciones() const { return opciones_; }
  // The view set-up of the start (also after the design point changes, by the screen).
  void PrepararVista();
  // The per-reading step registered with the reader, in remote-control mode or with a
  // tracking driver (once; MostrarDatosObjetivo does it).
  void RegistrarPasoLectura();

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(UINT flags, CPoint punto) override;
  void OnLButtonUp(UINT flags, CPoint punto) override;

  CGraficoReplanteo Grafico;
  CVistaMapa Mapa;
  CBotonImagen BotonMedir;
  CBotonImagen BotonGrabar;
  int ModoFino = 0;
  int PreguntarAltura = 1;
  double DistanciaMedida = 0.0;
  double HzMedido = 0.0;
  double VMedido = 0.0;
  double DistanciaObjetivo = 0.0;
  double DireccionObjetivo = 0.0;
  bool Ocupado = false;
  std::atomic<bool> DetenerLectura{false};

 private:
  // The per-reading step on the reader's thread: the new reading into the slot.
  void PasoLector();
  // The same step on the user-interface thread.
  void ProcesarLecturaPaso();
  // The measured point (RadiarLectura) and the guidance: RADIACION_CORRECTA, or why the
  // reading gives no point (the measured point and the guidance then stay as they were).
  int AplicarLectura(double d, double hz, double v);
  void ConfigurarVista();
  void Cerrar();
  void SoltarTeclas();
  void PonerMapasBits();

  RegOpcionesReplanteo opciones_;
  bool teclasTomadas_ = false;
  bool trackingRecordado_ = false;
  int pausasPropias_ = 0;
  bool pasoRegistrado_ = false;
  bool pasoConTracking_ = false;  // the driver tracks: the step waits for tracking on
  std::deque<std::pair<CWnd*, AccionPantalla>> accionesMapa_;
  bool cerrando_ = false;
  int lecturasPaso_ = 0;
  char ultimaGuia_[TAM_TEXTO_GUIA] = "";
  // The reader's slot.
  std::mutex mutexPaso_;
  RegLecturaInstantanea pendiente_;
  bool hayPendiente_ = false;
  int ciclosSinLectura_ = 0;  // cycles without a valid reading since the pending one
  bool avisoPendiente_ = false;
  DWORD ultimoInstante_ = 0;
  std::atomic<int> pasosEnCurso_{0};
};
