// The older angular orientation screen "Orientación": it shows its texts and closes; it
// sets nothing up. Opened by "Angular" of the older orientation menu.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgOrientacionAngular : public CDlgBaseSimple {
 public:
  explicit CDlgOrientacionAngular(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
};
