/*
 * Pairs a memory device context with its own bitmap, created together and freed together.
 */
#include "planview/mapa/SuperficieMapa.h"

bool SuperficieMapa::Crear(CWnd* ventana, int ancho, int alto) {
  Liberar();
  if (!ventana || !ventana->m_hWnd || ancho <= 0 || alto <= 0) return false;
  CClientDC dcVentana(ventana);
  dc_ = new CDC;
  mapaBits_ = new CBitmap;
  if (!dc_->CreateCompatibleDC(&dcVentana) ||
      !mapaBits_->CreateCompatibleBitmap(&dcVentana, ancho, alto)) {
    // Either half may have failed, so both objects go; anterior_ is still null and nothing is
    // deselected.
    Liberar();
    return false;
  }
  anterior_ = dc_->SelectObject(mapaBits_);
  ancho_ = ancho;
  alto_ = alto;
  return true;
}

void SuperficieMapa::Liberar() {
  // GDI does not delete a bitmap that is selected into a context, so the earlier one goes back
  // first.
  if (dc_ && anterior_) dc_->SelectObject(anterior_);
  anterior_ = nullptr;
  delete mapaBits_;
  mapaBits_ = nullptr;
  delete dc_;
  dc_ = nullptr;
  ancho_ = 0;
  alto_ = 0;
}

void SuperficieMapa::Rellenar(COLORREF color) {
  if (dc_) dc_->FillSolidRect(0, 0, ancho_, alto_, color);
}

void SuperficieMapa::CopiarA(CDC* dc, int x, int y) const {
  if (dc_ && dc) dc->BitBlt(x, y, ancho_, alto_, dc_, 0, 0, SRCCOPY);
}
