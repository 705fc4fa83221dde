// The coordinate entry: a position typed as X, Y, Z (the point stake-out takes it after
// OK). While it is open, "Grabar" keeps the typed position as a new point of the
// project's points file under the next free number; several can be kept in turn, and they
// stay stored whether the dialog ends with OK or Cancel.
#pragma once

#include "instrument/DlgBase.h"

class CDlgEntradaCoordenadas : public CDlgBase {
 public:
  explicit CDlgEntradaCoordenadas(CWnd* padre = nullptr);

  // The position OK accepted: east, north and height in metres.
  double X() const { return x_; }
  double Y() const { return y_; }
  double Z() const { return z_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // "Grabar": the typed position appended to the points file as the next point.
  void GrabarPunto();
  // The texts read as numbers into x_, y_, z_ (after they were checked).
  void LeerCoordenadas();

  CString textoX_;
  CString textoY_;
  CString textoZ_;
  double x_ = 0;
  double y_ = 0;
  double z_ = 0;
};
