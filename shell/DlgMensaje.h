// A one-line message window of the size of its template, ended by "Aceptar". No screen of
// the program opens it; a caller sets the text and runs it modally.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgMensaje : public CDlgBaseSimple {
 public:
  explicit CDlgMensaje(CWnd* padre);
  ~CDlgMensaje() override;

  // The text shown (at most 255 characters); an empty text shows nothing.
  void FijarMensaje(const char* texto);
  const CString& Mensaje() const { return mensaje_; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  CString mensaje_;
};
