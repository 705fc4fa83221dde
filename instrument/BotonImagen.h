// A picture button of a screen's own template: Enter on it presses it.
#pragma once

#include "platform/ui/afxwin.h"

class CBotonImagen : public CBitmapButton {
 public:
  // Turns Enter pressed on the button into a click of the button itself.
  BOOL PreTranslateMessage(MSG* mensaje) override;
};
