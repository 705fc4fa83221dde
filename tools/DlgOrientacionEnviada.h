// "Orientación": the report of an orientation sent to a remote-controlled instrument. It
// shows the angle sent and, from the live reading, the angle the instrument reads now and
// the gap between them (the short way round, so that 399.999 against 0.001 is 0.002), and
// sends the angle again on demand. Once an angle is set the instrument has it, so the screen
// ends with 1 however it is closed (OK, Cancel, "Aceptar", "Anular"); only a screen run
// without an angle ends with 2, at once.
#pragma once

#include <atomic>

#include "instrument/DlgBaseLectura.h"

class CDlgOrientacionEnviada : public CDlgBaseLectura {
 public:
  explicit CDlgOrientacionEnviada(CWnd* padre = nullptr);

  // The horizontal angle sent (gons); -1 (the start value): none.
  void FijarAnguloEnviado(double angulo) { anguloEnviado_ = angulo; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // On the reader's thread: a reading with both angles above 0 is posted to the screen.
  void AlLeer();
  // On the user-interface thread: the texts of the last reading.
  void MostrarLectura();
  void OrientarDeNuevo();

  double anguloEnviado_ = -1.0;
  HWND ventana_ = nullptr;  // set before the reader starts, read by it
};
