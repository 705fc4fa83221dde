// The screens of other parts of the program that the calculation tools open: the point
// picker (CDlgLeerPunto) and the intersection result screen (CDlgResultadoInterseccion). They
// come with the stake-out and the results; until then each is an entry that the program sets
// (tests answer them). With none set the picker picks nothing and the result screen shows
// nothing.
#pragma once

#include "core/RegPunto3D.h"

class CWnd;

// Bytes of the name of a point picked.
constexpr int TAM_NOMBRE_PUNTO_ELEGIDO = 64;

// The point picker in that mode, starting from `inicial`: 1 when a point was accepted, its X,
// Y and Z in *punto and its name in nombre (TAM_NOMBRE_PUNTO_ELEGIDO bytes); 0 otherwise.
using SelectorPuntoCalculo = int (*)(CWnd* padre, const RegPunto3D& inicial, int modo,
                                     RegPunto3D* punto, char* nombre);
void FijarSelectorPuntoCalculo(SelectorPuntoCalculo selector);
int ElegirPuntoCalculo(CWnd* padre, const RegPunto3D& inicial, int modo, RegPunto3D* punto,
                       char* nombre);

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
