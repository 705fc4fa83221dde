// The profile-survey graphic view: a map view above a two-line status line in which the
// survey reports its last point and chainage. The screen draws nothing itself: the survey
// gives it an action (draw the project, add the bar buttons, show the bar), a capture-key
// hook and the callback of an extra title-bar button.
//
// The action runs once, on the user-interface thread, half a second after the screen has
// opened; the status line then moves from its template place to the strip above the bottom
// margin. Until the action has returned, OK, Cancel and the stylus are ignored, so the
// screen cannot close under it. Every capture-key press reaches the hook, however close
// together, except one that arrives while the hook itself is still running (a reading, a
// message box of its own): that press is taken and dropped, so measurements never nest.
// The screen holds the hardware keys while it is open (the capture key is one of the
// application keys, which otherwise belong to the shell).
//
//   CDlgVistaTomaPerfil* vista = new CDlgVistaTomaPerfil(nullptr);
//   vista->FijarSiguienteNumero(numero);
//   vista->FijarTitulo(ObtenerMensaje(0, 1, 29));
//   vista->FijarAccion(&IniciarVista, this);
//   vista->FijarAccionTecla(&AlPulsarMedir, this);
//   vista->FijarAccionTitulo(&MostrarMenu, this, &vista->Vista());
//   vista->DoModal();
#pragma once

#include "instrument/DlgBase.h"
#include "planview/mapa/VistaMapa.h"

// The wait between the screen's opening and its action (ms).
constexpr UINT ESPERA_ACCION_TOMA_PERFIL_MS = 500;

// The places on a display of ancho x alto pixels: the view (left, top, right, bottom) from
// just below the 21-pixel title bar over the full width, and the status line's two 14-pixel
// lines above the 20-pixel bottom margin.
void CalcularDisposicionTomaPerfil(int ancho, int alto, RECT* vista, RECT* estado);

class CDlgVistaTomaPerfil : public CDlgBase {
 public:
  explicit CDlgVistaTomaPerfil(CWnd* padre = nullptr);
  ~CDlgVistaTomaPerfil() override;

  void FijarAccion(AccionVistaMapa accion, void* dato);
  void FijarAccionTecla(AccionVistaMapa accion, void* dato);
  // The extra title-bar button: the callback gets (the screen, dato); the survey object is
  // kept for whoever asks and not used by the screen.
  void FijarAccionTitulo(CallbackElemento callback, void* sesion, void* dato);
  // The status line's text (two lines at most).
  void FijarTextoEstado(const char* texto);
  // The screen's title when not empty (at most 256 characters).
  void FijarTitulo(const char* titulo);

  // The next point number that the survey reads and advances; -1 until it is set.
  int SiguienteNumero() const { return siguienteNumero_; }
  void FijarSiguienteNumero(int numero) { siguienteNumero_ = numero; }
  // A value the survey keeps here between its steps.
  double UltimoValor() const { return ultimoValor_; }
  void FijarUltimoValor(double valor) { ultimoValor_ = valor; }

  CVistaMapa& Vista() { return vista_; }
  void* Sesion() const { return sesion_; }
  // Set once the action has returned (or at once when there is none and the wait is over).
  bool AccionTerminada() const { return accionTerminada_; }
  // Where the status line goes when the action has returned (screen pixels).
  RECT RectanguloEstado() const { return rectEstado_; }

  BOOL PreTranslateMessage(MSG* mensaje) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnTimer(UINT_PTR id) override;
  void OnLButtonDown(UINT indicadores, CPoint punto) override;
  void OnLButtonUp(UINT indicadores, CPoint punto) override;
  void OnMouseMove(UINT indicadores, CPoint punto) override;

 private:
  void EjecutarAccion();
  void ColocarEstado();
  void DevolverTeclas();

  CVistaMapa vista_;
  CString textoEstado_;
  RECT rectEstado_{};
  char titulo_[257] = "";
  int siguienteNumero_ = -1;
  double ultimoValor_ = 0.0;
  AccionVistaMapa accion_ = nullptr;
  void* datoAccion_ = nullptr;
  AccionVistaMapa accionTecla_ = nullptr;
  void* datoTecla_ = nullptr;
  CallbackElemento accionTitulo_ = nullptr;
  void* sesion_ = nullptr;
  void* datoTitulo_ = nullptr;
  bool teclasTomadas_ = false;
  bool temporizadorActivo_ = false;
  bool accionTerminada_ = false;
  bool enAccion_ = false;  // the action is running: the stylus is ignored
  bool enTecla_ = false;   // the key hook is running: a further press is dropped
};
