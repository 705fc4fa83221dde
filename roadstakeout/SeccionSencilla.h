// The simple section: a road given by an axis elevation, a platform of a width and cross
// fall on each side and one cut and one fill gradient, and the catch point and height
// difference of a measured point against it. Section plane as in CabezasPies.h.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistrosPorPk.h"

constexpr int METODO_ARRANQUE_TALUD = 0;     // "A": the difference is taken to the edge
constexpr int METODO_PERPENDICULAR = 1;      // "P": to the section above or below the point
constexpr double DESNIVEL_NULO = -99999999;  // no height difference

struct RegDatosSeccionSencilla {
  int pedirCodigo = 0;          // "Grabar" asks for a name
  int cotaAutomatica = 0;       // the axis elevation from the vertical alignment
  int peralteAutomatico = 0;    // the cross falls from the superelevation file
  double cotaEje = 0.0;         // metres; used without the automatic elevation
  double incremento = 0.0;      // metres added to the axis elevation in both modes
  double anchoIzquierdo = 0.0;  // metres from the axis to the platform edge
  double anchoDerecho = 0.0;
  double peralteIzquierdo = 0.0;  // fractions (-0.02 for -2 %); negative: edge below axis
  double peralteDerecho = 0.0;
  double taludDesmonte = 0.0;   // rise per horizontal metre, positive
  double taludTerraplen = 0.0;  // rise per horizontal metre, negative
  int metodo = METODO_ARRANQUE_TALUD;
};

// The section of one measurement: elevations, the measured side, its gradient and three
// points: the edge E of that side, the slope end S 100 m further out and the axis A.
struct RegSeccionSencillaCalculada {
  double cotaEje = 0.0;
  double cotaIzquierda = 0.0;
  double cotaDerecha = 0.0;
  int lado = 1;
  double talud = 0.0;
  RegPunto3D borde{};
  RegPunto3D extremo{};
  RegPunto3D eje{};
};

// The section at pk for a point of the measured elevation on the side lado (0 left,
// 1 right). The axis elevation is the vertical alignment's height at pk with the automatic
// elevation (failure: text (2,9,171)), else the parameter, plus the increment; the edge
// drops are width x cross fall, the cross falls from the superelevation records (per cent)
// with the automatic superelevation (failure: text (2,9,172)). The side's gradient is the
// cut gradient when its edge lies below the measured elevation, else the fill gradient.
// 1 with *seccion; 0 with the short text in texto (TAM_TEXTO_TRANSVERSAL bytes).
int CalcularSeccionEnPk(const RegDatosSeccionSencilla& p, const RegVerticeRasante* rasante,
                        int numRasante, const RegPeralte* peraltes, int numPeraltes, double pk,
                        int lado, double cotaMedida, RegSeccionSencillaCalculada* seccion,
                        char* texto);

// The section before any measurement, from the parameters alone: axis elevation plus
// increment (the increment alone with the automatic elevation), the edges by the fixed
// cross falls (level with the automatic superelevation), the right side with the fill
// gradient.
void SeccionSencillaInicial(const RegDatosSeccionSencilla& p, RegSeccionSencillaCalculada* seccion);

// The catch point and height difference of a measured point (offset, elevation) on a
// computed section: the catch point is where E-S meets the measured elevation. Method A:
// dZ = measured - edge elevation. Method P: dZ = measured - the section vertically through
// the measured offset, on E-S or else on the half platform E-A; neither: no difference.
// *desnivel is DESNIVEL_NULO wherever there is no difference (always without a catch
// point). 1 with *corte when the catch point exists, else 0.
int CalcularCorteSeccionSencilla(const RegSeccionSencillaCalculada& seccion, int metodo,
                                 double desplazamiento, double cotaMedida, RegPunto3D* corte,
                                 double* desnivel);

// The elevation line: (2,9,173) with the measured elevation and dZ, or, with no difference,
// "%s %0.3lf    %s *" with (2,9,221), the elevation and (2,9,47); then (2,9,174) for
// method A or (2,9,175) for method P. texto holds TAM_TEXTO_TRANSVERSAL bytes.
void FormatearCotaSeccionSencilla(char* texto, double cotaMedida, double desnivel, int metodo);

// The five vertices drawn for a computed section with the platform widths L and R:
// (-3L, EL + 2L g), (-L, EL), (0, Z0), (R, ER), (3R, ER + 2R g), g the section's gradient.
void VerticesDibujoSeccionSencilla(const RegDatosSeccionSencilla& p,
                                   const RegSeccionSencillaCalculada& seccion,
                                   double desplazamientos[5], double cotas[5]);
