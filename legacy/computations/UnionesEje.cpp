// Joint checks of the element list: the per-joint azimuth and distance errors, the three
// checks, the combined check that collects the faulty joints, and the ordering of loose
// elements. Tolerances come from the registry (section "Eje") at every call.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "alignment/Eje.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/GeometriaPlana.h"
#include "core/Registro.h"
#include "core/Textos.h"
#include "legacy/computations/DiscontinuidadAzimut.h"
#include "legacy/computations/Utilidades.h"

namespace {

constexpr double GON_POR_RADIAN_UNIONES = 200.0 / std::numbers::pi;
constexpr int MSG_CONTINUIDAD_RADIOS = 39;  // (0,9,39): "%d" "%d", the two elements

double ToleranciaAngular() {
  return RegParametroReal(PARAM_TOLERANCIA_ANGULAR).ObtenerValor();
}
double ToleranciaDistancia() {
  return RegParametroReal(PARAM_TOLERANCIA_DISTANCIA).ObtenerValor();
}

int AmbasRectas(const CElementoEje* a, const CElementoEje* b) {
  return a->ObtenerTipo() == TIPO_ELEMENTO_RECTA && b->ObtenerTipo() == TIPO_ELEMENTO_RECTA;
}

void AvisarContinuidad(int a, int b) {
  char texto[2 * MAX_LARGO_MENSAJE];
  std::snprintf(texto, sizeof texto, ObtenerMensaje(0, 9, MSG_CONTINUIDAD_RADIOS), a, b);
  MostrarMensajeError(texto);
}

}  // namespace

int CEjeElementos::CalcularErroresAngulares(CVectorBloques<double>* errores, double tolerancia) {
  errores->Vaciar();
  int faltas = 0;
  for (int i = 0; i + 1 < ObtenerNumElementos(); ++i) {
    const CElementoEje* a = Elemento(i);
    const CElementoEje* b = Elemento(i + 1);
    // Two straights at an angle are a vertex of the polygon, not a tangent error.
    if (AmbasRectas(a, b)) {
      errores->Anadir(0.0);
      continue;
    }
    const double fin = a->AzimutFinal();
    const double inicio = b->ObtenerAzimut();
    errores->Anadir(
        std::fabs(DiferenciaAngulosRadianes(fin * RADIAN_POR_GON, inicio * RADIAN_POR_GON)) *
        GON_POR_RADIAN_UNIONES);
    if (!AngulosIguales(fin, inicio, tolerancia)) ++faltas;
  }
  return faltas;
}

int CEjeElementos::CalcularErroresDistancia(CVectorBloques<double>* errores, double tolerancia) {
  errores->Vaciar();
  int faltas = 0;
  for (int i = 0; i + 1 < ObtenerNumElementos(); ++i) {
    const double d =
        legado::DistanciaPlana(PuntoFinalDe(Elemento(i)), PuntoInicialDe(Elemento(i + 1)));
    errores->Anadir(d);
    if (d > tolerancia) ++faltas;
  }
  return faltas;
}

int CEjeElementos::ComprobarAngulosUniones(int avisar) {
  CVectorBloques<double> errores;
  if (CalcularErroresAngulares(&errores, ToleranciaAngular()) == 0) return 1;
  if (avisar) ComprobarErroresEje();
  return 0;
}

int CEjeElementos::ComprobarDistanciasUniones(int avisar) {
  CVectorBloques<double> errores;
  if (CalcularErroresDistancia(&errores, ToleranciaDistancia()) == 0) return 1;
  if (avisar) ComprobarErroresEje();
  return 0;
}

int CEjeElementos::ComprobarRadiosUniones(int avisar) {
  const int n = ObtenerNumElementos();
  if (n == 0) return 0;
  char mensajePrimero[MAX_LARGO_MENSAJE + 1] = {};
  if (!Elemento(0)->EsValidoComoPrimero(mensajePrimero, sizeof mensajePrimero) && avisar) {
    MostrarMensajeError(mensajePrimero);
    return 0;
  }
  for (int i = 1; i + 1 < n; ++i) {
    if (!Elemento(i)->ContinuidadConAnterior(Elemento(i - 1))) {
      if (avisar) AvisarContinuidad(i, i + 1);
      return 0;
    }
    if (!Elemento(i)->ContinuidadConSiguiente(Elemento(i + 1))) {
      if (avisar) AvisarContinuidad(i + 1, i + 2);
      return 0;
    }
  }
  return 1;
}

int CEjeElementos::ComprobarErroresEje(CVectorBloques<RegDiscontinuidadAzimut>* quiebros,
                                       CVectorBloques<double>* huecos) {
  // The layer and colour the faulty joints are to be drawn with; read (and created
  // when missing) here, drawn by whoever shows the lists.
  CParametroRutaRelativa capa(PARAM_CAPA_ERROR_EJE);
  RegParametroEntero color(PARAM_COLOR_ERROR_EJE);
  (void)capa.ObtenerTexto();
  (void)color.ObtenerValor();
  if (quiebros != nullptr) quiebros->Vaciar();
  if (huecos != nullptr) huecos->Vaciar();

  const double tolAngular = ToleranciaAngular();
  int quiebrosHallados = 0;
  double pk = ObtenerPkInicial();
  for (int i = 0; i + 1 < ObtenerNumElementos(); ++i) {
    const CElementoEje* a = Elemento(i);
    const CElementoEje* b = Elemento(i + 1);
    pk += a->ObtenerLongitud();
    if (AmbasRectas(a, b) || AngulosIguales(a->AzimutFinal(), b->ObtenerAzimut(), tolAngular))
      continue;
    ++quiebrosHallados;
    if (quiebros != nullptr) {
      const RegPunto3D p = PuntoInicialDe(b);
      RegDiscontinuidadAzimut q{pk, b->ObtenerAzimut(), a->AzimutFinal(), 0.0, p.X, p.Y, p.Z};
      q.diferencia = DiferenciaAngulosRadianes(q.azimutFinal * RADIAN_POR_GON,
                                               q.azimutInicial * RADIAN_POR_GON) *
                     GON_POR_RADIAN_UNIONES;
      quiebros->Anadir(q);
    }
  }
  if (quiebrosHallados > 0) return 0;

  CVectorBloques<double> distancias;
  const double tolDistancia = ToleranciaDistancia();
  CalcularErroresDistancia(&distancias, tolDistancia);
  int huecosHallados = 0;
  pk = ObtenerPkInicial();
  for (int i = 0; i < distancias.ObtenerNumElementos(); ++i) {
    pk += Elemento(i)->ObtenerLongitud();
    if (*distancias.ObtenerElemento(i) <= tolDistancia) continue;
    ++huecosHallados;
    if (huecos != nullptr) huecos->Anadir(pk);
  }
  return huecosHallados == 0 ? 1 : 0;
}

int CEjeElementos::Ordenar(const RegPunto3D& p, double tolerancia, const char* aviso) {
  const int n = ObtenerNumElementos();
  if (n == 0 || EncadenarDesdePunto(p, tolerancia) != n) {
    DescartarAviso(aviso);
    estado = 0;
    return 0;
  }
  if (ComprobarAngulosUniones(0)) {
    estado = 1;
    return 1;
  }
  FijarPkElemento(0.0, Elemento(0));
  estado = ComprobarErroresEje();
  return estado;
}
