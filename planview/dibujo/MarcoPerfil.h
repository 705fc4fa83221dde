// The frame of a profile drawn in a map view: base line, vertical axis, ticks and whole
// labels on both axes, and the labels of the greatest chainage (or length) and height.
// A profile's X is the chainage in metres and its Y the height times the view's drawing
// factor; texts are world-scaled (heights in metres) in the view's foreground colour,
// lines black.
#pragma once

class CVistaMapa;

// No axis gets more ticks than this: beyond the step tables the step grows by tens, so
// that a wild chainage or height cannot make the frame endless.
constexpr int MAXIMO_MARCAS_EJE_PERFIL = 1000;

// The frame of data from (x1, y1) (lowest chainage, lowest scaled height) to (x2, y2)
// (highest), with a vertical margin and a horizontal margin (metres), into the named
// layer, with the green zero line when asked. The superelevation layer is never scaled
// by the view's factor.
void DibujarMarcoPerfil(CVistaMapa& vista, double x1, double y1, double x2, double y2,
                        double margenVertical, double margenHorizontal, const char* capa,
                        bool lineaCero);
// The text height of a frame from start to end and bottom to top, from a base height.
double CalcularAlturaTextoPerfil(double inicio, double fin, double abajo, double arriba,
                                 double altura);
// The X step (metres) of a frame of that width and the Y step of that height, bounded
// so that neither axis gets more than MAXIMO_MARCAS_EJE_PERFIL ticks.
double PasoMarcasXPerfil(double ancho);
double PasoMarcasYPerfil(double alto);
