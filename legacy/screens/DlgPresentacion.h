// The timed presentation box: the product name in large bold type, the version and a
// picture in the middle drawn with its white pixels left out. It closes itself with the
// OK result three seconds after it opens. No screen opens it.
#pragma once

#include "platform/ui/afxwin.h"

class CDlgPresentacion : public CDialog {
 public:
  explicit CDlgPresentacion(CWnd* padre = nullptr);

  const CString& Version() const { return version; }
  // The name's font while the box is up (released when the timer closes it).
  bool TieneFuente() const { return fuente.GetSafeHandle() != nullptr; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint() override;

 private:
  CFont fuente;
  CString version;
};
