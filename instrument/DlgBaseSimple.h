// CDlgBaseSimple: the lighter base of the small screens (settings, value and
// choice dialogs). It has none of the bars, menus or key navigation of CDlgBase;
// it makes the screen a popup window, gives the first focus to a hidden button
// and opens the on-screen keyboard when an edit or combo box takes the focus.
//
// A derived screen calls CDlgBaseSimple::OnInitDialog first in its own. The focus
// events of the start open no keyboard: the keyboard on focus becomes active when
// the command the start posts to the screen (NOTIF_TECLADO_LISTO) arrives.
#pragma once

#include "platform/ui/afxwin.h"

// The keyboard on focus for every simple screen; on at program start, set from the
// configuration by the application's start-up.
extern int g_TecladoAlFocoSimple;

class CDlgBaseSimple : public CDialog {
 public:
  CDlgBaseSimple(UINT idPlantilla, CWnd* padre);
  ~CDlgBaseSimple() override;

  // The next `cuenta` notifications that would open the keyboard are ignored.
  void IgnorarFocos(int cuenta) { focosIgnorados = cuenta; }
  // Runs the on-screen keyboard on an edit or combo box, then gives the focus to botonFoco.
  void AbrirTecladoPantalla(HWND control);

  BYTE tecladoEnFoco = 1;  // this screen's switch of the keyboard on focus
  int focosIgnorados = 0;
  BYTE tecladoListo = 0;  // set when the start's posted command arrives
  HWND comboPendiente = nullptr;
  CButton botonFoco;  // id 1: the dialog item of id 1 takes the first focus

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  bool tecladoAbierto = false;
};
