// The older base coordinates screen "Coordenadas de la Base": X, Y and Z are typed for the
// base its opener names, and the base is inserted into the project's bases file (kept in
// order of names). The coordinates are checked as numbers; a base without name, a project
// without bases file and a failed insertion are told, and the screen then ends with 2.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgCoordenadasBase : public CDlgBaseSimple {
 public:
  explicit CDlgCoordenadasBase(CWnd* padre = nullptr);

  // The base's name (at most 32 characters are kept), set before the screen runs.
  void FijarNombre(const char* nombre);
  const char* Nombre() const { return nombre; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  char nombre[33] = "";  // at most 32 characters
  CString x = "0.000";
  CString y = "0.000";
  CString z = "0.000";
};
