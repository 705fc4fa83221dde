// The reference code dialog: asks for a reference code and a vertical offset (metres) and
// hands both back. It reads and writes no file.
//
//   CDlgCodigoReferencia dialogo(this);
//   dialogo.FijarCodigo("BORDE");
//   dialogo.FijarRetranqueo(0.15);
//   if (dialogo.DoModal() == IDOK) ... dialogo.Codigo(), dialogo.Retranqueo() ...
#pragma once

#include "instrument/DlgBase.h"

class CDlgCodigoReferencia : public CDlgBase {
 public:
  explicit CDlgCodigoReferencia(CWnd* padre = nullptr);

  // Before the run (the code cut at 256 bytes); after IDOK the values typed, after IDCANCEL
  // as they were.
  void FijarCodigo(const char* codigo);
  void FijarRetranqueo(double retranqueo) { retranqueo_ = retranqueo; }
  const char* Codigo() const { return codigo_; }
  double Retranqueo() const { return retranqueo_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CString textoCodigo_;
  CString textoRetranqueo_;
  char codigo_[257] = "";
  double retranqueo_ = 0.0;
};
