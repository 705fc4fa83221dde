// The codes dialog ("Códigos"): the point-code control shown at full size in a dialog of its
// own, to pick or type a point's code. The caller hands in the current code and the
// control's options and, after OK, takes back the chosen code, the code's kind and the list
// the control keeps beside its first combo:
//
//   CDlgCodigos codigos(this);
//   codigos.FijarCodigo(codigo);
//   if (codigos.DoModal() == IDOK) ... codigos.Codigo(), codigos.TipoCodigo() ...
//
// Cancel leaves all three as the caller set them.
#pragma once

#include <memory>

#include "core/VectorBloques.h"
#include "instrument/DlgBase.h"
#include "tools/ControlCodigos.h"

class CDlgCodigos : public CDlgBase {
 public:
  explicit CDlgCodigos(CWnd* padre = nullptr);
  ~CDlgCodigos() override;

  // Before the run: the current code (cut at 255 bytes, at a character), the kind of codes
  // the control offers (4 by default), and whether it has its "+" button and its first
  // combo (both by default).
  void FijarCodigo(const char* codigo);
  void FijarTipo(int tipo) { tipo_ = tipo; }
  void FijarBoton(bool boton) { boton_ = boton; }
  void FijarCombo(bool combo) { combo_ = combo; }

  // After OK: the code (at most 255 bytes, blanks trimmed at both ends), the code's kind (-1
  // by default) and the first combo's list.
  const char* Codigo() const { return codigo_; }
  int TipoCodigo() const { return tipoCodigo_; }
  const CVectorBloques<int>& ListaCombo() const { return listaCombo_; }
  // The control while the dialog runs (null without one).
  CControlCodigos* ControlCodigos() const { return codigoCtrl_.get(); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // "I", "F", "C": the line marker added to the code of the combo box, unless it has one.
  void AnadirMarca(int boton);

  char codigo_[256] = "";
  std::unique_ptr<CControlCodigos> codigoCtrl_;
  bool boton_ = true;
  bool combo_ = true;
  int tipo_ = 4;
  int tipoCodigo_ = -1;
  CVectorBloques<int> listaCombo_{128};
};
