#include "legacy/computations/ConversionesEje.h"

#include <cmath>
#include <cstring>

#include "alignment/Eje.h"
#include "core/CuadrosMensaje.h"

namespace {

constexpr double TOL_PK = 0.0001;  // metres: two chainages are the same

}  // namespace

int PksIguales(const RegElementoEjeEdicion& a, const RegElementoEjeEdicion& b) {
  return std::fabs(a.pk - b.pk) < TOL_PK ? 1 : 0;
}

int PkMayor(const RegElementoEjeEdicion& a, const RegElementoEjeEdicion& b) {
  return a.pk > b.pk ? 1 : 0;
}

int PkMenor(const RegElementoEjeEdicion& a, const RegElementoEjeEdicion& b) {
  return a.pk < b.pk ? 1 : 0;
}

int CompararPk(const void* a, const void* b) {
  const auto& x = *static_cast<const RegElementoEjeEdicion*>(a);
  const auto& y = *static_cast<const RegElementoEjeEdicion*>(b);
  if (PkMayor(x, y)) return 1;
  if (PkMenor(x, y)) return -1;
  return 0;
}

int CEje::CargarDesdeRegistrosEje(int n, const RegElementoEje* registros,
                                  int recalcularLongitudes) {
  FijarNumElementos(0);
  for (int i = 0; i < n; ++i) {
    RegElementoEjeEdicion r;
    r.Limpiar();
    ConvertirElementoEjeAEdicion(&r, &registros[i]);
    Anadir(r);
  }
  if (recalcularLongitudes) CalcularLongitudesDesdePks();
  AsignarTiposElementos();
  CerrarConRecta();
  return 1;
}

int CEje::CopiarARegistrosEje(RegElementoEje* destino, int capacidad) {
  int n = ObtenerNumElementos();
  if (capacidad < n) {
    MostrarMensajeError("Error");
    n = capacidad > 0 ? capacidad : 0;
  }
  for (int i = 0; i < n; ++i) ConvertirElementoEdicionAEje(ObtenerElemento(i), &destino[i]);
  return n;
}

int CEje::CopiarAVectorRegistrosEje(CVectorBloques<RegElementoEje>* destino) {
  destino->FijarNumElementos(0);
  const int n = ObtenerNumElementos();
  for (int i = 0; i < n; ++i) {
    RegElementoEje r;
    ConvertirElementoEdicionAEje(ObtenerElemento(i), &r);
    destino->Anadir(r);
  }
  return n;
}

void CEje::AnadirTramo(double pk1, double pk2) {
  RegElementoEjeEdicion r;
  r.Limpiar();
  r.pk = pk1;
  Anadir(r);
  r.pk = pk2;
  Anadir(r);
}

double CEje::ObtenerPkInicial() {
  return ObtenerElemento(0)->pk;
}

double CEje::ObtenerPkFinal() {
  const RegElementoEjeEdicion* r = ObtenerElemento(ObtenerNumElementos() - 1);
  return r->pk + r->longitud;
}

double CEje::ObtenerLongitudTotal() {
  double total = 0.0;
  for (int i = 0; i < ObtenerNumElementos(); ++i) total += ObtenerElemento(i)->longitud;
  return total;
}

int CEje::TieneClotoides() {
  for (int i = 0; i < ObtenerNumElementos(); ++i) {
    if (ObtenerElemento(i)->parametro > 0.0) return 1;
  }
  return 0;
}
