// Whole-list operations on the alignment of records (CEje): joining a record to the one
// before it when both continue the same geometry, cutting the list down to the records that
// cover a chainage range, reversing the direction of travel, and checking that consecutive
// elements join with the same azimuth.
//
// Defined here for CEje:
//   UnirConAnterior(i): record i joined to record i - 1 (their lengths summed, record i
//     gone) when both are straights of the same azimuth, arcs of the same radius with the
//     second starting at the first's end azimuth, or clothoids of the same parameter along
//     which the curvature keeps changing the same way (the joined clothoid ends at the
//     second's end radius). Record 0 goes without a test; the last record (the end) is
//     dropped. 1 done, 0 refused (nothing changed). Chainages and points are not changed.
//   RecortarEntrePks(pk1, pk2): the records before the one that holds pk1 and after the
//     first one beyond pk2 go; nothing else changes. Returns the alignment.
//   InvertirSentido: the alignment run the other way: each element starts at the former
//     end, with its azimuth turned by 200 gons and its radii negated; the chainages start
//     at the former first chainage.
//   ComprobarTangencia(rupturas): at every joint where a curve takes part, the end azimuth
//     of the element before (ObtenerAzimutFinal) against the start azimuth of the one after
//     within 0.0001 gon; 1 when all agree, else 0 with every break handed in the list (when
//     given; it is emptied first).
// Azimuths are gons; radii positive turning right, a clothoid's the one at its end.
#include <cmath>

#include "alignment/Eje.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "legacy/computations/DiscontinuidadAzimut.h"
#include "legacy/computations/GeometriaRegistros.h"

namespace {

constexpr double TOL_UNION = 0.0001;  // gons between azimuths; metres between radii and parameters

// The curvature of a radius (0 infinite).
double Curvatura(double radio) {
  return radio == 0.0 ? 0.0 : 1.0 / radio;
}

int ContinuanLaGeometria(CEje& eje, int i) {
  const RegElementoEjeEdicion& a = *eje.ObtenerElemento(i - 1);
  const RegElementoEjeEdicion& b = *eje.ObtenerElemento(i);
  if (a.tipo != b.tipo) return 0;
  switch (a.tipo) {
    case TIPO_REGISTRO_RECTA:
      return std::fabs(DiferenciaAngularReducida(a.azimut - b.azimut)) <= TOL_UNION;
    case TIPO_REGISTRO_ARCO: {
      if (std::fabs(a.radio - b.radio) > TOL_UNION || a.radio == 0.0) return 0;
      const double fin = NormalizarAngulo(a.azimut + a.longitud / a.radio * GON_POR_RADIAN);
      return AngulosIguales(fin, b.azimut, TOL_UNION);
    }
    case TIPO_REGISTRO_CLOTOIDE: {
      if (std::fabs(a.parametro - b.parametro) > TOL_UNION) return 0;
      // One spiral: the curvature goes on changing the way it did (an entry clothoid and
      // the exit clothoid after it share a parameter but are two spirals).
      const double k0 = Curvatura(eje.RadioInicialElemento(i - 1));
      const double k1 = Curvatura(a.radio);
      const double k2 = Curvatura(b.radio);
      return (k1 - k0) * (k2 - k1) >= 0.0 ? 1 : 0;
    }
    default:
      return 0;
  }
}

}  // namespace

int CEje::UnirConAnterior(int i) {
  const int n = ObtenerNumElementos();
  if (i < 0 || i >= n) return 0;
  if (i == 0) {
    EliminarElementos(0, 1);
    return 1;
  }
  if (i == n - 1) {
    FijarNumElementos(i);
    return 1;
  }
  if (!ContinuanLaGeometria(*this, i)) return 0;
  RegElementoEjeEdicion* anterior = ObtenerElemento(i - 1);
  const RegElementoEjeEdicion& propio = *ObtenerElemento(i);
  anterior->longitud += propio.longitud;
  if (anterior->tipo == TIPO_REGISTRO_CLOTOIDE) anterior->radio = propio.radio;
  EliminarElementos(i, 1);
  return 1;
}

CEje& CEje::RecortarEntrePks(double pk1, double pk2) {
  int k = -1;
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    if (ObtenerElemento(i)->pk >= pk1) {
      k = i;
      break;
    }
  }
  // The record that holds pk1 comes first.
  if (k >= 2) EliminarElementos(0, k - 1);
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    if (ObtenerElemento(i)->pk > pk2) {
      FijarNumElementos(i + 1);
      break;
    }
  }
  return *this;
}

void CEje::InvertirSentido() {
  const int n = ObtenerNumElementos();
  if (n == 0) return;
  const double pkPrimero = ObtenerElemento(0)->pk;
  const double pkUltimo = ObtenerElemento(n - 1)->pk;
  CVectorBloques<RegElementoEjeEdicion> invertido(128);
  for (int i = 0; i < n; ++i) {
    // Record i's point starts the reversed element that ended there, element i - 1.
    RegElementoEjeEdicion r = *ObtenerElemento(i);
    r.pk = pkUltimo - r.pk;
    if (i == 0) {
      r.tipo = TIPO_REGISTRO_RECTA;
      r.azimut = r.azimut + 200.0;
      r.radio = 0.0;
      r.parametro = 0.0;
    } else {
      const RegElementoEjeEdicion& e = *ObtenerElemento(i - 1);
      r.tipo = e.tipo;
      r.parametro = e.parametro;
      switch (e.tipo) {
        case TIPO_REGISTRO_ARCO:
          r.azimut =
              e.azimut + (e.radio == 0.0 ? 0.0 : e.longitud / e.radio * GON_POR_RADIAN) + 200.0;
          r.radio = -e.radio;
          break;
        case TIPO_REGISTRO_CLOTOIDE:
          // The reversed clothoid ends at the radius the element started from.
          r.azimut = r.azimut + 200.0;
          r.radio = -RadioInicialElemento(i - 1);
          break;
        default:
          r.azimut = e.azimut + 200.0;
          r.radio = e.radio;
          break;
      }
    }
    r.azimut = NormalizarAngulo(r.azimut);
    if (invertido.Anadir(r) < 0) return;
  }
  for (int i = 0; i < n; ++i) *ObtenerElemento(i) = *invertido.ObtenerElemento(n - 1 - i);
  CalcularLongitudesDesdePks();
  CalcularPksDesdeLongitudes(pkPrimero);
  ObtenerElemento(n - 1)->longitud = 0.0;
}

int CEje::ComprobarTangencia(CVectorBloques<RegDiscontinuidadAzimut>* rupturas) {
  if (rupturas) rupturas->FijarNumElementos(0);
  int encontradas = 0;
  for (int i = 0; i + 1 < ObtenerNumElementos(); ++i) {
    if (EsRecta(i) && EsRecta(i + 1)) continue;
    const double fin = ObtenerAzimutFinal(i);
    const RegElementoEjeEdicion& siguiente = *ObtenerElemento(i + 1);
    if (AngulosIguales(fin, siguiente.azimut, TOL_UNION)) continue;
    ++encontradas;
    if (rupturas == nullptr) continue;
    RegDiscontinuidadAzimut r;
    r.pk = siguiente.pk;
    r.azimutInicial = siguiente.azimut;
    r.azimutFinal = fin;
    r.diferencia =
        DiferenciaAngulosRadianes(fin * RADIAN_POR_GON, siguiente.azimut * RADIAN_POR_GON) *
        GON_POR_RADIAN;
    r.x = siguiente.x;
    r.y = siguiente.y;
    r.z = siguiente.z;
    rupturas->Anadir(r);
  }
  return encontradas == 0 ? 1 : 0;
}
