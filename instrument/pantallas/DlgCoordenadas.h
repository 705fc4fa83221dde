// The coordinates display screen "Coordenadas": X, Y and Z of one point (the last one
// measured), set by the caller before the run.
#pragma once

#include "core/RegPunto3D.h"
#include "instrument/DlgBaseSimple.h"

class CDlgCoordenadas : public CDlgBaseSimple {
 public:
  explicit CDlgCoordenadas(CWnd* padre = nullptr);

  RegPunto3D punto{};  // metres

 protected:
  BOOL OnInitDialog() override;
};
