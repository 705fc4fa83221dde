// The screens of other parts of the program that the calculation tools open: the point
// picker (CDlgLeerPunto) and the intersection result screen (CDlgResultadoInterseccion). They
// come with the stake-out and the results; until then each is an entry that the program sets
// (tests answer them). With none set the picker picks nothing and the result screen shows
// nothing.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistrosPuntos.h"

class CWnd;

// The point picker (CDlgLeerPunto, in its mode 0), starting from the X, Y, Z of *punto: 1 with
// the chosen point (its name and X, Y, Z) in *punto; 0 (the point unchanged) otherwise.
using SelectorPuntoCalculo = int (*)(RegPunto* punto);
void FijarSelectorPuntoCalculo(SelectorPuntoCalculo selector);
int ElegirPuntoCalculo(RegPunto* punto);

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
int MostrarResultadoInterseccion(CWnd* padre, const RegResultadoInterseccionCirculos& resultado);
