// "Componentes": the components of the current project with their file names. A row tapped,
// "Seleccionar" sets its component to another existing file (a drawing is imported into its
// cache first) and "Suprimir" clears it (a drawing's cache file is deleted; the component's
// own file never is). Only the project file changes; the cross-section and image lists are
// shown but kept by their own screens.
#pragma once

#include "instrument/DlgBase.h"

class CDlgComponentes : public CDlgBase {
 public:
  explicit CDlgComponentes(CWnd* padre = nullptr);

  int FilaElegida() const { return filaElegida_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void RellenarListaComponentes();
  void SeleccionarComponente();
  void SuprimirComponente();

  int filaElegida_ = -1;
};
