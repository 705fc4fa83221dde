#include "legacy/computations/PasosPk.h"

#include <cmath>

#include "alignment/RectasAngulos.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "legacy/computations/Utilidades.h"
#include "project/RegistrosFichero.h"

namespace {

constexpr double MARGEN_SINGULAR = 0.01;  // metres: a boundary this near pk is passed over
constexpr double PASO_MINIMO = 0.0001;    // metres: a smaller step is no step
constexpr double PROLONGACION = 100.0;    // metres beyond the segment's own length

// The grid chainage of index k.
double Marca(double origen, double paso, double k) {
  return origen + k * paso;
}

// The smallest index k >= 0 whose grid chainage is at or above t (estricto: above t). The
// index comes from a division; the comparisons then settle the last unit, so the answer is
// that of stepping the grid one chainage at a time.
double PrimerIndice(double origen, double paso, double t, bool estricto) {
  auto cumple = [&](double k) {
    const double v = Marca(origen, paso, k);
    return estricto ? v > t : v >= t;
  };
  if (cumple(0.0)) return 0.0;
  double k = estricto ? std::floor((t - origen) / paso) + 1.0 : std::ceil((t - origen) / paso);
  if (!(k >= 1.0)) k = 1.0;
  // At most a unit or two off; past 2^53 steps the grid no longer resolves anyway.
  for (int i = 0; i < 2 && k > 1.0 && cumple(k - 1.0); ++i) k -= 1.0;
  for (int i = 0; i < 2 && !cumple(k); ++i) k += 1.0;
  return k;
}

bool HayRejilla(int n, double paso) {
  return n >= 1 && paso > 0.0;
}

// The singular chainage nearest pk beyond the margin in the direction `adelante`.
double PkSingular(double pk, int n, const RegElementoEje* registros, CVectorBloques<double>* extras,
                  bool adelante) {
  const double limite = adelante ? pk + MARGEN_SINGULAR : pk - MARGEN_SINGULAR;
  const double ninguno = adelante ? SIN_PK_SINGULAR_SIGUIENTE : SIN_PK_SINGULAR_ANTERIOR;
  auto pasa = [&](double v) { return adelante ? v > limite : v < limite; };
  if (extras == nullptr || extras->ObtenerNumElementos() == 0) {
    // The records in their order, forward or backward.
    for (int k = 0; k < n; ++k) {
      const double v = registros[adelante ? k : n - 1 - k].pk;
      if (pasa(v)) return v;
    }
    return ninguno;
  }
  // Extra chainages and boundaries together: the nearest beyond the margin is the first of
  // the sorted list that passes (the last, going back).
  double mejor = ninguno;
  bool hallado = false;
  auto considerar = [&](double v) {
    if (!pasa(v)) return;
    if (!hallado || (adelante ? v < mejor : v > mejor)) mejor = v;
    hallado = true;
  };
  for (int k = 0; k < extras->ObtenerNumElementos(); ++k) considerar(*extras->ObtenerElemento(k));
  for (int k = 0; k < n; ++k) considerar(registros[k].pk);
  return mejor;
}

}  // namespace

double SiguienteMarcaPk(const RegElementoEje* registros, int n, double pk, double paso,
                        const double* origen) {
  if (!HayRejilla(n, paso)) return pk;
  const double o = origen ? *origen : registros[0].pk;
  const double ultimo = registros[n - 1].pk;
  // Stepping stops at the first grid chainage at or above pk or at or above the last one.
  double k = PrimerIndice(o, paso, pk < ultimo ? pk : ultimo, false);
  // The caller's origin itself is passed over when pk is that origin.
  if (k == 0.0 && origen != nullptr && pk == o && !(o >= ultimo)) k = 1.0;
  return Marca(o, paso, k);
}

double AnteriorMarcaPk(const RegElementoEje* registros, int n, double pk, double paso,
                       const double* origen) {
  if (!HayRejilla(n, paso)) return pk;
  const double o = origen ? *origen : registros[0].pk;
  const double primero = registros[0].pk;
  const double ultimo = registros[n - 1].pk;
  // Stepping from the origin stops at the first chainage above pk or at or above the last.
  double k = 0.0;
  if (o < ultimo) {
    const double sobrePk = PrimerIndice(o, paso, pk, true);
    const double sobreUltimo = PrimerIndice(o, paso, ultimo, false);
    k = sobrePk < sobreUltimo ? sobrePk : sobreUltimo;
    if (k < 1.0) k = 1.0;
  }
  const double w = Marca(o, paso, k - 1.0);
  const double anterior = w == pk ? Marca(o, paso, k - 2.0) : w;
  // Never before the first chainage (from the origin itself the step back would leave it).
  return anterior <= primero ? primero : anterior;
}

double SiguientePkSingular(double pk, int n, const RegElementoEje* registros,
                           CVectorBloques<double>* extras) {
  return PkSingular(pk, n, registros, extras, true);
}

double AnteriorPkSingular(double pk, int n, const RegElementoEje* registros,
                          CVectorBloques<double>* extras) {
  return PkSingular(pk, n, registros, extras, false);
}

namespace {

// The grid chainage a step forward from pk moves to: the first strictly above pk, but never
// beyond the first at or above the last chainage (from a grid chainage the next one; at
// that last one, pk itself: the end).
double MarcaAdelante(const RegElementoEje* registros, int n, double pk, double paso,
                     const double* origen) {
  if (!HayRejilla(n, paso)) return pk;
  const double o = origen ? *origen : registros[0].pk;
  const double ultimo = registros[n - 1].pk;
  const double sobrePk = PrimerIndice(o, paso, pk, true);
  const double sobreUltimo = PrimerIndice(o, paso, ultimo, false);
  const double m = Marca(o, paso, sobrePk < sobreUltimo ? sobrePk : sobreUltimo);
  return m > pk ? m : pk;
}

}  // namespace

double SiguientePkEje(const RegElementoEje* registros, int n, double pk, int detenerEnSingulares,
                      double paso, CVectorBloques<double>* extras, const double* origen) {
  const bool conRejilla = paso >= PASO_MINIMO;
  if (!detenerEnSingulares) return conRejilla ? MarcaAdelante(registros, n, pk, paso, origen) : pk;
  const double s = SiguientePkSingular(pk, n, registros, extras);
  if (s == SIN_PK_SINGULAR_SIGUIENTE) return pk;
  if (!conRejilla) return s;
  const double m = MarcaAdelante(registros, n, pk, paso, origen);
  return m > pk && m < s ? m : s;
}

double AnteriorPkEje(const RegElementoEje* registros, int n, double pk, int detenerEnSingulares,
                     double paso, CVectorBloques<double>* extras, const double* origen) {
  const bool conRejilla = paso >= PASO_MINIMO;
  if (!detenerEnSingulares)
    return conRejilla ? AnteriorMarcaPk(registros, n, pk, paso, origen) : pk;
  const double s = AnteriorPkSingular(pk, n, registros, extras);
  if (s == SIN_PK_SINGULAR_ANTERIOR) return pk;
  if (!conRejilla) return s;
  const double m = AnteriorMarcaPk(registros, n, pk, paso, origen);
  return m > s ? m : s;
}

double RedondearAMultiplo(double origen, double valor, double paso) {
  if (paso == 0.0) return valor;
  if (valor < 0.0) return -RedondearAMultiplo(origen, -valor, -paso);
  const double p = std::fabs(paso);
  // The remainder taken towards minus infinity, so that a value below the origin still
  // rounds to the grid (the C remainder keeps the sign of what it divides).
  double resto = std::fmod(valor - origen, p);
  if (resto < 0.0) resto += p;
  return paso > 0.0 ? valor + p - resto : valor - resto;
}

RegElementoEje* CrearEjeRectaProlongada(RegElementoEje* registros, const RegPunto3D& a,
                                        const RegPunto3D& b) {
  const double e = legado::DistanciaPlana(a, b) + PROLONGACION;
  const double haciaB = CalcularAzimut(a, b);
  RegPunto3D s = legado::PuntoEnAzimut(a, CalcularAzimut(b, a), e);
  RegPunto3D f = legado::PuntoEnAzimut(b, haciaB, e);
  s.Z = f.Z = 0.0;
  const double largo = legado::DistanciaPlana(s, f);
  registros[0] = RegElementoEje{TIPO_REGISTRO_RECTA, 0.0, s.X, s.Y, 0.0, haciaB, 0.0, 0.0, largo};
  registros[1] = RegElementoEje{TIPO_REGISTRO_RECTA, largo, f.X, f.Y, 0.0, haciaB, 0.0, 0.0, 0.0};
  return registros;
}

void FijarLongitudDesdeRegistroAnterior(RegElementoEje* registro, const char* ficheroEje, int i) {
  if (i == 0) {
    registro->longitud = 0.0;
    return;
  }
  RegElementoEje anterior;
  if (LeerRegistro(ficheroEje, TIPO_FICHERO_EJE, &anterior, i - 1))
    registro->longitud = registro->pk - anterior.pk;
}

int ProyeccionEnSegmento(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& p,
                         double tolerancia) {
  if (std::fabs(a.X - b.X) < PASO_MINIMO) {
    const double menor = a.Y < b.Y ? a.Y : b.Y;
    const double mayor = a.Y < b.Y ? b.Y : a.Y;
    return menor - tolerancia < p.Y && p.Y < mayor + tolerancia ? 1 : 0;
  }
  const double m = PendienteRecta(a, b);
  RegPunto3D pie{p.X, a.Y, 0.0};
  if (m != 0.0) {
    pie.X = (p.X + m * (p.Y - a.Y) + m * m * a.X) / (1.0 + m * m);
    pie.Y = a.Y + m * (pie.X - a.X);
  }
  return legado::DistanciaPlana(a, pie) + legado::DistanciaPlana(b, pie) <=
                 legado::DistanciaPlana(a, b) + tolerancia
             ? 1
             : 0;
}

void ProyectarPuntoDesdeInicio(const RegPunto3D& a, const RegPunto3D& b, const RegPunto3D& p,
                               RegPunto3D* pie) {
  const double h = DistanciaPuntoRecta(&a, &b, &p);
  const double w = legado::DistanciaPlana(a, p);
  const double s = std::sqrt(std::fabs(w * w - h * h));
  const double largo = legado::DistanciaPlana(a, b);
  if (largo > 0.0) {
    InterpolarPunto(&a, &b, s / largo, pie);
  } else {
    *pie = p;
  }
}
