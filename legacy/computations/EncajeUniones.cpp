// Joint refits of the element list ("encaje"): gaps between straights and arcs are
// closed by moving their meeting point, then direction changes are removed by refitting
// arcs, joint by joint, smallest error first, in passes. Every refit runs on a working
// copy, which replaces the alignment's elements only when the final check passes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Eje.h"
#include "alignment/GeometriaPlanaGons.h"
#include "alignment/Recta.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "core/Registro.h"
#include "legacy/computations/Utilidades.h"

namespace {

constexpr double PI_ENCAJE = 3.14159265358979323846;
// A joined straight may not run back on itself: its new direction must not be within
// this many gons of the reverse of the old one.
constexpr double TOL_SENTIDO_OPUESTO = 5.0;
// Joint errors are taken smallest first; only those below this value count.
constexpr double ERROR_INICIAL = 100000000.0;

double LeerToleranciaDistancia() {
  return RegParametroReal(PARAM_TOLERANCIA_DISTANCIA).ObtenerValor();
}
double LeerToleranciaAngular() {
  return RegParametroReal(PARAM_TOLERANCIA_ANGULAR).ObtenerValor();
}
// A negative count of passes means none.
int LeerPasadas() {
  const int n = RegParametroEntero(PARAM_ITERACIONES_ENCAJE).ObtenerValor();
  return n < 0 ? 0 : n;
}

// The joints of one pass in the order they are fitted: those whose error exceeds the
// tolerance (and lies below 100000000), smallest error first, the earlier joint first on
// equal errors. The list is not recomputed within a pass, so one sort gives the order in
// which picking the smallest remaining error would take them.
std::vector<int> OrdenDeUniones(CVectorBloques<double>* errores, double tolerancia) {
  std::vector<int> orden;
  for (int i = 0; i < errores->ObtenerNumElementos(); ++i) {
    const double e = *errores->ObtenerElemento(i);
    if (e > tolerancia && e < ERROR_INICIAL) orden.push_back(i);
  }
  std::stable_sort(orden.begin(), orden.end(), [errores](int a, int b) {
    return *errores->ObtenerElemento(a) < *errores->ObtenerElemento(b);
  });
  return orden;
}

// Joint code: 1 arc / 2 clothoid / 0 straight before, plus 3 arc / 6 clothoid after.
int CodigoUnion(const CElementoEje* a, const CElementoEje* b) {
  auto valor = [](const CElementoEje* e, int arco, int clotoide) {
    return e->ObtenerTipo() == TIPO_ELEMENTO_ARCO       ? arco
           : e->ObtenerTipo() == TIPO_ELEMENTO_CLOTOIDE ? clotoide
                                                        : 0;
  };
  return valor(a, 1, 2) + valor(b, 3, 6);
}

}  // namespace

void CEjeElementos::AdoptarElementos(CEjeElementos* copia) {
  const int n = ObtenerNumElementos();
  if (copia->ObtenerNumElementos() != n) return;
  for (int i = 0; i < n; ++i) {
    CElementoEje** propio = ObtenerElemento(i);
    CElementoEje** ajeno = copia->ObtenerElemento(i);
    (*ajeno)->FijarPk((*propio)->ObtenerPk());
    (*ajeno)->FijarMarcas((*propio)->ObtenerMarcas());
    CElementoEje* t = *propio;
    *propio = *ajeno;
    *ajeno = t;
    (*propio)->eje = this;
    (*ajeno)->eje = copia;
  }
  if (copia->modificado) modificado = 1;
}

int CEjeElementos::Encajar() {
  CEjeElementos copia(*this);
  if (!copia.EncajarDistancias() || !copia.EncajarAngulos()) return 0;
  AdoptarElementos(&copia);
  return 1;
}

int CEjeElementos::EncajarDistancias() {
  return EncajarEnCopia(&CEjeElementos::CalcularErroresDistancia,
                        &CEjeElementos::EncajarUnionDistancia, 1, LeerToleranciaDistancia());
}

int CEjeElementos::EncajarAngulos() {
  return EncajarEnCopia(&CEjeElementos::CalcularErroresAngulares,
                        &CEjeElementos::EncajarUnionAngular, 0, LeerToleranciaAngular());
}

int CEjeElementos::EncajarEnCopia(ErroresUniones errores, EncajeUnion encajar, int ultimoDecide,
                                  double tolerancia) {
  CEjeElementos copia(*this);
  copia.Pasadas(errores, encajar, ultimoDecide, tolerancia, LeerPasadas());
  CVectorBloques<double> lista;
  if ((copia.*errores)(&lista, tolerancia) != 0) return 0;
  AdoptarElementos(&copia);
  return 1;
}

int CEjeElementos::Pasadas(ErroresUniones errores, EncajeUnion encajar, int ultimoDecide,
                           double tolerancia, int pasadas) {
  CVectorBloques<double> lista;
  for (int pasada = 0; pasada < pasadas; ++pasada) {
    if ((this->*errores)(&lista, tolerancia) == 0) return 1;
    int ultimo = 0, alguno = 0;
    for (int k : OrdenDeUniones(&lista, tolerancia)) {
      const int r = (this->*encajar)(k);
      if (r < 0) continue;
      ultimo = r;
      alguno |= r;
    }
    if (!(ultimoDecide ? ultimo : alguno)) return 0;
  }
  return 1;
}

int CEjeElementos::EncajarUnionDistancia(int k) {
  CElementoEje* a = Elemento(k);
  CElementoEje* b = Elemento(k + 1);
  switch (CodigoUnion(a, b)) {
    case 0:
      return EncajarRectas(static_cast<CRecta*>(a), static_cast<CRecta*>(b));
    case 3:
      return EncajarRectaArco(static_cast<CRecta*>(a), static_cast<CArco*>(b));
    case 1: {
      // Arc then straight: fitted as straight then arc the other way round.
      a->Invertir();
      b->Invertir();
      const int r = EncajarRectaArco(static_cast<CRecta*>(b), static_cast<CArco*>(a));
      a->Invertir();
      b->Invertir();
      return r;
    }
    case 4:
      return EncajarArcos(static_cast<CArco*>(a), static_cast<CArco*>(b));
    default:  // a clothoid: left as it is
      return -1;
  }
}

int CEjeElementos::EncajarUnionAngular(int k) {
  int hecho = 0;
  for (int indice : {k, k + 1})
    if (Elemento(indice)->ObtenerTipo() == TIPO_ELEMENTO_ARCO && EncajarArcoAngular(indice, k))
      hecho = 1;
  return hecho;
}

int CEjeElementos::EncajarArcoAngular(int indice, int k) {
  auto* arco = static_cast<CArco*>(Elemento(indice));
  if (indice == 0) {
    // The first arc keeps its start and ends where element 1 starts, in its direction:
    // built backwards from there, then turned round.
    const CElementoEje* siguiente = Elemento(1);
    if (!arco->DefinirPorDosPuntosYAzimut(PuntoInicialDe(siguiente), PuntoInicialDe(arco),
                                          NormalizarAngulo(siguiente->ObtenerAzimut() + 200.0)))
      return 0;
    arco->Invertir();
    return 1;
  }
  if (indice == k + 1 && indice == ObtenerNumElementos() - 1) {
    const CElementoEje* anterior = Elemento(k);
    return arco->DefinirPorDosPuntosYAzimut(PuntoFinalDe(anterior), PuntoFinalDe(arco),
                                            anterior->AzimutFinal());
  }
  return ModificarRadio(arco->ObtenerRadioRegistro(), arco, 0);
}

int CEjeElementos::EncajarRectas(CRecta* r1, CRecta* r2) {
  RegPunto3D i;
  if (!r1->IntersectarLineas(r2, &i)) return 0;
  const RegPunto3D a = r1->ObtenerExtremoInicial();
  const RegPunto3D b = r2->ObtenerExtremoFinal();
  if (AzimutesOpuestos(CalcularAzimut(a, i), r1->ObtenerAzimut(), TOL_SENTIDO_OPUESTO) ||
      AzimutesOpuestos(CalcularAzimut(i, b), r2->ObtenerAzimut(), TOL_SENTIDO_OPUESTO))
    return 0;
  r1->FijarExtremos(a, i);
  r2->FijarExtremos(i, b);
  return 1;
}

int CEjeElementos::EncajarRectaArco(CRecta* recta, CArco* arco) {
  const RegPunto3D p = PuntoFinalDe(arco);
  const RegPunto3D centro = arco->ObtenerCentro();
  RegPunto3D cortes[2];
  if (!arco->IntersectarCirculoConRecta(recta->ObtenerExtremoInicial(),
                                        recta->ObtenerExtremoFinal(), cortes)) {
    // The straight misses the circle: it keeps its direction and ends at the foot of
    // the centre; the arc keeps its centre and takes the radius that touches it there.
    RegPunto3D pie;
    recta->ProyectarPunto(&centro, &pie);
    recta->FijarPuntoFinal(pie);
    return arco->DefinirPorCentroYPuntos(centro, legado::DistanciaPlana(centro, pie), pie, p);
  }
  const RegPunto3D fin = recta->ObtenerExtremoFinal();
  const RegPunto3D& q =
      legado::DistanciaPlana(cortes[1], fin) < legado::DistanciaPlana(cortes[0], fin) ? cortes[1]
                                                                                      : cortes[0];
  const double azimutInicial = arco->ObtenerAzimut();
  recta->FijarPuntoFinal(q);
  return arco->DefinirPorDosPuntosYAzimut(q, p, azimutInicial);
}

int CEjeElementos::EncajarArcos(CArco* a1, CArco* a2) {
  CArco c1, c2;
  c1.DefinirCircunferencia(a1->ObtenerCentro(), a1->ObtenerRadioAbsoluto());
  c2.DefinirCircunferencia(a2->ObtenerCentro(), a2->ObtenerRadioAbsoluto());
  CVectorBloques<RegPunto3D> cortes;
  const int n = c1.IntersectarConArco(&c2, &cortes);
  if (n == 0) return 0;
  const RegPunto3D fin1 = PuntoFinalDe(a1);
  const RegPunto3D inicio1 = PuntoInicialDe(a1);
  const RegPunto3D inicio2 = PuntoInicialDe(a2);
  const RegPunto3D fin2 = PuntoFinalDe(a2);
  RegPunto3D i = *cortes.ObtenerElemento(0);
  if (n > 1) {
    const RegPunto3D j = *cortes.ObtenerElemento(1);
    auto suma = [&](const RegPunto3D& x) {
      return legado::DistanciaPlana(x, fin1) + legado::DistanciaPlana(x, inicio2);
    };
    if (suma(j) < suma(i)) i = j;
  }
  // Each arc takes the shorter way round its centre.
  auto redefinir = [](CArco* arco, const RegPunto3D& desde, const RegPunto3D& hasta) {
    const RegPunto3D centro = arco->ObtenerCentro();
    const double r = arco->ObtenerRadioAbsoluto();
    if (!arco->DefinirPorCentroYPuntos(centro, r, desde, hasta)) return 0;
    if (arco->CalcularBarrido() > PI_ENCAJE)
      return arco->DefinirPorCentroYPuntos(centro, -r, desde, hasta);
    return 1;
  };
  return redefinir(a1, inicio1, i) && redefinir(a2, i, fin2) ? 1 : 0;
}
