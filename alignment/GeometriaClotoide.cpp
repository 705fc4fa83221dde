#include "alignment/GeometriaClotoide.h"

#include <cmath>

#include "core/CalculosTopograficos.h"

void OrdenarRadios(double r1, double r2, double* menor, double* mayor) {
  if (r1 == 0.0) {
    *mayor = r1;
    *menor = r2;
  } else if (r2 == 0.0) {
    *mayor = r2;
    *menor = r1;
  } else if (std::fabs(r1) > std::fabs(r2)) {
    *mayor = r1;
    *menor = r2;
  } else {
    *menor = r1;
    *mayor = r2;
  }
}

namespace {

// Gauss-Legendre nodes and weights on [-1, 1], the roots of P_n found by Newton's method
// from Chebyshev guesses; exact to rounding for n = 10.
constexpr int kNodosGauss = 10;
struct NodosGauss {
  double x[kNodosGauss];
  double w[kNodosGauss];
};
NodosGauss CalcularNodosGauss() {
  NodosGauss g{};
  const double pi = 3.14159265358979323846;
  for (int i = 0; i < kNodosGauss; ++i) {
    double z = std::cos(pi * (i + 0.75) / (kNodosGauss + 0.5));
    double derivada = 1.0;
    for (int iteracion = 0; iteracion < 100; ++iteracion) {
      double p0 = 1.0, p1 = z;  // P_0 and P_1, then up to P_n by the recurrence
      for (int k = 2; k <= kNodosGauss; ++k) {
        const double p2 = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivada = kNodosGauss * (z * p1 - p0) / (z * z - 1.0);
      const double paso = p1 / derivada;
      z -= paso;
      if (std::fabs(paso) < 1e-16) break;
    }
    g.x[i] = z;
    g.w[i] = 2.0 / ((1.0 - z * z) * derivada * derivada);
  }
  return g;
}

// Beyond this tangent angle (radians) the power series would lose digits to the
// cancellation of its terms (the largest is about e^tau / sqrt(2 pi tau), 430 at 8):
// such a spiral, which the program holds invalid (it turns by more than pi), is
// integrated instead.
constexpr double kTauMaximoSerie = 8.0;

// Beyond this tangent angle (radians) the integrals come from their asymptotic expansion,
// whose smallest term (about e^-tau) is then below rounding; the quadrature's cost, one
// panel a radian, would otherwise grow with the angle (a far point's offset radius can
// make it millions of radians).
constexpr double kTauMinimoAsintotico = 40.0;

// 1 / (k! (2k + 1)), the size of the term in tau^k of the two series; enough terms for
// tau = 8, where tau^k / k! falls below 1e-17 at k = 48.
constexpr int kTerminosSerie = 64;
struct CoeficientesSerie {
  double c[kTerminosSerie];
  constexpr CoeficientesSerie() : c() {
    double factorial = 1.0;
    for (int k = 0; k < kTerminosSerie; ++k) {
      if (k > 0) factorial *= k;
      c[k] = 1.0 / (factorial * (2.0 * k + 1.0));
    }
  }
};
constexpr CoeficientesSerie kSerie;

}  // namespace

void IntegralesClotoideSerie(double tau, double* c, double* s) {
  // C = sum (-1)^n tau^2n / ((4n + 1) (2n)!), S = sum (-1)^n tau^(2n+1) / ((4n + 3) (2n + 1)!):
  // the terms in tau^k taken four at a time (C+, S+, C-, S-) until they no longer count.
  double potencia = 1.0;  // tau^k
  double sumaC = 0.0, sumaS = 0.0;
  for (int k = 0; k + 3 < kTerminosSerie; k += 4) {
    sumaC += potencia * kSerie.c[k];
    potencia *= tau;
    sumaS += potencia * kSerie.c[k + 1];
    potencia *= tau;
    sumaC -= potencia * kSerie.c[k + 2];
    potencia *= tau;
    const double ultimo = potencia * kSerie.c[k + 3];
    sumaS -= ultimo;
    potencia *= tau;
    if (k > tau && std::fabs(ultimo) < 1e-17) break;
  }
  *c = sumaC;
  *s = sumaS;
}

void IntegralesClotoideCuadratura(double tau, double* c, double* s) {
  static const NodosGauss kGauss = CalcularNodosGauss();
  // Panels over which the phase tau u^2 turns by at most about 3 rad: ten nodes then
  // integrate each to rounding.
  const double t = std::fabs(tau);
  const int paneles = t < 1.0 ? 1 : static_cast<int>(std::fmin(std::ceil(t) + 1.0, 1e6));
  const double h = 1.0 / paneles;
  double sumaC = 0.0, sumaS = 0.0;
  for (int p = 0; p < paneles; ++p) {
    const double centro = (p + 0.5) * h;
    for (int i = 0; i < kNodosGauss; ++i) {
      const double u = centro + 0.5 * h * kGauss.x[i];
      const double fase = tau * u * u;
      sumaC += kGauss.w[i] * std::cos(fase);
      sumaS += kGauss.w[i] * std::sin(fase);
    }
  }
  *c = 0.5 * h * sumaC;
  *s = 0.5 * h * sumaS;
}

void IntegralesClotoideAsintotica(double tau, double* c, double* s) {
  // Over [0, 1] = over [0, inf) less over [1, inf). The first is sqrt(pi / (8 t)) each;
  // the second, e^(i t u^2) integrated by parts again and again, is
  //   -(e^(i t) / 2) sum_k m_k (-i)^(k+1),  m_k = (2k - 1)!! / (2^k t^(k+1)),
  // summed while its terms fall (up to k = t), until they no longer count.
  const double t = std::fabs(tau);
  double real = 0.0, imaginaria = 0.0;  // the sum's parts
  double termino = 1.0 / t;             // m_k
  for (int k = 0; k <= t; ++k) {
    // (-i)^(k+1) goes -i, -1, i, 1: even terms to the imaginary part, the first two negative.
    double& parte = (k % 2 == 0) ? imaginaria : real;
    parte += (k % 4 >= 2) ? termino : -termino;
    termino *= (2.0 * k + 1.0) / (2.0 * t);
    if (termino < 1e-20) break;
  }
  const double mitad = 0.5 * std::sqrt(3.14159265358979323846 / (2.0 * t));
  const double coseno = std::cos(t), seno = std::sin(t);
  *c = mitad + 0.5 * (coseno * real - seno * imaginaria);
  const double senoIntegral = mitad + 0.5 * (seno * real + coseno * imaginaria);
  *s = tau < 0.0 ? -senoIntegral : senoIntegral;
}

void IntegralesClotoide(double tau, double* c, double* s) {
  const double t = std::fabs(tau);
  if (t <= kTauMaximoSerie)
    IntegralesClotoideSerie(tau, c, s);
  else if (t < kTauMinimoAsintotico)
    IntegralesClotoideCuadratura(tau, c, s);
  else
    IntegralesClotoideAsintotica(tau, c, s);
}

double CalcularCoordenadasClotoide(double radio, double parametro, double* tau, double* x,
                                   double* y) {
  if (radio == 0.0) {
    *tau = 0.0;
    *x = 0.0;
    *y = 0.0;
    return 0.0;
  }
  const double t = parametro * parametro / (2.0 * radio * radio);
  const double l = parametro * std::sqrt(2.0 * std::fabs(t));  // A^2 / |R|
  double c, s;
  IntegralesClotoide(t, &c, &s);
  *tau = t;
  *x = l * c;
  *y = l * s;
  return *y;
}

void CalcularSeriesClotoide(double tau, double* x, double* y) {
  const double t2 = tau * tau;
  *x = tau * (2.0 + t2 * (-1.0 / 5.0 + t2 * (1.0 / 108.0 + t2 * (-1.0 / 4680.0 + t2 / 342720.0))));
  *y = t2 * (2.0 / 3.0 +
             t2 * (-1.0 / 21.0 + t2 * (1.0 / 660.0 + t2 * (-1.0 / 37800.0 + t2 / 3447360.0))));
}

double CalcularRadioDesplazado(double radio, double desplazamiento) {
  const int s = Signo(radio);
  if ((radio > 0.0 && desplazamiento < 0.0) || (radio < 0.0 && desplazamiento > 0.0))
    return s * (std::fabs(radio) + std::fabs(desplazamiento));
  return s * (std::fabs(radio) - std::fabs(desplazamiento));
}

void CalcularPuntoClotoideEntreRadios(double radioInicial, double radioPunto, double radioFinal,
                                      double parametro, double azimutInicial, double xInicial,
                                      double yInicial, double* azimut, double* x, double* y) {
  double menor, mayor;
  OrdenarRadios(radioInicial, radioPunto, &menor, &mayor);
  double tau1, x1, y1, tau2, x2, y2;
  CalcularCoordenadasClotoide(menor, parametro, &tau1, &x1, &y1);
  CalcularCoordenadasClotoide(mayor, parametro, &tau2, &x2, &y2);
  // The tangent angle at the start of the piece, measured from the spiral's origin.
  const double tauInicial = (menor == radioInicial) ? tau1 : tau2;

  // The chord between the two points in the local frame: its angle from the origin
  // tangent (phi) and its length.
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double cuerda = std::sqrt(dx * dx + dy * dy);
  double phi = (dx == 0.0) ? 100.0 : std::fabs(std::atan(dy / dx)) * GON_POR_RADIAN;
  const double psi = std::atan2(dy, dx) * GON_POR_RADIAN;
  if (phi * psi < 0.0 && std::fabs(psi) - phi < 0.0001) phi = psi + 200.0;

  int sentido = Signo(radioFinal);
  if (sentido == 0) sentido = Signo(radioInicial);
  if (sentido == 0) sentido = Signo(radioPunto);
  // Curvature growing along the element (the start nearer the origin) or falling.
  const int s1 = (mayor == radioInicial) ? sentido : -sentido;
  const int s2 = -s1;

  const double theta =
      (azimutInicial + s1 * phi + s2 * tauInicial * GON_POR_RADIAN) * RADIAN_POR_GON;
  *x = xInicial + cuerda * std::sin(theta);
  *y = yInicial + cuerda * std::cos(theta);
  // The tangent turns towards the side of the turn by the difference of the two tangent
  // angles, whether the curvature grows or falls.
  *azimut = NormalizarAngulo(azimutInicial + sentido * (tau1 - tau2) * GON_POR_RADIAN);
}

void CalcularPuntoEnClotoide(const RegElementoEje* registros, int indice, double pk,
                             RegPunto3D* punto, double desplazamiento, double* azimut,
                             double* radio, LecturaClotoide lectura) {
  const RegElementoEje& e = registros[indice];
  const double a2 = e.parametro * e.parametro;
  double ri = (indice > 0) ? registros[indice - 1].radio : 0.0;
  const double rf = e.radio;
  const double largo = e.longitud;

  // Where the spiral's origin lies: distances are counted from the start or from the end.
  bool desdeInicio;
  if (ri == 0.0 || rf == 0.0) {
    // From the start when the start radius is the larger of the two, that is infinite.
    desdeInicio = (ri == 0.0);
  } else {
    desdeInicio = ri < rf;
    // A record whose length is that of a whole spiral up to its end radius starts from
    // an infinite radius, whatever the element before it ends with.
    const double l1 = a2 / std::fabs(rf);
    const double l2 = std::fabs(a2 / std::fabs(rf) - a2 / std::fabs(ri));
    if (lectura == CLOTOIDE_SEGUN_LONGITUD && std::fabs(l1 - largo) < std::fabs(l2 - largo)) {
      ri = 0.0;
      desdeInicio = true;
    }
  }

  // The distance of the point from the spiral's origin. Counted from an end of infinite
  // radius it is the distance travelled from that end itself: the origin lies there
  // (A^2 / 9e9 in its place would move every point along the tangent, 2.8 mm at A 5000).
  const double desdeElInicio = pk - e.pk;
  const double desdeElFinal = registros[indice + 1].pk - pk;
  double s;
  if (desdeInicio)
    s = ri == 0.0 ? std::fabs(desdeElInicio) : std::fabs(a2 / ri - desdeElInicio);
  else
    s = rf == 0.0 ? std::fabs(desdeElFinal) : std::fabs(a2 / rf - desdeElFinal);
  // The radius at the point carries the side of the turn; at the origin it is infinite.
  double signo = 1.0;
  if (ri != 0.0)
    signo = ri < 0.0 ? -1.0 : 1.0;
  else if (rf != 0.0)
    signo = rf < 0.0 ? -1.0 : 1.0;
  const double rp = s > 0.0 ? signo * a2 / s : 0.0;

  double x, y;
  CalcularPuntoClotoideEntreRadios(ri, rp, rf, e.parametro, e.azimut, e.x, e.y, azimut, &x, &y);
  punto->X = x;
  punto->Y = y;
  *radio = CalcularRadioDesplazado(rp, desplazamiento);
}
