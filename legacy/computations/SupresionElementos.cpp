// Edits that take elements out of the element list and refit what remains so that the
// alignment stays continuous: removal by the element's kind and neighbours, removal that
// simply closes the gap, and the replacement of a run of elements by a plain vertex.
#include <cmath>
#include <memory>

#include "alignment/Arco.h"
#include "alignment/Clotoide.h"
#include "alignment/Eje.h"
#include "alignment/EnlaceClotoides.h"
#include "alignment/Recta.h"
#include "core/GeometriaPlana.h"
#include "legacy/computations/ParClotoides.h"
#include "legacy/computations/Utilidades.h"

void CEjeElementos::Destruir(int i) {
  delete Elemento(i);
  EliminarElementos(i, 1);
}

int CEjeElementos::EsUnionDeRectas(int i) {
  return i > 0 && i < ObtenerNumElementos() && TipoElemento(i - 1) == TIPO_ELEMENTO_RECTA &&
                 TipoElemento(i) == TIPO_ELEMENTO_RECTA
             ? 1
             : 0;
}

int CEjeElementos::EsClotoideDeVertice(int i) {
  const int recta = TIPO_ELEMENTO_RECTA, clotoide = TIPO_ELEMENTO_CLOTOIDE;
  if (TipoElemento(i) != clotoide) return 0;
  if (static_cast<CClotoide*>(Elemento(i))->EsCreciente())
    return TipoElemento(i - 1) == recta && TipoElemento(i + 1) == clotoide &&
                   TipoElemento(i + 2) == recta
               ? 1
               : 0;
  return TipoElemento(i + 1) == recta && TipoElemento(i - 1) == clotoide &&
                 TipoElemento(i - 2) == recta
             ? 1
             : 0;
}

int CEjeElementos::BuscarRectaAnterior(int i, int* recta, double* parametro) {
  *parametro = 0.0;
  if (TipoElemento(i - 1) == TIPO_ELEMENTO_RECTA) {
    *recta = i - 1;
    return 1;
  }
  if (TipoElemento(i - 1) != TIPO_ELEMENTO_CLOTOIDE) return 0;
  const auto* k = static_cast<CClotoide*>(Elemento(i - 1));
  *parametro = k->ObtenerParametro();
  if (k->ObtenerRadioInicial() != 0.0 || TipoElemento(i - 2) != TIPO_ELEMENTO_RECTA) return 0;
  *recta = i - 2;
  return 1;
}

int CEjeElementos::BuscarRectaSiguiente(int i, int* recta, double* parametro) {
  *parametro = 0.0;
  if (TipoElemento(i + 1) == TIPO_ELEMENTO_RECTA) {
    *recta = i + 1;
    return 1;
  }
  if (TipoElemento(i + 1) != TIPO_ELEMENTO_CLOTOIDE) return 0;
  const auto* k = static_cast<CClotoide*>(Elemento(i + 1));
  *parametro = k->ObtenerParametro();
  if (k->ObtenerRadioFinal() != 0.0 || TipoElemento(i + 2) != TIPO_ELEMENTO_RECTA) return 0;
  *recta = i + 2;
  return 1;
}

int CEjeElementos::ObtenerCurvaDeArco(int i, int* recta1, int* recta2, double* parametro1,
                                      double* parametro2) {
  if (i <= 0 || i >= ObtenerNumElementos() - 1) return 0;
  const int antes = BuscarRectaAnterior(i, recta1, parametro1);
  const int despues = BuscarRectaSiguiente(i, recta2, parametro2);
  return antes && despues ? 1 : 0;
}

int CEjeElementos::ObtenerCurvaDeClotoide(int i, int* recta1, int* recta2, int* arco,
                                          double* parametro1, double* parametro2) {
  if (i <= 0 || i >= ObtenerNumElementos() - 1) return -1;
  int lado = -1;
  if (TipoElemento(i - 1) == TIPO_ELEMENTO_ARCO) {
    *arco = i - 1;
    lado = 1;
  } else if (TipoElemento(i + 1) == TIPO_ELEMENTO_ARCO) {
    *arco = i + 1;
    lado = 0;
  }
  if (lado < 0 || !ObtenerCurvaDeArco(*arco, recta1, recta2, parametro1, parametro2)) return -1;
  return lado;
}

int CEjeElementos::PuedeSuprimirse(int i) {
  const int n = ObtenerNumElementos();
  if (i < 0 || i >= n) return 0;
  if (i == 0 || i == n - 1) return 1;
  const int recta = TIPO_ELEMENTO_RECTA, clotoide = TIPO_ELEMENTO_CLOTOIDE;
  const int antes = TipoElemento(i - 1), despues = TipoElemento(i + 1);
  switch (TipoElemento(i)) {
    case TIPO_ELEMENTO_RECTA:
      return antes == recta && despues == recta ? 1 : 0;
    case TIPO_ELEMENTO_ARCO:
      if (antes == recta && despues == recta) return 1;
      return antes == clotoide && despues == clotoide && (i < 2 || TipoElemento(i - 2) == recta) &&
                     (i + 2 >= n || TipoElemento(i + 2) == recta)
                 ? 1
                 : 0;
    case TIPO_ELEMENTO_CLOTOIDE: {
      if (EsClotoideDeVertice(i)) return 1;
      int r1, r2, a;
      double p1, p2;
      return ObtenerCurvaDeClotoide(i, &r1, &r2, &a, &p1, &p2) != -1 ? 1 : 0;
    }
    default:
      return 0;
  }
}

int CEjeElementos::SuprimirElemento(int i) {
  const int n = ObtenerNumElementos();
  if (i < 0 || i >= n) return 0;
  if (i == 0 || i == n - 1) {
    Destruir(i);
    modificado = 1;
    return 1;
  }
  switch (TipoElemento(i)) {
    case TIPO_ELEMENTO_RECTA:
      return SuprimirEntreRectas(i);
    case TIPO_ELEMENTO_ARCO:
      return SuprimirArco(i);
    case TIPO_ELEMENTO_CLOTOIDE:
      return SuprimirClotoide(i);
    default:
      return 0;
  }
}

namespace {

// The straight ends at p.
void TerminarEn(CElementoEje* recta, const RegPunto3D& p) {
  recta->FijarPuntoFinal(p);
}

// The straight starts at p (its end kept).
void EmpezarEn(CElementoEje* recta, const RegPunto3D& p) {
  recta->Invertir();
  recta->FijarPuntoFinal(p);
  recta->Invertir();
}

// The straight takes the length, its end kept.
void LongitudDesdeFinal(CElementoEje* recta, double longitud) {
  recta->Invertir();
  recta->FijarLongitud(longitud);
  recta->Invertir();
}

int CruceDeRectas(CElementoEje* a, CElementoEje* b, RegPunto3D* v) {
  return static_cast<CRecta*>(a)->IntersectarLineas(static_cast<CRecta*>(b), v);
}

}  // namespace

int CEjeElementos::SuprimirEntreRectas(int i) {
  if (TipoElemento(i - 1) != TIPO_ELEMENTO_RECTA || TipoElemento(i + 1) != TIPO_ELEMENTO_RECTA)
    return 0;
  RegPunto3D v;
  if (!CruceDeRectas(Elemento(i - 1), Elemento(i + 1), &v)) return 0;
  Destruir(i);
  TerminarEn(Elemento(i - 1), v);
  EmpezarEn(Elemento(i), v);
  RecalcularPks(i - 1);
  modificado = 1;
  return 1;
}

int CEjeElementos::EncajarPar(int a, int b, double radio, int quitar) {
  if (TipoElemento(a) != TIPO_ELEMENTO_RECTA || TipoElemento(b) != TIPO_ELEMENTO_RECTA) return 0;
  CRecta c1(*static_cast<CRecta*>(Elemento(a)));
  CRecta c2(*static_cast<CRecta*>(Elemento(b)));
  c2.Invertir();
  CClotoide k1, k2;
  if (!EncajarParClotoides(&c1, &c2, std::fabs(radio), 1, 1, &k1, &k2)) return 0;
  if (quitar >= 0) Destruir(quitar);
  Elemento(a)->FijarLongitud(c1.ObtenerLongitud());
  const RegPunto3D finRecta = PuntoFinalDe(Elemento(a));
  auto* primera = static_cast<CClotoide*>(Elemento(a + 1));
  primera->Definir(PuntoInicialDe(&k1), k1.ObtenerAzimut(), k1.ObtenerRadioInicial(),
                   k1.ObtenerRadioFinal(), k1.ObtenerParametro());
  primera->OrientarDesdePunto(finRecta);
  RegPunto3D finPrimera;
  primera->CalcularPuntoFinal(&finPrimera);
  auto* segunda = static_cast<CClotoide*>(Elemento(a + 2));
  segunda->Definir(PuntoInicialDe(&k2), k2.ObtenerAzimut(), k2.ObtenerRadioInicial(),
                   k2.ObtenerRadioFinal(), k2.ObtenerParametro());
  segunda->OrientarDesdePunto(finPrimera);
  LongitudDesdeFinal(Elemento(a + 3), c2.ObtenerLongitud());
  RecalcularPks(a);
  modificado = 1;
  return 1;
}

int CEjeElementos::SuprimirArco(int i) {
  if (TipoElemento(i - 1) == TIPO_ELEMENTO_RECTA && TipoElemento(i + 1) == TIPO_ELEMENTO_RECTA)
    return SuprimirEntreRectas(i);
  if (i < 2 || i + 2 >= ObtenerNumElementos()) return 0;
  if (TipoElemento(i - 1) != TIPO_ELEMENTO_CLOTOIDE ||
      TipoElemento(i + 1) != TIPO_ELEMENTO_CLOTOIDE)
    return 0;
  const double radio = static_cast<CArco*>(Elemento(i))->ObtenerRadioAbsoluto();
  return EncajarPar(i - 2, i + 2, radio, i);
}

int CEjeElementos::SuprimirClotoide(int i) {
  if (EsClotoideDeVertice(i)) {
    const int primera = static_cast<CClotoide*>(Elemento(i))->EsCreciente() ? i : i - 1;
    RegPunto3D v;
    if (!CruceDeRectas(Elemento(primera - 1), Elemento(primera + 2), &v)) return 0;
    Destruir(primera);
    Destruir(primera);
    TerminarEn(Elemento(primera - 1), v);
    EmpezarEn(Elemento(primera), v);
    RecalcularPks(primera - 1);
    modificado = 1;
    return 1;
  }
  int r1 = -1, r2 = -1, a = -1;
  double p1 = 0.0, p2 = 0.0;
  const int lado = ObtenerCurvaDeClotoide(i, &r1, &r2, &a, &p1, &p2);
  if (lado < 0) return 0;
  const double radio = static_cast<CArco*>(Elemento(a))->ObtenerRadioAbsoluto();
  (lado == 1 ? p2 : p1) = 0.0;
  CRecta c1(*static_cast<CRecta*>(Elemento(r1)));
  CRecta c2(*static_cast<CRecta*>(Elemento(r2)));
  std::unique_ptr<CElementoEje> nuevos[2];
  if (p1 == 0.0 && p2 == 0.0) {
    auto arco = std::make_unique<CArco>();
    if (!arco->EncajarEntreRectas(&c1, &c2, radio, 1, 1)) return 0;
    nuevos[0] = std::move(arco);
  } else {
    c2.Invertir();
    CClotoide k1, k2;
    CArco k;
    if (!EnlazarRectasConClotoides(&c1, &c2, radio, p1, p2, 1, 1, &k1, &k, &k2)) return 0;
    c2.Invertir();
    // In the order of the alignment: the arc and the clothoid that stays.
    const CClotoide& resto = lado == 1 ? k1 : k2;
    std::unique_ptr<CElementoEje> arco(k.Clonar());
    std::unique_ptr<CElementoEje> clotoide(resto.CalcularLongitud() > 0.0 ? resto.Clonar()
                                                                          : nullptr);
    if (lado == 1) {
      nuevos[0] = std::move(clotoide);
      nuevos[1] = std::move(arco);
    } else {
      nuevos[0] = std::move(arco);
      nuevos[1] = std::move(clotoide);
    }
  }
  for (int j = r2 - 1; j > r1; --j) Destruir(j);
  Elemento(r1)->FijarLongitud(c1.ObtenerLongitud());
  int en = r1 + 1;
  for (auto& e : nuevos) {
    if (!e) continue;
    e->OrientarDesdePunto(PuntoFinalDe(Elemento(en - 1)));
    InsertarElemento(en++, e.release());
  }
  LongitudDesdeFinal(Elemento(en), c2.ObtenerLongitud());
  RecalcularPks(r1);
  modificado = 1;
  return 1;
}

void CEjeElementos::QuitarElemento(int i, int conservarAzimut) {
  if (i < 0 || i >= ObtenerNumElementos()) {
    ObtenerElemento(i);  // reports the index
    return;
  }
  Reiniciar();
  const RegPunto3D s = PuntoInicialDe(Elemento(i));
  double giro = 0.0;
  if (conservarAzimut && i + 1 < ObtenerNumElementos()) {
    giro = Elemento(i)->ObtenerAzimut() - Elemento(i + 1)->ObtenerAzimut();
    Elemento(i + 1)->FijarAzimut(Elemento(i)->ObtenerAzimut());
  }
  Destruir(i);
  if (i < ObtenerNumElementos()) {
    Elemento(i)->FijarPuntoInicial(s);
    ActualizarSiguientes(i, giro, 0.0);
  }
}

int CEjeElementos::SustituirPorVertice(int primero, int ultimo) {
  const int n = ObtenerNumElementos();
  if (ultimo < primero) std::swap(primero, ultimo);
  if (primero < 0 || ultimo >= n) return 0;
  // Line 1 at the group's start, line 2 at its end, each a straight kept when there is one.
  int recta1 = -1, recta2 = -1;
  RegPunto3D a1, a2, b1, b2;
  if (TipoElemento(primero) != TIPO_ELEMENTO_RECTA &&
      TipoElemento(primero - 1) == TIPO_ELEMENTO_RECTA)
    --primero;
  if (TipoElemento(primero) == TIPO_ELEMENTO_RECTA) {
    recta1 = primero;
    a1 = PuntoInicialDe(Elemento(primero));
    a2 = PuntoFinalDe(Elemento(primero));
  } else {
    a1 = PuntoInicialDe(Elemento(primero));
    a2 = legado::PuntoEnAzimut(a1, Elemento(primero)->ObtenerAzimut(), 1.0);
  }
  if (TipoElemento(ultimo) != TIPO_ELEMENTO_RECTA &&
      TipoElemento(ultimo + 1) == TIPO_ELEMENTO_RECTA)
    ++ultimo;
  if (TipoElemento(ultimo) == TIPO_ELEMENTO_RECTA) {
    recta2 = ultimo;
    b1 = PuntoFinalDe(Elemento(ultimo));
    b2 = PuntoInicialDe(Elemento(ultimo));
  } else {
    b1 = PuntoFinalDe(Elemento(ultimo));
    b2 = legado::PuntoEnAzimut(b1, Elemento(ultimo)->AzimutFinal(), 1.0);
  }
  RegPunto3D v;
  if (!IntersectarRectas(a1, a2, b1, b2, 0, 0, &v)) return 0;
  const RegPunto3D inicio = PuntoInicialDe(Elemento(primero));
  const RegPunto3D fin = PuntoFinalDe(Elemento(ultimo));
  if (recta1 >= 0) {
    TerminarEn(Elemento(primero), v);
  } else {
    delete Elemento(primero);
    *ObtenerElemento(primero) = nullptr;
    auto* nueva = new CRecta(inicio, v);
    nueva->eje = this;
    *ObtenerElemento(primero) = nueva;
  }
  if (recta2 >= 0) {
    EmpezarEn(Elemento(ultimo), v);
  } else {
    if (primero == ultimo) {
      InsertarElemento(primero + 1, nullptr);
      ultimo = primero + 1;
    } else {
      delete Elemento(ultimo);
    }
    auto* nueva = new CRecta(v, fin);
    nueva->eje = this;
    *ObtenerElemento(ultimo) = nueva;
  }
  for (int j = ultimo - 1; j > primero; --j) Destruir(j);
  return 1;
}
