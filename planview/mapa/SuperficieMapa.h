// An off-screen surface of the map view and of its button bar: a memory device context
// with a bitmap of its own selected into it, compatible with the view window's client
// context. Surfaces are made and deleted in pairs (context and bitmap) by their owner.
#pragma once

#include "platform/ui/afxwin.h"

class SuperficieMapa {
 public:
  SuperficieMapa() = default;
  ~SuperficieMapa() { Liberar(); }
  SuperficieMapa(const SuperficieMapa&) = delete;
  SuperficieMapa& operator=(const SuperficieMapa&) = delete;

  // Deletes any previous surface and makes one of ancho x alto pixels: true. False (and
  // no surface) without a window or for a size that is not positive.
  bool Crear(CWnd* ventana, int ancho, int alto);
  void Liberar();
  bool Existe() const { return dc_ != nullptr; }
  // Null while the surface does not exist.
  CDC* Dc() const { return dc_; }
  int Ancho() const { return ancho_; }
  int Alto() const { return alto_; }
  // The whole surface in one colour; nothing without a surface.
  void Rellenar(COLORREF color);
  // Copies the whole surface into dc at (x, y); nothing when either is missing.
  void CopiarA(CDC* dc, int x, int y) const;

 private:
  CDC* dc_ = nullptr;
  CBitmap* mapaBits_ = nullptr;
  CBitmap* anterior_ = nullptr;
  int ancho_ = 0;
  int alto_ = 0;
};
