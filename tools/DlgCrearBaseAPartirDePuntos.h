// The control point from a point: a point of the project's points file, found by its
// name or picked in the points table, becomes a base of the project's bases file under
// the name, code and scale factor the user gives. The project must have both files; the
// screen closes at once when either is missing.
#pragma once

#include "tools/DlgCrearBase.h"

class CDlgCrearBaseAPartirDePuntos : public CDlgCrearBase {
 public:
  explicit CDlgCrearBaseAPartirDePuntos(CWnd* padre = nullptr);

  const char* FicheroPuntos() const { return ficheroPuntos_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // "Buscar": the last point of the typed name.
  void BuscarPunto();
  // "...": the point of the row chosen in the points table.
  void ElegirEnTabla();

  char ficheroPuntos_[257] = "";
};
