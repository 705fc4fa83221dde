#include "legacy/computations/RespaldoEje.h"

#include <cstring>

CRespaldoEje::CRespaldoEje(CEje* eje) : eje(eje), copia(128), valido(1), confirmado(0) {
  const int n = eje->ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    RegElementoEjeEdicion r;
    std::memcpy(&r, eje->ObtenerElemento(i), sizeof r);
    if (copia.Anadir(r) < 0) {
      valido = 0;
      return;
    }
    // Padding included: a refused edit leaves the very bytes it found.
    std::memcpy(copia.ObtenerElemento(i), eje->ObtenerElemento(i), sizeof r);
  }
}

CRespaldoEje::~CRespaldoEje() {
  if (!confirmado) Rechazar();
}

int CRespaldoEje::Rechazar() {
  if (!valido || confirmado) return 0;
  const int n = copia.ObtenerNumElementos();
  // The list once held n records: its blocks for them are still allocated.
  while (eje->ObtenerNumElementos() < n)
    eje->Anadir(*copia.ObtenerElemento(eje->ObtenerNumElementos()));
  eje->FijarNumElementos(n);
  for (int i = 0; i < n; ++i)
    std::memcpy(eje->ObtenerElemento(i), copia.ObtenerElemento(i), sizeof(RegElementoEjeEdicion));
  confirmado = 1;
  return 0;
}

void InterpolarCotaPorPk(CEje* eje, int k) {
  const int n = eje->ObtenerNumElementos();
  if (k < 0 || k >= n || n < 2) return;
  RegElementoEjeEdicion* r = eje->ObtenerElemento(k);
  if (k == 0) {
    r->z = eje->ObtenerElemento(1)->z;
    return;
  }
  const RegElementoEjeEdicion* a = eje->ObtenerElemento(k - 1);
  if (k == n - 1) {
    r->z = a->z;
    return;
  }
  const RegElementoEjeEdicion* b = eje->ObtenerElemento(k + 1);
  const double tramo = b->pk - a->pk;
  r->z = tramo > 0.0 ? a->z + (b->z - a->z) * (r->pk - a->pk) / tramo : a->z;
}

int DuplicarRegistroFinal(CEje* eje, int k) {
  if (k != eje->ObtenerNumElementos() - 1) return 1;
  const RegElementoEjeEdicion fin = *eje->ObtenerElemento(k);
  return eje->Anadir(fin) < 0 ? 0 : 1;
}

int SustituirRegistrosEje(CEje* eje, CVectorBloques<RegElementoEjeEdicion>* nuevos) {
  const int antes = eje->ObtenerNumElementos();
  const int n = nuevos->ObtenerNumElementos();
  while (eje->ObtenerNumElementos() < n) {
    if (eje->Anadir(*nuevos->ObtenerElemento(eje->ObtenerNumElementos())) < 0) {
      eje->FijarNumElementos(antes);
      return 0;
    }
  }
  for (int i = 0; i < n; ++i) *eje->ObtenerElemento(i) = *nuevos->ObtenerElemento(i);
  eje->FijarNumElementos(n);
  return 1;
}
