#include "roadmodel/DibujoRasante.h"

#include <cmath>

#include "core/CalculosTopograficos.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/GeometriaPlana.h"
#include "project/RegistrosFichero.h"
#include "roadmodel/Rasante.h"

namespace {

constexpr double PI = 3.14159265358979323846;
// Sampling step of a curve: one metre of chainage (parabola) or of arc (circle).
constexpr double PASO_MUESTREO = 1.0;
// Start values of the height range: any vertex lies inside them.
constexpr double COTA_INICIAL_MAXIMA = -100000000.0;
constexpr double COTA_INICIAL_MINIMA = 100000000.0;
// Colours of the drawing lines, 0x00BBGGRR.
constexpr std::uint32_t COLOR_RASANTES = 0x00000000;  // black
constexpr std::uint32_t COLOR_PERFIL = 0x00FF0000;    // blue

void AnadirPunto(RegDibujoRasante* d, double pk, double cota) {
  d->pks.Anadir(pk);
  d->cotas.Anadir(cota);
}

// The vertex itself, when it lies within the alignment.
void AnadirVertice(RegDibujoRasante* d, int i) {
  const RegVerticeRasante& v = d->vertices[i];
  if (d->vertices[0].pk <= v.pk && v.pk <= d->vertices[d->numVertices - 1].pk)
    AnadirPunto(d, v.pk, v.cota);
}

// Most samples of one curve: a curve longer than this many metres inside the alignment is
// sampled at a longer step.
constexpr double MAX_MUESTRAS_ACUERDO = 1000000.0;

// The whole steps k of the points inicio + k x *paso that may lie between desde and hasta
// (one step early at each end, the range test decides): the first in *primerPaso and
// their number in *cuenta, so that the walk ends even where a metre no longer moves along
// a curve's enormous tangent. false when there is none.
bool PasosEnIntervalo(double inicio, double desde, double hasta, double* primerPaso,
                      long long* cuenta, double* paso) {
  if (!std::isfinite(inicio) || !std::isfinite(desde) || !std::isfinite(hasta) || !(desde <= hasta))
    return false;
  *paso = PASO_MUESTREO;
  if ((hasta - desde) / *paso > MAX_MUESTRAS_ACUERDO)
    *paso = (hasta - desde) / MAX_MUESTRAS_ACUERDO;
  const double primero = std::fmax(0.0, std::ceil((desde - inicio) / *paso) - 1.0);
  const double ultimo = std::floor((hasta - inicio) / *paso) + 1.0;
  if (!std::isfinite(primero) || !std::isfinite(ultimo) || ultimo < primero) return false;
  *primerPaso = primero;
  *cuenta = static_cast<long long>(std::fmin(ultimo - primero, MAX_MUESTRAS_ACUERDO + 2.0)) + 1;
  return true;
}

void MuestrearParabola(RegDibujoRasante* d, int i, double primero, double ultimo) {
  const RegVerticeRasante* v = d->vertices;
  const double tangente = v[i].tangente;
  if (!(tangente > 0.0) || !std::isfinite(tangente)) {
    AnadirVertice(d, i);
    return;
  }
  const double inicio = v[i].pk - tangente;
  const double fin = v[i].pk + tangente;
  const double kv = std::fabs(v[i].parametro);
  const int signo = SignoAcuerdoVertical(v, i);
  double primerPaso = 0.0, paso = PASO_MUESTREO;
  long long cuenta = 0;
  if (!PasosEnIntervalo(inicio, std::fmax(inicio, primero), std::fmin(fin, ultimo), &primerPaso,
                        &cuenta, &paso))
    return;
  for (long long j = 0; j < cuenta; ++j) {
    const double x = inicio + (primerPaso + static_cast<double>(j)) * paso;
    if (x > fin || x > ultimo) break;
    if (x < primero) continue;
    const double u = x - inicio;
    AnadirPunto(
        d, x,
        Interpolar(v[i - 1].pk, v[i].pk, v[i - 1].cota, v[i].cota, x) + signo * u * u / (2.0 * kv));
  }
}

void MuestrearCirculo(RegDibujoRasante* d, int i, double primero, double ultimo) {
  const RegVerticeRasante* v = d->vertices;
  const double tangente = v[i].tangente;
  if (!std::isfinite(tangente) || !std::isfinite(v[i].parametro)) {
    AnadirVertice(d, i);
    return;
  }
  const double entrada = PendienteEntreVertices(&v[i - 1], &v[i]);
  const double salida = PendienteEntreVertices(&v[i], &v[i + 1]);
  const int signo = SignoAcuerdoVertical(v, i);
  const double inicio = v[i].pk - tangente * std::cos(std::atan(entrada));
  const double fin = v[i].pk + tangente * std::cos(std::atan(salida));
  const RegPunto3D a{inicio, Interpolar(v[i - 1].pk, v[i].pk, v[i - 1].cota, v[i].cota, inicio),
                     0.0};
  const RegPunto3D b{fin, Interpolar(v[i].pk, v[i + 1].pk, v[i].cota, v[i + 1].cota, fin), 0.0};
  const RegPunto3D vertice{v[i].pk, v[i].cota, 0.0};
  const double r = std::fabs(v[i].parametro);
  RegPunto3D medio;
  PuntoMedioArcoEnBisectriz(&a, &vertice, &b, std::sqrt(r * r + tangente * tangente) - r, &medio,
                            signo);
  RegPunto3D centro;
  double radio, azA, azB;
  if (!CircunferenciaPorTresPuntos(&centro, &radio, &azA, &azB, &a, &b, &medio)) {
    AnadirVertice(d, i);
    return;
  }
  const RegVerticeArco arco{
      a.X, a.Y, 0.0,
      CalcularAbombamiento(std::hypot(b.X - a.X, b.Y - a.Y), azA * RADIAN_POR_GON,
                           azB * RADIAN_POR_GON, radio)};
  double delta = std::fabs(azA - azB) * RADIAN_POR_GON;
  if (delta > PI) delta = std::fabs(delta - 2.0 * PI);
  const double longitud = radio * delta;
  RegPunto3D p;
  // Arc lengths are added to the start chainage for the range test, as the arc is
  // nearly level.
  double primerPaso = 0.0, paso = PASO_MUESTREO;
  long long cuenta = 0;
  if (PasosEnIntervalo(inicio, std::fmax(inicio, primero), std::fmin(inicio + longitud, ultimo),
                       &primerPaso, &cuenta, &paso)) {
    for (long long j = 0; j < cuenta; ++j) {
      const double t = (primerPaso + static_cast<double>(j)) * paso;
      if (t >= longitud || inicio + t > ultimo) break;
      if (inicio + t < primero) continue;
      // The point itself must lie within the alignment too (an enormous circle is far from
      // level).
      if (PuntoEnArcoAbombado(&arco, &b, -signo * t, &p) && primero <= p.X && p.X <= ultimo)
        AnadirPunto(d, p.X, p.Y);
    }
  }
  if (primero <= inicio + longitud && inicio + longitud <= ultimo &&
      PuntoEnArcoAbombado(&arco, &b, -signo * longitud, &p) && primero <= p.X && p.X <= ultimo)
    AnadirPunto(d, p.X, p.Y);
}

}  // namespace

RegDibujoRasante::~RegDibujoRasante() {
  LiberarMemoria(vertices);
}

RegDibujoRasante* InicializarDibujoRasante(RegDibujoRasante* d) {
  LiberarMemoria(d->vertices);
  d->vertices = nullptr;
  d->numVertices = 0;
  d->vista = nullptr;
  d->pks.Vaciar();
  d->cotas.Vaciar();
  d->exageracion = 5;
  d->cotaMaxima = 0.0;
  d->cotaMinima = 0.0;
  return d;
}

int CargarDibujoRasante(RegDibujoRasante* d) {
  LiberarMemoria(d->vertices);
  d->vertices = nullptr;
  d->numVertices = 0;
  const int n = ContarRegistros(d->ruta);
  // A missing or empty file has nothing to allocate (and no box to show).
  if (n < 1) return 1;
  auto* tabla = static_cast<RegVerticeRasante*>(ReservarMemoria(n + 1, sizeof(RegVerticeRasante)));
  if (!tabla) return 1;
  if (!LeerTablaVerticesRasante(tabla, d->ruta)) {
    LiberarMemoria(tabla);
    return 1;
  }
  d->vertices = tabla;
  d->numVertices = n;
  CalcularRangoCotasRasante(d->vertices, n, &d->cotaMaxima, &d->cotaMinima);
  ConstruirPolilineaRasante(d);
  return 1;
}

void CalcularRangoCotasRasante(const RegVerticeRasante* tabla, int n, double* maxima,
                               double* minima) {
  *maxima = COTA_INICIAL_MAXIMA;
  *minima = COTA_INICIAL_MINIMA;
  for (int i = 0; i < n; ++i) {
    if (tabla[i].cota > *maxima) *maxima = tabla[i].cota;
    if (tabla[i].cota < *minima) *minima = tabla[i].cota;
  }
}

void ConstruirPolilineaRasante(RegDibujoRasante* d) {
  const int n = d->numVertices;
  if (!d->vertices || n < 1) return;
  AnadirPunto(d, d->vertices[0].pk, d->vertices[0].cota);
  for (int i = 0; i < n; ++i) {
    // The first and the last vertex never carry a curve.
    if (d->vertices[i].parametro == 0.0 || i == 0 || i == n - 1)
      AnadirVertice(d, i);
    else
      MuestrearAcuerdoVertical(d, i);
  }
  AnadirPunto(d, d->vertices[n - 1].pk, d->vertices[n - 1].cota);
}

int MuestrearAcuerdoVertical(RegDibujoRasante* d, int i) {
  if (!d->vertices || i <= 0 || i >= d->numVertices - 1) return 0;
  if (!CargarConfiguracion(&g_Configuracion)) return 0;
  const double primero = d->vertices[0].pk;
  const double ultimo = d->vertices[d->numVertices - 1].pk;
  if (g_Configuracion->acuerdoParabolico == 1)
    MuestrearParabola(d, i, primero, ultimo);
  else
    MuestrearCirculo(d, i, primero, ultimo);
  return 1;
}

int ConvertirRasanteEnLineas(RegDibujoRasante* d) {
  const int puntos = d->pks.ObtenerNumElementos();
  if (!d->vista) return 0;
  const double e = d->exageracion;
  for (int i = 0; i + 1 < d->numVertices; ++i) {
    const RegVerticeRasante& a = d->vertices[i];
    const RegVerticeRasante& b = d->vertices[i + 1];
    d->vista->AnadirLinea(
        {{a.pk, e * a.cota, 0.0}, {b.pk, e * b.cota, 0.0}, 1, COLOR_RASANTES, 0, 1, 1});
  }
  for (int k = 0; k + 1 < puntos; ++k) {
    d->vista->AnadirLinea(
        {{*d->pks.ObtenerElemento(k), e * *d->cotas.ObtenerElemento(k), 0.0},
         {*d->pks.ObtenerElemento(k + 1), e * *d->cotas.ObtenerElemento(k + 1), 0.0},
         2,
         COLOR_PERFIL,
         0,
         1,
         1});
  }
  return puntos - 1;
}

// ---------------------------------------------------------------------------
// Arcs given by a bulge

double FlechaArcoAbombado(const RegVerticeArco* a, const RegPunto3D* b) {
  return std::hypot(b->X - a->X, b->Y - a->Y) * a->abombamiento / 2.0;
}

void PuntoMedioSegmento(const RegPunto3D* a, const RegPunto3D* b, RegPunto3D* m) {
  m->X = (a->X + b->X) / 2.0;
  m->Y = (a->Y + b->Y) / 2.0;
  m->Z = (a->Z + b->Z) / 2.0;
}

int CircunferenciaArcoAbombado(const RegVerticeArco* a, const RegPunto3D* b, RegPunto3D* centro,
                               double* radio, double* azimutA, double* azimutB) {
  const RegPunto3D pa{a->X, a->Y, a->Z};
  const double flecha = std::fabs(FlechaArcoAbombado(a, b));
  const double azimut = CalcularAzimut(*b, pa);
  RegPunto3D medio;
  PuntoMedioSegmento(&pa, b, &medio);
  // The middle of the arc lies off the chord's middle, square to the chord, on the
  // side the bulge's sign gives.
  const double w = NormalizarAngulo(a->abombamiento > 0.0 ? azimut - 100.0 : azimut + 100.0);
  const RegPunto3D cima{medio.X + flecha * std::sin(w * RADIAN_POR_GON),
                        medio.Y + flecha * std::cos(w * RADIAN_POR_GON), 0.0};
  return CircunferenciaPorTresPuntos(centro, radio, azimutA, azimutB, &pa, b, &cima);
}

int PuntoEnArcoAbombado(const RegVerticeArco* a, const RegPunto3D* b, double distancia,
                        RegPunto3D* p) {
  RegPunto3D centro;
  double radio, azA, azB;
  if (!CircunferenciaArcoAbombado(a, b, &centro, &radio, &azA, &azB) || radio == 0.0) return 0;
  const double theta = a->abombamiento < 0.0 ? azA * RADIAN_POR_GON + distancia / radio
                                             : azA * RADIAN_POR_GON - distancia / radio;
  p->X = centro.X + radio * std::sin(theta);
  p->Y = centro.Y + radio * std::cos(theta);
  p->Z = 0.0;
  return 1;
}

int CircunferenciaPorTresPuntos(RegPunto3D* centro, double* radio, double* azimut1, double* azimut2,
                                const RegPunto3D* p1, const RegPunto3D* p2, const RegPunto3D* p3) {
  return CentroCircunferenciaTresPuntos(*p1, *p2, *p3, centro, radio, azimut1, azimut2);
}

double CalcularAbombamiento(double cuerda, double angulo1, double angulo2, double radio) {
  if (cuerda == 0.0) return 0.0;
  if (angulo2 < angulo1 && radio > 0.0)
    angulo2 += 2.0 * PI;
  else if (angulo1 < angulo2 && radio < 0.0)
    angulo1 += 2.0 * PI;
  const double delta = std::fabs(angulo2 - angulo1);
  const double flecha = std::fabs(radio) * (1.0 - std::cos(delta / 2.0));
  return -Signo(radio) * 2.0 * flecha / cuerda;
}

void PuntoMedioArcoEnBisectriz(const RegPunto3D* a, const RegPunto3D* vertice, const RegPunto3D* b,
                               double distancia, RegPunto3D* medio, int signo) {
  PuntoMedioAcuerdoCircular(*a, *vertice, *b, distancia, medio, signo);
}
