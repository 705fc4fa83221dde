// The live reading of a screen: what the reader thread of a CDlgBase or CDlgBaseLectura
// screen shares with the screen, and the texts and sounds it produces.
//
// The reader and the screen share the instrument's serial link, and nothing else
// serialises it: the reader talks to the instrument only between EntrarIntercambio and
// SalirIntercambio, which it enters only while no pause is in force; Pausar returns only
// when the reader is outside its exchange (and the pause's minimum time has passed), so
// the screen's own exchange never overlaps the reader's. Pauses nest by count: a pause
// that begins while another is in force (a status tick run by the messages that the
// first pause processes while it waits) ends only its own share when it resumes.
//
// The reader never touches a window: its text goes into a slot here and the screen is
// posted WM_TEXTO_LECTURA, on which it shows the latest text in its reading control
// unless it is ending. The last complete reading is kept as a snapshot with a validity
// flag and the time it was taken, for the screen to read after a pause.
//
// Angles are gons, distances metres.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

#include "instrument/AccionPantalla.h"
#include "platform/ui/winuser.h"

// "None" for a reference or guidance direction and for the target distance.
constexpr double SIN_REFERENCIA = -99999999.0;
// The reading text control of every template that shows a live reading.
constexpr int ID_CONTROL_LECTURA = 1710;

// The reader's waits, in milliseconds.
constexpr DWORD ESPERA_CICLO_LECTOR_MS = 100;       // at the top of a normal reader's cycle
constexpr DWORD ESPERA_LECTOR_PAUSADO_MS = 200;     // between two looks while paused
constexpr DWORD ESPERA_ANTES_TEXTO_MS = 50;         // before an angle or tracking text
constexpr DWORD ESPERA_ANTES_TEXTO_REMOTO_MS = 30;  // before a remote-control text
// No cycle of a reader is shorter: an instrument that fails at once would otherwise keep
// a reader (and a core) spinning.
constexpr DWORD CICLO_MINIMO_LECTOR_MS = 100;
// The failed angle readings in a row that an angle reader lets pass with the last text
// shown; the next shows TEXTO_ESPERANDO_DATOS instead.
constexpr int FALLOS_LECTURA_TOLERADOS = 2;
// A reading's distance must exceed this to be shown as one (metres).
constexpr double DISTANCIA_MINIMA_LECTURA = 0.1;
// The end of a screen: the closer waits at most this many times this long for the reader
// before it reports "Ventana Finalizada".
constexpr int ESPERAS_CIERRE = 10;
constexpr DWORD ESPERA_CIERRE_MS = 500;

// Posted by the closer to its screen: the end of the screen, the result in wParam.
constexpr UINT WM_FIN_DIALOGO = WM_APP + 0x110;
// Posted by the reader to its screen: a new text waits in the slot.
constexpr UINT WM_TEXTO_LECTURA = WM_APP + 0x111;
// Posted by a screen to itself: an OK or Cancel that came while one of its own exchanges
// was pausing the reader, to be carried out once that exchange is over (wParam: result).
constexpr UINT WM_CIERRE_APLAZADO = WM_APP + 0x112;

constexpr int TAM_TEXTO_LECTURA = 128;
extern const char* const TEXTO_ESPERANDO_DATOS;  // "Esperando Datos..."

// The guidance sounds (files of the sound folder).
extern const char* const SONIDO_GUIA_OBJETIVO;  // "mejor.wav": on the target
extern const char* const SONIDO_GUIA_CERCA;     // "ori1.wav": within 0.05 gon
extern const char* const SONIDO_GUIA_MEDIO;     // "ori2.wav": below 5 gon
extern const char* const SONIDO_GUIA_LEJOS;     // "ori3.wav": farther

// The signed horizontal angle from the reference direction to the reading, in
// (-200, 200]: negative counter-clockwise of the reference, positive clockwise.
double AnguloAReferencia(double hz, double referencia);

// The guidance sound for a reading hz while turning to `direccionGuia`. With a target
// distance (0 or more) the reading is on the target when the lateral miss at that
// distance, |distance x sin(angle)|, is within `tolerancia` (metres) and the telescope
// points to the target's side (less than 100 gon off); without one, when the angle
// itself is within `tolerancia` (gons). Otherwise the sound follows the size of the
// signed angle, whichever side the reading is on.
const char* ElegirSonidoGuia(double hz, double direccionGuia, double distanciaObjetivo,
                             double tolerancia);

// The texts of the readers. An angle reading "H=%7.4lf V=%7.4lf (P)" or "(NP)", with the
// angle to the reference in parentheses before the prism mark when `aReferencia` is
// given.
void TextoLecturaAngulos(char* texto, std::size_t tam, double hz, double v,
                         const double* aReferencia, bool conPrisma);
// A tracking reading: the distance text above 0.1 m, else the angle text when the angles
// are in range, else TEXTO_ESPERANDO_DATOS. `leida`: the driver answered. True when the
// text shows a reading.
bool TextoLecturaTracking(char* texto, std::size_t tam, bool leida, double distancia, double hz,
                          double v);
// A remote-control reading: as tracking, each text followed by a line with the target
// height J and the instrument height AP.
bool TextoLecturaRemota(char* texto, std::size_t tam, double distancia, double hz, double v,
                        double alturaPrisma, double alturaInstrumento);

// How a reader's cycle went.
enum ResultadoCiclo {
  CICLO_FIN,          // the reader must end
  CICLO_REPETIR,      // a pause began: the cycle begins anew (no callback)
  CICLO_SIN_LECTURA,  // the exchange gave no reading
  CICLO_LECTURA,      // a reading was shown
};

// The last complete reading of a live reading.
struct RegLecturaInstantanea {
  double distancia = 0;  // 0 for an angle reading
  double anguloH = 0;
  double anguloV = 0;
  bool valida = false;  // a reading since the preparation, and shown as the current one
  DWORD instante = 0;   // GetTickCount when it was taken
};

// The reference and guidance of a live reading, as the screen set them.
struct RegReferenciaLectura {
  bool mostrar = false;  // the angle to `direccion` is shown with the reading
  double direccion = SIN_REFERENCIA;
  double distanciaObjetivo = SIN_REFERENCIA;  // horizontal distance from the station
  bool guiaActiva = false;
  double direccionGuia = SIN_REFERENCIA;
  unsigned generacionGuia = 0;  // changes with every ActivarGuia and DesactivarGuia
};

class CLecturaEnVivo {
 public:
  CLecturaEnVivo() = default;
  CLecturaEnVivo(const CLecturaEnVivo&) = delete;
  CLecturaEnVivo& operator=(const CLecturaEnVivo&) = delete;

  // ---- State (any thread) ----
  // The reader has ended, or none runs.
  bool Terminada() const { return terminada_.load(); }
  // The reader must end (the screen is ending).
  bool Detenida() const { return detener_.load(); }
  // The reader must not talk to the instrument: not prepared, or a pause in force.
  bool Pausada() const { return pausada_.load(); }
  bool Preparada() const { return preparada_.load(); }
  int PausasEnCurso() const;
  // The user-interface thread is inside Pausar, handling messages while it waits for the
  // reader's exchange: a handler run now runs inside another handler's pause.
  bool EsperandoPausa() const { return esperasPausa_.load() > 0; }
  // (User-interface thread, while EsperandoPausa.) Posts the window WM_CIERRE_APLAZADO with
  // the result once the outermost waiting Pausar has returned; its handler's exchange then
  // runs before the message is handled.
  void AplazarCierre(HWND ventana, int resultado);
  int IdControl() const { return idControl_.load(); }
  int ModoPrisma() const { return modoPrisma_.load(); }
  bool Tracking() const { return tracking_.load(); }
  RegReferenciaLectura Referencia() const;
  RegLecturaInstantanea UltimaLectura() const;

  // ---- The screen (user-interface thread) ----
  // The defaults of a screen being built: not prepared, no control, nothing shown.
  void Reiniciar();
  // The reading shown in that control: no callback, no reference (its angle shown once one
  // is set, when `conReferencia`), no guidance, no snapshot; not stopped unless a reader
  // that was told to end still runs. A pause in force stays in force.
  void Preparar(int idControl, bool conReferencia);
  void FijarTerminada(bool terminada) { terminada_ = terminada; }
  void FijarModoPrisma(int modo) { modoPrisma_ = modo; }
  void FijarTracking(bool activo) { tracking_ = activo; }
  void FijarReferencia(double direccion, double distanciaObjetivo);
  void ActivarGuia(double direccion);
  // ActivarGuia when the configuration's guidance flag is set.
  void ActivarGuiaConfigurada(double direccion);
  void DesactivarGuia();
  // The reader runs it once per complete cycle, on its own thread.
  void EstablecerCallback(AccionPantalla accion);

  // Begins a pause (or joins the one in force) and waits until the reader is outside its
  // exchange and `minimoMs` have passed since the pause began, processing messages on the
  // user-interface thread. True when this call began the pause.
  bool Pausar(DWORD minimoMs);
  // Ends this caller's share of the pause; true when no pause is left in force.
  bool Reanudar();

  // The reader is starting on the screen's window (it posts its texts there).
  void ComenzarLector(HWND ventana);
  // Tells the reader to end and wakes its waits.
  void Detener();
  // Tells the reader to end and waits for it, processing messages.
  void DetenerYEsperar();
  // The closer's work, on its own thread once the reader was told to end: waits for the
  // reader at most ESPERAS_CIERRE times ESPERA_CIERRE_MS and shows "Ventana Finalizada"
  // when it outlives them and `avisar`; then waits on until it has ended, for nothing may
  // close its port or end its screen before; then, in remote-control mode, closes the
  // instrument's port, and posts the screen WM_FIN_DIALOGO with the result.
  void Cerrar(HWND ventana, int resultado, bool avisar);
  // WM_TEXTO_LECTURA: the latest text into the reading control, unless the screen is ending.
  void MostrarTextoPendiente(HWND ventana);

  // ---- The reader (its own thread) ----
  // True when the reader may talk to the instrument now: no pause, no stop. It must then
  // call SalirIntercambio when its exchange is over.
  bool EntrarIntercambio();
  void SalirIntercambio();
  // Waits that long; false (at once) when the reader must end.
  bool Esperar(DWORD milisegundos);
  // Waits out the rest of the minimum cycle begun at `inicio` (GetTickCount).
  void CompletarCiclo(DWORD inicio);
  // The text into the slot; the screen is told when it has not been already.
  void MostrarTexto(const char* texto);
  // A complete reading: the snapshot, valid.
  void AnotarLectura(double distancia, double hz, double v);
  // No current reading: the snapshot keeps its values, not valid.
  void InvalidarLectura();
  // Switches the guidance off, unless the screen has set it anew since `generacion`.
  void DesactivarGuiaSiSigue(unsigned generacion);
  void EjecutarCallback(CWnd* pantalla);
  // The end of the reader's thread.
  void FinLector();

  // One angle reading of an angle reader: the exchange (LeerAngulosEnVivo), the snapshot,
  // the text with the reference angle when one is shown, the wait before it, the text
  // (*hz the reading shown). A failed or out-of-range reading leaves the last text, until
  // more than FALLOS_LECTURA_TOLERADOS in a row (*fallos counts them) show
  // TEXTO_ESPERANDO_DATOS.
  ResultadoCiclo CicloAngulos(bool conPrisma, int* fallos, double* hz);
  // One tracking reading (EquipoLecturaTracking): its text, or TEXTO_ESPERANDO_DATOS when
  // the driver gives no reading.
  ResultadoCiclo CicloTracking();
  // The remote-control reader's loop, the same for both bases: the instrument's continuous
  // reading started, a full reading without error box, the text with the heights.
  // `prepararPrimeraVez` runs inside the exchange of every cycle, before the reading: it
  // does the first-time preparation when that is due. `pantalla`: the callback's screen.
  void BucleRemoto(const std::function<void()>& prepararPrimeraVez, CWnd* pantalla);

 private:
  // Sets pausada_ from the pause count and the preparation; under mutex_.
  void ActualizarPausada();

  std::atomic<bool> terminada_{false};
  std::atomic<bool> detener_{false};
  std::atomic<bool> pausada_{true};
  std::atomic<bool> preparada_{false};
  std::atomic<int> idControl_{-1};
  std::atomic<int> modoPrisma_{1};
  std::atomic<bool> tracking_{false};
  std::atomic<int> esperasPausa_{0};  // Pausar calls waiting on the user-interface thread
  HWND ventanaCierre_ = nullptr;      // the close waiting for them (AplazarCierre)
  int resultadoCierre_ = 0;

  mutable std::mutex mutex_;  // guards what follows
  std::condition_variable aviso_;
  int pausas_ = 0;
  DWORD inicioPausa_ = 0;
  bool enIntercambio_ = false;
  HWND ventana_ = nullptr;
  char texto_[TAM_TEXTO_LECTURA] = "";
  bool textoAvisado_ = false;   // WM_TEXTO_LECTURA posted and not yet handled
  bool lectorEnCurso_ = false;  // between ComenzarLector and FinLector
  RegLecturaInstantanea ultima_;
  RegReferenciaLectura referencia_;
  AccionPantalla callback_;
};

// What a screen with a live reading offers of it, the same on both base dialogs: the
// reference and guidance, the per-cycle callback and the reading's state. The base dialog
// (Pantalla) derives from it and adds the preparation, pause and resume of its own.
template <class Pantalla>
class CConLecturaEnVivo {
 public:
  // The per-cycle callback: (contexto, the screen), run on the reader's thread after each
  // complete cycle (none while paused). Set after IniciarLectura, which clears it.
  using CallbackLectura = void (*)(void* contexto, Pantalla* dialogo);

  // The target: the horizontal reading that points at it and its horizontal distance from
  // the station (SIN_REFERENCIA: none); the angle to it is shown with a reading prepared
  // with its reference, and the guidance, when the configuration wants it, leads to it.
  void EstablecerReferencia(double direccion, double distancia) {
    lectura.FijarReferencia(direccion, distancia);
    ActivarGuia(direccion);
  }
  // Guidance sounds towards that reading, when the configuration's guidance flag is set;
  // they stop by themselves once the reading is on the target.
  void ActivarGuia(double direccion) { lectura.ActivarGuiaConfigurada(direccion); }
  void DesactivarGuia() { lectura.DesactivarGuia(); }
  void EstablecerCallbackLectura(CallbackLectura callback, void* contexto) {
    if (!callback) {
      lectura.EstablecerCallback(nullptr);
      return;
    }
    Pantalla* pantalla = static_cast<Pantalla*>(this);
    lectura.EstablecerCallback([callback, contexto, pantalla] { callback(contexto, pantalla); });
  }
  // The same with a typed action (a member function of the screen or a lambda).
  void EstablecerCallbackLectura(AccionPantalla accion) {
    lectura.EstablecerCallback(std::move(accion));
  }

  // ---- The reading's state ----
  // The reader has ended, or none runs.
  bool LecturaTerminada() const { return lectura.Terminada(); }
  // Set when the screen ends: the reader must end.
  bool LecturaDetenida() const { return lectura.Detenida(); }
  // Not prepared, or a pause in force.
  bool LecturaPausada() const { return lectura.Pausada(); }
  int IdControlLectura() const { return lectura.IdControl(); }
  // The last complete reading, its validity and time: what a screen reads after a pause.
  RegLecturaInstantanea UltimaLectura() const { return lectura.UltimaLectura(); }
  RegReferenciaLectura ReferenciaLectura() const { return lectura.Referencia(); }
  // 1 measuring with prism, 0 without.
  int ModoPrisma() const { return lectura.ModoPrisma(); }

 protected:
  CLecturaEnVivo lectura;
};
