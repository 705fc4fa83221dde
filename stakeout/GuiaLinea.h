// The computations of the stake-out against a design line P1-P2 and of the crossing of two
// lines: points given along and square to the line, the signed offset of a point, heights
// interpolated along the line, and the guidance of the normal-point and line screens as pure
// decisions (which catalogue text with which value). The screens format and show them.
//
// The line's chainage is 0 at P1 and grows towards P2; offsets are positive to the right of
// P1->P2. A line whose two points coincide in plan (closer than LARGO_MINIMO_RECTA) has no
// direction: every computation that needs one refuses it (returns 0) instead of dividing by
// zero. Lengths metres, angles gons.
#pragma once

#include "core/RegPunto3D.h"
#include "stakeout/GuiaPunto.h"

// The shortest plan length of a design line (metres).
constexpr double LARGO_MINIMO_RECTA = 0.001;

// 1 when P1 and P2 are apart enough in plan to give a line.
int RectaDefinida(const RegPunto3D& p1, const RegPunto3D& p2);

// r = P1 + (pk / L) (P2 - P1) in X, Y and Z, L the plan length of P1-P2; also beyond the
// ends. 0 (r untouched) for a line of no length.
int PuntoEnRectaPorPk(const RegPunto3D& p1, const RegPunto3D& p2, double pk, RegPunto3D* r);

// The point at `along` metres from P1 towards P2, moved |across| metres square to the line,
// to the right for a positive `across` and to the left for a negative one (an |across| below
// 0.0001 stays on the line); Z that of the line there. 0 for a line of no length.
int CalcularPuntoNormalRecta(const RegPunto3D& p1, const RegPunto3D& p2, double along,
                             double across, RegPunto3D* r);

// The plan distance from p to the line a-b, negative when p lies to the left of a->b.
// 0 for a line of no length.
int DistanciaNormalConSigno(const RegPunto3D& p, const RegPunto3D& a, const RegPunto3D& b,
                            double* d);

// p.Z = the height of line P1-P2 at p's position, interpolated (or extrapolated) on the
// coordinate, X or Y, along which the line runs further.
void InterpolarCotaEnRecta(const RegPunto3D& p1, const RegPunto3D& p2, RegPunto3D* p);

// The number of a picker's origin text ("P_12" -> 12): the integer the text begins with after
// its first two characters; 0 when there are no more than two characters or no digit follows.
int ExtraerNumeroOrigen(const char* origen);

// The crossing of the unbounded lines a1-b1 and a2-b2 with its height: the mean of the
// heights of each line there, interpolated along each by the signed distance from its first
// point (a crossing behind a1 or a2 is extrapolated backwards). 0 (r untouched) when the
// lines are parallel or one has no length.
int CalcularInterseccionLineas(const RegPunto3D& a1, const RegPunto3D& b1, const RegPunto3D& a2,
                               const RegPunto3D& b2, RegPunto3D* r);

// ---- Guidance ----

// Normal-point and intersection screens: the point guidance with the height text of one
// value ((2,10,14) inside, (2,10,15) lower, (2,10,16) higher).
RegGuiaPunto CalcularGuiaNormal(const RegDatosGuiaPunto& datos);
// The result line: the distance text, the lateral text when off the line, and the height
// text, joined without separator. Buffer of TAM_TEXTO_GUIA_REPLANTEO bytes.
void FormatearGuiaNormal(const RegGuiaPunto& guia, char* texto);

// The new design point of the line screen: the crossing of the line P1-P2 with the line of
// sight station->M, its height on the line. 0 when they are parallel (or P1-P2 or the sight
// line has no length).
int CalcularDisenoLinea(const RegPunto3D& p1, const RegPunto3D& p2, const RegPunto3D& estacion,
                        const RegPunto3D& medido, RegPunto3D* diseno);

struct RegDatosGuiaLinea {
  RegPunto3D p1{}, p2{};
  RegPunto3D estacion{};
  RegPunto3D medido{};   // M
  RegPunto3D diseno{};   // D
  double distanciaMedida = 0;    // Dm
  double distanciaObjetivo = 0;  // Dd
  double toleranciaLongitud = 0.01;
};

struct RegGuiaLinea {
  RegTextoGuia distancia;  // along the line of sight
  RegTextoGuia cota;       // one value
  bool distanciaDentro = false;
  bool cotaDentro = false;
  // Visual normal: I, the point of the line seen square to the line of sight from M, and
  // vn, its signed distance from the line of sight (positive to the right of station->M).
  bool normalVisualValida = false;
  RegPunto3D pieVisual{};
  double normalVisual = 0;
  bool pkVisualValido = false;  // I within the line's window: dZ known
  double dzVisual = 0;          // height of the line at I minus M.Z
  // Normal to the line: M's chainage, its signed offset and its foot F.
  bool normalLineaValida = false;
  double pk = 0;
  double normalLinea = 0;
  RegPunto3D pieLinea{};
  double dzLinea = 0;  // F.Z - M.Z
};

RegGuiaLinea CalcularGuiaLinea(const RegDatosGuiaLinea& datos);
// The result line (distance and height texts), the visual-normal text drawn in the plan and
// the chainage text of control 1808 (both empty when their normal is not valid). Buffers of
// TAM_TEXTO_GUIA_REPLANTEO bytes.
void FormatearGuiaLinea(const RegGuiaLinea& guia, char* resultado, char* textoVisual,
                        char* textoLinea);
