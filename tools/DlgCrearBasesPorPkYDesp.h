// The control points by chainage and offset: a position computed at a chainage and offset
// on the project's horizontal alignment, with the vertical alignment's height there (0
// without one), stored as a base of the project's bases file; any number of bases while
// the screen is open. The caller sets the bases file and the axis file; the axis is read
// once, at opening.
#pragma once

#include "project/RegistroElementoEje.h"
#include "tools/DlgCrearBase.h"

class CDlgCrearBasesPorPkYDesp : public CDlgCrearBase {
 public:
  explicit CDlgCrearBasesPorPkYDesp(CWnd* padre = nullptr);
  ~CDlgCrearBasesPorPkYDesp() override;

  void FijarFicheroEje(const char* fichero);
  const char* FicheroEje() const { return ficheroEje_; }
  // The project's vertical alignment, found at opening (empty: none).
  const char* FicheroRasante() const { return ficheroRasante_; }
  int NumRegistrosEje() const { return numRegistros_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  // The axis file's records into registros_; false when a record cannot be read.
  bool LeerEje();
  // "Calcular": the position at the typed chainage and offset.
  void CalcularPosicion();

  char ficheroEje_[257] = "";
  char ficheroRasante_[257] = "";
  RegElementoEje* registros_ = nullptr;  // owned; ReservarMemoria's block
  int numRegistros_ = 0;
};
