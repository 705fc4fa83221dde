// Survey arithmetic in gons: angles brought into range, azimuths, the reduction of a
// total-station observation to coordinates and its inverse for stake-out, points
// along and beside a line, the pole heights file and the current station.
//
// Angles are gons (400 to a full turn); an azimuth is measured from north (+Y)
// clockwise; X is east, Y north, Z height, metres. Zenith angles are 0 straight up,
// 100 level, 200 straight down; a face-two reading lies between 200 and 400.
#pragma once

#include "core/EstacionLecturas.h"
#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"

constexpr double GON_POR_RADIAN = 63.66197723675813;     // 200 / pi
constexpr double RADIAN_POR_GON = 0.015707963267948967;  // pi / 200
constexpr double RADIO_TIERRA = 6370000.0;               // mean earth radius, metres

// ---------------------------------------------------------------------------
// The current station. Set by the station set-up screens and when a project is
// opened; the computations here only read them.

extern char g_NombreEstacion[TAM_NOMBRE_ESTACION];  // empty when no station is set
extern RegPunto3D g_CoordenadasEstacion;
extern double g_AlturaInstrumento;  // metres
extern double g_AlturaPrisma;       // target height, metres
// Orientation correction in gons: the set-up stores azimuth minus circle reading of
// the backsight, so azimuth = circle reading + correction.
extern double g_CorreccionOrientacion;
extern double g_FactorEscala;  // scale factor of the set-up (1.0 at start)
// 1 when the station has coordinates from the bases file (set by the set-ups and when a
// project is opened).
extern int g_EstacionOrientada;
// The name of the reference (backsight) of the set-up; empty when there is none.
extern char g_NombreReferencia[TAM_NOMBRE_ESTACION];
extern int g_EstacionNueva;  // 1 after a set-up has been accepted
extern int g_ModoManual;       // 1 when readings are typed in

// ---------------------------------------------------------------------------
// Angles and directions

// The angle brought into [0, 400) by a remainder; a result above 399.99995 becomes 0.
// A value that is not finite gives 0 and, when valido is given, *valido = 0 (else 1).
double NormalizarAngulo(double gons, int* valido = nullptr);
// A difference of two directions brought into (-200, 200]: the signed turn the short way
// round, so that directions either side of 0/400 compare and average as they should.
double DiferenciaAngularReducida(double gons);
// Azimuth in gons from desde to hasta (heights ignored); 0 for points within 0.0001
// in X and Y; 100 or 300 when only Y is within 0.0001.
double CalcularAzimut(const RegPunto3D& desde, const RegPunto3D& hasta);
// -1 below -0.0001, +1 above 0.0001, else 0.
int Signo(double x);
// -1 below -0.0001, +1 from 0 on, else 0.
int SignoNoNegativo(double x);
// One step into [0, 2 pi]: 2 pi subtracted when r > 2 pi, added when r < 0.
double NormalizarRadianes(double r);
// The mathematical angle in radians (from +X, anticlockwise) of an azimuth in gons.
double AzimutAAnguloTrigonometrico(double azimut);
// The horizontal circle reading and the grid distance from a station p1 to a point p2:
// *azimut = NormalizarAngulo(CalcularAzimut(p1, p2) - correccion), the reading that
// points at p2 on an instrument oriented with the correction `correccion` (azimuth =
// reading + correction); *distancia = plane distance p1-p2 / divisor. With correccion 0
// the result is the azimuth itself.
void CalcularAzimutDistancia(double* azimut, double* distancia, const RegPunto3D& p1,
                             const RegPunto3D& p2, double divisor, double correccion);
// |distancia x sin(|angulo1 - angulo2|)|: the offset from a line of a point seen at
// that distance along a direction differing from the line's by the angle difference.
double DistanciaPerpendicular(double distancia, double angulo1, double angulo2);

// ---------------------------------------------------------------------------
// Points along a line

// The point at plane distance d from a towards b (d may be negative or beyond b); Z
// interpolated along a-b (the mean of both heights when a and b coincide in plan).
void PuntoSobreRecta(const RegPunto3D& a, const RegPunto3D& b, double d, RegPunto3D* resultado);
// The point at d along a-b moved |desplazamiento| at right angles: to the right of a->b
// for a positive offset, to the left for a negative one; an offset within 0.0001 of 0
// moves it |desplazamiento| along the line instead. Z as PuntoSobreRecta.
void PuntoDesplazadoRecta(const RegPunto3D& a, const RegPunto3D& b, double d, double desplazamiento,
                          RegPunto3D* resultado);

// ---------------------------------------------------------------------------
// Reduction of observations

// Curvature and refraction (coefficient 0.16): 0.42 (D sin V)^2 / 6370000, metres.
double CorreccionCurvaturaRefraccion(double distancia, double cenital);
// Height difference from the instrument axis to the target for a horizontal distance
// and a zenith angle (face two taken as 400 - V); a level sight (V exactly 100 or 300)
// is nudged by 0.000001 gon.
double CalcularDesnivel(double distancia, double cenital);
// The sea-level reduction to add to a horizontal distance: 0 when the configuration's
// reduccionNivelMar is off or the scale factor is exactly 1.0; otherwise
// -D Hm / R + D Hm^2 / R^2 with Hm = cotaEstacion + desnivel / 2.
double CorreccionNivelMar(double cotaEstacion, double desnivel, double distancia,
                          double factorEscala);
// Coordinates of an observed point from the horizontal distance, the circle reading
// hz, the zenith angle, the station, the instrument and target heights, the
// orientation correction and the scale factor; obeys the configuration's conPrisma,
// correccionEsfericidad and reduccionNivelMar. Always 1.
int CalcularPuntoRadiado(RegPunto3D* resultado, double distancia, double hz, double cenital,
                         const RegPunto3D& estacion, double alturaInstrumento, double alturaPrisma,
                         double correccion, double factorEscala);

// ---------------------------------------------------------------------------
// Readings to coordinates
//
// Every screen and every recomputation turns a reading into a point through RadiarLectura:
// a face-2 reading is brought to face 1 first, and a reading that gives no point is
// refused with its reason instead of being radiated into a wrong or infinite one.

// What a reading gives. RADIACION_CORRECTA is a point; the others say why there is none
// (AvisarRadiacion shows their message).
enum ResultadoRadiacion {
  RADIACION_CORRECTA = 1,
  // No distance was measured (angles only, written 0) or it is 0 or less: the reading is a
  // direction, kept as such where readings are kept, and gives no point.
  RADIACION_SIN_DISTANCIA = -1,
  // The zenith angle lies within TOLERANCIA_VISUAL_VERTICAL of 0 or 200 gons: straight up
  // or down, D / tan V has no finite value.
  RADIACION_VISUAL_VERTICAL = -2,
  // A distance, an angle or a result that is not a finite number.
  RADIACION_NO_NUMERICA = -3,
};
// A zenith angle closer than this to 0, 200 or 400 gons is a vertical sight: the field book
// writes zenith angles with four decimals, so every accepted one reads back at least
// 0.0001 gon away from the vertical.
constexpr double TOLERANCIA_VISUAL_VERTICAL = 0.0001;

// A face-2 reading (200 < V < 400, both excluded) reduced to face 1: Hz - 200 and 400 - V,
// both brought into [0, 400); 1 when it was face 2. Other readings are returned as read.
int ReducirPrimeraCara(double hz, double v, double* hz1, double* v1);
// Whether a reading (horizontal distance, circle reading, zenith angle) gives a point:
// RADIACION_CORRECTA, or the first reason in the order not a number, no distance, vertical.
int ComprobarLectura(double distancia, double hz, double cenital);
// The point of a reading: ComprobarLectura, face 2 reduced to face 1 (ReducirPrimeraCara),
// then CalcularPuntoRadiado with the rest of the arguments. RADIACION_CORRECTA with the
// point in *resultado, or the reason with *resultado untouched. A screen that compares the
// reading with a design direction takes its face-1 angles from ReducirPrimeraCara.
int RadiarLectura(RegPunto3D* resultado, double distancia, double hz, double cenital,
                  const RegPunto3D& estacion, double alturaInstrumento, double alturaPrisma,
                  double correccion, double factorEscala);
// RadiarLectura from the current station: g_CoordenadasEstacion, g_AlturaInstrumento,
// g_AlturaPrisma, g_CorreccionOrientacion and g_FactorEscala.
int RadiarDesdeEstacion(RegPunto3D* resultado, double distancia, double hz, double cenital);
// The height difference instrument axis to target (CalcularDesnivel) of a reading that gives
// a point: RADIACION_CORRECTA with *desnivel, or the reason with *desnivel untouched.
int DesnivelLectura(double distancia, double cenital, double* desnivel);
// The catalogue entry of a reason: (0,6,94) no distance, (0,6,95) vertical sight, (0,6,96)
// not a number; 0 for RADIACION_CORRECTA or an unknown value.
int MensajeRadiacion(int resultado, int* fichero, int* grupo, int* indice);
// The error box of a reason (nothing for RADIACION_CORRECTA).
void AvisarRadiacion(int resultado);
// Grid distance, horizontal circle reading and zenith angle from the station to a
// design point, for an instrument oriented with g_CorreccionOrientacion and standing
// g_AlturaInstrumento above the station: the reading is the azimuth minus the
// correction, so that CalcularPuntoRadiado of these values gives the point back.
void CalcularReplanteo(double* distancia, double* hz, double* cenital, const RegPunto3D& destino,
                       const RegPunto3D& estacion, double factorEscala);

// Intersects the line through p1 with azimuth az1 and the line through p2 with azimuth
// az2 + 100 (lado 1) or az2 - 100 (otherwise); parallel lines show message (2,8,95)
// and give 0; else *resultado = plane distance p1 to the crossing minus resta, 1.
int IntersectarDirecciones(const RegPunto3D& p1, double az1, int lado, const RegPunto3D& p2,
                           double az2, double resta, double* resultado);

// ---------------------------------------------------------------------------
// The station and the instrument

// The instrument operations the station functions call, registered by the instrument
// layer when it loads a driver. A null entry stands for an operation the instrument
// lacks: no remote-control mode, nothing to send, a circle that is not set, no angles
// read back.
struct RegOperacionesEquipo {
  int (*soportaRC2)() = nullptr;                              // EquipoSoportaRC2
  int (*enviarAlturaAparato)(double altura) = nullptr;        // EnviarAlturaAparatoSiAdmite
  int (*orientarEquipo)(double hz) = nullptr;                 // OrientarEquipo
  int (*leerAngulosEquipo)(double* hz, double* v) = nullptr;  // LeerAngulosEquipo
};
void FijarOperacionesEquipo(const RegOperacionesEquipo& operaciones);
RegOperacionesEquipo ObtenerOperacionesEquipo();

// 1 when a station is set (g_NombreEstacion not empty).
int HayEstacion();
// Forgets the current station: name and reference name emptied; orientation correction,
// instrument and target heights and coordinates 0; scale factor back to 1 (its value
// before any set-up: a factor of 0 would put every radiated point on the station);
// g_EstacionEstablecida and g_EstacionNueva 0. Returns 0. The data-collection copy of
// the station and g_EstacionOrientada are left as they are.
int ReiniciarEstacion();
// The value of g_ModoManual.
int ModoManualActivo();
// 0 in remote-control mode or when readings are typed in; else 1.
int PuedeLeerAparato();
// The station line that MostrarDatosEstacion shows: message (2,10,9) filled with the
// station name, instrument height and target height. The catalogue text is used as the
// format only when its conversions are exactly one text and two reals; otherwise a
// fixed format is used. Returns texto.
char* TextoDatosEstacion(char* texto, int tamano);
// Sets the instrument's horizontal circle to hz and checks it by reading it back: a
// difference d = NormalizarAngulo(hz - reading) with 0.001 < d < 399.999 is stored in
// *diferencia (else 0) and shown with message (2,9,32) in the display unit. Waits one
// second before and after setting the circle. Always 1.
int OrientarAparatoYComprobar(double* diferencia, double alturaInstrumento, double hz);

// Appends the pole heights of "jalon.dat" in the program folder (one decimal number a
// line) to the list; 1 when the list then holds a value, 0 when it is empty or the
// file cannot be opened.
int LeerAlturasJalon(CVectorBloques<double>& lista);

// Two computations of this family need subsystems this library cannot link, and live
// with them under their own names: ConvertirPuntoAGeograficas (a point of the UTM grid
// in geographic coordinates with the configured zone and ellipsoid) in
// geodesy/PuntoGeograficas.h, and CompararCotaRasante (a point's height against the
// vertical alignment's at a chainage) in roadmodel/FicheroRasante.h.
