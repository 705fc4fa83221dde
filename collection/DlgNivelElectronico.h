// "Nivel Electrónico": the instrument's electronic level shown live while the surveyor
// levels it: the two tilt values as numbers and as a bubble marker over a drawn target,
// and the instrument's angles when it gives them.
//
// A worker polls the level (at most one reading per cycle of 100 ms, 50 ms after a failed
// call) and hands each reading to the user-interface thread, which shows it; it never
// touches the screen itself and shares only atomics and its last reading under a lock.
// It is a worker of the screen: closing waits for the reading under way, processing
// messages, however long the driver takes (its own reply time-out), then switches the
// level off; no reading outlives the screen.
#pragma once

#include <memory>

#include "instrument/DlgBaseSimple.h"
#include "instrument/HilosPantalla.h"

// A tilt value as the screen shows it: "Out of Range" for the level's -2.0, else "%0.3lf".
void TextoInclinacion(double valor, char* texto, int tamano);

// The drawing of the target: circles of radius 1 and 0.4 and the two axes, in tilt units,
// and the bubble marker.
class CObjetivoNivel : public CButton {
 public:
  void MoverMarca(double x, double y);
  double MarcaX() const { return x_; }
  double MarcaY() const { return y_; }

 protected:
  void DrawItem(DRAWITEMSTRUCT* item) override;

 private:
  double x_ = 0, y_ = 0;
};

class CDlgNivelElectronico : public CDlgBaseSimple {
 public:
  explicit CDlgNivelElectronico(CWnd* padre = nullptr);
  ~CDlgNivelElectronico() override;

  const CObjetivoNivel& Objetivo() const { return objetivo_; }
  // Whether the level was switched off when the screen closed (after its worker).
  bool NivelApagado() const { return apagado_; }

  struct Estado;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void MostrarLectura(const double valores[4]);

  CFont fuente_;
  CObjetivoNivel objetivo_;
  std::shared_ptr<Estado> estado_;
  bool apagado_ = false;
  bool cerrando_ = false;
  // The reading worker; declared last, so that it is waited for before the rest goes.
  CHilosPantalla hilos_;
};
