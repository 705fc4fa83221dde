// Sampling an alignment of records (CEje) at regular chainages into a second list: records
// at pk0, pk0 + step, ... up to the last chainage, on a line parallel to the axis at an
// offset (positive to the right), with a step of their own on curves and, on request, the
// element starts added. The result is sorted by chainage, each record with its length to
// the next (the last 0) and a type from its radius and parameter (0 straight when both are
// 0, 2 clothoid with a parameter, else 1 arc).
//
// Defined here for CEje:
//   MuestrearPorPk(destino, pk1, pk2, paso, pasoCurvas, desplazamiento, incluirInicios,
//     redondearInicio): 0 with the target untouched for a source of fewer than 2 records;
//     otherwise the target is emptied, then 0 for a step or curve step of 0 (their
//     magnitudes are used), for limits that are no numbers, or for more than
//     MAX_MUESTRAS_EJE samples. With redondearInicio sampling starts at pk1 rounded down
//     to a multiple of the step (towards 0 for a negative pk1). Each chainage is computed
//     from its index (no drift: the last one is reached), a chainage past pk2 by binary
//     rounding only counting as pk2. A sample lies in the element i with
//     pk(i) <= pk < pk(i) + length(i); its record takes the point at the offset, the
//     axis's tangent azimuth there, the radius there with the element's hand (a clothoid
//     ending at an infinite radius takes the hand of the record before) and the element's
//     parameter. With two steps, straights are sampled at the step and curves at the curve
//     step. An element start between the limits is added as a copy of its record at its
//     offset point, with the radius the element starts at, unless a record lies within
//     0.0001 of its chainage.
#include <cmath>
#include <set>
#include <vector>

#include "alignment/CalculosPk.h"
#include "alignment/Eje.h"
#include "core/CalculosTopograficos.h"
#include "legacy/computations/ConversionesEje.h"
#include "legacy/computations/Utilidades.h"

namespace {

constexpr int MAX_MUESTRAS_EJE = 1000000;  // records of one sampling: 72 MB

constexpr double TOL_PK = 0.0001;  // metres: the same chainage

// The element that holds a chainage, as CEje::IndiceElementoEnPk finds it (the first i
// with pk(i) <= pk < pk(i) + length(i)): by halving when the starts and ends both grow
// along the list, record by record otherwise.
class CBuscadorElemento {
 public:
  explicit CBuscadorElemento(CEje& eje) {
    for (int i = 0; i < eje.ObtenerNumElementos(); ++i) {
      const RegElementoEjeEdicion& r = *eje.ObtenerElemento(i);
      inicios.push_back(r.pk);
      finales.push_back(r.pk + r.longitud);
      if (i > 0 && (inicios[i] < inicios[i - 1] || finales[i] < finales[i - 1])) ordenado = false;
    }
  }
  int Buscar(double pk) const {
    const int n = static_cast<int>(inicios.size());
    if (!ordenado) {
      for (int i = 0; i < n; ++i) {
        if (inicios[i] <= pk && pk < finales[i]) return i;
      }
      return -1;
    }
    // No element before the first whose end lies beyond pk holds it; none after it either
    // when that one starts beyond pk.
    int bajo = 0, alto = n;
    while (bajo < alto) {
      const int medio = (bajo + alto) / 2;
      if (finales[medio] > pk) {
        alto = medio;
      } else {
        bajo = medio + 1;
      }
    }
    return bajo < n && inicios[bajo] <= pk ? bajo : -1;
  }

 private:
  std::vector<double> inicios;
  std::vector<double> finales;
  bool ordenado = true;
};

// The number of chainages pk0 + k paso (k from 0) that do not pass pk2, allowing for binary
// rounding; -1 when more than the bound.
int ContarMuestras(double pk0, double paso, double pk2) {
  const double margen = 1e-9 * (std::fabs(pk2) > 1.0 ? std::fabs(pk2) : 1.0);
  const double cociente = std::floor((pk2 + margen - pk0) / paso);
  if (cociente < 0.0) return 0;
  if (!(cociente < MAX_MUESTRAS_EJE)) return -1;
  return static_cast<int>(cociente) + 1;
}

double PkMuestra(double pk0, double paso, int k, double pk2) {
  const double pk = pk0 + k * paso;
  return pk > pk2 ? pk2 : pk;
}

struct Muestreo {
  CEje& eje;
  std::vector<RegElementoEje> registros;  // the source in layout A, for the point computation
  double desplazamiento;
  CEje* destino;

  int Punto(double pk, double d, RegPunto3D* p, double* azimut, double* radio) {
    return CalcularPuntoEnPk(static_cast<int>(registros.size()), registros.data(), pk, d, p, azimut,
                             radio);
  }

  // The record of the sample at chainage pk in element i.
  void Anadir(double pk, int i) {
    RegPunto3D p{};
    double azimut = 0.0, radio = 0.0;
    if (!Punto(pk, desplazamiento, &p, &azimut, &radio)) return;
    const RegElementoEjeEdicion& e = *eje.ObtenerElemento(i);
    // A clothoid into an infinite radius turns the way the record before it does.
    const double mano = e.tipo == TIPO_REGISTRO_CLOTOIDE && e.radio == 0.0
                            ? (i > 0 ? eje.ObtenerElemento(i - 1)->radio : 0.0)
                            : e.radio;
    RegElementoEjeEdicion r;
    r.Limpiar();
    r.pk = pk;
    legado::FijarPuntoDe(&r, p);
    r.radio = std::fabs(radio) * Signo(mano);
    r.parametro = e.parametro;
    // The direction of travel: the axis's tangent azimuth (at an offset the point
    // computation gives the direction across the axis).
    RegPunto3D eje0{};
    double radioEje = 0.0;
    if (desplazamiento == 0.0 || Punto(pk, 0.0, &eje0, &azimut, &radioEje)) r.azimut = azimut;
    destino->Anadir(r);
  }
};

}  // namespace

int CEje::MuestrearPorPk(CEje* destino, double pk1, double pk2, double paso, double pasoCurvas,
                         double desplazamiento, int incluirInicios, int redondearInicio) {
  const int n = ObtenerNumElementos();
  if (n < 2) return 0;
  destino->FijarNumElementos(0);
  const double p = std::fabs(paso);
  const double q = std::fabs(pasoCurvas);
  if (!(p > 0.0) || !(q > 0.0) || !std::isfinite(pk1) || !std::isfinite(pk2) ||
      !std::isfinite(desplazamiento))
    return 0;
  const double pk0 = redondearInicio ? pk1 - std::fmod(pk1, paso) : pk1;
  const bool dosPasos = p != q;
  const int muestras = ContarMuestras(pk0, p, pk2);
  const int muestrasCurvas = dosPasos ? ContarMuestras(pk0, q, pk2) : 0;
  if (muestras < 0 || muestrasCurvas < 0 || muestras + muestrasCurvas > MAX_MUESTRAS_EJE) return 0;

  Muestreo m{*this, std::vector<RegElementoEje>(n), desplazamiento, destino};
  for (int i = 0; i < n; ++i) ConvertirElementoEdicionAEje(ObtenerElemento(i), &m.registros[i]);
  const CBuscadorElemento buscador(*this);
  for (int k = 0; k < muestras; ++k) {
    const double pk = PkMuestra(pk0, p, k, pk2);
    const int i = buscador.Buscar(pk);
    if (i >= 0 && (!dosPasos || EsRecta(i))) m.Anadir(pk, i);
  }
  for (int k = 0; k < muestrasCurvas; ++k) {
    const double pk = PkMuestra(pk0, q, k, pk2);
    const int i = buscador.Buscar(pk);
    if (i >= 0 && !EsRecta(i)) m.Anadir(pk, i);
  }
  destino->Ordenar(CompararPk);
  if (incluirInicios) {
    // The samples' chainages (sorted) and the starts added so far, for the 0.0001 test.
    std::set<double> tomados;
    for (int j = 0; j < destino->ObtenerNumElementos(); ++j)
      tomados.insert(destino->ObtenerElemento(j)->pk);
    for (int i = 0; i < n; ++i) {
      const RegElementoEjeEdicion& e = *ObtenerElemento(i);
      if (e.pk < pk1 || e.pk > pk2) continue;
      auto cerca = tomados.lower_bound(e.pk - TOL_PK);
      if (cerca != tomados.end() && *cerca < e.pk + TOL_PK) continue;
      RegPunto3D punto{};
      double azimut, radio;
      if (!m.Punto(e.pk, desplazamiento, &punto, &azimut, &radio)) continue;
      RegElementoEjeEdicion r = e;
      legado::FijarPuntoDe(&r, punto);
      if (e.tipo == TIPO_REGISTRO_CLOTOIDE)
        r.radio = e.radio == 0.0 && i > 0 ? ObtenerElemento(i - 1)->radio : 0.0;
      if (destino->Anadir(r) >= 0) tomados.insert(e.pk);
    }
    destino->Ordenar(CompararPk);
  }
  const int total = destino->ObtenerNumElementos();
  for (int j = 0; j < total; ++j) {
    RegElementoEjeEdicion* r = destino->ObtenerElemento(j);
    r->longitud = j + 1 < total ? destino->ObtenerElemento(j + 1)->pk - r->pk : 0.0;
    r->tipo = r->radio == 0.0 && r->parametro == 0.0 ? TIPO_REGISTRO_RECTA
              : r->parametro != 0.0                  ? TIPO_REGISTRO_CLOTOIDE
                                                     : TIPO_REGISTRO_ARCO;
  }
  return 1;
}
