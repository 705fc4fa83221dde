// The "Crear Bases" chooser (template 222): creates bases from points, or by chainage and
// offset on the project's alignment; "Latitud y Longitud" does nothing.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgCrearBases : public CDlgBaseSimple {
 public:
  explicit CDlgCrearBases(CWnd* padre = nullptr);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void BasesDePuntos();
  void BasesPorPkYDesplazamiento();
};
