#include "geodesy/Proyeccion.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>

namespace {

constexpr double kPi = 3.141592653589793238;
constexpr double kDosPi = 2.0 * kPi;
constexpr double kMedioPi = 0.5 * kPi;
constexpr double kGradoEnRadianes = 0.01745329251994328;
constexpr double kSegundoEnRadianes = 4.848136811095359e-6;
constexpr double kRadioEsfera = 6370997.0;  // radius of the GCTP reference sphere, metres
constexpr double kFactorUtm = 0.9996;       // UTM scale on the central meridian
constexpr double kRadianesAGon = 200.0 / kPi;
// Whole-turn multipliers of the longitude reduction for huge inputs.
constexpr double kMaxEntero32 = 2147483647.0;
constexpr double kDosA62 = 4611686018427387904.0;

// Factor from the row's unit to the column's unit; 0 = pair not supported.
constexpr double kFactoresUnidad[6][6] = {
    {1.0, 0.0, 0.0, 206264.8062470963, 57.29577951308231, 0.0},
    {0.0, 1.0, 0.3048006096012192, 0.0, 0.0, 1.000002000004},
    {0.0, 3.280833333333333, 1.0, 0.0, 0.0, 3.280839895013124},
    {4.84813681109536e-06, 0.0, 0.0, 1.0, 0.00027777777777778, 0.0},
    {0.0174532925199433, 0.0, 0.0, 3600.0, 1.0, 0.0},
    {0.0, 0.999998, 0.3048, 0.0, 0.0, 1.0},
};

// Semi-major and semi-minor axes of spheroid codes 0..19, metres.
constexpr double kEsferoides[20][2] = {
    {6378206.4, 6356583.8},        // Clarke 1866
    {6378249.145, 6356514.86955},  // Clarke 1880
    {6377397.155, 6356078.96284},  // Bessel
    {6378157.5, 6356772.2},        // International 1967
    {6378388.0, 6356911.94613},    // International 1909
    {6378135.0, 6356750.519915},   // WGS 72
    {6377276.3452, 6356075.4133},  // Everest
    {6378145.0, 6356759.769356},   // WGS 66
    {6378137.0, 6356752.31414},    // GRS 1980
    {6377563.396, 6356256.91},     // Airy
    {6377304.063, 6356103.039},    // Modified Everest
    {6377340.189, 6356034.448},    // Modified Airy
    {6378137.0, 6356752.314245},   // WGS 84
    {6378155.0, 6356773.3205},     // Southeast Asia
    {6378160.0, 6356774.719},      // Australian National
    {6378245.0, 6356863.0188},     // Krassovsky
    {6378270.0, 6356794.343479},   // Hough
    {6378166.0, 6356784.283666},   // Mercury 1960
    {6378150.0, 6356768.337303},   // Modified Mercury 1968
    {6370997.0, 6370997.0},        // Sphere
};

constexpr int kTerminosKruger = 6;

// Constants of one direction (forward or inverse) of the Transverse Mercator.
struct ConstantesTm {
  double a = 0.0, b = 0.0;        // semi-axes, metres
  double k0 = 1.0;                // scale on the central meridian
  double lon0 = 0.0, lat0 = 0.0;  // central meridian and latitude of origin, radians
  double fe = 0.0, fn = 0.0;      // false easting and northing, metres
  double es = 0.0, e = 0.0;       // squared eccentricity and eccentricity
  double e0 = 0.0, e1 = 0.0, e2 = 0.0, e3 = 0.0;  // meridian-arc coefficients
  double ml0 = 0.0;                               // meridian arc to the latitude of origin, metres
  double esp = 0.0;                               // second eccentricity squared
  bool esfera = false;                            // e² < 1e-5: the sphere forms are used
  // Krüger's series in the third flattening n = (a - b) / (a + b), to n⁶.
  double radioRectificante = 0.0;     // A: the meridian's length is 2 pi A, metres
  double alfa[kTerminosKruger] = {};  // conformal to rectifying coordinates
  double beta[kTerminosKruger] = {};  // rectifying to conformal coordinates
  double latitudDesdeConforme[kTerminosKruger] = {};  // conformal latitude to latitude
  double conformeDesdeLatitud[kTerminosKruger] = {};  // latitude to conformal latitude
  double xiOrigen = 0.0;              // rectifying latitude of the latitude of origin
};

// What the dispatcher remembers of a direction's last initialisation.
struct MemoriaDireccion {
  bool valida = false;  // false until an initialisation succeeded
  int codigo = 0, huso = 0, esferoide = 0;
  double parametros[NUM_PARAMETROS_PROYECCION] = {};
};

struct EstadoProyeccion {
  ConstantesTm directa, inversa;
  MemoriaDireccion memoriaDirecta, memoriaInversa;
};

// One state per thread: two threads converting at once cannot mix their constants.
EstadoProyeccion& Estado() {
  thread_local EstadoProyeccion estado;
  return estado;
}

double Signo(double x) {
  return x < 0.0 ? -1.0 : 1.0;
}

// tan φ' of the conformal latitude φ' of a latitude φ (|φ| <= π/2) given by its sine,
// times cos φ (so that it stays finite at the poles): τ' = τ √(1 + σ²) − σ √(1 + τ²)
// with τ = tan φ and σ = sinh(e atanh(e sin φ)), and cos φ √(1 + τ²) = 1.
double TangenteConformePorCoseno(double e, double senoPhi) {
  const double sigma = std::sinh(e * std::atanh(e * senoPhi));
  return senoPhi * std::sqrt(1.0 + sigma * sigma) - sigma;
}

// Σ c_j sin(2jζ) for ζ = ξ + iη, and its derivative Σ 2j c_j cos(2jζ), by Clenshaw's
// recurrence in complex numbers (one sine, cosine and hyperbolic pair for all terms):
// xi, eta the real and imaginary parts of the sum, p, q those of the derivative.
struct SumaKruger {
  double xi = 0.0, eta = 0.0, p = 0.0, q = 0.0;
};

SumaKruger SumarKruger(const double c[kTerminosKruger], double xi, double eta) {
  const double s2 = std::sin(2.0 * xi), c2 = std::cos(2.0 * xi);
  // sinh and cosh of 2η from one exponential (|2η| < 1 within a zone: sinh then loses no
  // more than a unit in the last place of cosh, far below the series' own terms).
  const double ex = std::exp(2.0 * eta), exInv = 1.0 / ex;
  const double sh2 = 0.5 * (ex - exInv), ch2 = 0.5 * (ex + exInv);
  const std::complex<double> seno(s2 * ch2, c2 * sh2);     // sin 2ζ
  const std::complex<double> coseno(c2 * ch2, -s2 * sh2);  // cos 2ζ
  const std::complex<double> a = 2.0 * coseno;
  std::complex<double> b1 = 0.0, b2 = 0.0, d1 = 0.0, d2 = 0.0;
  for (int j = kTerminosKruger; j >= 1; --j) {
    const std::complex<double> b = c[j - 1] + a * b1 - b2;
    const std::complex<double> d = 2.0 * j * c[j - 1] + a * d1 - d2;
    b2 = b1;
    b1 = b;
    d2 = d1;
    d1 = d;
  }
  const std::complex<double> suma = b1 * seno;
  const std::complex<double> derivada = d1 * coseno - d2;
  return SumaKruger{suma.real(), suma.imag(), derivada.real(), derivada.imag()};
}

// Krüger's coefficients (Karney, "Transverse Mercator with an accuracy of a few
// nanometers", J. Geodesy 85, 2011, eqs. 14, 35 and 36) and the rectifying latitude of
// the latitude of origin.
void CompletarKruger(ConstantesTm* t) {
  const double n = (t->a - t->b) / (t->a + t->b);
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
  t->radioRectificante = t->a / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0 + n6 / 256.0);
  t->alfa[0] = n / 2.0 - 2.0 * n2 / 3.0 + 5.0 * n3 / 16.0 + 41.0 * n4 / 180.0 - 127.0 * n5 / 288.0 +
               7891.0 * n6 / 37800.0;
  t->alfa[1] = 13.0 * n2 / 48.0 - 3.0 * n3 / 5.0 + 557.0 * n4 / 1440.0 + 281.0 * n5 / 630.0 -
               1983433.0 * n6 / 1935360.0;
  t->alfa[2] =
      61.0 * n3 / 240.0 - 103.0 * n4 / 140.0 + 15061.0 * n5 / 26880.0 + 167603.0 * n6 / 181440.0;
  t->alfa[3] = 49561.0 * n4 / 161280.0 - 179.0 * n5 / 168.0 + 6601661.0 * n6 / 7257600.0;
  t->alfa[4] = 34729.0 * n5 / 80640.0 - 3418889.0 * n6 / 1995840.0;
  t->alfa[5] = 212378941.0 * n6 / 319334400.0;
  t->beta[0] = n / 2.0 - 2.0 * n2 / 3.0 + 37.0 * n3 / 96.0 - n4 / 360.0 - 81.0 * n5 / 512.0 +
               96199.0 * n6 / 604800.0;
  t->beta[1] =
      n2 / 48.0 + n3 / 15.0 - 437.0 * n4 / 1440.0 + 46.0 * n5 / 105.0 - 1118711.0 * n6 / 3870720.0;
  t->beta[2] = 17.0 * n3 / 480.0 - 37.0 * n4 / 840.0 - 209.0 * n5 / 4480.0 + 5569.0 * n6 / 90720.0;
  t->beta[3] = 4397.0 * n4 / 161280.0 - 11.0 * n5 / 504.0 - 830251.0 * n6 / 7257600.0;
  t->beta[4] = 4583.0 * n5 / 161280.0 - 108847.0 * n6 / 3991680.0;
  t->beta[5] = 20648693.0 * n6 / 638668800.0;
  // φ − χ = Σ c_j sin 2jχ from the conformal latitude χ, to n⁶ (the series of Krüger's
  // paper, eq. 21 expanded in n; the n⁷ terms are below 1e-19 rad on the Earth's
  // ellipsoids): the inverse needs no iteration.
  double* g = t->latitudDesdeConforme;
  g[0] = 2.0 * n - 2.0 * n2 / 3.0 - 2.0 * n3 + 116.0 * n4 / 45.0 + 26.0 * n5 / 45.0 -
         2854.0 * n6 / 675.0;
  g[1] = 7.0 * n2 / 3.0 - 8.0 * n3 / 5.0 - 227.0 * n4 / 45.0 + 2704.0 * n5 / 315.0 +
         2323.0 * n6 / 945.0;
  g[2] = 56.0 * n3 / 15.0 - 136.0 * n4 / 35.0 - 1262.0 * n5 / 105.0 + 73814.0 * n6 / 2835.0;
  g[3] = 4279.0 * n4 / 630.0 - 332.0 * n5 / 35.0 - 399572.0 * n6 / 14175.0;
  g[4] = 4174.0 * n5 / 315.0 - 144838.0 * n6 / 6237.0;
  g[5] = 601676.0 * n6 / 22275.0;
  // And χ − φ = Σ c_j sin 2jφ for the forward mapping.
  double* c = t->conformeDesdeLatitud;
  c[0] = -2.0 * n + 2.0 * n2 / 3.0 + 4.0 * n3 / 3.0 - 82.0 * n4 / 45.0 + 32.0 * n5 / 45.0 +
         4642.0 * n6 / 4725.0;
  c[1] = 5.0 * n2 / 3.0 - 16.0 * n3 / 15.0 - 13.0 * n4 / 9.0 + 904.0 * n5 / 315.0 -
         1522.0 * n6 / 945.0;
  c[2] = -26.0 * n3 / 15.0 + 34.0 * n4 / 21.0 + 8.0 * n5 / 5.0 - 12686.0 * n6 / 2835.0;
  c[3] = 1237.0 * n4 / 630.0 - 12.0 * n5 / 5.0 - 24832.0 * n6 / 14175.0;
  c[4] = -734.0 * n5 / 315.0 + 109598.0 * n6 / 31185.0;
  c[5] = 444337.0 * n6 / 155925.0;
  // On the central meridian the conformal latitude's ξ' is the conformal latitude itself.
  const double c0 = std::cos(t->lat0);
  const double xiPrima0 = std::atan2(TangenteConformePorCoseno(t->e, std::sin(t->lat0)), c0);
  t->xiOrigen = xiPrima0 + SumarKruger(t->alfa, xiPrima0, 0.0).xi;
}

// Fills the series constants of an already stored a, b, k0, λ0, φ0, FE, FN.
void CompletarConstantes(ConstantesTm* t) {
  const double r = t->b / t->a;
  t->es = 1.0 - r * r;
  t->e = std::sqrt(t->es);
  t->e0 = CoeficienteE0(t->es);
  t->e1 = CoeficienteE1(t->es);
  t->e2 = CoeficienteE2(t->es);
  t->e3 = CoeficienteE3(t->es);
  t->ml0 = t->a * LongitudArcoMeridiano(t->e0, t->e1, t->e2, t->e3, t->lat0);
  t->esp = t->es / (1.0 - t->es);
  t->esfera = t->es < 0.00001;
  CompletarKruger(t);
}

void IniciarTm(ConstantesTm* t, double a, double b, double k0, double lon0, double lat0, double fe,
               double fn) {
  t->a = a;
  t->b = b;
  t->k0 = k0;
  t->lon0 = lon0;
  t->lat0 = lat0;
  t->fe = fe;
  t->fn = fn;
  CompletarConstantes(t);
}

int IniciarUtm(ConstantesTm* t, double a, double b, double k0, int huso) {
  if (std::abs(huso) < 1 || std::abs(huso) > 60) return ERROR_HUSO_UTM;
  const double lon0 = (6.0 * std::abs(huso) - 183.0) * kGradoEnRadianes;
  IniciarTm(t, a, b, k0, lon0, 0.0, 500000.0, huso < 0 ? 10000000.0 : 0.0);
  return 0;
}

// Point scale factor and convergence (gons, negative east of the central meridian in
// the north) of the ellipsoid forms, both exact for the mapping: from the point's
// latitude (sine, cosine, and cos φ tan φ' of its conformal latitude), its longitude
// difference Δλ, ξ' and η' (the conformal latitude and longitude on the sphere of
// the Gauss–Schreiber mapping) and the derivative p + iq of Krüger's series there.
void FactorYConvergenciaKruger(const ConstantesTm& t, double senoPhi, double cosenoPhi, double tcc,
                               double cosDlon, double senoXiPrima, double cosenoXiPrima,
                               double tanhEtaPrima, double p, double q, double* factor,
                               double* convergencia) {
  // On the sphere of the conformal latitude: γ' = atan(tan ξ' tanh η'), and the scale
  // √(1 − e² sin² φ) / (cos φ √(τ'² + cos² Δλ)) (τ' = tan φ'), here with cos φ taken
  // into the root; then the series' own rotation and stretch.
  const double gammaPrima = std::atan2(senoXiPrima * tanhEtaPrima, cosenoXiPrima);
  const double kPrima =
      std::sqrt(1.0 - t.es * senoPhi * senoPhi) / std::hypot(tcc, cosenoPhi * cosDlon);
  const double gamma = gammaPrima - std::atan2(q, p);
  *factor = t.k0 * kPrima * t.radioRectificante / t.a * std::hypot(p, q);
  *convergencia = -gamma * kRadianesAGon;
}

// The exact spherical forms of the two extra outputs: k = k0 / √(1 − B²) with
// B = cos φ · sin Δλ, and tan γ = sin φ · tan Δλ (sign of this system).
void FactorYConvergenciaEsfera(const ConstantesTm& t, double lon, double lat, double* factor,
                               double* convergencia) {
  const double dlon = AjustarLongitud(lon - t.lon0);
  const double b = std::cos(lat) * std::sin(dlon);
  *factor = t.k0 / std::sqrt(1.0 - b * b);
  *convergencia = -std::atan2(std::sin(lat) * std::sin(dlon), std::cos(dlon)) * kRadianesAGon;
}

// Geographic (radians) to grid (metres), with scale factor and convergence.
int ProyectarTm(const ConstantesTm& t, double lon, double lat, double* x, double* y, double* factor,
                double* convergencia) {
  const double dlon = AjustarLongitud(lon - t.lon0);
  const double sinPhi = std::sin(lat);
  const double cosPhi = std::cos(lat);
  if (t.esfera) {
    const double b = cosPhi * std::sin(dlon);
    if (std::abs(std::abs(b) - 1.0) < 1e-10) return ERROR_PUNTO_INFINITO;
    *x = 0.5 * t.a * t.k0 * std::log((1.0 + b) / (1.0 - b)) + t.fe;
    // The angle whose cosine is cos φ·cos Δλ / √(1 − b²), with the sign of φ,
    // taken through atan2: the arc cosine loses half the digits near the
    // equator (a rounding of 1e-16 in its argument moves y by 10 cm there).
    double con = std::atan2(std::abs(sinPhi), cosPhi * std::cos(dlon));
    if (lat < 0.0) con = -con;
    *y = t.a * t.k0 * (con - t.lat0) + t.fn;
    FactorYConvergenciaEsfera(t, lon, lat, factor, convergencia);
    return 0;
  }
  // The conformal latitude φ' and the Gauss–Schreiber mapping onto its sphere (ξ', η'),
  // then Krüger's series to the rectifying coordinates (ξ, η) that A scales to metres.
  // tan φ' cos φ from the series of φ' − φ in sin 2jφ (sin 2φ and cos 2φ from the sine and
  // cosine at hand): tan φ' = (tan φ + tan δ) / (1 − tan φ tan δ) for the small δ.
  const double sen2 = 2.0 * sinPhi * cosPhi, cos2 = (cosPhi - sinPhi) * (cosPhi + sinPhi);
  double b1 = 0.0, b2 = 0.0;
  for (int j = kTerminosKruger; j >= 1; --j) {
    const double b = t.conformeDesdeLatitud[j - 1] + 2.0 * cos2 * b1 - b2;
    b2 = b1;
    b1 = b;
  }
  const double tanDelta = std::tan(b1 * sen2);
  const double tcc = cosPhi * (sinPhi + cosPhi * tanDelta) / (cosPhi - sinPhi * tanDelta);
  const double cosDlon = std::cos(dlon);
  const double xiPrima = std::atan2(tcc, cosPhi * cosDlon);
  // sin ξ', cos ξ' and sinh η' are ratios of what is known already: the radius
  // √(τ'² + cos² Δλ) (times cos φ) of the point on the conformal sphere.
  const double radio = std::hypot(tcc, cosPhi * cosDlon);
  const double senoHEta = cosPhi * std::sin(dlon) / radio;
  const double etaPrima = std::asinh(senoHEta);
  const SumaKruger suma = SumarKruger(t.alfa, xiPrima, etaPrima);
  const double escala = t.k0 * t.radioRectificante;
  *x = escala * (etaPrima + suma.eta) + t.fe;
  *y = escala * (xiPrima + suma.xi - t.xiOrigen) + t.fn;
  FactorYConvergenciaKruger(t, sinPhi, cosPhi, tcc, cosDlon, tcc / radio, cosPhi * cosDlon / radio,
                            senoHEta / std::sqrt(1.0 + senoHEta * senoHEta), 1.0 + suma.p, suma.q,
                            factor, convergencia);
  return 0;
}

// Grid (metres) to geographic (radians), with scale factor and convergence.
int InvertirTm(const ConstantesTm& t, double x, double y, double* lon, double* lat, double* factor,
               double* convergencia) {
  if (t.esfera) {
    const double f = std::exp((x - t.fe) / (t.a * t.k0));
    const double g = 0.5 * (f - 1.0 / f);
    const double theta = t.lat0 + (y - t.fn) / (t.a * t.k0);
    const double h = std::cos(theta);
    // φ = arcsin √((1 − h²) / (1 + g²)), taken as atan2(|sin θ|, √(g² + h²)):
    // 1 − h² cancels near the equator (centimetres of error) and the arc
    // sine loses digits near the poles.
    *lat = std::atan2(std::abs(std::sin(theta)), std::hypot(g, h));
    if (theta < 0.0) *lat = -*lat;
    if (g == 0.0 && h == 0.0) {
      *lon = t.lon0;
    } else {
      *lon = AjustarLongitud(std::atan2(g, h) + t.lon0);
    }
    FactorYConvergenciaEsfera(t, *lon, *lat, factor, convergencia);
    return 0;
  }
  // Krüger's inverse series from the rectifying coordinates (ξ, η) to the Gauss–Schreiber
  // ones (ξ', η'), then the conformal latitude and the longitude difference, and the
  // latitude from its conformal one.
  const double escala = t.k0 * t.radioRectificante;
  const double xi = (y - t.fn) / escala + t.xiOrigen;
  const double eta = (x - t.fe) / escala;
  const SumaKruger suma = SumarKruger(t.beta, xi, eta);
  const double xiPrima = xi - suma.xi;
  const double etaPrima = eta - suma.eta;
  const double sh = std::sinh(etaPrima);
  const double ch = std::cos(xiPrima);
  const double r = std::hypot(sh, ch);
  if (r == 0.0) {
    // At a pole the longitude is undefined: the central meridian, where the scale is k0
    // and the convergence 0.
    *lat = std::sin(xiPrima) < 0.0 ? -kMedioPi : kMedioPi;
    *lon = t.lon0;
    *factor = t.k0;
    *convergencia = 0.0;
    return 0;
  }
  const double dlon = std::atan2(sh, ch);
  // The latitude from the conformal one χ (tan χ = sin ξ' / r) by its series in sin 2jχ,
  // summed by Clenshaw's recurrence from sin 2χ and cos 2χ.
  const double tauConforme = std::sin(xiPrima) / r;
  const double chi = std::atan(tauConforme);
  const double d = 1.0 + tauConforme * tauConforme;
  const double sen2 = 2.0 * tauConforme / d, cos2 = (1.0 - tauConforme * tauConforme) / d;
  double b1 = 0.0, b2 = 0.0;
  for (int j = kTerminosKruger; j >= 1; --j) {
    const double b = t.latitudDesdeConforme[j - 1] + 2.0 * cos2 * b1 - b2;
    b2 = b1;
    b1 = b;
  }
  // tan φ from tan χ and the small angle δ = φ − χ, to the last bits of τ even where φ
  // is within a rounding of a pole.
  const double delta = b1 * sen2;
  const double tanDelta = std::tan(delta);
  const double tau = (tauConforme + tanDelta) / (1.0 - tauConforme * tanDelta);
  *lat = chi + delta;
  if (!std::isfinite(*lat) || !std::isfinite(tau)) return ERROR_LATITUD_PIE;
  *lon = AjustarLongitud(t.lon0 + dlon);
  const double cosPhi = 1.0 / std::sqrt(1.0 + tau * tau);
  // The series' derivative dζ/dζ' is the inverse of dζ'/dζ = (1 − p) − i q.
  const double pInv = 1.0 - suma.p;
  const double qInv = suma.q;
  const double m2 = pInv * pInv + qInv * qInv;
  // cos Δλ = cos ξ' / r, and tanh η' = sinh η' / cosh η'.
  FactorYConvergenciaKruger(t, tau * cosPhi, cosPhi, std::sin(xiPrima) / r * cosPhi, ch / r,
                            std::sin(xiPrima), ch, sh / std::sqrt(1.0 + sh * sh), pInv / m2,
                            qInv / m2, factor, convergencia);
  return 0;
}

// Initialises one direction for projection `codigo`; 0 or an error flag.
int IniciarProyeccion(ConstantesTm* t, int codigo, int huso, const double* p, int esferoide) {
  double a, b, radio;
  ObtenerEsferoide(esferoide, p, &a, &b, &radio);
  if (codigo == PROYECCION_UTM) {
    if (huso == 0) {
      int error = 0;
      const double lon = DmsEmpaquetadoAGrados(p[0], &error);
      const double lat = DmsEmpaquetadoAGrados(p[1], &error);
      if (error != 0) return error;
      huso = CalcularHusoUtm(lon);
      if (lat < 0.0) huso = -huso;
    }
    return IniciarUtm(t, a, b, kFactorUtm, huso);
  }
  if (codigo == PROYECCION_TM) {
    int error = 0;
    const double lon0 = DmsEmpaquetadoAGrados(p[4], &error) * 3600.0 * kSegundoEnRadianes;
    const double lat0 = DmsEmpaquetadoAGrados(p[5], &error) * 3600.0 * kSegundoEnRadianes;
    if (error != 0) return error;
    IniciarTm(t, a, b, p[2], lon0, lat0, p[6], p[7]);
    return 0;
  }
  return -1;  // not reached: the dispatcher lets only codes 0, 1 and 9 through
}

bool MemoriaIgual(const MemoriaDireccion& m, int codigo, int huso, int esferoide, const double* p) {
  if (!m.valida || m.codigo != codigo || m.huso != huso || m.esferoide != esferoide) return false;
  for (int i = 0; i < 13; ++i) {  // p13 and p14 are never read by an initialisation
    if (m.parametros[i] != p[i]) return false;
  }
  return true;
}

void Recordar(MemoriaDireccion* m, int codigo, int huso, int esferoide, const double* p) {
  m->valida = true;
  m->codigo = codigo;
  m->huso = huso;
  m->esferoide = esferoide;
  std::memcpy(m->parametros, p, sizeof(m->parametros));
}

bool CodigoConTransformacion(int codigo) {
  return codigo == PROYECCION_GEOGRAFICA || codigo == PROYECCION_UTM || codigo == PROYECCION_TM;
}

}  // namespace

int TransformarCoordenadas(const double origen[2], int codigoOrigen, int husoOrigen,
                           const double parametrosOrigen[NUM_PARAMETROS_PROYECCION],
                           int unidadOrigen, int esferoide, double destino[2], int codigoDestino,
                           int husoDestino,
                           const double parametrosDestino[NUM_PARAMETROS_PROYECCION],
                           int unidadDestino, int* error, double* factorEscala,
                           double* convergencia) {
  EstadoProyeccion& estado = Estado();
  *error = 0;
  // Codes 2..8 and 10..30 are valid slots of the GCTP tables but have no
  // transformation here: they are refused like codes outside the tables.
  if (codigoOrigen < 0 || codigoOrigen > MAX_CODIGO_PROYECCION ||
      !CodigoConTransformacion(codigoOrigen)) {
    *error = ERROR_PROYECCION_ORIGEN;
    return 0;
  }
  if (codigoDestino < 0 || codigoDestino > MAX_CODIGO_PROYECCION ||
      !CodigoConTransformacion(codigoDestino)) {
    *error = ERROR_PROYECCION_DESTINO;
    return 0;
  }

  double factor;
  *error = FactorConversionUnidades(
      unidadOrigen, codigoOrigen == PROYECCION_GEOGRAFICA ? UNIDAD_RADIANES : UNIDAD_METROS,
      &factor);
  if (*error != 0) return 0;
  double u = origen[0] * factor;
  double v = origen[1] * factor;
  // Coordinates that are not numbers, and latitudes beyond a pole, have no point to give
  // (a latitude a rounding of its unit beyond ±90° is the pole).
  if (!std::isfinite(u) || !std::isfinite(v)) {
    *error = ERROR_COORDENADAS_NO_VALIDAS;
    return 0;
  }
  if (codigoOrigen == PROYECCION_GEOGRAFICA) {
    if (std::abs(v) > kMedioPi * (1.0 + 1e-9)) {
      *error = ERROR_COORDENADAS_NO_VALIDAS;
      return 0;
    }
    v = std::clamp(v, -kMedioPi, kMedioPi);
  }

  // Source side: grid to longitude and latitude.
  double lon = u, lat = v;
  if (codigoOrigen != PROYECCION_GEOGRAFICA) {
    if (!MemoriaIgual(estado.memoriaInversa, codigoOrigen, husoOrigen, esferoide,
                      parametrosOrigen)) {
      double p[NUM_PARAMETROS_PROYECCION];
      std::memcpy(p, parametrosOrigen, sizeof(p));
      if (codigoOrigen == PROYECCION_UTM && (husoOrigen != 0 || p[0] == 0.0)) {
        p[0] = (6.0 * husoOrigen - 183.0) * 1000000.0;
        p[1] = husoOrigen < 0 ? -40000000.0 : 40000000.0;  // packed 40°
      }
      *error = IniciarProyeccion(&estado.inversa, codigoOrigen, husoOrigen, p, esferoide);
      // A failed initialisation is not remembered: the next call tries again
      // rather than using the constants of an earlier system.
      estado.memoriaInversa.valida = false;
      if (*error != 0) return 0;
      Recordar(&estado.memoriaInversa, codigoOrigen, husoOrigen, esferoide, parametrosOrigen);
    }
    *error = InvertirTm(estado.inversa, u, v, &lon, &lat, factorEscala, convergencia);
    if (*error != 0) return 0;
  }

  // Target side: longitude and latitude to grid.
  double x = lon, y = lat;
  if (codigoDestino != PROYECCION_GEOGRAFICA) {
    if (!MemoriaIgual(estado.memoriaDirecta, codigoDestino, husoDestino, esferoide,
                      parametrosDestino)) {
      double p[NUM_PARAMETROS_PROYECCION];
      std::memcpy(p, parametrosDestino, sizeof(p));
      if (codigoDestino == PROYECCION_UTM && p[0] == 0.0) {
        // Zone 0 takes its zone from the first point converted.
        p[0] = RadianesADmsEmpaquetado(lon);
        p[1] = RadianesADmsEmpaquetado(lat);
      }
      *error = IniciarProyeccion(&estado.directa, codigoDestino, husoDestino, p, esferoide);
      estado.memoriaDirecta.valida = false;
      if (*error != 0) return 0;
      Recordar(&estado.memoriaDirecta, codigoDestino, husoDestino, esferoide, parametrosDestino);
    }
    *error = ProyectarTm(estado.directa, lon, lat, &x, &y, factorEscala, convergencia);
    if (*error != 0) return 0;
  }

  factor = 0.0;  // a target unit outside the table leaves no factor behind
  *error = FactorConversionUnidades(
      codigoDestino == PROYECCION_GEOGRAFICA ? UNIDAD_RADIANES : UNIDAD_METROS, unidadDestino,
      &factor);
  destino[0] = x * factor;
  destino[1] = y * factor;
  return *error == 0 ? 1 : 0;
}

int ConvertirUtmAGeograficas(double x, double y, int huso, int esferoide, double* longitud,
                             double* latitud, double* factorEscala, double* convergencia) {
  const double ceros[NUM_PARAMETROS_PROYECCION] = {};
  const double origen[2] = {x, y};
  double destino[2] = {0.0, 0.0};
  double factor = 0.0, conv = 0.0;
  int error = 0;
  if (!TransformarCoordenadas(origen, PROYECCION_UTM, huso, ceros, UNIDAD_METROS, esferoide,
                              destino, PROYECCION_GEOGRAFICA, huso, ceros, UNIDAD_GRADOS, &error,
                              &factor, &conv)) {
    *longitud = *latitud = *factorEscala = *convergencia = 0.0;
    return 0;
  }
  *longitud = destino[0];
  *latitud = destino[1];
  *factorEscala = factor;
  *convergencia = conv;
  return 1;
}

int ConvertirGeograficasAUtm(double longitud, double latitud, int huso, int esferoide, double* x,
                             double* y, double* factorEscala, double* convergencia) {
  const double ceros[NUM_PARAMETROS_PROYECCION] = {};
  const double origen[2] = {longitud, latitud};
  double destino[2] = {0.0, 0.0};
  double factor = 0.0, conv = 0.0;
  int error = 0;
  if (!TransformarCoordenadas(origen, PROYECCION_GEOGRAFICA, huso, ceros, UNIDAD_GRADOS, esferoide,
                              destino, PROYECCION_UTM, huso, ceros, UNIDAD_METROS, &error, &factor,
                              &conv)) {
    *x = *y = *factorEscala = *convergencia = 0.0;
    return 0;
  }
  *x = destino[0];
  *y = destino[1];
  *factorEscala = factor;
  *convergencia = conv;
  return 1;
}

int FactorConversionUnidades(int desde, int hasta, double* factor) {
  if (desde < 0 || desde > 5 || hasta < 0 || hasta > 5) return ERROR_CODIGO_UNIDAD;
  *factor = kFactoresUnidad[desde][hasta];
  return *factor == 0.0 ? ERROR_CONVERSION_UNIDADES : 0;
}

int ObtenerEsferoide(int codigo, const double parametros[NUM_PARAMETROS_PROYECCION], double* a,
                     double* b, double* radio) {
  *radio = kRadioEsfera;
  if (codigo < 0) {
    const double p0 = std::abs(parametros[0]);
    const double p1 = std::abs(parametros[1]);
    if (p0 > 0.0 && p1 > 1.0) {
      *a = p0;
      *b = p1;
    } else if (p0 > 0.0 && p1 > 0.0) {
      *a = p0;  // p1 is the squared eccentricity
      *b = p0 * std::sqrt(1.0 - p1);
    } else if (p0 > 0.0) {
      *a = *b = p0;  // a sphere of radius p0
    } else if (p1 > 0.0) {
      *a = kEsferoides[0][0];
      *b = kEsferoides[0][1];
    } else {
      *a = *b = kRadioEsfera;
    }
    return 0;
  }
  const int fila = codigo > 19 ? 0 : codigo;
  *a = kEsferoides[fila][0];
  *b = kEsferoides[fila][1];
  return 0;
}

double DmsEmpaquetadoAGrados(double empaquetado, int* error) {
  const double signo = empaquetado < 0.0 ? -1.0 : 1.0;
  const double valor = std::abs(empaquetado);
  const double grados = std::trunc(valor / 1000000.0);
  const double resto = valor - grados * 1000000.0;
  const double minutos = std::trunc(resto / 1000.0);
  const double segundos = resto - minutos * 1000.0;
  if (!(grados <= 360.0 && minutos <= 60.0 && segundos <= 60.0)) {
    if (error != nullptr) *error = ERROR_DMS_EMPAQUETADO;
    return -1.0;
  }
  return signo * (grados * 3600.0 + minutos * 60.0 + segundos) / 3600.0;
}

double RadianesADmsEmpaquetado(double radianes) {
  const double signo = radianes < 0.0 ? -1.0 : 1.0;
  const double grados = std::abs(radianes) * 57.2957795131;
  const double d = std::trunc(grados);
  const double minutosDecimales = (grados - d) * 60.0;
  const double m = std::trunc(minutosDecimales);
  const double s = (minutosDecimales - m) * 60.0;
  return signo * (d * 1000000.0 + m * 1000.0 + s);
}

double DmsADmsEmpaquetado(double dms) {
  const double signo = dms < 0.0 ? -1.0 : 1.0;
  const double valor = std::abs(dms);
  const double d = std::trunc(valor / 10000.0 + 0.001);
  const double resto = valor - d * 10000.0;
  const double m = std::trunc(resto / 100.0 + 0.001);
  const double s = resto - m * 100.0;
  return signo * (d * 1000000.0 + m * 1000.0 + s);
}

double AjustarLongitud(double x) {
  for (int pasada = 0; pasada < 5; ++pasada) {
    if (std::abs(x) <= kPi) break;
    if (std::trunc(std::abs(x / kPi)) < 2.0) {
      x -= Signo(x) * kDosPi;
    } else if (std::trunc(std::abs(x / kDosPi)) < kMaxEntero32) {
      x -= std::trunc(x / kDosPi) * kDosPi;
    } else if (std::trunc(std::abs(x / (kMaxEntero32 * kDosPi))) < kMaxEntero32) {
      x -= std::trunc(x / (kMaxEntero32 * kDosPi)) * (kDosPi * kMaxEntero32);
    } else if (std::trunc(std::abs(x / (kDosA62 * kDosPi))) < kMaxEntero32) {
      x -= std::trunc(x / (kDosA62 * kDosPi)) * (kDosPi * kDosA62);
    } else {
      x -= Signo(x) * kDosPi;
    }
  }
  return x;
}

int CalcularHusoUtm(double longitudGrados) {
  return static_cast<int>(std::trunc((longitudGrados + 180.0) / 6.0 + 1.0));
}

double CoeficienteE0(double x) {
  return 1.0 - 0.25 * x * (1.0 + x / 16.0 * (3.0 + 1.25 * x));
}
double CoeficienteE1(double x) {
  return 0.375 * x * (1.0 + 0.25 * x * (1.0 + 0.46875 * x));
}
double CoeficienteE2(double x) {
  return 0.05859375 * x * x * (1.0 + 0.75 * x);
}
double CoeficienteE3(double x) {
  return x * x * x * (35.0 / 3072.0);
}
double CoeficienteE4(double x) {
  return std::sqrt(std::pow(1.0 + x, 1.0 + x) * std::pow(1.0 - x, 1.0 - x));
}

double LongitudArcoMeridiano(double e0, double e1, double e2, double e3, double phi) {
  return e0 * phi - e1 * std::sin(2.0 * phi) + e2 * std::sin(4.0 * phi) - e3 * std::sin(6.0 * phi);
}

double FactorM(double e, double senoPhi, double cosenoPhi) {
  const double con = e * senoPhi;
  return cosenoPhi / std::sqrt(1.0 - con * con);
}

double FactorQ(double e, double senoPhi, double cosenoPhi) {
  (void)cosenoPhi;  // kept for the GCTP argument order
  if (e <= 1.0e-7) return 2.0 * senoPhi;
  const double con = e * senoPhi;
  return (1.0 - e * e) *
         (senoPhi / (1.0 - con * con) - (0.5 / e) * std::log((1.0 - con) / (1.0 + con)));
}

double FactorT(double e, double phi, double senoPhi) {
  const double con = e * senoPhi;
  return std::tan(0.5 * (kMedioPi - phi)) / std::pow((1.0 - con) / (1.0 + con), 0.5 * e);
}

double LatitudDesdeQ(double e, double q, int* error) {
  double phi = std::asin(0.5 * q);
  if (e < 1.0e-10) return phi;
  const double es = e * e;
  for (int i = 1; i <= 25; ++i) {
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    const double con = e * s;
    const double com = 1.0 - con * con;
    const double delta = 0.5 * com * com / c *
                         (q / (1.0 - es) - s / com + 0.5 / e * std::log((1.0 - con) / (1.0 + con)));
    phi += delta;
    if (std::abs(delta) <= 1e-7) return phi;
  }
  if (error != nullptr) *error = 1;
  return -1.0;
}

double LatitudDesdeT(double e, double t, int* error) {
  const double medioE = 0.5 * e;
  double phi = kMedioPi - 2.0 * std::atan(t);
  for (int i = 0; i <= 15; ++i) {
    const double con = e * std::sin(phi);
    const double delta =
        kMedioPi - 2.0 * std::atan(t * std::pow((1.0 - con) / (1.0 + con), medioE)) - phi;
    phi += delta;
    if (std::abs(delta) <= 1e-10) return phi;
  }
  if (error != nullptr) *error = 2;
  return 2.0;
}

double LatitudDesdeArco(double ml, double e0, double e1, double e2, double e3, int* error) {
  double phi = ml;
  for (int i = 0; i < 15; ++i) {
    const double delta =
        (ml + e1 * std::sin(2.0 * phi) - e2 * std::sin(4.0 * phi) + e3 * std::sin(6.0 * phi)) / e0 -
        phi;
    phi += delta;
    if (std::abs(delta) <= 1e-10) {
      if (error != nullptr) *error = 0;
      return phi;
    }
  }
  if (error != nullptr) *error = 3;
  return 3.0;
}

int LatitudPoliconica(double es, double e0, double e1, double e2, double e3, double a, double b,
                      double* c, double* phi) {
  *phi = a;
  for (int i = 0; i < 15; ++i) {
    const double s = std::sin(*phi);
    const double tanPhi = std::tan(*phi);
    *c = tanPhi * std::sqrt(1.0 - es * s * s);
    const double s2 = std::sin(2.0 * *phi);
    const double c2 = std::cos(2.0 * *phi);
    const double c4 = std::cos(4.0 * *phi);
    const double c6 = std::cos(6.0 * *phi);
    const double ml = LongitudArcoMeridiano(e0, e1, e2, e3, *phi);
    const double mlp = e0 - 2.0 * e1 * c2 + 4.0 * e2 * c4 - 6.0 * e3 * c6;
    const double con1 = 2.0 * ml + *c * (ml * ml + b) - 2.0 * a * (*c * ml + 1.0);
    const double con2 = es * s2 * (ml * ml + b - 2.0 * a * ml) / (2.0 * *c);
    const double con3 = 2.0 * (a - ml) * (*c * mlp - 2.0 / s2) - 2.0 * mlp;
    const double delta = con1 / (con2 + con3);
    *phi += delta;
    if (std::abs(delta) <= 1e-10) return 0;
  }
  return 4;
}
