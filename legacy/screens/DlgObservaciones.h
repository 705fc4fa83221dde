// The older "Observaciones" chooser: "Coordenadas" does nothing; "Observaciones" opens the
// observation menu when the project has a bases file.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgObservaciones : public CDlgBaseSimple {
 public:
  explicit CDlgObservaciones(CWnd* padre = nullptr);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
