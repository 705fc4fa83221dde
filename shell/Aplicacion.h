// The application: the objects that exist before the program's logic starts (the five
// window messages shared with the outside CAD program and the Bluetooth manager, the
// application object) and the start-up that leads from an empty device to the main
// window. The program runs no message loop of its own: InitInstance runs the start-up
// screens and then the main window modally, and every way out of it ends the program.
#pragma once

#include "platform/ui/afxwin.h"

// Registered window messages, obtained before the application object is built.
extern const UINT g_MensajeComunicacionCAD;                   // from the CAD program Vexdraw
extern const UINT g_MensajeDesconexionBluetooth;              // handled by no screen
extern const UINT g_MensajeDispositivoRespondioBluetooth;     // the Bluetooth device search
extern const UINT g_MensajeConsultaTerminadaBluetooth;        // the same screen
extern const UINT g_MensajeDescubrimientoTerminadoBluetooth;  // the same screen

class CAplicacion : public CWinApp {
 public:
  CAplicacion();
  ~CAplicacion() override;

  // The start-up; always FALSE, so that the framework ends the program when it returns.
  // The exit status (PostQuitMessage, ExitInstance) is 0 after the user quits or cancels
  // a start-up screen, 1 when the program cannot go on (no configuration).
  BOOL InitInstance() override;
};

extern CAplicacion g_Aplicacion;

// The start-up title "OrvZQ %s" with the current project's name: its file name without
// its extension, empty when no project is current (the text then ends with the blank).
void TituloInicio(char* titulo, int tamano);
