// Slope control: the manual design section (a platform and a slope on both sides, built
// along the whole alignment) that stands in for a cross-section file.
#pragma once

#include "project/RegistrosPorPk.h"
#include "roadmodel/ConjuntoTransversales.h"

constexpr double INTERVALO_SECCION_MANUAL = 5.0;  // metres between built sections
// A slope (horizontal over vertical) whose magnitude is below this is taken as this.
constexpr double TALUD_MINIMO_SECCION_MANUAL = 0.0001;
// Most sections one manual build makes (a 2,000 km alignment at 5 m).
constexpr int MAX_SECCIONES_MANUALES = 400001;

// Appends the five vertices of the manual section at pk to the set: with w the platform
// width, h = w / 2 (1.0 when w < 1.0) and s the slope (x/y; 0.0001 when |s| < 0.0001):
// left slope end (-(w + h), z + h / s), left edge (-w, z), axis (0, z), right edge (w, z),
// right slope end (w + h, z + h / s); the slope ends are coded "79" when s < 0, else "99",
// the edges "40", the axis "0".
void AgregarSeccionManual(CConjuntoTransversales* secciones, double pk, double cotaEje,
                          double ancho, double talud);

// Empties the set and builds the manual section every 5 m from pkInicial up to pkFinal
// (inclusive; chainage i is pkInicial + 5 i). With automatica the axis elevation of each
// section is the vertical alignment's height at its chainage, and a chainage where that
// fails gets no section; otherwise every section has cotaEje. The number of sections
// built; 0 when none (automatica without vertical alignment, pkFinal before pkInicial, or
// more than MAX_SECCIONES_MANUALES).
int PrepararSeccionManual(CConjuntoTransversales* secciones, double pkInicial, double pkFinal,
                          int automatica, double cotaEje, const RegVerticeRasante* rasante,
                          int numRasante, double ancho, double talud);
