// The cross-section drawing of the road stake-out screens that show a section: the
// profile in the map view's layer "TRA", drawn in the section plane (X offset, negative
// left; Y elevation; one world unit a metre on both axes).
#pragma once

#include "core/RegPunto3D.h"

class CVistaMapa;

// The layer of the section drawing.
extern const char* const CAPA_SECCION_REPLANTEO;  // "TRA"

// Empties the layer, then draws consecutive profile vertices joined by blue segments
// (width 2), the axis mark (black, width 2) at offset 0 from M - W/4 to M + W/4 (M the mean
// elevation of the profile, W the sum of the absolute offsets of its first and last
// vertex) and, when `medido` is given, the point "Medido" (symbol 3, size 8) at its X
// (offset) and Y (elevation). The view is regenerated; the caller zooms.
void DibujarPerfilSeccion(CVistaMapa* vista, const double* desplazamientos, const double* cotas,
                          int n, const RegPunto3D* medido);
