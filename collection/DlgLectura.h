// The reading screen "Lectura": a full reading or an angle reading on demand, with the
// distance, the angles and, from an oriented station, the coordinates and height
// difference of the measured point. Nothing is stored. The hardware capture key measures.
#pragma once

#include "instrument/BotonImagen.h"
#include "instrument/DlgBase.h"

class CDlgLectura : public CDlgBase {
 public:
  explicit CDlgLectura(CWnd* padre = nullptr);
  ~CDlgLectura() override;

  // The last full reading taken (valid after Medir succeeded): distance (m), angles (gons)
  // and the computed point.
  int HayLectura() const { return hayLectura_; }
  int HayPunto() const { return hayPunto_; }

  // The two buttons' actions (also the hardware capture key for Medir).
  void Medir();
  void LeerAngulos();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void VaciarValores();
  void SoltarTeclas();

  CBotonImagen medir_;
  CBotonImagen angulos_;
  bool teclasTomadas_ = false;
  bool midiendo_ = false;  // one measurement at a time (the key repeats while a box is up)
  int hayLectura_ = 0;
  int hayPunto_ = 0;
};
