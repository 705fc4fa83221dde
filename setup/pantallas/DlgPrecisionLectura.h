// "Precisión Lectura": one check box that switches the high-precision reading setting of
// the configuration (LecturaPrecisa) and tells the instrument at once. Its caller pauses
// its live reading around it. OK stores the choice in config.ini (a failed write is
// reported and the window stays open with the setting as it was); Cancel changes nothing.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgBase;

class CDlgPrecisionLectura : public CDlgBaseSimple {
 public:
  explicit CDlgPrecisionLectura(CWnd* padre = nullptr);

  int AltaPrecision() const { return altaPrecision_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  int altaPrecision_ = 0;
};

// The reading precision run from a measuring screen's menu: the screen's live reading is
// paused while the window is open, so that only the window talks to the instrument. The
// window's result.
intptr_t CambiarPrecisionLecturaReplanteo(CDlgBase* pantalla);
