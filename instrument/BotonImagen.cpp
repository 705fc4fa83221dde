/*
 * Swallows Enter aimed at this button, sending BM_CLICK instead; everything else reaches the base
 * class.
 */
#include "instrument/BotonImagen.h"

BOOL CBotonImagen::PreTranslateMessage(MSG* mensaje) {
  if (mensaje->message == WM_KEYDOWN && mensaje->wParam == VK_RETURN && mensaje->hwnd == m_hWnd) {
    SendMessage(BM_CLICK);
    return TRUE;
  }
  return CBitmapButton::PreTranslateMessage(mensaje);
}
