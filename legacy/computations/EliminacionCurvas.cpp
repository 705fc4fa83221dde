// Taking a curve out of the alignment of records (CEje) and leaving the vertex where its two
// tangents meet; the records before and after the curve are lengthened or shortened so that
// the alignment runs through the vertex, and the chainages are re-chained from the first.
// Each edit either succeeds (1) or leaves every record as it was (0).
//
// Defined here for CEje:
//   EliminarArcoSimple(i, siguiente): arc i, between two records, replaced by its two
//     tangents. Between two straights the one before runs on to the vertex and the one
//     after starts there. Beside a curve, the arc becomes the straight from its start to the
//     vertex and the straight after it starts at the vertex (a curve after it keeps its
//     place, with a straight from the vertex to its start put before it). A clothoid after
//     the arc that starts at the arc's radius would become another curve: refused. When the
//     record after the arc is the end record, a copy of it keeps the end. *siguiente = i on
//     success, else -1.
//   EliminarCurvaConTransiciones(i): the straight - clothoid - arc - clothoid - straight or
//     straight - clothoid - clothoid - straight group found at i, i - 1 or i - 2
//     (BuscarInicioCurvaConTransiciones) replaced by its vertex: the straight before ends
//     there and the straight after runs from there to its own end. Refused when the
//     straight after ends the list (its end is not known).
//   EliminarCurva(i, siguiente): the curve holding element i (an arc with or without its
//     clothoids; on a straight, the simple arc before it) replaced by the vertex of the
//     tangents at its start and at its end; a curve that starts the list begins with a
//     straight to the vertex, one that ends before the end record keeps that record by a
//     copy. *siguiente = the first record after the vertex on success, else -1.
// A record that starts at the vertex takes a height interpolated by chainage between the
// records around it.
#include <cmath>

#include "alignment/Eje.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "legacy/computations/GeometriaRegistros.h"
#include "legacy/computations/RespaldoEje.h"
#include "legacy/computations/Utilidades.h"

namespace {

constexpr double LARGO_CONSTRUCCION = 1000.0;  // metres: the second point of a tangent line

RegPunto3D Inicio(CEje& eje, int k) {
  return legado::PuntoDe(*eje.ObtenerElemento(k));
}

void HacerRecta(RegElementoEjeEdicion* r) {
  r->tipo = TIPO_REGISTRO_RECTA;
  r->radio = 0.0;
  r->parametro = 0.0;
}

// A straight record from p with that azimuth and length; every other field 0.
RegElementoEjeEdicion Recta(const RegPunto3D& p, double azimut, double longitud) {
  RegElementoEjeEdicion r;
  r.Limpiar();
  legado::FijarPuntoDe(&r, p);
  r.azimut = NormalizarAngulo(azimut);
  r.longitud = longitud;
  return r;
}

// The chainages re-chained from the first the alignment had and the height of the record
// at the vertex.
void Rematar(CEje& eje, double pk0, int registroEnVertice) {
  eje.CalcularPksDesdeLongitudes(pk0);
  InterpolarCotaPorPk(&eje, registroEnVertice);
}

int ArcoSimple(CEje& eje, int i, int* siguiente) {
  const int n = eje.ObtenerNumElementos();
  if (i <= 0 || i >= n - 1 || !eje.EsArco(i)) return 0;
  const double pk0 = eje.ObtenerPkInicial();
  const RegPunto3D si = Inicio(eje, i);
  const RegPunto3D sSiguiente = Inicio(eje, i + 1);
  RegPunto3D v{};
  if (!eje.EsRecta(i - 1) || !eje.EsRecta(i + 1)) {
    if (!IntersectarTangentesRegistros(*eje.ObtenerElemento(i), *eje.ObtenerElemento(i + 1), &v))
      return 0;
    // The clothoid would lose the radius it starts from.
    if (eje.EsClotoide(i + 1) && eje.RadioInicialElemento(i + 1) != 0.0) return 0;
    const bool finalDespues = i + 1 == n - 1;
    if (!DuplicarRegistroFinal(&eje, i + 1)) return 0;
    // The end record becomes the straight from the vertex to the end.
    if (finalDespues) HacerRecta(eje.ObtenerElemento(i + 1));
    RegElementoEjeEdicion* arco = eje.ObtenerElemento(i);
    HacerRecta(arco);
    arco->longitud = legado::DistanciaPlana(si, v);
    int enVertice = i + 1;
    if (eje.EsRecta(i + 1)) {
      RegElementoEjeEdicion* despues = eje.ObtenerElemento(i + 1);
      legado::FijarPuntoDe(despues, v);
      despues->longitud = legado::DistanciaPlana(v, Inicio(eje, i + 2));
    } else {
      eje.InsertarElemento(i + 1, Recta(v, eje.ObtenerElemento(i + 1)->azimut,
                                        legado::DistanciaPlana(v, sSiguiente)));
      if (eje.ObtenerNumElementos() == n) return 0;
    }
    *siguiente = i;
    Rematar(eje, pk0, enVertice);
    return 1;
  }
  const RegElementoEjeEdicion& arco = *eje.ObtenerElemento(i);
  const RegElementoEjeEdicion& despues = *eje.ObtenerElemento(i + 1);
  if (!IntersectarRectas(si, legado::PuntoEnAzimut(si, arco.azimut, LARGO_CONSTRUCCION), sSiguiente,
                         legado::PuntoEnAzimut(sSiguiente, despues.azimut, LARGO_CONSTRUCCION), 0,
                         0, &v))
    return 0;
  if (!DuplicarRegistroFinal(&eje, i + 1)) return 0;
  eje.ObtenerElemento(i - 1)->longitud += legado::DistanciaPlana(si, v);
  RegElementoEjeEdicion* recta = eje.ObtenerElemento(i + 1);
  legado::FijarPuntoDe(recta, v);
  recta->longitud += legado::DistanciaPlana(v, sSiguiente);
  eje.EliminarElementos(i, 1);
  *siguiente = i;
  Rematar(eje, pk0, i);
  return 1;
}

int CurvaConTransiciones(CEje& eje, int i) {
  const int b = eje.BuscarInicioCurvaConTransiciones(i);
  if (b < 1) return 0;
  const double pk0 = eje.ObtenerPkInicial();
  // The straight after the curve: after the exit clothoid, or after the second clothoid of
  // a pair.
  const int recta = eje.EsClotoide(b + 1) ? b + 2 : b + 3;
  if (recta + 1 >= eje.ObtenerNumElementos()) return 0;
  RegPunto3D v{};
  if (!IntersectarRectas(Inicio(eje, b - 1), Inicio(eje, b), Inicio(eje, recta),
                         Inicio(eje, recta + 1), 0, 0, &v))
    return 0;
  const double azimut = eje.ObtenerElemento(recta)->azimut;
  const RegPunto3D fin = Inicio(eje, recta + 1);
  RegElementoEjeEdicion* nueva = eje.ObtenerElemento(b);
  legado::FijarPuntoDe(nueva, v);
  HacerRecta(nueva);
  nueva->azimut = azimut;
  nueva->longitud = legado::DistanciaPlana(v, fin);
  eje.EliminarElementos(b + 1, recta - b);
  eje.ObtenerElemento(b - 1)->longitud = legado::DistanciaPlana(Inicio(eje, b - 1), v);
  Rematar(eje, pk0, b);
  return 1;
}

int Curva(CEje& eje, int i, int* siguiente) {
  if (eje.EsRecta(i)) {
    if (eje.EsClotoide(i - 1) || eje.EsClotoide(i + 1)) return 0;
    if (eje.EsArco(i - 1) && !eje.EsClotoide(i - 2)) return ArcoSimple(eje, i - 1, siguiente);
    return 0;
  }
  if (!eje.EsArco(i) && !eje.EsClotoide(i)) return 0;
  const double pk0 = eje.ObtenerPkInicial();
  RegPunto3D t1{}, t2{};
  double az1 = 0.0, az2 = 0.0;
  int i1 = 0, i2 = 0;
  if (!eje.BuscarInicioCurva(&t1, &az1, &i1, i) || !eje.BuscarFinCurva(&t2, &az2, &i2, i)) return 0;
  RegPunto3D v{};
  if (!IntersectarRectas(t1, legado::PuntoEnAzimut(t1, az1, LARGO_CONSTRUCCION), t2,
                         legado::PuntoEnAzimut(t2, az2 + 200.0, LARGO_CONSTRUCCION), 0, 0, &v))
    return 0;
  const double d1 = legado::DistanciaPlana(t1, v);
  const double d2 = legado::DistanciaPlana(v, t2);
  // The record after the curve exists (BuscarFinCurva); an end record is kept by a copy
  // before it is moved to the vertex.
  const bool rectaDespues = eje.EsRecta(i2 + 1);
  if (rectaDespues && !DuplicarRegistroFinal(&eje, i2 + 1)) return 0;
  // Before the curve: the straight runs on to the vertex, or the curve's first record
  // becomes that straight.
  if (i1 > 0 && eje.EsRecta(i1 - 1)) {
    eje.ObtenerElemento(i1 - 1)->longitud += d1;
  } else {
    RegElementoEjeEdicion* r = eje.ObtenerElemento(i1);
    HacerRecta(r);
    r->longitud = d1;
    ++i1;
  }
  // After it: the straight starts at the vertex, or a straight from the vertex is put in.
  if (rectaDespues) {
    RegElementoEjeEdicion* r = eje.ObtenerElemento(i2 + 1);
    legado::FijarPuntoDe(r, v);
    r->longitud += d2;
  } else if (i1 == i2 + 1) {
    const int antes = eje.ObtenerNumElementos();
    eje.InsertarElemento(i1, Recta(v, az2, d2));
    if (eje.ObtenerNumElementos() == antes) return 0;
  } else {
    RegElementoEjeEdicion* r = eje.ObtenerElemento(i2);
    legado::FijarPuntoDe(r, v);
    HacerRecta(r);
    r->azimut = NormalizarAngulo(az2);
    r->longitud = d2;
    --i2;
  }
  const int k = i2 - i1 + 1;
  if (k > 0) eje.EliminarElementos(i1, k);
  *siguiente = i1;
  Rematar(eje, pk0, i1);
  return 1;
}

}  // namespace

int CEje::EliminarArcoSimple(int i, int* siguiente) {
  *siguiente = -1;
  CRespaldoEje respaldo(this);
  int k = -1;
  if (!respaldo.Valido() || !ArcoSimple(*this, i, &k)) return respaldo.Rechazar();
  respaldo.Confirmar();
  *siguiente = k;
  return 1;
}

int CEje::EliminarCurvaConTransiciones(int i) {
  CRespaldoEje respaldo(this);
  if (!respaldo.Valido() || !CurvaConTransiciones(*this, i)) return respaldo.Rechazar();
  respaldo.Confirmar();
  return 1;
}

int CEje::EliminarCurva(int i, int* siguiente) {
  *siguiente = -1;
  CRespaldoEje respaldo(this);
  int k = -1;
  if (!respaldo.Valido() || !Curva(*this, i, &k)) return respaldo.Rechazar();
  respaldo.Confirmar();
  *siguiente = k;
  return 1;
}
