// What the WMS and shapefile screens need of the full-screen map viewer, which the plan
// view subsystem builds on its map view: it installs its runner here at start-up
// (FijarVisorMapa), and the screens run it through MostrarVisorMapa without knowing the
// view's class. Tests install a runner of their own.
//
// The runner shows the viewer modally over `padre` with the title, its status refresh
// off, and draws the project's drawing item `elementoDibujo` into its view with the
// drawing progress window (17: the project's shapefiles, each a layer named after its
// file; 18: the WMS layer). For item 18 it hides the bottom strip layer, adds the WMS
// bar button (bitmaps 460/459: AnadirCapaWMS (view, choice, true), then the view zoomed
// to its extent) before the view's zoom and layer buttons, and draws the WMS layer of
// `eleccionWMS` (the screen's choice, not yet stored) rather than the stored one; for
// item 17 the view's standard bar buttons. Its pick callback makes the entity nearest
// to the picked point in all visible layers the view's selection.
#pragma once

struct RegEleccionWMS;
class CWnd;

// Drawing items of the project that the viewer is asked for.
constexpr int ELEMENTO_DIBUJO_SHAPES = 17;
constexpr int ELEMENTO_DIBUJO_WMS = 18;

struct RegPeticionVisorMapa {
  CWnd* padre;
  const char* titulo;
  int elementoDibujo;
  const RegEleccionWMS* eleccionWMS;  // item 18 only; null: the stored choice
};

using VisorMapa = void (*)(const RegPeticionVisorMapa& peticion);

// The runner (null: none).
void FijarVisorMapa(VisorMapa visor);
VisorMapa ObtenerVisorMapa();
// Runs the viewer and returns when it closes; 0 at once when no runner is installed.
int MostrarVisorMapa(const RegPeticionVisorMapa& peticion);
