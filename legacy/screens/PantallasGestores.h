// Screens that the component file managers open and that come with other parts of the
// program (the list of staked points, the calculation screens, the vertical-alignment and
// longitudinal-profile views, the point selection and the point tools, the CAD link's
// program check). Each is a settable entry that the part which provides it installs at
// start-up (tests install their own); until one is installed, the button it serves opens
// nothing, as its comment says.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistrosPuntos.h"

class CWnd;

// The list of staked points on g_RutaResultados (template 377); its DoModal result.
using PantallaResultadosReplanteo = int (*)(CWnd* padre);
// The calculation on the vertical alignment (template 198); its DoModal result.
using PantallaCalculos = int (*)(CWnd* padre);
// The point calculation on the alignment alone, without the vertical alignment (template
// 165); its DoModal result.
using PantallaCalculoPuntosEje = int (*)(CWnd* padre);
// The vertical-alignment view on the file; its DoModal result.
using PantallaDibujoRasante = int (*)(CWnd* padre, const char* fichero);
// The longitudinal-profile view on the project's longitudinal profile: 0 when the profile
// holds no record (the view then does not open), else the view's DoModal result.
using PantallaDibujoLongitudinal = int (*)(CWnd* padre);
// The point selection (template 250): 1 accepted, with the points in the list, the chosen
// ones marked.
using PantallaSeleccionPuntos = int (*)(CWnd* padre, CVectorBloques<RegPunto>* puntos);
// A point tool (shift, template 249; rotate, template 430) on the selection's list: 0 when
// no point of the list is marked chosen (the tool then does not open), else 1 after it ran.
using HerramientaPuntos = int (*)(CWnd* padre, CVectorBloques<RegPunto>* puntos);
// 1 when the maker's CAD program is installed.
using ComprobacionProgramaCAD = int (*)();

struct RegPantallasGestores {
  PantallaResultadosReplanteo resultadosReplanteo = nullptr;
  PantallaCalculos calculos = nullptr;
  PantallaCalculoPuntosEje calculoPuntosEje = nullptr;
  PantallaDibujoRasante dibujoRasante = nullptr;
  PantallaDibujoLongitudinal dibujoLongitudinal = nullptr;
  PantallaSeleccionPuntos seleccionPuntos = nullptr;
  HerramientaPuntos trasladarPuntos = nullptr;
  HerramientaPuntos girarPuntos = nullptr;
  ComprobacionProgramaCAD existeProgramaCAD = nullptr;
};

// Installs the entries (a null member leaves that one out); the last call counts.
void FijarPantallasGestores(const RegPantallasGestores& pantallas);
const RegPantallasGestores& PantallasGestores();
