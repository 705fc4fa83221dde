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
  const double t2 = t * t;
  // The Fresnel integrals as power series in tau, cut after the tau^10 and tau^9
  // terms: the denominators are (4n + 1)(2n)! for x and (4n + 3)(2n + 1)! for y.
  const double sx =
      1.0 +
      t2 * (-1.0 / 10.0 +
            t2 * (1.0 / 216.0 + t2 * (-1.0 / 9360.0 + t2 * (1.0 / 685440.0 - t2 / 76204800.0))));
  const double sy =
      t * (1.0 / 3.0 +
           t2 * (-1.0 / 42.0 + t2 * (1.0 / 1320.0 + t2 * (-1.0 / 75600.0 + t2 / 6894720.0))));
  *tau = t;
  *x = l * sx;
  *y = l * sy;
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
