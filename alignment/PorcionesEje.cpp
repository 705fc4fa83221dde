#include "alignment/PorcionesEje.h"

#include <cmath>

#include "alignment/CalculosPk.h"
#include "alignment/Eje.h"
#include "alignment/FicheroEje.h"
#include "core/CalculosTopograficos.h"
#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"

namespace {

constexpr double TOL_PK = 0.0001;  // metres: two chainages are the same
// An arc turning through more than 0.995 pi radians is split: the projection measures
// the angle at the centre the shorter way round and must not meet half a turn.
constexpr double GIRO_MAXIMO_ARCO = 3.1258846903218442;
constexpr double DISTANCIA_SIN_VALOR = 1e8;  // no value of a list lies this far

// 1 when v lies within TOL_PK of a value of the list.
bool ContieneValor(CVectorBloques<double>* lista, double v) {
  for (int k = 0; k < lista->ObtenerNumElementos(); ++k) {
    if (std::fabs(*lista->ObtenerElemento(k) - v) < TOL_PK) return true;
  }
  return false;
}

// Appends v when it lies strictly between lo and hi and is not in the list yet.
void AnadirSiInterior(CVectorBloques<double>* lista, double v, double lo, double hi) {
  if (v > lo && v < hi && !ContieneValor(lista, v)) lista->Anadir(v);
}

// The index of the value nearest x (the first of equally near ones), -1 when none lies
// within DISTANCIA_SIN_VALOR.
int IndiceMasCercano(CVectorBloques<double>* lista, double x) {
  double mejor = DISTANCIA_SIN_VALOR;
  int c = -1;
  for (int k = 0; k < lista->ObtenerNumElementos(); ++k) {
    const double d = std::fabs(*lista->ObtenerElemento(k) - x);
    if (d < mejor) {
      mejor = d;
      c = k;
    }
  }
  return c;
}

}  // namespace

int GenerarListaPks(CVectorBloques<double>* lista, const char* ficheroEje, double pk1, double pk2,
                    double intervalo, int incluirElementos, CVectorBloques<double>* otros) {
  CVectorBloques<RegElementoEje> eje(128);
  if (!LeerRegistrosEjeEnVector(&eje, ficheroEje)) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 98));
    return 0;
  }
  lista->Vaciar();
  const int n = eje.ObtenerNumElementos();
  if (n > 0) {
    double lo = pk1 < pk2 ? pk1 : pk2;
    double hi = pk1 < pk2 ? pk2 : pk1;
    const bool descendente = !(pk1 < pk2);
    const double pkInicial = eje.ObtenerElemento(0)->pk;
    const double pkFinal = eje.ObtenerElemento(n - 1)->pk;
    if (lo < pkInicial) lo = pkInicial;
    if (hi > pkFinal) hi = pkFinal;

    // The span of the chainages (their difference, so that a span across chainage 0 is
    // not taken for an empty one).
    const double r = std::fabs(hi - lo);
    // An interval that would give more chainages than a list may hold is refused before
    // any is built (the binary rounding of a whole count is allowed for).
    if (intervalo > 0.0 && r >= TOL_PK &&
        !(std::floor(r / intervalo * (1.0 + 1e-9)) + 1.0 <= MAX_PKS_LISTA)) {
      MostrarAviso(ObtenerMensaje(2, 7, 98));
      return 0;
    }
    if (r > TOL_PK && intervalo <= 0.0) {
      lista->Anadir(lo);
      lista->Anadir(hi);
    } else if (r >= TOL_PK && intervalo > 0.0) {
      double c = lo;
      while (c <= hi) {
        if (lista->Anadir(c) < 0) break;
        if (std::fabs(c - hi) < TOL_PK) break;
        const double siguiente = c + intervalo;
        // The last value is hi; an interval too small to move c ends the list there too.
        c = (siguiente < hi && siguiente > c) ? siguiente : hi;
      }
    } else {
      lista->Anadir(lo);
    }

    if (incluirElementos) {
      for (int i = 0; i + 1 < n; ++i) AnadirSiInterior(lista, eje.ObtenerElemento(i)->pk, lo, hi);
      if (otros != nullptr) {
        for (int k = 0; k + 1 < otros->ObtenerNumElementos(); ++k)
          AnadirSiInterior(lista, *otros->ObtenerElemento(k), lo, hi);
      }
    }
    OrdenarListaValores(lista, descendente ? 1 : 0);
  }
  if (lista->ObtenerNumElementos() == 0) {
    MostrarMensajeError(ObtenerMensaje(0, 4, 99));
    return 0;
  }
  return 1;
}

int CrearEjeTransversal(RegElementoEje linea[2], double pk, double desplazamiento1,
                        double desplazamiento2, RegElementoEje* registros, int n) {
  RegPunto3D p1, p2;
  double azimut, radio;
  if (!CalcularPuntoEnPk(n, registros, pk, desplazamiento1, &p1, &azimut, &radio) ||
      !CalcularPuntoEnPk(n, registros, pk, desplazamiento2, &p2, &azimut, &radio)) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 1));
    return 0;
  }
  const double az = CalcularAzimut(p1, p2);
  linea[0] = RegElementoEje{TIPO_REGISTRO_RECTA,
                            desplazamiento1,
                            p1.X,
                            p1.Y,
                            0.0,
                            az,
                            0.0,
                            0.0,
                            std::fabs(desplazamiento1) + std::fabs(desplazamiento2)};
  linea[1] =
      RegElementoEje{TIPO_REGISTRO_RECTA, desplazamiento2, p2.X, p2.Y, 0.0, az, 0.0, 0.0, 0.0};
  return 1;
}

RegElementoEje* ProlongarEjeFactor(int* n, RegElementoEje* registros, int factor) {
  const int cuenta = *n;
  if (cuenta < 1 || registros == nullptr) return nullptr;
  RegElementoEje& ultimo = registros[cuenta - 1];
  const double a = factor * ultimo.pk;
  ultimo.longitud = a;
  auto* nuevo = static_cast<RegElementoEje*>(ReservarMemoria(cuenta + 2, sizeof(RegElementoEje)));
  if (nuevo == nullptr) return nullptr;
  const RegElementoEje& primero = registros[0];
  const double a0 = primero.azimut * RADIAN_POR_GON;
  nuevo[0] = RegElementoEje{TIPO_REGISTRO_RECTA,
                            primero.pk - a,
                            primero.x - a * std::sin(a0),
                            primero.y - a * std::cos(a0),
                            0.0,
                            primero.azimut,
                            0.0,
                            0.0,
                            a};
  for (int i = 0; i < cuenta; ++i) nuevo[i + 1] = registros[i];
  const double a1 = ultimo.azimut * RADIAN_POR_GON;
  nuevo[cuenta + 1] = RegElementoEje{TIPO_REGISTRO_RECTA,
                                     ultimo.pk + a,
                                     ultimo.x + a * std::sin(a1),
                                     ultimo.y + a * std::cos(a1),
                                     0.0,
                                     ultimo.azimut,
                                     0.0,
                                     0.0,
                                     0.0};
  *n = cuenta + 2;
  return nuevo;
}

RegElementoEje* ProlongarEje(int* n, RegElementoEje* registros) {
  return ProlongarEjeFactor(n, registros, 1);
}

void DividirArcosGrandes(CVectorBloques<RegElementoEje>* lista) {
  // Both halves of a split arc are examined in their turn (record i again, then i + 1),
  // so that every piece left turns through no more than the limit.
  for (int i = 0; i < lista->ObtenerNumElementos();) {
    const RegElementoEje e = *lista->ObtenerElemento(i);
    if (e.tipo != TIPO_REGISTRO_ARCO || !(std::fabs(e.radio) > TOL_PK) ||
        !(e.longitud / std::fabs(e.radio) > GIRO_MAXIMO_ARCO)) {
      ++i;
      continue;
    }
    const double mitad = e.longitud / 2.0;
    RegPunto3D p;
    double azimut, radio;
    // A middle off the alignment (a length longer than the records hold): left whole.
    if (!CalcularPuntoEnPkVector(lista, e.pk + mitad, 0.0, &p, &azimut, &radio)) {
      ++i;
      continue;
    }
    const RegElementoEje segunda{
        TIPO_REGISTRO_ARCO, e.pk + mitad, p.X, p.Y, p.Z, azimut, 0.0, radio, mitad};
    lista->InsertarElemento(i + 1, segunda);
    lista->ObtenerElemento(i)->longitud = mitad;
  }
}

double BuscarValorSiguiente(CVectorBloques<double>* lista, double x) {
  const int c = IndiceMasCercano(lista, x);
  if (c < 0) return *lista->ObtenerElemento(0);
  if (c + 1 < lista->ObtenerNumElementos()) return *lista->ObtenerElemento(c + 1);
  return *lista->ObtenerElemento(lista->ObtenerNumElementos() - 1);
}

double BuscarValorAnterior(CVectorBloques<double>* lista, double x) {
  const int c = IndiceMasCercano(lista, x);
  if (c <= 1) return *lista->ObtenerElemento(0);
  return *lista->ObtenerElemento(c - 1);
}
