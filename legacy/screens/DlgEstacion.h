// The older "Estación" choice: "Insertar" (0), "Reemplazar" (1) or "Cancelar" (2), which the
// opener reads from Opcion(). Insert and replace end the screen with 1, cancel with 2.
#pragma once

#include "platform/ui/afxwin.h"

class CDlgEstacion : public CDialog {
 public:
  static constexpr int kInsertar = 0;
  static constexpr int kReemplazar = 1;
  static constexpr int kNinguna = 2;

  explicit CDlgEstacion(CWnd* padre = nullptr);
  int Opcion() const { return opcion; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCancel() override;

 private:
  int opcion = kNinguna;
};
