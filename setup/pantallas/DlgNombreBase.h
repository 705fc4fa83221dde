// "Base": the name of a new base, asked before a computed point is stored as a base. The
// window only collects and checks the name: 1 to 32 characters, none of \ / : * ? < > |
// and no blank, comma or tab (which would split it in the blank-separated files).
// Result 1 with the name in Nombre(), or 2 (the preset name kept).
#pragma once

#include "instrument/DlgBaseSimple.h"

// Bytes of a base name: 32 characters and the terminator.
constexpr int TAM_NOMBRE_BASE = 33;

class CDlgNombreBase : public CDlgBaseSimple {
 public:
  explicit CDlgNombreBase(CWnd* padre = nullptr);

  // The name shown when the window opens (cut to 32 characters).
  void FijarNombre(const char* nombre);
  const char* Nombre() const { return nombre_; }
  // The caption ("Base" unless set).
  void FijarTitulo(const char* titulo) { titulo_ = titulo ? titulo : ""; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  char nombre_[TAM_NOMBRE_BASE] = "";
  CString titulo_;
  CString texto_;
};
