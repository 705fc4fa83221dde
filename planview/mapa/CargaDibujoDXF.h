// The project drawing cache of the older map screens (CDibujoDXF) drawn in a plan.
#pragma once

#include "cartography/DibujoDXF.h"
#include "planview/plano/VistaPlano.h"

// Empties the drawing's lines, polylines and texts, and appends to the plan's element list
// one element per polyline, line and text of the cache whose layer is visible
// (CDibujoDXF::CapaVisible): a CPolilineaDibujo (width 1), a CLineaDibujo (width 1) or a
// CTextoDibujo (black on an opaque background, its height in drawing units), each named
// after its layer. 1; 0 when the cache is missing or refused (plan and lists unchanged).
int CargarEnDibujo(CDibujoDXF& dibujo, CVistaPlano& plano);
