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

// ---- The slope check of one measured point ----------------------------------------------

struct RegElementoEje;

// What a check reads besides the measured point.
struct RegDatosControlTalud {
  RegElementoEje* eje = nullptr;  // the alignment's records, the end record included
  int numEje = 0;
  CConjuntoTransversales* secciones = nullptr;  // the design sections
  const RegVerticeRasante* rasante = nullptr;   // none: numRasante 0
  int numRasante = 0;
  // Empty: the reference elevation at the measured offset; else at the vertex of this code
  // (on either side for the axis code "0").
  const char* codigoReferencia = "";
  double toleranciaDesplazamiento = 0.0;  // metres
};

enum EstadoControlTalud {
  CONTROL_TALUD_SIN_PK = 0,     // no chainage on the alignment: (2,7,33)
  CONTROL_TALUD_EN_EJE,         // within 0.0001 m of the axis, no side: (2,7,34)
  CONTROL_TALUD_SIN_TRAMO,      // no design segment of the side reaches the height
  CONTROL_TALUD_SIN_CORTE,      // the segment and the height line do not meet: (2,9,156)
  CONTROL_TALUD_COMPROBADO,     // the design offset found
};

constexpr int TAM_LINEA_CONTROL_TALUD = 600;

struct RegControlTalud {
  int estado = CONTROL_TALUD_SIN_PK;
  double pk = 0.0;              // measured chainage and offset (set from SIN_TRAMO on)
  double desplazamiento = 0.0;
  int lado = -1;
  // Where the design slope of the side reaches the measured elevation, and that point in
  // plan (the alignment at the measured chainage and that offset, Z the measured
  // elevation); only with CONTROL_TALUD_COMPROBADO.
  double desplazamientoDiseno = -99999999;
  RegPunto3D diseno{-99999999, -99999999, -99999999};
  // The three lines of the screen: chainage, guidance, height; and the long text of a
  // failure (the box of a measurement taken with "Medir").
  char lineaPk[TAM_LINEA_CONTROL_TALUD] = "";
  char lineaGuia[TAM_LINEA_CONTROL_TALUD] = "";
  char lineaCota[TAM_LINEA_CONTROL_TALUD] = "";
  char error[TAM_LINEA_CONTROL_TALUD] = "";
};

// The slope check: the measured point's chainage and offset on the alignment, its side,
// the outermost design segment of that side that reaches its elevation (the outermost
// one run on 100 m along its slope; between sections interpolated from the neighbours,
// carried along the vertical alignment when there is one), the offset where that segment
// meets the elevation, the guidance towards it (away from or towards the axis, or within
// the tolerance) and the height against the reference elevation. Fills *r; 1 when the
// design offset was found (CONTROL_TALUD_COMPROBADO). Shows nothing. Lengths metres.
int ComprobarTalud(const RegPunto3D& estacion, const RegPunto3D& medido,
                   const RegDatosControlTalud& datos, RegControlTalud* r);
