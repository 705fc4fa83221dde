/*
 * Reduces each code layer to a small record of its last line, then compares fresh records with
 * saved ones to find the segments that a new point drew. EstadoCapasCodigo has to run before the
 * point is added and SegmentosNuevosCapas after it. Both build their records through Estado, so
 * the two sides are compared on the same terms.
 */
#include "collection/LineasCodigoVista.h"

#include "planview/Polilinea.h"

namespace {

const CPolilinea* UltimaLinea(const RegCapaCodigo& capa) {
  if (!capa.lineas || capa.lineas->ObtenerNumElementos() == 0) return nullptr;
  return capa.lineas->ConsultarElementoExistente(capa.lineas->ObtenerNumElementos() - 1);
}

RegEstadoCapaCodigo Estado(const RegCapaCodigo& capa) {
  RegEstadoCapaCodigo e;
  e.codigo = capa.codigo;
  const CPolilinea* linea = UltimaLinea(capa);
  // A layer without lines keeps the zero counts, so its first line later shows up as a change.
  if (!linea) return e;
  e.lineas = capa.lineas->ObtenerNumElementos();
  e.vertices = linea->ObtenerNumElementos();
  if (e.vertices > 0) {
    const RegVertice* v = linea->ConsultarElementoExistente(e.vertices - 1);
    e.x = v->X;
    e.y = v->Y;
  }
  e.cerrada = e.vertices >= 2 && linea->EstaCerrada();
  return e;
}

bool Igual(const RegEstadoCapaCodigo& a, const RegEstadoCapaCodigo& b) {
  // Coordinates are compared exactly, with no tolerance: a last vertex that moves at all marks the
  // layer as changed.
  return a.codigo == b.codigo && a.lineas == b.lineas && a.vertices == b.vertices && a.x == b.x && a.y == b.y &&
         a.cerrada == b.cerrada;
}

}  // namespace

std::vector<RegEstadoCapaCodigo> EstadoCapasCodigo(const CVectorBloques<RegCapaCodigo>& capas) {
  std::vector<RegEstadoCapaCodigo> estado;
  for (int i = 0; i < capas.ObtenerNumElementos(); ++i) {
    estado.push_back(Estado(*capas.ConsultarElementoExistente(i)));
  }
  return estado;
}

std::vector<RegSegmentoCodigo> SegmentosNuevosCapas(const std::vector<RegEstadoCapaCodigo>& antes,
                                                    const CVectorBloques<RegCapaCodigo>& capas) {
  std::vector<RegSegmentoCodigo> segmentos;
  for (int i = 0; i < capas.ObtenerNumElementos(); ++i) {
    const RegCapaCodigo& capa = *capas.ConsultarElementoExistente(i);
    const RegEstadoCapaCodigo ahora = Estado(capa);
    const CPolilinea* linea = UltimaLinea(capa);
    if (!linea || ahora.vertices < 2) continue;
    // Layers are matched by code, not by index: a new layer may have been sorted in.
    bool cambiada = true;
    for (const RegEstadoCapaCodigo& previo : antes) {
      if (previo.codigo == ahora.codigo) cambiada = !Igual(previo, ahora);
    }
    if (!cambiada) continue;
    const int n = ahora.vertices;
    auto punto = [&](int k) { return linea->ConsultarElementoExistente(k)->Punto(); };
    // For a closed line A, B, C, A (n = 4) this adds B-C and the next statement adds C-A.
    if (ahora.cerrada && n >= 4) segmentos.push_back({i, punto(n - 3), punto(n - 2)});
    segmentos.push_back({i, punto(n - 2), punto(n - 1)});
  }
  return segmentos;
}
