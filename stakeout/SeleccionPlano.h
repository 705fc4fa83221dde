// The pick of a vertex on the project's plan, shared by the stake-out selection and the point
// picker: the full-screen graphic view with the drawing items DXF, shapefiles, WMS, points
// and bases, the standard bar and the information toggle; the vertex the user identified.
#pragma once

#include <cstddef>

#include "cartography/InfoEntidad.h"

class CVistaMapa;

// The view's preparation (run on the view's worker half a second after it opens).
void PrepararVistaSeleccionPlano(CVistaMapa* vista, void* dato);
// 1 with the picked vertex and the entity's description; 0 when the view ended with OK and
// nothing was identified; -1 when it did not end with OK.
int ElegirVerticeEnPlano(RegPuntoInfoEntidad* vertice, char* descripcion, std::size_t tam);
