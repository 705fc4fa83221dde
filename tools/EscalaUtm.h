// The scale factor of a base from its UTM coordinates, as the one-point editor and the
// bases editor compute it with their "UTM" button.
#pragma once

class CWnd;

// The scale factors a base may have.
constexpr double ESCALA_MINIMA = 0.9;
constexpr double ESCALA_MAXIMA = 1.1;

// Asks for the UTM zone in a value entry (label and title `pregunta`) and computes the
// point scale factor of (x, y), metres in that zone, on the International 1909 ellipsoid.
// 1 with *k; 0 when the user cancelled or confirmed an empty text (nothing shown); 0 after
// error box (0,3,indiceHuso) for a zone that is no whole number from 1 to 60, or after
// error box (0,3,indiceEscala) for a factor outside 0.9 to 1.1 (also when the coordinates
// cannot be converted).
int CalcularEscalaUtm(CWnd* padre, const char* pregunta, double x, double y, int indiceHuso,
                      int indiceEscala, double* k);
