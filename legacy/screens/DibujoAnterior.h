// The drawing elements of the older stake-out screens' small plans and sections, appended
// to a plan view that then owns them. Colours are Windows colour numbers.
#pragma once

#include "core/RegPunto3D.h"
#include "planview/plano/ElementoDibujo.h"
#include "planview/plano/VistaPlano.h"

constexpr int COLOR_NEGRO_ANTERIOR = 0x000000;
constexpr int COLOR_ROJO_ANTERIOR = 0x0000FF;   // RGB 255, 0, 0
constexpr int COLOR_VERDE_ANTERIOR = 0x00FF00;  // RGB 0, 255, 0
constexpr int COLOR_AZUL_ANTERIOR = 0xFF0000;   // RGB 0, 0, 255

// The symbols of the station, the design point and the measured point.
constexpr int SIMBOLO_ESTACION = SIMBOLO_TRIANGULO;
constexpr int SIMBOLO_DISENO = SIMBOLO_DIANA;
constexpr int SIMBOLO_MEDIDO = SIMBOLO_POSTE;

void AnadirLineaPlano(CVistaPlano& vista, const RegPunto3D& a, const RegPunto3D& b, int grosor,
                      int color);
void AnadirSimboloPlano(CVistaPlano& vista, const RegPunto3D& p, int forma, int color, int tamano,
                        int grosor);

// A cross-section profile (x offset, y height): a line of width 2 of that colour between
// consecutive vertices and a red filled square at each vertex; the segment `rojo` (index
// of its first vertex, -1 none) drawn red instead.
void AnadirPerfilPlano(CVistaPlano& vista, const double* desplazamientos, const double* cotas,
                       int n, int color, int rojo = -1);
// The axis mark of a section: a black vertical line of width 2 at offset 0 centred on
// `cotaMedia`, `longitud` long.
void AnadirEjeSeccion(CVistaPlano& vista, double cotaMedia, double longitud);
