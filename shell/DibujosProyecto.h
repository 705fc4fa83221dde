// The drawings of the projects and data menu: the full-screen graphic view with chosen
// items of the project drawn into it by the program's drawing job (collection/
// EntradasTomaDatos.h, DibujoProyectoVista), its bar, and what a tap on the view tells.
// Until the drawing job is installed the menu greys the drawing entries.
#pragma once

#include "shell/MenusPrincipales.h"

// What a tap on a drawing tells.
enum SeleccionDibujo {
  SELECCION_NINGUNA,        // nothing
  SELECCION_PUNTOS,         // the nearest entity of the points layer (0,4,134)
  SELECCION_BASES,          // the nearest entity of the bases layer (0,4,135)
  SELECCION_LECTURAS,       // the nearest of the bases and points layers
  SELECCION_CARTOGRAFIA,    // the nearest entity of every layer (0,4,148)
  SELECCION_EJE,            // chainage, offset and azimuth against the alignment (0,7,1)
  SELECCION_PERFIL,         // chainage and elevation of a profile drawing (1,9,45)
  SELECCION_RASANTE,        // the vertical alignment's chainage and design height at the tapped
                            // chainage (1,9,45) and its grade there (1,9,46)
  SELECCION_PERALTES,       // the left and right cross-falls at the tapped chainage (1,9,43)
  SELECCION_SUPERFICIE,     // the project surface's elevation at the tap (1,5,181); the
                            // surface is read before the view opens ((1,5,182) without one),
                            // and a rectangle drawn with the window button opens a second
                            // view of the surface inside it (item 12, title (0,9,38), its
                            // elevation at a tap (1,9,44))
};

// The bar's extra buttons.
constexpr int BOTON_DIBUJO_PROPIEDADES = 1;
constexpr int BOTON_DIBUJO_FACTOR = 2;
constexpr int BOTON_DIBUJO_INFORMACION = 4;

struct RegDibujoMenu {
  const int* elementos;  // item codes of the drawing job, in drawing order
  int numElementos;
  const char* titulo;    // the view's title; null or empty: none
  int botones;           // BOTON_DIBUJO_... together
  int sinMedicion;       // 1: no measuring bar
  int seleccion;         // SeleccionDibujo
  // 1: an area is measured: the view opens measuring (each tap takes the base or point
  // beside it), and OK gives the area of three or more points before it closes.
  int medirArea = 0;
};

// 1 when the drawing job is installed.
int HayDibujoProyecto();
// Runs the view with the main window as parent: its result (1 after OK). With selection, the
// view's selection at the end (SELECCION_NINGUNA with the information button).
int MostrarDibujoProyecto(CDlgBase* ventana, const RegDibujoMenu& dibujo,
                          struct RegInfoEntidad* seleccion = nullptr);

// The text a tap tells on a profile drawing: chainage x and elevation y / factor.
void TextoSeleccionPerfil(double x, double y, int factor, char* texto, int tam);

// The calculation tools' area: the whole project with the measuring bar and no pick.
void ComandoDibujarArea(CDlgBase* ventana, int valor);
