#include "gridlib/BotonEtiqueta.h"

void CBotonEtiqueta::FijarFuente(const char* cara, int alto) {
  fuente.DeleteObject();
  fuente.Create({.height = alto, .weight = FW_NORMAL, .face = cara ? cara : "Arial"});
}

void CBotonEtiqueta::DrawItem(DRAWITEMSTRUCT* item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  const bool activa = (item->itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
  CBitmap mapa;
  if (mapa.LoadBitmap(activa ? BMP_ETIQUETA_PULSADO : BMP_ETIQUETA_NORMAL)) {
    CDC origen;
    origen.CreateCompatibleDC(dc);
    CBitmap* anterior = origen.SelectObject(&mapa);
    BITMAP info{};
    mapa.GetBitmap(&info);
    dc->BitBlt(item->rcItem.left, item->rcItem.top, info.bmWidth, info.bmHeight, &origen, 0, 0,
               SRCCOPY);
    origen.SelectObject(anterior);
  }
  if (leyenda.IsEmpty()) return;
  CFont* previa = fuente.m_hObject ? dc->SelectObject(&fuente) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor((item->itemState & ODS_DISABLED) ? colorDeshabilitado : colorTexto);
  CRect caja(item->rcItem);
  dc->DrawText(leyenda, &caja, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (previa) dc->SelectObject(previa);
}

void CBotonEtiqueta::OnSetFocus(CWnd* anterior) {
  CBotonImagen::OnSetFocus(anterior);
  Invalidate();
}

void CBotonEtiqueta::OnKillFocus(CWnd* siguiente) {
  CBotonImagen::OnKillFocus(siguiente);
  Invalidate();
}
