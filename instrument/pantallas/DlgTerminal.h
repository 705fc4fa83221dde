// The terminal screen "Terminal": talks to the instrument in its own protocol. A typed
// text goes out through the driver's raw send entry; while receiving is on, what the
// instrument sent is fetched through the raw receive entry every 400 ms and listed, at
// most ten lines before the list starts again. A diagnostic tool for drivers that export
// Enviar and Recibir.
#pragma once

#include "instrument/HilosPantalla.h"
#include "platform/ui/afxwin.h"

// The receive timer and its period (ms).
constexpr UINT_PTR TEMPORIZADOR_TERMINAL = 1002;
constexpr UINT PERIODO_TERMINAL_MS = 400;

// The lines added since the list was last emptied, shared by every opening of the screen
// for the program's run.
extern int g_LineasTerminal;

class CDlgTerminal : public CDialog {
 public:
  explicit CDlgTerminal(CWnd* padre = nullptr);
  ~CDlgTerminal() override;

  bool Recibiendo() const { return recibiendo != 0; }
  // One receive now, outside the timer: the list starts again after eleven lines, and at
  // most 256 bytes of the answer are listed.
  void RecibirUnaVez();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct Recepcion;
  void OnEnviar();
  void OnRecibir();
  // Starts a receive in a worker, unless one is still waiting for the instrument: the
  // driver may wait a whole reply time-out, which the screen must not.
  void IniciarRecepcion(int umbral, int tamano);
  static void HiloRecepcion(Recepcion* recepcion);
  void AnadirLinea(const Recepcion& recepcion);
  // The end of the screen: no more ticks, and the receive still inside the driver waited
  // for (processing messages), so that nothing talks to the instrument or unloads its
  // driver under it once the screen has gone.
  void EsperarRecepcion();

  CString texto;
  CString estado;
  int recibiendo = 0;
  UINT_PTR temporizador = 0;
  bool recepcionEnCurso = false;
  bool cerrando = false;
  // The receiving worker; declared last, so that it is waited for before the rest goes.
  CHilosPantalla hilos;
};
