#include "core/CalculosTopograficos.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/FormatosCatalogo.h"
#include "core/CuadrosMensaje.h"
#include "core/GeometriaPlana.h"
#include "core/Rutas.h"
#include "core/Unidades.h"
#include "core/ValidacionValores.h"
#include "platform/base/files.h"
#include "platform/base/system.h"

char g_NombreEstacion[TAM_NOMBRE_ESTACION] = "";
RegPunto3D g_CoordenadasEstacion = {0.0, 0.0, 0.0};
double g_AlturaInstrumento = 0.0;
double g_AlturaPrisma = 0.0;
double g_CorreccionOrientacion = 0.0;
double g_FactorEscala = 1.0;
int g_EstacionOrientada = 0;
char g_NombreReferencia[TAM_NOMBRE_ESTACION] = "";
int g_EstacionNueva = 0;
int g_ModoManual = 0;

namespace {

constexpr double TOL = 0.0001;  // metres, and gons where an angle is compared
constexpr double PI = std::numbers::pi;
constexpr double DOS_PI = 2.0 * std::numbers::pi;
// An angle above this is a full turn, that is 0: with four decimals it would show as
// 400.0000.
constexpr double LIMITE_VUELTA = 399.99995;
// A sight at exactly 100 or 300 gons, where the tangent has its pole, is moved this far.
constexpr double DESVIO_VISUAL_HORIZONTAL = 0.000001;
// 0.42 = (1 - k) / 2 with the refraction coefficient k = 0.16.
constexpr double FACTOR_CURVATURA_REFRACCION = 0.42;
// The instrument is given this long to settle before and after its circle is set.
constexpr DWORD ESPERA_ORIENTACION_MS = 1000;
// A read-back difference outside (0.001, 399.999) gons counts as none.
constexpr double DIFERENCIA_ORIENTACION_MINIMA = 0.001;

// The registered instrument operations; reader threads may ask for the remote-control
// mode while the driver is being loaded on the user-interface thread.
std::atomic<int (*)()> g_SoportaRC2{nullptr};
std::atomic<int (*)(double)> g_EnviarAlturaAparato{nullptr};
std::atomic<int (*)(double)> g_OrientarEquipo{nullptr};
std::atomic<int (*)(double*, double*)> g_LeerAngulosEquipo{nullptr};

int EnModoRemoto() {
  int (*soportaRC2)() = g_SoportaRC2.load();
  return soportaRC2 && soportaRC2();
}

// The sea-level reduction with the setting given: the first two terms of the series
// of D R / (R + Hm) - D.
double ReduccionNivelMar(int activa, double cotaEstacion, double desnivel, double distancia,
                         double factorEscala) {
  if (!activa || factorEscala == 1.0) return 0.0;
  const double hm = cotaEstacion + desnivel / 2.0;  // mean height of the line
  return -distancia * hm / RADIO_TIERRA + distancia * hm * hm / (RADIO_TIERRA * RADIO_TIERRA);
}

}  // namespace

// ---------------------------------------------------------------------------
// Angles and directions

double NormalizarAngulo(double a, int* valido) {
  if (!std::isfinite(a)) {
    if (valido) *valido = 0;
    return 0.0;
  }
  if (valido) *valido = 1;
  // One exact remainder in place of adding or subtracting whole turns one at a time,
  // which never ends for a huge value and loses precision on the way.
  if (a < 0.0 || a > 400.0) {
    a = std::fmod(a, 400.0);
    if (a < 0.0) a += 400.0;
  }
  if (a > LIMITE_VUELTA) return 0.0;  // also turns exactly 400 into 0
  return a + 0.0;                     // -0 becomes +0
}

double DiferenciaAngularReducida(double gons) {
  double d = std::fmod(gons, 400.0);  // exact, with the sign of gons
  if (d > 200.0) d -= 400.0;
  if (d <= -200.0) d += 400.0;
  return d;
}

double CalcularAzimut(const RegPunto3D& desde, const RegPunto3D& hasta) {
  const double dx = hasta.X - desde.X;
  const double dy = hasta.Y - desde.Y;
  if (std::fabs(dx) < TOL && std::fabs(dy) < TOL) return 0.0;
  double angulo;
  if (std::fabs(dy) < TOL) {
    angulo = dx > 0.0 ? PI / 2.0 : -PI / 2.0;
  } else {
    // The arc tangent of dx / dy in its quadrant: half a turn more southwards, a full
    // turn more for the north-west quadrant.
    angulo = std::atan(dx / dy);
    if (dy < 0.0) {
      angulo += PI;
    } else if (dx < 0.0) {
      angulo += DOS_PI;
    }
  }
  return NormalizarAngulo(angulo * GON_POR_RADIAN);
}

int Signo(double x) {
  if (x < -TOL) return -1;
  if (x > TOL) return 1;
  return 0;
}

int SignoNoNegativo(double x) {
  if (x < -TOL) return -1;
  if (x >= 0.0) return 1;
  return 0;
}

double NormalizarRadianes(double r) {
  if (r > DOS_PI) return r - DOS_PI;
  if (r < 0.0) return r + DOS_PI;
  return r;
}

double AzimutAAnguloTrigonometrico(double azimut) {
  return NormalizarRadianes((100.0 - azimut) * RADIAN_POR_GON);
}

void CalcularAzimutDistancia(double* azimut, double* distancia, const RegPunto3D& p1,
                             const RegPunto3D& p2, double divisor, double correccion) {
  *azimut = NormalizarAngulo(CalcularAzimut(p1, p2) - correccion);
  *distancia = std::hypot(p2.X - p1.X, p2.Y - p1.Y) / divisor;
}

double DistanciaPerpendicular(double distancia, double angulo1, double angulo2) {
  return std::fabs(distancia * std::sin(std::fabs(angulo1 - angulo2) * RADIAN_POR_GON));
}

// ---------------------------------------------------------------------------
// Points along a line

void PuntoSobreRecta(const RegPunto3D& a, const RegPunto3D& b, double d, RegPunto3D* resultado) {
  const double az = CalcularAzimut(a, b) * RADIAN_POR_GON;
  const double largo = std::hypot(b.X - a.X, b.Y - a.Y);
  RegPunto3D p;
  p.X = a.X + d * std::sin(az);
  p.Y = a.Y + d * std::cos(az);
  p.Z = Interpolar(0.0, largo, a.Z, b.Z, d);
  *resultado = p;
}

void PuntoDesplazadoRecta(const RegPunto3D& a, const RegPunto3D& b, double d, double desplazamiento,
                          RegPunto3D* resultado) {
  RegPunto3D p;
  PuntoSobreRecta(a, b, d, &p);
  const double az =
      NormalizarAngulo(CalcularAzimut(a, b) + 100.0 * Signo(desplazamiento)) * RADIAN_POR_GON;
  p.X += std::fabs(desplazamiento) * std::sin(az);
  p.Y += std::fabs(desplazamiento) * std::cos(az);
  *resultado = p;
}

// ---------------------------------------------------------------------------
// Reduction of observations

double CorreccionCurvaturaRefraccion(double distancia, double cenital) {
  const double d = distancia * std::sin(cenital * RADIAN_POR_GON);
  return FACTOR_CURVATURA_REFRACCION * d * d / RADIO_TIERRA;
}

double CalcularDesnivel(double distancia, double cenital) {
  if (cenital == 100.0 || cenital == 300.0) cenital += DESVIO_VISUAL_HORIZONTAL;
  if (cenital <= 200.0) return distancia / std::tan(cenital * RADIAN_POR_GON);
  return distancia / std::tan((400.0 - cenital) * RADIAN_POR_GON);
}

double CorreccionNivelMar(double cotaEstacion, double desnivel, double distancia,
                          double factorEscala) {
  return ReduccionNivelMar(g_Configuracion->reduccionNivelMar, cotaEstacion, desnivel, distancia,
                           factorEscala);
}

int CalcularPuntoRadiado(RegPunto3D* resultado, double distancia, double hz, double cenital,
                         const RegPunto3D& estacion, double alturaInstrumento, double alturaPrisma,
                         double correccion, double factorEscala) {
  const auto configuracion = g_Configuracion.Obtener();  // one record for the whole point
  if (!configuracion->conPrisma) alturaPrisma = 0.0;
  const double cr = configuracion->correccionEsfericidad
                        ? CorreccionCurvaturaRefraccion(distancia, cenital)
                        : 0.0;
  const double dh = CalcularDesnivel(distancia, cenital);
  const double d = (distancia + ReduccionNivelMar(configuracion->reduccionNivelMar, estacion.Z, dh,
                                                  distancia, factorEscala)) *
                   factorEscala;
  const double az = (hz + correccion) * RADIAN_POR_GON;
  RegPunto3D p;
  p.X = estacion.X + d * std::sin(az);
  p.Y = estacion.Y + d * std::cos(az);
  p.Z = estacion.Z + ((alturaInstrumento + dh) - alturaPrisma) + cr;
  *resultado = p;
  return 1;
}

// ---------------------------------------------------------------------------
// Readings to coordinates

int ReducirPrimeraCara(double hz, double v, double* hz1, double* v1) {
  if (v > 200.0 && v < 400.0) {
    *hz1 = NormalizarAngulo(hz - 200.0);
    *v1 = NormalizarAngulo(400.0 - v);
    return 1;
  }
  *hz1 = hz;
  *v1 = v;
  return 0;
}

int ComprobarLectura(double distancia, double hz, double cenital) {
  if (!std::isfinite(distancia) || !std::isfinite(hz) || !std::isfinite(cenital))
    return RADIACION_NO_NUMERICA;
  if (!(distancia > 0.0)) return RADIACION_SIN_DISTANCIA;
  // The distance to the nearest of 0, 200 and 400 gons, whatever turn the angle is given in.
  const double resto = std::fmod(std::fabs(cenital), 200.0);
  if (std::fmin(resto, 200.0 - resto) < TOLERANCIA_VISUAL_VERTICAL)
    return RADIACION_VISUAL_VERTICAL;
  return RADIACION_CORRECTA;
}

int RadiarLectura(RegPunto3D* resultado, double distancia, double hz, double cenital,
                  const RegPunto3D& estacion, double alturaInstrumento, double alturaPrisma,
                  double correccion, double factorEscala) {
  const int comprobada = ComprobarLectura(distancia, hz, cenital);
  if (comprobada != RADIACION_CORRECTA) return comprobada;
  double hz1 = hz, v1 = cenital;
  ReducirPrimeraCara(hz, cenital, &hz1, &v1);
  RegPunto3D p{};
  CalcularPuntoRadiado(&p, distancia, hz1, v1, estacion, alturaInstrumento, alturaPrisma,
                       correccion, factorEscala);
  // A station, height or factor that is no number gives no point either.
  if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z))
    return RADIACION_NO_NUMERICA;
  *resultado = p;
  return RADIACION_CORRECTA;
}

int RadiarDesdeEstacion(RegPunto3D* resultado, double distancia, double hz, double cenital) {
  return RadiarLectura(resultado, distancia, hz, cenital, g_CoordenadasEstacion,
                       g_AlturaInstrumento, g_AlturaPrisma, g_CorreccionOrientacion,
                       g_FactorEscala);
}

int DesnivelLectura(double distancia, double cenital, double* desnivel) {
  const int comprobada = ComprobarLectura(distancia, 0.0, cenital);
  if (comprobada != RADIACION_CORRECTA) return comprobada;
  *desnivel = CalcularDesnivel(distancia, cenital);
  return RADIACION_CORRECTA;
}

int MensajeRadiacion(int resultado, int* fichero, int* grupo, int* indice) {
  int i = 0;
  switch (resultado) {
    case RADIACION_SIN_DISTANCIA:
      i = 94;
      break;
    case RADIACION_VISUAL_VERTICAL:
      i = 95;
      break;
    case RADIACION_NO_NUMERICA:
      i = 96;
      break;
    default:
      return 0;
  }
  *fichero = 0;
  *grupo = 6;
  *indice = i;
  return 1;
}

void AvisarRadiacion(int resultado) {
  int f = 0, g = 0, i = 0;
  if (MensajeRadiacion(resultado, &f, &g, &i)) MostrarMensajeError(ObtenerMensaje(f, g, i));
}

void CalcularReplanteo(double* distancia, double* hz, double* cenital, const RegPunto3D& destino,
                       const RegPunto3D& estacion, double factorEscala) {
  const double dx = destino.X - estacion.X;
  const double dy = destino.Y - estacion.Y;
  const double plana = std::sqrt(dx * dx + dy * dy);
  *distancia = plana / factorEscala;
  // The set-up stores azimuth minus circle reading; the reading that points at the
  // target is therefore its azimuth minus the correction.
  *hz = NormalizarAngulo(std::atan2(dx, dy) * GON_POR_RADIAN - g_CorreccionOrientacion);
  const double dz = (destino.Z - estacion.Z) - g_AlturaInstrumento;
  double v = 100.0;
  if (dz != 0.0) v = NormalizarAngulo(std::atan(std::fabs(plana / dz)) * GON_POR_RADIAN);
  if (dz < 0.0) v = 200.0 - v;
  *cenital = v;
}

int IntersectarDirecciones(const RegPunto3D& p1, double az1, int lado, const RegPunto3D& p2,
                           double az2, double resta, double* resultado) {
  // Each direction is drawn as a 100 m line; the crossing is that of the unbounded lines.
  constexpr double LARGO = 100.0;
  const double a1 = az1 * RADIAN_POR_GON;
  const double a2 = (lado == 1 ? az2 + 100.0 : az2 - 100.0) * RADIAN_POR_GON;
  const RegPunto3D q1{p1.X + LARGO * std::sin(a1), p1.Y + LARGO * std::cos(a1), 0.0};
  const RegPunto3D q2{p2.X + LARGO * std::sin(a2), p2.Y + LARGO * std::cos(a2), 0.0};
  RegPunto3D cruce;
  if (!IntersectarRectas(p1, q1, p2, q2, 0, 0, &cruce)) {
    MostrarMensajeError(ObtenerMensaje(2, 8, 95));
    return 0;
  }
  *resultado = std::hypot(cruce.X - p1.X, cruce.Y - p1.Y) - resta;
  return 1;
}

// ---------------------------------------------------------------------------
// The station and the instrument

void FijarOperacionesEquipo(const RegOperacionesEquipo& operaciones) {
  g_SoportaRC2.store(operaciones.soportaRC2);
  g_EnviarAlturaAparato.store(operaciones.enviarAlturaAparato);
  g_OrientarEquipo.store(operaciones.orientarEquipo);
  g_LeerAngulosEquipo.store(operaciones.leerAngulosEquipo);
}

RegOperacionesEquipo ObtenerOperacionesEquipo() {
  RegOperacionesEquipo operaciones;
  operaciones.soportaRC2 = g_SoportaRC2.load();
  operaciones.enviarAlturaAparato = g_EnviarAlturaAparato.load();
  operaciones.orientarEquipo = g_OrientarEquipo.load();
  operaciones.leerAngulosEquipo = g_LeerAngulosEquipo.load();
  return operaciones;
}

int HayEstacion() {
  return g_NombreEstacion[0] != '\0';
}

int ReiniciarEstacion() {
  g_NombreEstacion[0] = '\0';
  g_NombreReferencia[0] = '\0';
  g_CorreccionOrientacion = 0.0;
  g_AlturaInstrumento = 0.0;
  g_AlturaPrisma = 0.0;
  g_CoordenadasEstacion = {0.0, 0.0, 0.0};
  g_FactorEscala = 1.0;
  g_EstacionEstablecida = 0;
  g_EstacionNueva = 0;
  return 0;
}

int ModoManualActivo() {
  return g_ModoManual;
}

int PuedeLeerAparato() {
  if (EnModoRemoto() || ModoManualActivo()) return 0;
  return 1;
}

char* TextoDatosEstacion(char* texto, int tamano) {
  if (!texto || tamano <= 0) return texto;
  const char* formato = ObtenerMensaje(2, 10, 9);
  if (!FormatoCatalogoValido(formato, "sff")) formato = "%s %0.3lf %0.3lf";
  std::snprintf(texto, tamano, formato, g_NombreEstacion, g_AlturaInstrumento, g_AlturaPrisma);
  return texto;
}

int OrientarAparatoYComprobar(double* diferencia, double alturaInstrumento, double hz) {
  RegOperacionesEquipo equipo;
  equipo.enviarAlturaAparato = g_EnviarAlturaAparato.load();
  equipo.orientarEquipo = g_OrientarEquipo.load();
  equipo.leerAngulosEquipo = g_LeerAngulosEquipo.load();
  const int remoto = EnModoRemoto();
  if (!remoto && equipo.enviarAlturaAparato) equipo.enviarAlturaAparato(alturaInstrumento);
  Sleep(ESPERA_ORIENTACION_MS);
  *diferencia = 0.0;
  if (equipo.orientarEquipo) equipo.orientarEquipo(hz);
  Sleep(ESPERA_ORIENTACION_MS);
  double lecturaHz = 0.0, lecturaV = 0.0;
  if (!remoto && equipo.leerAngulosEquipo && equipo.leerAngulosEquipo(&lecturaHz, &lecturaV)) {
    const double d = NormalizarAngulo(hz - lecturaHz);
    if (d > DIFERENCIA_ORIENTACION_MINIMA && d < 400.0 - DIFERENCIA_ORIENTACION_MINIMA) {
      *diferencia = d;
      char texto[TAM_BUFFER_MENSAJE + 64];
      std::snprintf(texto, sizeof texto, "%s%0.4lf", ObtenerMensaje(2, 9, 32),
                    ConvertirAnguloDesdeGon(g_UnidadAngular, d));
      MostrarInformacion(texto);
    }
  }
  return 1;
}

int LeerAlturasJalon(CVectorBloques<double>& lista) {
  char ruta[TAM_RUTA + 16];
  std::snprintf(ruta, sizeof ruta, "%sjalon.dat", g_CarpetaPrograma);
  FILE* fichero = platform::OpenFile(ruta, "r");
  if (!fichero) return 0;
  platform::LineReader lector(fichero);
  char linea[256];  // lines of up to 255 characters; a longer one comes in pieces
  while (lector.ReadLine(linea, sizeof linea)) {
    const double altura = TextoAReal(linea);
    if (std::isfinite(altura)) lista.Anadir(altura);  // "nan" or "inf" is no pole height
  }
  std::fclose(fichero);
  return lista.ObtenerNumElementos() > 0;
}
