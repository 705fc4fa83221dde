// The full-screen map viewer that the WMS and shapefile screens run (cartography/
// VisorMapa.h), built on the full-screen graphic view. RegistrarVisorMapa installs it at
// start-up.
//
// The viewer opens over the screen that asks for it, with its title and the status
// refresh off, and its action fills the view on the screen's worker: for the WMS layer
// (item 18) the layer of the choice given (else the stored one), the bottom strip hidden
// and the bar WMS, zoom window, zoom in, zoom out, previous zoom, layers; for the
// shapefiles (item 17) every shapefile of the project, each through the view's
// shapefile loader into a layer named after its file, and the view's standard buttons.
// The item is drawn by the project drawing job (CDlgProgresoDibujo) behind its progress
// window, while the view keeps its last image. Both take the pick button, whose callback
// makes the entity nearest to the picked point in the visible layers the view's selection.
#pragma once

#include "cartography/VisorMapa.h"

class CVistaMapa;

// Installs EjecutarVisorMapa as the program's viewer (FijarVisorMapa).
void RegistrarVisorMapa();
// The project items (ElementoDibujoProyecto codes, in that order) drawn into the view by the
// drawing job behind its progress window, with the job's text; returns when the drawing is
// done. Safe from a view's filling worker: the job runs its window on the user-interface
// thread.
void DibujarProyectoEnVista(CVistaMapa* vista, const int* elementos, int numElementos,
                            const char* texto);
// Runs the viewer modally for the request and returns when it closes.
void EjecutarVisorMapa(const RegPeticionVisorMapa& peticion);
// The pick callback: nothing while no point is picked; else the view's selection becomes
// the entity nearest to the picked point in all visible layers (within the view's search
// radius; none: an empty selection at the point).
void AlSeleccionarEnMapa(CVistaMapa* vista, void* dato);
