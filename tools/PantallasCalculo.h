// The intersection result screen that the circle intersection opens: an entry that the
// program sets to CDlgSolucionesInterseccion (tests answer it). With none set it shows
// nothing. The point picker the calculation tools open is the shared one (ElegirPunto,
// tools/EntradasHerramientas.h).
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistrosPuntos.h"

class CWnd;

// What the intersection result screen shows and lets the user store.
constexpr int MODO_INTERSECCION_CIRCULOS = 1;
struct RegResultadoInterseccionCirculos {
  const char* titulo = "";
  int hay1 = 0;
  RegPunto3D p1{};
  int hay2 = 0;
  RegPunto3D p2{};
  int modo = MODO_INTERSECCION_CIRCULOS;
  RegPunto3D centro1{};
  double radio1 = 0;
  RegPunto3D centro2{};
  double radio2 = 0;
};
// Runs the result screen modally; its DoModal result (0 with none set).
using PantallaResultadoInterseccion = int (*)(CWnd* padre,
                                              const RegResultadoInterseccionCirculos& resultado);
void FijarPantallaResultadoInterseccion(PantallaResultadoInterseccion pantalla);
PantallaResultadoInterseccion ObtenerPantallaResultadoInterseccion();
int MostrarResultadoInterseccion(CWnd* padre, const RegResultadoInterseccionCirculos& resultado);
