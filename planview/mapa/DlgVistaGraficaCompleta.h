// The full-screen graphic view: a map view over the whole display below the title bar.
// The screen draws nothing itself: the opening screen gives it an action that runs once,
// half a second after the screen has opened, on a worker of the screen, and fills the
// view (typically the project drawing, then CrearBotonesBarra, MostrarBarra,
// PrepararVista, Regenerar; the view runs those on the user-interface thread). Until the
// action has returned the screen is busy: OK, Cancel and its stylus are ignored and the
// view shows its last image. Optional hooks let the opening screen veto OK or Cancel and
// react to the capture key, which the screen takes over while it is open. The view's
// scale, window, drawing factor and strip are restored as the screen opens and kept as it
// closes, so successive graphic screens show the same place.
//
//   CDlgVistaGraficaCompleta pantalla;
//   pantalla.FijarAccion(&DibujarObra, this);
//   pantalla.FijarTitulo(ObtenerMensaje(0, 2, 40));
//   pantalla.FijarRefrescoEstado(false);
//   pantalla.DoModal();
#pragma once

#include <atomic>

#include "instrument/DlgBase.h"
#include "instrument/HilosPantalla.h"
#include "planview/mapa/VistaMapa.h"

// The accept and cancel hooks: false keeps the screen open.
using AccionAceptarVistaMapa = bool (*)(CVistaMapa* vista, void* dato);

// The wait between the screen's opening and its action, and the shortest time between two
// capture keys that both count (ms).
constexpr DWORD ESPERA_ACCION_VISTA_GRAFICA_MS = 500;
constexpr DWORD PAUSA_TECLA_CAPTURA_MS = 500;

class CDlgVistaGraficaCompleta : public CDlgBase {
 public:
  explicit CDlgVistaGraficaCompleta(CWnd* padre = nullptr);
  ~CDlgVistaGraficaCompleta() override;

  void FijarAccion(AccionVistaMapa accion, void* dato);
  void FijarAccionAceptar(AccionAceptarVistaMapa accion, void* dato);
  void FijarAccionCancelar(AccionAceptarVistaMapa accion, void* dato);
  void FijarAccionTecla(AccionVistaMapa accion, void* dato);
  // The title shown when not empty (at most 299 characters).
  void FijarTitulo(const char* titulo);
  // Clear: the status bar's periodic refresh is paused as the screen opens.
  void FijarRefrescoEstado(bool refresco) { refrescoEstado_ = refresco; }

  CVistaMapa& Vista() { return vista_; }
  // Set from the start of the screen until its action has returned.
  bool Ocupada() const { return ocupada_.load(); }
  BOOL PreTranslateMessage(MSG* mensaje) override;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnLButtonDown(UINT indicadores, CPoint punto) override;
  void OnLButtonUp(UINT indicadores, CPoint punto) override;
  void OnMouseMove(UINT indicadores, CPoint punto) override;
  void OnDestroy() override;

 private:
  // The steps of OK and Cancel after the hook: the view kept (the keys are given back
  // when the window is destroyed, once the base has really ended the screen).
  bool PuedeTerminar(AccionAceptarVistaMapa accion, void* dato);
  void EjecutarAccion();

  // The view first: the workers (hilos_, last) end before it goes.
  CVistaMapa vista_;
  CString textoEstado_;
  std::atomic<bool> ocupada_{false};
  char titulo_[300] = "";
  bool refrescoEstado_ = true;
  bool teclasTomadas_ = false;
  AccionAceptarVistaMapa accionAceptar_ = nullptr;
  void* datoAceptar_ = nullptr;
  AccionAceptarVistaMapa accionCancelar_ = nullptr;
  void* datoCancelar_ = nullptr;
  AccionVistaMapa accion_ = nullptr;
  void* datoAccion_ = nullptr;
  AccionVistaMapa accionTecla_ = nullptr;
  void* datoTecla_ = nullptr;
  CHilosPantalla hilos_;
};
