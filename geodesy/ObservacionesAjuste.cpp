#include "geodesy/ObservacionesAjuste.h"

#include <cmath>
#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/Textos.h"
#include "project/RegistrosPuntos.h"

namespace {

// Lengths below this count as zero (metres).
constexpr double kLongitudNula = 0.0001;

void CopiarNombre(char* destino, const char* origen) {
  std::snprintf(destino, TAM_NOMBRE_OBSERVACION, "%s", origen);
}

// Coordinates of a named point; 0 when it is not in the list.
int BuscarCoordenadas(const char* nombre, const ListaPuntos& puntos, RegPunto3D* p) {
  int i = 0;
  if (!BuscarBaseEnLista(nombre, &puntos, &i)) return 0;
  const RegBase* base = puntos.ConsultarElementoExistente(i);
  p->X = base->x;
  p->Y = base->y;
  p->Z = base->z;
  return 1;
}

double DistanciaPlana(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(a.X - b.X, a.Y - b.Y);
}

// An angular misclosure in gons brought into [−200, 200] (±200 stays).
double EnvolverDiscrepancia(double w) {
  if (w > 200.0) w -= 400.0;
  if (w < -200.0) w += 400.0;
  return w;
}

}  // namespace

// --- CObservacion ---------------------------------------------------------------

CObservacion::CObservacion() : observado(0.0), calculado(0.0), desviacion(0.0), lectura(nullptr) {
  nombreEstacion[0] = '\0';
  nombrePunto[0] = '\0';
}

CObservacion::CObservacion(const RegLectura* l) : CObservacion() {
  AsignarNombres(l);
}

int CObservacion::AsignarNombres(const RegLectura* l) {
  CopiarNombre(nombreEstacion, l->estacion);
  CopiarNombre(nombrePunto, l->nombre);
  if (TextosIguales(nombreEstacion, nombrePunto)) return 0;
  lectura = l;
  return 1;
}

int CObservacion::ObtenerCoordenadas(const ListaPuntos& puntos, RegPunto3D* estacion,
                                     RegPunto3D* punto) const {
  *estacion = RegPunto3D{};
  *punto = RegPunto3D{};
  if (!BuscarCoordenadas(nombreEstacion, puntos, estacion)) return 0;
  return BuscarCoordenadas(nombrePunto, puntos, punto);
}

int CObservacion::operator==(const CObservacion& otra) const {
  return TextosIguales(nombreEstacion, otra.nombreEstacion) &&
                 TextosIguales(nombrePunto, otra.nombrePunto)
             ? 1
             : 0;
}

void CObservacion::Invertir() {
  observado = -observado;
  calculado = -calculado;
}

// --- Distance -------------------------------------------------------------------

int CObservacionDistancia::Iniciar(const RegLectura* l, const ListaPuntos& puntos) {
  if (l->distancia == 0.0) return 0;
  if (!AsignarNombres(l)) return 0;
  int i = 0;
  if (!BuscarBaseEnLista(nombreEstacion, &puntos, &i)) return 0;
  const double k = puntos.ConsultarElementoExistente(i)->factorEscala;
  const double dh = CalcularDesnivelLectura(l, l->alturaInstrumento, 0.0);
  observado = l->distancia;
  ReducirDistanciaEscala(dh, k, &observado);
  // The observed distance divides the design row: a reduction that gives no
  // positive length (a scale factor of 0, a near-vertical sight) is unusable.
  if (!(observado > 0.0)) return 0;
  RegPunto3D s, t;
  if (!ObtenerCoordenadas(puntos, &s, &t)) return 0;
  calculado = DistanciaPlana(s, t);
  desviacion = DesviacionDistancia(observado);
  return 1;
}

double CObservacionDistancia::CalcularDiscrepancia() const {
  return observado - calculado;
}

void CObservacionDistancia::EscribirFilaDiseno(const ListaPuntos& puntos, CMatriz& a, int fila,
                                               int dimension) const {
  RegPunto3D s, t;
  ObtenerCoordenadas(puntos, &s, &t);
  EscribirCoeficientesEstacion(nombreEstacion, puntos, a, fila, (s.X - t.X) / observado,
                               (s.Y - t.Y) / observado, dimension);
}

// --- Direction ------------------------------------------------------------------

int CObservacionDireccion::Iniciar(const RegLectura* l, const ListaPuntos& puntos,
                                   double orientacionDada) {
  if (!AsignarNombres(l)) return 0;
  orientacion = orientacionDada;
  observado = l->hz;
  RegPunto3D s, t;
  if (!ObtenerCoordenadas(puntos, &s, &t)) return 0;
  // A target on the station has no direction (and its row would divide by 0).
  if (DistanciaPlana(s, t) < kLongitudNula) return 0;
  calculado = CalcularAzimut(s, t);
  desviacion = DESVIACION_DIRECCION;
  return 1;
}

double CObservacionDireccion::CalcularDiscrepancia() const {
  return 10000.0 * EnvolverDiscrepancia(NormalizarAngulo(observado + orientacion) - calculado);
}

void CObservacionDireccion::EscribirFilaDiseno(const ListaPuntos& puntos, CMatriz& a, int fila,
                                               int dimension) const {
  RegPunto3D s, t;
  ObtenerCoordenadas(puntos, &s, &t);
  const double d2 = (s.X - t.X) * (s.X - t.X) + (s.Y - t.Y) * (s.Y - t.Y);
  EscribirCoeficientesEstacion(nombreEstacion, puntos, a, fila,
                               RHO_DIEZMILESIMAS * (s.Y - t.Y) / d2,
                               -RHO_DIEZMILESIMAS * (s.X - t.X) / d2, dimension);
}

// --- Angle ----------------------------------------------------------------------

int CObservacionAngulo::Iniciar(const CObservacionDireccion& a, const CObservacionDireccion& b,
                                const ListaPuntos& puntos) {
  // An angle joins two directions measured at one station; directions of
  // two different stations have no angle between them.
  if (!TextosIguales(a.ObtenerNombreEstacion(), b.ObtenerNombreEstacion())) return 0;
  CopiarNombre(nombreEstacion, a.ObtenerNombreEstacion());
  CopiarNombre(nombrePunto, a.ObtenerNombrePunto());
  CopiarNombre(nombrePunto2, b.ObtenerNombrePunto());
  lectura = a.ObtenerLectura();
  RegPunto3D s, p1, p2;
  if (!ObtenerCoordenadas(puntos, &s, &p1)) return 0;
  if (!BuscarCoordenadas(nombrePunto2, puntos, &p2)) return 0;
  const double az1 = NormalizarAngulo(CalcularAzimut(s, p1) + 200.0);
  const double az2 = NormalizarAngulo(CalcularAzimut(s, p2) + 200.0);
  calculado = DiferenciaAngular(az1, az2);
  observado = DiferenciaAngular(a.ObtenerObservado(), b.ObtenerObservado());
  const double d1 = DistanciaPlana(s, p1);
  const double d2 = DistanciaPlana(s, p2);
  const double d12 = DistanciaPlana(p1, p2);
  if (d1 < kLongitudNula || d2 < kLongitudNula || d12 < kLongitudNula) return 0;
  // Centring of the station, in ten-thousandths of a gon.
  const double e1 = RHO_DIEZMILESIMAS * DESVIACION_CENTRADO * d12 / (d1 * d2);
  const double e2 =
      RHO_DIEZMILESIMAS * DESVIACION_CENTRADO * std::sqrt(d1 * d1 + d2 * d2) / (d1 * d2);
  desviacion = std::sqrt(e1 * e1 + e2 * e2 + DESVIACION_PUNTERIA * DESVIACION_PUNTERIA +
                         DESVIACION_PUNTERIA * DESVIACION_PUNTERIA);
  return 1;
}

double CObservacionAngulo::CalcularDiscrepancia() const {
  return 10000.0 * EnvolverDiscrepancia(observado - calculado);
}

void CObservacionAngulo::EscribirFilaDiseno(const ListaPuntos& puntos, CMatriz& a, int fila,
                                            int dimension) const {
  RegPunto3D s, p1, p2;
  ObtenerCoordenadas(puntos, &s, &p1);
  BuscarCoordenadas(nombrePunto2, puntos, &p2);
  const double d1 = (s.X - p1.X) * (s.X - p1.X) + (s.Y - p1.Y) * (s.Y - p1.Y);
  const double d2 = (s.X - p2.X) * (s.X - p2.X) + (s.Y - p2.Y) * (s.Y - p2.Y);
  EscribirCoeficientesEstacion(
      nombreEstacion, puntos, a, fila, RHO_DIEZMILESIMAS * ((p1.Y - s.Y) / d1 - (p2.Y - s.Y) / d2),
      RHO_DIEZMILESIMAS * ((s.X - p1.X) / d1 - (s.X - p2.X) / d2), dimension);
}

int CObservacionAngulo::operator==(const CObservacionAngulo& otra) const {
  if (!TextosIguales(nombreEstacion, otra.nombreEstacion)) return 0;
  const bool directo = TextosIguales(nombrePunto, otra.nombrePunto) &&
                       TextosIguales(nombrePunto2, otra.nombrePunto2);
  const bool cruzado = TextosIguales(nombrePunto, otra.nombrePunto2) &&
                       TextosIguales(nombrePunto2, otra.nombrePunto);
  return directo || cruzado ? 1 : 0;
}

// --- Height difference ----------------------------------------------------------

int CObservacionDesnivel::Iniciar(const RegLectura* l, const ListaPuntos& puntos) {
  if (!AsignarNombres(l)) return 0;
  observado = CalcularDesnivelLectura(l, l->alturaInstrumento, 0.0);
  RegPunto3D s, t;
  if (!ObtenerCoordenadas(puntos, &s, &t)) return 0;
  calculado = t.Z - s.Z;
  const double v = l->v * RADIAN_POR_GON;
  const double base = l->distancia != 0.0 ? l->distancia : DistanciaPlana(s, t);
  const double inclinada = std::abs(base / std::sin(v));
  const double sigmaD = DesviacionDistancia(inclinada);
  const double sigmaV =
      std::sqrt(2.0 * DESVIACION_PUNTERIA * DESVIACION_PUNTERIA) / RHO_DIEZMILESIMAS;  // radians
  const double cosV = std::cos(v), senV = std::sin(v);
  desviacion = std::sqrt(cosV * cosV * sigmaD * sigmaD +
                         inclinada * inclinada * senV * senV * sigmaV * sigmaV +
                         2.0 * DESVIACION_ALTURAS * DESVIACION_ALTURAS);
  // A reading without a usable zenith angle (0 or 200 gons) has no slope
  // distance and no weight: it is not an observation.
  if (!std::isfinite(desviacion)) return 0;
  return 1;
}

double CObservacionDesnivel::CalcularDiscrepancia() const {
  return observado - calculado;
}

void CObservacionDesnivel::EscribirFilaDiseno(const ListaPuntos& puntos, CMatriz& a, int fila,
                                              int dimension) const {
  (void)dimension;  // the height system has one unknown per point
  EscribirCoeficienteAltura(nombreEstacion, puntos, a, fila, -1.0);
}

double CObservacionDesnivel::AlturaExtremo(const ListaPuntos& puntos, int desdePunto) const {
  RegPunto3D p;
  const bool verDesdePunto = invertida ? desdePunto == 0 : desdePunto != 0;
  if (verDesdePunto) {
    return BuscarCoordenadas(nombrePunto, puntos, &p) ? p.Z - observado : 0.0;
  }
  return BuscarCoordenadas(nombreEstacion, puntos, &p) ? p.Z + observado : 0.0;
}

// --- Helpers --------------------------------------------------------------------

double DesviacionDistancia(double d) {
  const double proporcional = DESVIACION_DISTANCIA_PPM * d;
  return std::sqrt(proporcional * proporcional +
                   DESVIACION_DISTANCIA_FIJA * DESVIACION_DISTANCIA_FIJA);
}

double DiferenciaAngular(double a, double b) {
  if (b < a) b += 400.0;
  return b - a;
}

void EscribirCoeficientesEstacion(const char* estacion, const ListaPuntos& puntos, CMatriz& a,
                                  int fila, double cx, double cy, int dimension) {
  int i = 0;
  if (!BuscarBaseEnLista(estacion, &puntos, &i)) return;
  if (dimension * i + 2 > a.NumColumnas()) return;
  a(fila, dimension * i + 1) = cx;
  a(fila, dimension * i + 2) = cy;
}

void EscribirCoeficienteAltura(const char* estacion, const ListaPuntos& puntos, CMatriz& a,
                               int fila, double c) {
  int i = 0;
  if (!BuscarBaseEnLista(estacion, &puntos, &i)) return;
  if (i + 1 > a.NumColumnas()) return;
  a(fila, i + 1) = c;
}
