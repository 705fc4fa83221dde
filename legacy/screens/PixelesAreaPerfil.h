// Pixels of the long-section and older plan views: a tap anywhere in the dialog is taken as
// a point of the plan drawn in the drawing area, relative to the area's client origin (the
// handheld's fixed offsets of the area, taken from where the template puts it).
#pragma once

#include "core/RegPunto3D.h"
#include "platform/ui/afxwin.h"

class CVistaPlano;

// The area's client origin in the dialog's client pixels; (0, 0) when there is no area.
CPoint OrigenAreaDibujo(const CWnd* dialogo, int idArea);
// The world point of the plan at a dialog pixel.
RegPunto3D PuntoDePixelArea(const CVistaPlano& plano, const CWnd* dialogo, int idArea,
                            CPoint punto);
// The dialog pixel of a world point of the plan.
CPoint PixelDePuntoArea(const CVistaPlano& plano, const CWnd* dialogo, int idArea, double x,
                        double y);
