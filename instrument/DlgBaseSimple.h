// CDlgBaseSimple: the lighter base of the small screens (settings, value and
// choice dialogs). It has none of the bars, menus or key navigation of CDlgBase;
// it makes the screen a popup window with a caption bar that carries a tappable OK,
// gives the first focus to a hidden button and opens the on-screen keyboard when an
// edit or combo box takes the focus.
//
// A screen on this base is written like one on CDlgBase (instrument/PANTALLA_MODELO.md),
// with the same calling order: what comes before the base start (nothing here), then
// CDlgBaseSimple::OnInitDialog, then the screen's own controls; the read-back and its
// checks in DoDataExchange; control events in OnCommand, passed on to the base. The
// focus events of the start open no keyboard: the keyboard on focus becomes active when
// the command the start posts to the screen (NOTIF_TECLADO_LISTO) arrives.
#pragma once

#include "platform/ui/afxwin.h"

// The keyboard on focus for every simple screen; on at program start, set from the
// configuration by the application's start-up.
extern int g_TecladoAlFocoSimple;

// The OK of a screen too tall for a caption bar, in its top right corner (pixels).
constexpr int ANCHO_BOTON_ACEPTAR = 32, ALTO_BOTON_ACEPTAR = 20;

class CDlgBaseSimple : public CDialog {
 public:
  CDlgBaseSimple(UINT idPlantilla, CWnd* padre);
  ~CDlgBaseSimple() override;

  // The next `cuenta` notifications that would open the keyboard are ignored.
  void IgnorarFocos(int cuenta) { focosIgnorados = cuenta; }
  // This screen's switch of the keyboard on focus (on by default).
  void ActivarTecladoEnFoco(bool activo) { tecladoEnFoco = activo ? 1 : 0; }
  // Runs the on-screen keyboard on an edit or combo box, then gives the focus to botonFoco.
  void AbrirTecladoPantalla(HWND control);

  // ---- What tests and screens read of the state ----
  bool TecladoEnFoco() const { return tecladoEnFoco != 0; }
  int FocosIgnorados() const { return focosIgnorados; }
  bool TecladoListo() const { return tecladoListo != 0; }
  HWND BotonFoco() const { return botonFoco.m_hWnd; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  BYTE tecladoEnFoco = 1;  // this screen's switch of the keyboard on focus
  int focosIgnorados = 0;
  BYTE tecladoListo = 0;  // set when the start's posted command arrives
  HWND comboPendiente = nullptr;
  CButton botonFoco;  // id 1: the dialog item of id 1 takes the first focus
  CButton botonAceptar;  // OK of a screen too tall for the caption's OK (id 1 too)
  bool tecladoAbierto = false;
};
