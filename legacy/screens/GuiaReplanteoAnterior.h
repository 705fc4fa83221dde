// The guidance of the older stake-out screens (slopes, simple section, points on
// section, line and point stake-out), as pure functions of the measured point, the
// design and the station: the screens only read the controls, call these and write the
// texts. Angles in gons (azimuths from north, clockwise), lengths in metres, offsets
// negative to the left of the alignment or line, slopes as height change per metre of
// horizontal distance going outward. -99999999 stands for "no value" as everywhere.
#pragma once

#include "core/RegPunto3D.h"
#include "stakeout/GuiaReplanteo.h"  // CalcularDiferenciaAngulos, shared with the current screens

constexpr double SIN_VALOR_GUIA = -99999999.0;
// A measured point closer than this to the axis has no side (metres).
constexpr double TOLERANCIA_LADO_EJE = 0.0001;
// The horizontal reach of a slope run out from its edge, and the half width of the
// horizontal line through the measured height that it is cut with (metres).
constexpr double ALCANCE_TALUD = 100.0;

// 1 when none of X, Y, Z is SIN_VALOR_GUIA.
int PuntoDefinido(const RegPunto3D& p);
// All three coordinates SIN_VALOR_GUIA.
RegPunto3D PuntoSinDefinir();

// Side of an offset: 0 left (below -TOLERANCIA_LADO_EJE), 1 right (above it), -1 on the
// axis.
int LadoDesplazamiento(double desplazamiento);

// ---------------------------------------------------------------------------
// Simple section: a platform of its own width and cross-fall on each side of the axis,
// then a slope, a cut slope when the platform edge lies below the measured height and a
// fill slope otherwise.

struct RegParametrosSeccionSencilla {
  double anchoIzquierdo = 0;  // platform widths, metres, positive
  double anchoDerecho = 0;
  double caidaIzquierda = 0;  // cross-falls: height change per metre outward from the axis
  double caidaDerecha = 0;
  double taludDesmonte = 0;  // slope of a cut, height change per metre outward
  double taludTerraplen = 0;  // slope of a fill, same unit (falling: negative)
};

struct RegSeccionSencilla {
  double cotaEje = 0;  // H, the axis height with its increment
  double cotaBordeIzquierdo = 0;
  double cotaBordeDerecho = 0;
  double talud = 0;  // slope chosen for the measured side
  RegPunto3D eje{};    // A = (0, H): x offset, y height, z 0
  RegPunto3D borde{};  // E, the platform edge of the measured side
  RegPunto3D lejano{};  // F, ALCANCE_TALUD farther out on the slope
};

// The section on side `lado` (0 left, 1 right) for a measured height zMedida.
void CalcularSeccionSencilla(const RegParametrosSeccionSencilla& p, double cotaEje, int lado,
                             double zMedida, RegSeccionSencilla* s);

struct RegEstacaSencilla {
  int hayCorte = 0;                       // the slope E-F reaches the measured height
  double desplazamientoDiseno = 0;        // offset of that slope stake
  double dZ = SIN_VALOR_GUIA;             // the height difference of the height line
};

// The slope stake: the slope segment E-F cut with the horizontal line through the
// measured height. modoVertical 0: dZ = z - edge height; 1: z minus the section's height
// vertically under or over the measured offset (the slope, else the platform from the
// edge to the axis; 0 when neither lies there). No cut leaves dZ undefined.
void CalcularEstacaSencilla(const RegSeccionSencilla& s, double desplazamiento, double z,
                            int modoVertical, RegEstacaSencilla* e);

// ---------------------------------------------------------------------------
// Tops and toes: the catch point of the slope that starts at the edge of the measured
// side.

struct RegPuntoCaptacion {
  double talud = 0;     // slope used
  int porDefecto = 0;   // 1 when a default slope took the design's place
  int hayPunto = 0;     // the slope reaches the measured height within its reach
  double desplazamiento = 0;  // offset of the catch point
};

// edge at (desplazamientoBorde, cotaBorde) on side lado; the design slope when
// taludDefinido (a cut keeps it only when it does not fall, a fill only when it falls),
// else the default of the case.
void CalcularPuntoCaptacion(double desplazamientoBorde, double cotaBorde, int lado, double zMedida,
                            int taludDefinido, double taludDiseno, double taludDesmonte,
                            double taludTerraplen, RegPuntoCaptacion* c);

// ---------------------------------------------------------------------------
// Slope control: the design segment (offset, height) that holds the measured height cut
// with the horizontal through it; 1 with the design offset, 0 when it does not reach it.
int DesplazamientoTalud(const RegPunto3D& a, const RegPunto3D& b, double zMedida,
                        double* desplazamiento);

// ---------------------------------------------------------------------------
// Points on section: how a measured height compares with the reference height.
enum ComparacionCota {
  COTA_SIN_REFERENCIA,  // no reference height
  COTA_EN_TOLERANCIA,   // |z - zRef| below the tolerance
  COTA_DEBAJO,          // below the reference
  COTA_ENCIMA,          // at or above it, beyond the tolerance
};
// The kind and the difference |z - zRef|.
ComparacionCota CompararCota(double zMedida, double zReferencia, double tolerancia,
                             double* diferencia);

// ---------------------------------------------------------------------------
// Line stake-out.

// Horizontal distance of p from the line a-b, negative when p lies left of a->b.
// 0 for a line whose ends coincide in plan.
double DistanciaConSignoARecta(const RegPunto3D& p, const RegPunto3D& a, const RegPunto3D& b);


// The turn to the design direction: the angle in [0, 200] and the side (0 the reading
// must turn anticlockwise, i.e. hz - direction in [0, 200]; 1 clockwise).
struct RegGiro {
  double angulo = 0;
  int sentido = 0;
};
RegGiro CalcularGiro(double hzMedido, double direccion);

// The movement from the current point to the target seen from a reference (the
// station): w = azimuth(current -> target) - azimuth(reference -> current) in [0, 400).
// tipoAdelante 3 when the target lies farther out along the sight line (w in [0, 100] or
// (300, 400)), else 2; tipoLado 0 when it lies to the right (w in [0, 200]), else 1.
struct RegGuiaMovimiento {
  int tipoAdelante = 2;
  double adelante = 0;
  int tipoLado = 0;
  double lado = 0;
};
RegGuiaMovimiento CalcularGuiaMovimiento(const RegPunto3D& actual, const RegPunto3D& objetivo,
                                         const RegPunto3D& referencia);

// Design-point guidance after a measurement (line and point stake-out). The measured
// distance compared with the design one is the horizontal distance from the station to
// the measured point divided by the scale factor, as the design distance is.
struct RegGuiaPuntoDiseno {
  double lateral = 0;      // |D sin(direction - hz)| at the design distance
  int fueraLateral = 0;    // lateral beyond the transversal tolerance
  RegGiro giro;            // the turn when fueraLateral
  double adelante = 0;     // horizontal measured distance - design distance
  int adelanteEnTolerancia = 0;  // |adelante| below the longitudinal tolerance
  double subir = 0;              // design Z - measured Z
  int subirEnTolerancia = 0;     // |subir| below the longitudinal tolerance
};
void CalcularGuiaPuntoDiseno(const RegPunto3D& estacion, const RegPunto3D& medido,
                             const RegPunto3D& diseno, double hzMedido, double direccionDiseno,
                             double distanciaDiseno, double factorEscala,
                             double toleranciaLongitudinal, double toleranciaTransversal,
                             RegGuiaPuntoDiseno* g);

// On-line guidance after a measurement: the measured point against the line a-b seen
// from the station.
struct RegGuiaEnLinea {
  int hayAdelante = 0;   // the sight line crosses the line
  double adelante = 0;   // measured point to that crossing, negative when short of it
  RegPunto3D cruceVisual{};
  int hayPerpendicular = 0;
  double pk = 0;          // along the line from a, horizontal
  double lado = 0;        // signed offset from the line
  RegPunto3D pie{};       // foot on the line, with the line's height
  double dZLado = 0;      // measured Z - the line's height at the foot
  int hayVisual = 0;      // the cross-sight line meets the line
  RegPunto3D puntoVisual{};  // where the perpendicular to the sight line meets the line
  double visual = 0;         // its signed distance from the sight line
  int hayDZVisual = 0;
  double dZVisual = 0;       // measured Z - the line's height there
};
void CalcularGuiaEnLinea(const RegPunto3D& estacion, const RegPunto3D& medido,
                         const RegPunto3D& a, const RegPunto3D& b, RegGuiaEnLinea* g);

// Live on-line guidance: the nearest point of the line (prolonged five lengths each way)
// and its chainage and offset; 0 when the point lies beyond that.
int PuntoCercanoEnLinea(const RegPunto3D& medido, const RegPunto3D& a, const RegPunto3D& b,
                        double* pk, double* desplazamiento, RegPunto3D* punto);

// ---------------------------------------------------------------------------
// Point stake-out plan: copies of the station, design and measured points turned so that
// the sight line points up the screen: conventional, station -> measured point; remote,
// measured point (the pole) -> station.
void OrientarPuntos(int remoto, RegPunto3D* estacion, RegPunto3D* diseno, RegPunto3D* medido);
