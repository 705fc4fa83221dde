// The alignment of records (CEje) replaced by the alignment parallel to it at an offset
// (positive to the right of the direction of travel): straights moved sideways and meeting
// at the moved vertices, arcs kept on their centres with the radius R - d, and clothoids,
// which have no parallel clothoid, replaced by chains of straights through points of the
// offset line spaced by the setting "DistClotoide" (section "Eje", 0.001 to 100000 m,
// default 1). The chainages start at the first chainage the alignment had.
//
// Defined here for CEje:
//   CalcularEjeParalelo(d): the number of records of the new alignment; 0 with every record
//     as it was for an offset of 0, two moved straights that do not meet, an offset that
//     reaches an arc's centre (the arc would vanish or turn the other way), or a point that
//     lies off the alignment.
#include <cmath>
#include <vector>

#include "alignment/CalculosPk.h"
#include "alignment/Eje.h"
#include "alignment/GeometriaPlanaGons.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "core/Registro.h"
#include "legacy/computations/GeometriaRegistros.h"
#include "legacy/computations/RespaldoEje.h"
#include "legacy/computations/Utilidades.h"

namespace {

// A moved vertex and the new record that starts there.
struct VerticeDesplazado {
  double x;
  double y;
  int registro;
};

// The length of arc record j of the new list up to the start of record j + 1, about its
// centre, in the arc's sense.
double LongitudArco(const RegElementoEjeEdicion& r, const RegPunto3D& siguiente) {
  RegPunto3D centro{};
  if (!CalcularCentroArco(r, &centro)) return legado::DistanciaPlana(legado::PuntoDe(r), siguiente);
  double a1 = CalcularAzimut(centro, legado::PuntoDe(r));
  double a2 = CalcularAzimut(centro, siguiente);
  double barrido;
  if (r.radio > 0.0) {
    if (a2 < a1) a2 += 400.0;
    barrido = a2 - a1;
  } else {
    if (a1 < a2) a1 += 400.0;
    barrido = a1 - a2;
  }
  return std::fabs(barrido * RADIAN_POR_GON * r.radio);
}

}  // namespace

int CEje::CalcularEjeParalelo(double desplazamiento) {
  const double d = desplazamiento;
  if (d == 0.0 || !std::isfinite(d)) return 0;
  const double paso = RegParametroReal(PARAM_DIST_CLOTOIDE).ObtenerValor();
  const int n = ObtenerNumElementos();
  std::vector<RegElementoEje> registros(n);
  for (int i = 0; i < n; ++i) ConvertirElementoEdicionAEje(ObtenerElemento(i), &registros[i]);
  auto punto = [&](double pk, RegPunto3D* p) {
    double azimut, radio;
    return ::CalcularPuntoEnPk(n, registros.data(), pk, d, p, &azimut, &radio) != 0;
  };

  CVectorBloques<RegElementoEjeEdicion> nuevo(128);
  std::vector<VerticeDesplazado> vertices;
  for (int i = 0; i < n; ++i) {
    const RegElementoEjeEdicion& r = *ObtenerElemento(i);
    RegElementoEjeEdicion s = r;
    if (r.radio != 0.0 && r.parametro == 0.0) {
      s.radio = r.radio - d;
      // The offset must stay on the arc's side of its centre.
      if (i < n - 1 && Signo(s.radio) != Signo(r.radio)) return 0;
    }
    if (i < n - 2 && EsRecta(i) && EsRecta(i + 1) && r.azimut != ObtenerElemento(i + 1)->azimut) {
      RegPunto3D a1, b1, a2, b2, v;
      CalcularSegmentoParalelo(legado::PuntoDe(r), legado::PuntoDe(*ObtenerElemento(i + 1)), d, &a1,
                               &b1);
      CalcularSegmentoParalelo(legado::PuntoDe(*ObtenerElemento(i + 1)),
                               legado::PuntoDe(*ObtenerElemento(i + 2)), d, &a2, &b2);
      if (!IntersectarRectas(a1, b1, a2, b2, 0, 0, &v)) return 0;
      vertices.push_back({v.X, v.Y, nuevo.ObtenerNumElementos() + 1});
    }
    RegPunto3D p{};
    if (!punto(r.pk, &p)) return 0;
    legado::FijarPuntoDe(&s, p);
    s.parametro = 0.0;
    if (nuevo.Anadir(s) < 0) return 0;
    if (r.parametro == 0.0) continue;
    // The clothoid as points of the offset line; the next record's point closes the last
    // piece.
    for (int k = 1; k * paso < r.longitud; ++k) {
      if (!punto(r.pk + k * paso, &p)) return 0;
      legado::FijarPuntoDe(&s, p);
      if (nuevo.Anadir(s) < 0) return 0;
    }
  }
  for (const VerticeDesplazado& v : vertices) {
    RegElementoEjeEdicion* r = nuevo.ObtenerElemento(v.registro);
    r->x = v.x;
    r->y = v.y;
  }
  const int m = nuevo.ObtenerNumElementos();
  for (int j = 0; j + 1 < m; ++j) {
    RegElementoEjeEdicion* r = nuevo.ObtenerElemento(j);
    const RegPunto3D siguiente = legado::PuntoDe(*nuevo.ObtenerElemento(j + 1));
    if (r->tipo == TIPO_REGISTRO_CLOTOIDE) {
      r->tipo = TIPO_REGISTRO_RECTA;
      r->radio = 0.0;
      r->parametro = 0.0;
      r->azimut = CalcularAzimut(legado::PuntoDe(*r), siguiente);
    }
    r->longitud = r->tipo == TIPO_REGISTRO_ARCO
                      ? LongitudArco(*r, siguiente)
                      : legado::DistanciaPlana(legado::PuntoDe(*r), siguiente);
  }
  const double pkInicial = n > 0 ? ObtenerElemento(0)->pk : 0.0;
  if (!SustituirRegistrosEje(this, &nuevo)) return 0;
  CalcularPksDesdeLongitudes(pkInicial);
  return m;
}
