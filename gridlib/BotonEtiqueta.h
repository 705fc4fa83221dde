// The caption button of the table editor window (control 1005): a picture button with a
// caption drawn over its bitmap, 594 normally and 596 while pressed or focused.
#pragma once

#include "instrument/BotonImagen.h"

constexpr int BMP_ETIQUETA_NORMAL = 594;
constexpr int BMP_ETIQUETA_PULSADO = 596;

class CBotonEtiqueta : public CBotonImagen {
 public:
  void FijarTexto(const char* texto) { leyenda = texto ? texto : ""; }
  // The caption font: that face and height, weight 400.
  void FijarFuente(const char* cara, int alto);
  void FijarColores(COLORREF normal, COLORREF deshabilitado) {
    colorTexto = normal;
    colorDeshabilitado = deshabilitado;
  }
  const CString& Texto() const { return leyenda; }
  COLORREF ColorTexto() const { return colorTexto; }
  COLORREF ColorDeshabilitado() const { return colorDeshabilitado; }
  void DrawItem(DRAWITEMSTRUCT* item) override;

 protected:
  void OnSetFocus(CWnd* anterior) override;
  void OnKillFocus(CWnd* siguiente) override;

 private:
  CString leyenda;
  COLORREF colorTexto = RGB(255, 255, 255);
  COLORREF colorDeshabilitado = RGB(255, 255, 255);
  CFont fuente;
};
