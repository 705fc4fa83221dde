// The quick key screen "Tecla rápida": learns the hardware key that takes a reading on the
// data collection screens. The first key pressed is stored as the capture key (the keys
// that edit or cancel cannot be one) and the screen closes. The handheld's application
// keys reach the screen while it is open.
#pragma once

#include "instrument/DlgBaseSimple.h"

class CDlgTeclaRapida : public CDlgBaseSimple {
 public:
  explicit CDlgTeclaRapida(CWnd* padre = nullptr);
  ~CDlgTeclaRapida() override;

  // True for a key that cannot be the capture key: Backspace, Shift, Control, Escape and
  // Delete.
  static bool TeclaRechazada(UINT codigo);

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* mensaje) override;
  void OnDestroy() override;

 private:
  // The key taken as the capture key; false when config.ini could not be read (the key is
  // then ignored) or written (reported).
  bool GuardarTecla(UINT codigo);
  void SoltarTeclas();

  bool teclasTomadas = false;  // GXOpenInput in force
};
