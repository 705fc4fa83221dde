// The map view's properties screen "Propiedades": the scale denominator below which point
// labels are drawn and the height in pixels of the surveyed points' annotations. The
// caller fills it from the view (LeerDeVista), runs it, and only after OK writes it back
// (AplicarAVista) and regenerates the view.
#pragma once

#include "instrument/DlgBase.h"

class CVistaMapa;

class CDlgPropiedades : public CDlgBase {
 public:
  explicit CDlgPropiedades(CWnd* padre = nullptr);

  void LeerDeVista(const CVistaMapa& vista);
  void AplicarAVista(CVistaMapa& vista) const;
  // The fields read back and checked (scale: a real, at least 0; size: a short integer,
  // at least 1), in that order, the first failure shown with the focus on its field.
  bool ValidarDatos();

  double LimiteEtiquetas() const { return limiteEtiquetas_; }
  int TamanoEtiquetas() const { return tamanoEtiquetas_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  double limiteEtiquetas_ = 1500.0;
  int tamanoEtiquetas_ = 12;
  CString textoEscala_;
  CString textoTamano_;
};
