// CDlgMedicionAnterior: the frame of the older measuring screens (slope control, tops and
// toes, simple section, points on section, line and point stake-out). Each is a
// CDlgBaseLectura with the live reading in 1710, a pole-height combo, the "Modo Fino"
// check, picture buttons, a station line and a small drawing; this class carries what they
// do alike, each screen passing its own controls and messages:
//
// - the live reading and, in remote-control mode, the hand-off of each reader cycle to the
//   user-interface thread: the reader's callback only posts WM_CICLO_MEDICION_ANTERIOR;
//   the screen then reads the cycle's snapshot and runs CicloRemoto, unless it is closing.
//   A cycle counts as a reading by the reader's valid flag (a failed exchange leaves the
//   snapshot invalid), never by the signs of D, Hz and V;
// - the pole height: the combo filled from "jalon.dat", the prism flag of the
//   configuration, the text read into g_AlturaPrisma before each computation;
// - measuring with the pause around the exchange, the remote prism search, the fine mode,
//   the instrument settings (the driver's own dialog or the settings screen);
// - the name prompt, the results line, the capture key, and the closing: the fine mode
//   stored, the reader ended by the base (which waits for it: a cycle handed over while
//   the screen closes does nothing).
//
// Messages of a computation in remote-control mode never open a box from the per-cycle
// handler: they go to the reading line (MostrarEnLectura) until the next cycle's text.
#pragma once

#include <string>

#include "core/CatalogoMensajes.h"
#include "core/RegPunto3D.h"
#include "instrument/DlgBaseLectura.h"
#include "instrument/LecturaEnVivo.h"
#include "platform/ui/afxwin.h"

// Posted by the reader's callback: a cycle is over; its reading is in the snapshot.
constexpr UINT WM_CICLO_MEDICION_ANTERIOR = WM_APP + 0x130;

// The controls the frame works on; 0 where a screen lacks one.
struct RegControlesMedicion {
  int medir = 0;
  int grabar = 0;
  int coordenadas = 0;
  int config = 0;
  int combo = 1371;
  int modoFino = 1616;
  int estacion = 1377;
};

// The text of a catalogue entry; "" for an entry {0, 0, 0}.
const char* TextoMensaje(const RegMensajeCatalogo& m);
// A catalogue text used as a printf format with one or more real arguments: the text is
// used only when its conversions are those of `conversiones` (FormatoCatalogoValido),
// else `porDefecto`.
std::string FormatoReales(const RegMensajeCatalogo& m, const char* conversiones, const char* porDefecto,
                          double a, double b = 0.0, double c = 0.0);
// The same with one text argument.
std::string FormatoTexto(const RegMensajeCatalogo& m, const char* porDefecto, const char* texto);

struct RegGuiaPuntoDiseno;
struct RegGuiaMovimiento;
// The warning of a design point off the line of sight: the turn in the display unit with
// the height to climb (desnivel), the distance to come nearer or go farther, and the
// lateral miss.
std::string TextoGiroReplanteo(const RegGuiaPuntoDiseno& g, double desnivel);

// The bad-cycle count of one screen class: below `limite` it grows; once it has reached
// it, true (the measured point must go). A good cycle sets it back to 0 (Reiniciar).
class CContadorCiclos {
 public:
  explicit CContadorCiclos(int limite) : limite_(limite) {}
  bool AnotarFallo() {
    if (cuenta_ < limite_) {
      ++cuenta_;
      return false;
    }
    return true;
  }
  void Reiniciar() { cuenta_ = 0; }
  int Cuenta() const { return cuenta_; }

 private:
  int limite_;
  int cuenta_ = 0;
};

class CDlgMedicionAnterior : public CDlgBaseLectura {
 public:
  CDlgMedicionAnterior(UINT plantilla, CWnd* padre, const RegControlesMedicion& controles);
  ~CDlgMedicionAnterior() override;

  const RegPunto3D& PuntoMedido() const { return puntoMedido_; }
  int ModoFino() const { return modoFino_; }
  // 1 in remote-control mode (the driver exports SoportaRC2).
  static int Remoto();

 protected:
  // ---- Opening ----
  // After CDlgBaseLectura::OnInitDialog: the screen font, the reading in 1710 (with the
  // angle to a reference when asked), the hardware keys.
  void PrepararMedicion(bool conReferencia);
  // The screen font on a control.
  void PonerFuente(int id);
  // The pole heights of "jalon.dat" and g_AlturaPrisma into the combo; without prism
  // (configuration's conPrisma 0) "0.000", disabled, and g_AlturaPrisma 0.
  void LlenarAlturasJalon();
  // The pole-height combo after a settings change: enabled with prism, else "0.000",
  // disabled and g_AlturaPrisma 0.
  void RefrescarJalonPorPrisma();
  // One bitmap as a picture button's normal and focused image.
  void CargarBoton(CBitmapButton& boton, int id, int mapa);
  // The "Modo Fino" check from the configuration: on when its modoFino is 1.
  void LeerModoFinoConfiguracion();
  // The station line (MostrarDatosEstacion) with the screen font.
  void MostrarEstacion();
  // In remote-control mode each reader cycle is handed to CicloRemoto.
  void InstalarCicloRemoto();

  // ---- Measuring ----
  // The combo's text into g_AlturaPrisma; empty: error box `vacio`, 0; not a number:
  // error box (2,9,20), 0, and g_AlturaPrisma as it was.
  int LeerAlturaJalon(const RegMensajeCatalogo& vacio);
  // The same without the empty box: 0 when empty or not a number (the box (2,9,20) only
  // when `avisarNoNumero`).
  int LeerAlturaJalonSilencioso(bool avisarNoNumero = false);
  // 1 when the combo's text is empty (the remote cycles tell an empty height from one that
  // is no number).
  int AlturaJalonVacia();
  // The target height in use: a change is made with the reader paused (the remote reader
  // shows it with every reading).
  void FijarAlturaPrisma(double altura);
  // One full reading with the pause around it; the fine mode set first unless the driver
  // has its own settings dialog (or always when `altaPrecisionSiempre`). 1 read.
  int MedirCompleto(double* d, double* hz, double* v, int modoMedida, bool altaPrecisionSiempre);
  // Remote-control mode: the remote prism search.
  void BuscarPrismaRemoto();
  // The "Modo Fino" check clicked: read; in remote-control mode the instrument's prism
  // state (1 when the check is off, 0 when on), with the pause around it.
  void CambiarModoFino();
  // "Config": the driver's own settings dialog, or the settings screen; after an accepted
  // change the pole-height combo follows the prism flag. `recargar`: the configuration is
  // read again first (a failed read ends it). 1 accepted.
  int ConfigurarEquipo(bool recargar);

  // ---- Storing ----
  // The value dialog; its text into `nombre` (257 bytes) when accepted and not empty, else
  // `nombre` stays. 1 when it was accepted with a text.
  int PedirNombre(char* nombre, const RegMensajeCatalogo& etiqueta, const RegMensajeCatalogo& titulo);
  // The results line: measured, name, comment, design. 1 written (a failure has its box).
  int GrabarResultado(const RegPunto3D& medido, const char* nombre, const char* comentario,
                      const RegPunto3D& diseno);
  // The measured point as the coordinates screen shows it.
  void MostrarCoordenadas(const RegPunto3D& punto);

  // ---- Texts ----
  // A message of a computation: the reading line in remote-control mode (until the next
  // cycle's text), an error box otherwise.
  void AvisarCalculo(const char* enLectura, const char* enCaja);
  // The point of a reading from the current station (RadiarLectura): 1 with *punto; 0 when
  // the reading gives none (a sight straight up or down), the reason told by AvisarCalculo.
  int RadiarMedida(RegPunto3D* punto, double distancia, double hz, double v);
  void MostrarEnLectura(const char* texto);

  // A value "%0.3lf", or a text, into a control.
  void Valor(int id, double v);
  void Texto(int id, const char* texto);
  void Mostrar(int id, bool visible);
  // Towards a design point: a robotic instrument outside remote-control mode is turned to
  // it (a point of height 0 with a level sight when `nivelSinCota`), and a driver that takes
  // the stake-out azimuth is sent `direccion`; each with the pause around it.
  void GirarHaciaPunto(const RegPunto3D& punto, double direccion, bool nivelSinCota);
  // The forward and side rows of the movement guide: within the longitudinal tolerance
  // forward shows `enTolerancia` and (2,9,117), else (3,9,141) to go farther or (3,9,142)
  // nearer with the amount; within the transversal tolerance the side shows (3,3,35) and
  // (2,9,117), else (3,9,143) right or (3,9,144) left with the amount.
  void FilasMovimiento(const RegGuiaMovimiento& m, int idEtiquetaAdelante, int idAdelante,
                       const RegMensajeCatalogo& enTolerancia, int idEtiquetaLado, int idLado,
                       double toleranciaLongitudinal, double toleranciaTransversal);

  // ---- Closing ----
  // The fine mode into the configuration, written whole.
  void GuardarModoFino();
  // The closing steps: `cerrando` set, the reader paused, the hardware keys released,
  // the controls read.
  void EmpezarCierre();
  bool Cerrando() const { return cerrando_; }

  // ---- What the screens give ----
  // A reader cycle in remote-control mode, on the user-interface thread.
  virtual void CicloRemoto(const RegLecturaInstantanea& lectura) { (void)lectura; }
  // The capture key: the screen's measurement.
  virtual void TeclaCaptura() {}

  // The base's exchange, then the "Modo Fino" check.
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  RegControlesMedicion controles_;
  RegPunto3D puntoMedido_;
  int modoFino_ = 0;
  int teclaCaptura_ = 193;
  CFont* fuente_ = nullptr;

 private:
  bool cerrando_ = false;
  bool teclasTomadas_ = false;
  bool enCiclo_ = false;  // a cycle is being handled (a pause inside it processes messages)
};
