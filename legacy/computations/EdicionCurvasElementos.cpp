// Radius and length edits of curves in the element list that keep the neighbours joined:
// a clothoid's radii (handed to the arc or clothoid pair it belongs to when the radii
// agree), an arc's length reached by searching the radius that gives it, and a
// clothoid's length.
#include <cmath>
#include <memory>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Eje.h"
#include "alignment/Recta.h"
#include "core/CalculosTopograficos.h"
#include "core/GeometriaPlana.h"
#include "core/Registro.h"
#include "legacy/computations/Utilidades.h"

namespace {

// Two radii agree when they differ by less than this (metres).
constexpr double TOL_RADIOS_IGUALES = 0.001;

// r keeps its size and takes the sign of q when the two are of opposite signs.
double AlinearRadio(double r, double q) {
  return Signo(r) == -Signo(q) ? Signo(q) * std::fabs(r) : r;
}

// The element takes the length with its end kept.
void AcortarDesdeInicio(CElementoEje* e, double longitud) {
  e->Invertir();
  e->FijarLongitud(longitud);
  e->Invertir();
}

int Iguales(double a, double b) {
  return std::fabs(a - b) < TOL_RADIOS_IGUALES;
}

int Iteraciones() {
  const int n = RegParametroEntero(PARAM_ITERACIONES_ENCAJE).ObtenerValor();
  return n < 0 ? 0 : n;
}

double ToleranciaDistancia() {
  return RegParametroReal(PARAM_TOLERANCIA_DISTANCIA).ObtenerValor();
}

}  // namespace

int CEjeElementos::RedefinirRadiosClotoide(double radioInicial, double radioFinal,
                                           CClotoide* clotoide) {
  const int i = BuscarIndice(clotoide);
  if (i < 0) return 0;
  const double l0 = clotoide->ObtenerLongitud();
  const double a0 = clotoide->AzimutEnDistancia(l0);
  const RegPunto3D p = PuntoInicialDe(clotoide);
  const double az = clotoide->ObtenerAzimut();
  const double rInicialAntes = clotoide->ObtenerRadioInicial();
  const double rFinalAntes = clotoide->ObtenerRadioFinal();
  const double parametro = clotoide->ObtenerParametro();
  if (!clotoide->Definir(p, az, radioInicial, radioFinal, parametro)) {
    // Radii that give no clothoid (no length, or a turn past half a circle).
    clotoide->Definir(p, az, rInicialAntes, rFinalAntes, parametro);
    return 0;
  }
  const double l1 = clotoide->ObtenerLongitud();
  ActualizarSiguientes(i, clotoide->AzimutEnDistancia(l1) - a0, l1 - l0);
  modificado = 1;
  return 1;
}

int CEjeElementos::ModificarRadioInicialClotoide(double radio, CClotoide* clotoide) {
  const int i = BuscarIndice(clotoide);
  if (i < 0) return 0;
  const double rs = clotoide->ObtenerRadioInicial();
  if (TipoElemento(i - 1) == TIPO_ELEMENTO_ARCO) {
    auto* arco = static_cast<CArco*>(Elemento(i - 1));
    return Iguales(arco->ObtenerRadioRegistro(), rs) ? ModificarRadio(radio, arco, 1) : 0;
  }
  if (TipoElemento(i - 1) == TIPO_ELEMENTO_CLOTOIDE) {
    auto* anterior = static_cast<CClotoide*>(Elemento(i - 1));
    return Iguales(anterior->ObtenerRadioFinal(), rs) ? ModificarRadioParClotoides(radio, anterior)
                                                      : 0;
  }
  return RedefinirRadiosClotoide(radio, AlinearRadio(clotoide->ObtenerRadioFinal(), radio),
                                 clotoide);
}

int CEjeElementos::ModificarRadioFinalClotoide(double radio, CClotoide* clotoide) {
  const int i = BuscarIndice(clotoide);
  if (i < 0) return 0;
  const double re = clotoide->ObtenerRadioFinal();
  if (TipoElemento(i + 1) == TIPO_ELEMENTO_ARCO) {
    auto* arco = static_cast<CArco*>(Elemento(i + 1));
    return Iguales(arco->ObtenerRadioRegistro(), re) ? ModificarRadio(radio, arco, 1) : 0;
  }
  if (TipoElemento(i + 1) == TIPO_ELEMENTO_CLOTOIDE) {
    auto* siguiente = static_cast<CClotoide*>(Elemento(i + 1));
    // Both changed or neither: the next one is tried on a copy of the list first.
    CEjeElementos prueba(*this);
    auto* k1 = static_cast<CClotoide*>(*prueba.ObtenerElemento(i));
    auto* k2 = static_cast<CClotoide*>(*prueba.ObtenerElemento(i + 1));
    if (!prueba.RedefinirRadiosClotoide(radio, AlinearRadio(k2->ObtenerRadioFinal(), radio), k2) ||
        !prueba.RedefinirRadiosClotoide(AlinearRadio(k1->ObtenerRadioInicial(), radio), radio, k1))
      return 0;
    RedefinirRadiosClotoide(radio, AlinearRadio(siguiente->ObtenerRadioFinal(), radio), siguiente);
    return RedefinirRadiosClotoide(AlinearRadio(clotoide->ObtenerRadioInicial(), radio), radio,
                                   clotoide);
  }
  return RedefinirRadiosClotoide(AlinearRadio(clotoide->ObtenerRadioInicial(), radio), radio,
                                 clotoide);
}

int CEjeElementos::ModificarRadioParClotoides(double radio, CClotoide* clotoide) {
  const int b = BuscarIndice(clotoide);
  if (b <= 0 || b + 2 >= ObtenerNumElementos()) return 0;
  if (TipoElemento(b - 1) != TIPO_ELEMENTO_RECTA || TipoElemento(b + 1) != TIPO_ELEMENTO_CLOTOIDE ||
      TipoElemento(b + 2) != TIPO_ELEMENTO_RECTA)
    return 0;
  return EncajarPar(b - 1, b + 2, radio, -1);
}

int CEjeElementos::ModificarRadioSegundaClotoide(double radio, CClotoide* clotoide) {
  const int b = BuscarIndice(clotoide);
  if (b < 1 || TipoElemento(b - 1) != TIPO_ELEMENTO_CLOTOIDE) return 0;
  return ModificarRadioParClotoides(radio, static_cast<CClotoide*>(Elemento(b - 1)));
}

namespace {

struct Extremo {
  double radio;
  double longitud;
};

// The working copy of elements i - 1, i, i + 1; its arc is element 1.
void CopiarEntorno(CEjeElementos* eje, int i, CEjeElementos* copia) {
  for (int j = i - 1; j <= i + 1; ++j) copia->Anadir((*eje->ObtenerElemento(j))->Clonar());
  copia->FijarPkInicial(0.0);
}

// The copy's arc refitted with the radius (absolute; the arc's own sign kept); its new
// length, or -1 when the refit fails.
double Probar(CEjeElementos* copia, int codigo, double signo, double radio) {
  if (!copia->EncajarArcoSinClotoides(codigo, 1, signo * radio)) return -1.0;
  return (*copia->ObtenerElemento(1))->ObtenerLongitud();
}

}  // namespace

int CEjeElementos::AjustarLongitudArco(int codigo, int i, double longitud) {
  if (i < 1 || i + 1 >= ObtenerNumElementos() || TipoElemento(i) != TIPO_ELEMENTO_ARCO) return 0;
  // The code must name the neighbours the arc has (straights or arcs): the refits cast
  // the neighbours by it.
  auto codigoDe = [](int tipo, int siArco) {
    return tipo == TIPO_ELEMENTO_ARCO ? siArco : tipo == TIPO_ELEMENTO_RECTA ? 0 : -10;
  };
  if (codigo != codigoDe(TipoElemento(i - 1), 1) + codigoDe(TipoElemento(i + 1), 3)) return 0;
  auto* arco = static_cast<CArco*>(Elemento(i));
  const double signo = arco->ObtenerRadioRegistro() < 0.0 ? -1.0 : 1.0;
  const double tolerancia = ToleranciaDistancia();
  const int iteraciones = Iteraciones();
  double respuesta = 0.0;
  if (codigo == 0) {
    if (TipoElemento(i - 1) != TIPO_ELEMENTO_RECTA || TipoElemento(i + 1) != TIPO_ELEMENTO_RECTA)
      return 0;
    CRecta r1(*static_cast<CRecta*>(Elemento(i - 1)));
    CRecta r2(*static_cast<CRecta*>(Elemento(i + 1)));
    CArco ajustado;
    if (!ajustado.EncajarPorLongitud(&r1, &r2, longitud, 1, 1)) return 0;
    respuesta = ajustado.ObtenerRadioAbsoluto();
  } else {
    const double l0 = arco->ObtenerLongitud();
    const double r0 = arco->ObtenerRadioAbsoluto();
    Extremo bajo{0.0, 0.0}, alto{r0, l0};
    const bool acortar = longitud < l0;
    if (!acortar) {
      // The high end: the radius widened in proportion to the length until the arc is
      // long enough, at most "IteracionesEncaje" times.
      bajo = {r0, l0};
      alto = {0.0, l0};
      CEjeElementos copia;
      CopiarEntorno(this, i, &copia);
      double r = r0, l = l0;
      for (int n = 0; l < longitud && n < iteraciones; ++n) {
        r *= longitud / l;
        const double nueva = Probar(&copia, codigo, signo, r);
        alto.radio = r;
        if (nueva < 0.0) {
          l = longitud + 1.0;
          alto.longitud = l;
          break;
        }
        l = nueva;
        alto.longitud = l;
      }
    }
    CEjeElementos copia;
    CopiarEntorno(this, i, &copia);
    for (int n = 0; n < iteraciones && bajo.longitud < longitud && longitud < alto.longitud &&
                    alto.longitud - bajo.longitud > tolerancia;
         ++n) {
      double r = bajo.radio + (alto.radio - bajo.radio) * (longitud - bajo.longitud) /
                                  (alto.longitud - bajo.longitud);
      if (r < std::fmin(bajo.radio, alto.radio) || r > std::fmax(bajo.radio, alto.radio))
        r = (bajo.radio + alto.radio) / 2.0;
      const double lr = Probar(&copia, codigo, signo, r);
      if (lr < 0.0) {
        const Extremo medio{(bajo.radio + alto.radio) / 2.0, (bajo.longitud + alto.longitud) / 2.0};
        (acortar ? bajo : alto) = medio;
        continue;
      }
      if (std::fabs(lr - longitud) < tolerancia) {
        respuesta = r;
        break;
      }
      (lr < longitud ? bajo : alto) = Extremo{r, lr};
    }
  }
  if (respuesta <= 0.0) return 0;
  return EncajarArcoSinClotoides(codigo, i, signo * respuesta);
}

int CEjeElementos::AjustarLongitudClotoide(int i, double longitud) {
  if (i < 1 || i + 1 >= ObtenerNumElementos() || TipoElemento(i) != TIPO_ELEMENTO_CLOTOIDE ||
      !(longitud > 0.0))
    return 0;
  const double tolDistancia = ToleranciaDistancia();
  const double tolAngular = RegParametroReal(PARAM_TOLERANCIA_ANGULAR).ObtenerValor();
  const int iteraciones = Iteraciones();
  // Working copies: the element before slides (its length changes, its start kept), the
  // clothoid of the new length follows its end and direction, and the element after is
  // met where the clothoid's end falls on it.
  std::unique_ptr<CElementoEje> anterior(Elemento(i - 1)->Clonar());
  std::unique_ptr<CClotoide> clotoide(static_cast<CClotoide*>(Elemento(i)->Clonar()));
  std::unique_ptr<CElementoEje> siguiente(Elemento(i + 1)->Clonar());
  clotoide->FijarLongitud(longitud);
  for (int n = 0; n < iteraciones; ++n) {
    clotoide->FijarPuntoYAzimut(PuntoFinalDe(anterior.get()), anterior->AzimutFinal());
    const RegPunto3D fin = PuntoFinalDe(clotoide.get());
    RegPunto3D pie;
    double s = 0.0;
    const int conPie = siguiente->ProyectarPunto(&fin, &pie);
    const int sobre = conPie && siguiente->ContienePunto(&pie, 0.0001, &s);
    const double hueco = conPie ? legado::DistanciaPlana(fin, pie) : 0.0;
    const double azimut = sobre ? siguiente->AzimutEnDistancia(s) : siguiente->ObtenerAzimut();
    if (conPie && hueco < tolDistancia &&
        AngulosIguales(clotoide->AzimutFinal(), azimut, tolAngular)) {
      // Found: the element before, the clothoid and the element after (from the foot)
      // take their new geometry.
      Elemento(i - 1)->FijarLongitud(anterior->ObtenerLongitud());
      auto* propia = static_cast<CClotoide*>(Elemento(i));
      propia->FijarLongitud(longitud);
      propia->FijarPuntoYAzimut(PuntoFinalDe(Elemento(i - 1)), Elemento(i - 1)->AzimutFinal());
      if (sobre) AcortarDesdeInicio(Elemento(i + 1), siguiente->ObtenerLongitud() - s);
      RecalcularPks(i - 1);
      modificado = 1;
      return 1;
    }
    // Short of the element after: lengthen the one before by the gap; past it: shorten.
    const double cambio = sobre ? -hueco : hueco;
    const double nueva = anterior->ObtenerLongitud() + cambio;
    if (!(nueva > 0.0001) || nueva == anterior->ObtenerLongitud()) return 0;
    anterior->FijarLongitud(nueva);
  }
  return 0;
}
