// The battery check box: asks the instrument once for its battery level while it shows a
// one-line message and closes by itself with OK when the answer is in. The opener reads
// `nivelBateria` afterwards: the driver's level code (0 to 3, as the status bar shows it),
// or -1 when the instrument gave none. No screen opens it.
//
// A driver that does not answer in time leaves the level unknown (-1): at the time limit
// the box gives up the answer, and closes once the call has come back from the driver
// (its reply time-out), processing messages meanwhile, so that the opener's next exchange
// never overlaps it on the line.
#pragma once

#include <memory>

#include "instrument/HilosPantalla.h"
#include "platform/ui/afxwin.h"

class CDlgComprobarBateria : public CDialog {
 public:
  explicit CDlgComprobarBateria(CWnd* padre = nullptr);
  ~CDlgComprobarBateria() override;

  // How long the box waits for the driver's answer, in milliseconds (10 s unless told).
  void EstablecerTiempoLimite(UINT milisegundos) { tiempoLimiteMs = milisegundos; }
  // Whether the box closed at the time limit, without the driver's answer.
  bool AgotoTiempo() const { return agotoTiempo; }

  // The worker: one call of the driver's battery entry, then the box is asked to close.
  static UINT HiloBateria(void* parametro);

  int nivelBateria = -1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnTimer(UINT_PTR id) override;

 private:
  struct Estado;
  void RecibirNivel(int nivel);

  std::shared_ptr<Estado> estado;
  UINT tiempoLimiteMs = 10000;
  bool agotoTiempo = false;
  // The battery call's worker; declared last, so that it is waited for before the rest goes.
  CHilosPantalla hilos;
};
