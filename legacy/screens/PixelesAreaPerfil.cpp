/*
 * Converts between dialog pixels and world points of a plan drawn in a child area. The area's
 * origin is measured afresh on each call; one direction subtracts it before the plan's transform,
 * the other adds it after, so the two must stay mirror images.
 */
#include "legacy/screens/PixelesAreaPerfil.h"

#include "planview/plano/VistaPlano.h"

CPoint OrigenAreaDibujo(const CWnd* dialogo, int idArea) {
  POINT p{0, 0};
  // A template without the area: no offset.
  const CWnd* area = dialogo->GetDlgItem(idArea);
  if (area != nullptr) ::MapWindowPoints(area->m_hWnd, dialogo->m_hWnd, &p, 1);
  return CPoint(p.x, p.y);
}

RegPunto3D PuntoDePixelArea(const CVistaPlano& plano, const CWnd* dialogo, int idArea,
                            CPoint punto) {
  // With the area's origin at (10, 40), a tap at (110, 90) reaches the plan as (100, 50).
  const CPoint origen = OrigenAreaDibujo(dialogo, idArea);
  RegPunto3D mundo{};
  plano.PantallaAMundo(punto.x - origen.x, punto.y - origen.y, &mundo);
  return mundo;
}

CPoint PixelDePuntoArea(const CVistaPlano& plano, const CWnd* dialogo, int idArea, double x,
                        double y) {
  int px = 0, py = 0;
  plano.MundoAPantalla(&px, &py, x, y);
  const CPoint origen = OrigenAreaDibujo(dialogo, idArea);
  return CPoint(px + origen.x, py + origen.y);
}
