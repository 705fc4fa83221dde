#include "setup/InterseccionInversa.h"

#include <cmath>
#include <cstdio>

#include "core/CalculosTopograficos.h"
#include "core/Textos.h"
#include "geodesy/AjusteEstacion.h"
#include "geodesy/Proyeccion.h"
#include "setup/GeometriaInterseccion.h"
#include "setup/SolucionesTriples.h"

namespace {

// The name of the station inside the adjustment. A base name never holds a blank (the
// bases file splits its lines at blanks), so no base can be taken for the station, even
// one named as the station the user set up.
constexpr const char* NOMBRE_ESTACION_AJUSTE = "estacion libre";
// Below this (metres) a base lies on the station and gives no direction.
constexpr double DISTANCIA_NULA = 0.0001;

RegPunto3D PuntoBase(const RegBase& b) {
  return RegPunto3D{b.x, b.y, b.z};
}

double DistanciaPlana(const RegPunto3D& a, const RegPunto3D& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

// A reading in face 2 (zenith angle above 200) turned into the same sight in face 1.
void ReducirACaraDirecta(RegLectura* l) {
  ReducirPrimeraCara(l->hz, l->v, &l->hz, &l->v);
}

}  // namespace

int CInterseccionInversa::Calcular(RegResultadoInterseccion* r,
                                   CVectorBloques<RegResiduoBase>* residuos,
                                   RegMensajeCatalogo* error) const {
  *r = RegResultadoInterseccion{};
  residuos->Vaciar();
  *error = RegMensajeCatalogo{FICHERO_MENSAJES_INTERSECCION, GRUPO_MENSAJES_INTERSECCION, 0};
  auto fallo = [&](int indice) {
    *r = RegResultadoInterseccion{};
    residuos->Vaciar();
    error->indice = indice;
    return 0;
  };
  if (ContarObservacionesPlanimetria() <= 1) return fallo(MENSAJE_FALTAN_BASES_PLANIMETRIA);
  const int conCota = ContarObservacionesAltimetria() > 0 ? 1 : 0;
  RegResultadoInterseccion s{};
  if (!ResolverEstacion(&s, conCota, 1.0)) return fallo(MENSAJE_ESTACION_SIN_SOLUCION);
  double k = 1.0;
  if (parametros.utm || parametros.factorEscalaPlano != 1.0) {
    // The distances are ground distances: in the grid they are k times as long.
    if (parametros.utm) {
      if (!FactorEscalaUtm(s.x, s.y, &k)) return fallo(MENSAJE_ESCALA_SIN_SOLUCION);
    } else {
      k = parametros.factorEscalaPlano;
      if (!(k > 0.0) || !std::isfinite(k)) return fallo(MENSAJE_ESCALA_SIN_SOLUCION);
    }
    if (!ResolverEstacion(&s, conCota, k)) return fallo(MENSAJE_ESCALA_SIN_SOLUCION);
    if (parametros.utm && !FactorEscalaUtm(s.x, s.y, &k)) return fallo(MENSAJE_ESCALA_SIN_SOLUCION);
  }
  s.factorEscala = k;
  // Orientation and residuals from the readings as taken, unscaled: radiating a point
  // applies the scale factor itself.
  const RegPunto3D estacion{s.x, s.y, s.z};
  CInterseccionInversa trabajo;
  if (!Preparar(&trabajo) || !trabajo.CompletarDistancias(estacion, k))
    return fallo(MENSAJE_ESTACION_SIN_SOLUCION);
  s.orientacion = trabajo.CalcularOrientacion(estacion);
  if (!trabajo.CalcularResiduos(&s, residuos)) return fallo(MENSAJE_ESTACION_SIN_SOLUCION);
  *r = s;
  return 1;
}

int CInterseccionInversa::ResolverEstacion(RegResultadoInterseccion* r, int conCota,
                                           double factorEscala) const {
  CInterseccionInversa plan, alturas;
  if (!Preparar(&plan) || !Preparar(&alturas)) return 0;
  plan.conjunto.DejarObservacionesPlanimetria();
  plan.EscalarDistancias(factorEscala);
  RegPunto3D estacion{};
  if (!plan.ResolverPlanimetria(&estacion, conCota)) return 0;
  // Heights from the distances as measured: the scale factor belongs to the grid.
  alturas.conjunto.DejarObservacionesAltimetria();
  double z = 0.0;
  if (!alturas.ResolverAltimetria(estacion, factorEscala, &z)) return 0;
  r->x = estacion.X;
  r->y = estacion.Y;
  r->z = z;
  return 1;
}

int CInterseccionInversa::CalcularEstacionPorTriples(RegBase* estacion, int conCota) const {
  CListaSolucionesTriples soluciones;
  const int n = conjunto.ObtenerNumObservaciones();
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      for (int k = j + 1; k < n; ++k) {
        RegPunto3D p;
        int valida = 0;
        if (ResolverTresBases(i, j, k, &p, &valida) && valida) {
          if (soluciones.AnadirSolucion(p.X, p.Y) < 0) return 0;
        }
      }
    }
  }
  if (!soluciones.Depurar()) return 0;
  estacion->x = soluciones.centroX;
  estacion->y = soluciones.centroY;
  estacion->z = 0.0;
  if (conCota) {
    CVectorBloques<int> indices;
    for (int i = 0; i < n; ++i) {
      if (conjunto.ObtenerLectura(i)->distancia != 0.0) indices.Anadir(i);
    }
    double z = 0.0;
    if (CalcularCotaEstacion(&z, indices)) estacion->z = z;
  }
  return 1;
}

int CInterseccionInversa::ResolverTresBases(int a, int b, int c, RegPunto3D* estacion,
                                            int* valida) const {
  *valida = 0;
  const RegBase* ba = conjunto.ObtenerBase(a);
  const RegBase* bb = conjunto.ObtenerBase(b);
  const RegBase* bc = conjunto.ObtenerBase(c);
  if (ba == nullptr || bb == nullptr || bc == nullptr) return 0;
  if (TextosIguales(ba->nombre, bb->nombre) || TextosIguales(ba->nombre, bc->nombre) ||
      TextosIguales(bb->nombre, bc->nombre))
    return 0;
  RegLectura la = *conjunto.ObtenerLectura(a);
  RegLectura lb = *conjunto.ObtenerLectura(b);
  RegLectura lc = *conjunto.ObtenerLectura(c);
  ReducirACaraDirecta(&la);
  ReducirACaraDirecta(&lb);
  ReducirACaraDirecta(&lc);
  RegPunto3D p;
  if (!ResolverTresPuntos(PuntoBase(*ba), PuntoBase(*bb), PuntoBase(*bc), NormalizarAngulo(la.hz),
                          NormalizarAngulo(lb.hz), NormalizarAngulo(lc.hz), &p))
    return 0;
  *estacion = p;
  *valida = 1;
  return 1;
}

int CInterseccionInversa::CalcularCotaEstacion(double* z,
                                               const CVectorBloques<int>& indices) const {
  const int n = indices.ObtenerNumElementos();
  double suma = 0.0;
  for (int j = 0; j < n; ++j) {
    const int i = *indices.ConsultarElementoExistente(j);
    const RegBase* b = conjunto.ObtenerBase(i);
    const RegLectura* l = conjunto.ObtenerLectura(i);
    if (b == nullptr || l == nullptr) return 0;
    suma += CotaEstacionObservacion(b->z, l->distancia, l->v, parametros.alturaInstrumento,
                                    l->alturaPrisma);
  }
  const double media = n > 0 ? suma / n : 0.0;
  if (!std::isfinite(media)) return 0;  // a sight straight up or down has no height
  *z = media;
  return 1;
}

int CInterseccionInversa::Preparar(CInterseccionInversa* copia) const {
  copia->parametros = parametros;
  copia->conjunto.Vaciar();
  for (int i = 0; i < conjunto.ObtenerNumObservaciones(); ++i) {
    RegLectura l = *conjunto.ObtenerLectura(i);
    ReducirACaraDirecta(&l);
    l.tipo = TIPO_LECTURA_REFERENCIA;
    std::snprintf(l.estacion, sizeof(l.estacion), "%s", NOMBRE_ESTACION_AJUSTE);
    l.alturaInstrumento = parametros.alturaInstrumento;
    if (copia->conjunto.Anadir(*conjunto.ObtenerBase(i), l, *conjunto.ObtenerUso(i)) < 0) return 0;
  }
  return 1;
}

int CInterseccionInversa::ResolverPlanimetria(RegPunto3D* estacion, int conCota) const {
  const int n = conjunto.ObtenerNumObservaciones();
  if (n < 2) return 0;
  if (n > 2) return AjustarPlanimetria(estacion, conCota);
  const RegBase* b0 = conjunto.ObtenerBase(0);
  const RegBase* b1 = conjunto.ObtenerBase(1);
  if (TextosIguales(b0->nombre, b1->nombre)) return 0;
  const RegLectura* l0 = conjunto.ObtenerLectura(0);
  const RegLectura* l1 = conjunto.ObtenerLectura(1);
  return ResolverDosObservaciones(PuntoBase(*b0), l0->hz, l0->distancia, PuntoBase(*b1), l1->hz,
                                  l1->distancia, estacion);
}

int CInterseccionInversa::AjustarPlanimetria(RegPunto3D* estacion, int conCota) const {
  RegBase aproximada{};
  if (!CalcularEstacionPorTriples(&aproximada, conCota)) return 0;
  std::snprintf(aproximada.nombre, sizeof(aproximada.nombre), "%s", NOMBRE_ESTACION_AJUSTE);
  aproximada.factorEscala = 1.0;  // the distances come already scaled

  CAjusteEstacion ajuste;
  ajuste.Iniciar();
  ajuste.usarAngulos = parametros.metodo != METODO_DISTANCIAS ? 1 : 0;
  ajuste.usarDistancias = parametros.metodo != METODO_DIRECCIONES ? 1 : 0;
  ajuste.modo = MODO_AJUSTE_PLANIMETRICO;
  if (ajuste.incognitas->Anadir(aproximada) < 0 || ajuste.puntos->Anadir(aproximada) < 0) return 0;
  CVectorBloques<RegLectura> lecturas(TAM_BLOQUE_CALCULO);
  for (int i = 0; i < conjunto.ObtenerNumObservaciones(); ++i) {
    if (ajuste.puntos->Anadir(*conjunto.ObtenerBase(i)) < 0) return 0;
    if (lecturas.Anadir(*conjunto.ObtenerLectura(i)) < 0) return 0;
  }
  const RegPunto3D aprox{aproximada.x, aproximada.y, 0.0};
  ajuste.orientacion = NormalizarAngulo(CalcularAzimut(aprox, PuntoBase(*conjunto.ObtenerBase(0))) -
                                        NormalizarAngulo(conjunto.ObtenerLectura(0)->hz));
  ajuste.Linealizar(lecturas);
  if (!ajuste.Calcular(lecturas)) return 0;
  const RegBase* ajustada = ajuste.puntos->ConsultarElementoExistente(0);
  if (!std::isfinite(ajustada->x) || !std::isfinite(ajustada->y)) return 0;
  *estacion = RegPunto3D{ajustada->x, ajustada->y, 0.0};
  return 1;
}

int CInterseccionInversa::ResolverAltimetria(const RegPunto3D& estacion, double factorEscala,
                                             double* z) const {
  const int m = conjunto.ObtenerNumObservaciones();
  if (m == 0) {
    *z = 0.0;
    return 1;
  }
  CInterseccionInversa alturas = *this;
  if (!alturas.CompletarDistancias(estacion, factorEscala)) return 0;
  CVectorBloques<int> indices;
  for (int i = 0; i < m; ++i) {
    if (indices.Anadir(i) < 0) return 0;
  }
  double media = 0.0;
  if (!alturas.CalcularCotaEstacion(&media, indices)) return 0;
  if (m <= 2) {
    *z = media;
    return 1;
  }
  // Three or more: each sight weighted by its accuracy, the station's plan position held.
  RegBase punto{};
  std::snprintf(punto.nombre, sizeof(punto.nombre), "%s", NOMBRE_ESTACION_AJUSTE);
  punto.x = estacion.X;
  punto.y = estacion.Y;
  punto.z = media;
  punto.factorEscala = 1.0;
  CAjusteEstacion ajuste;
  ajuste.Iniciar();
  ajuste.modo = MODO_AJUSTE_ALTIMETRICO;
  if (ajuste.incognitas->Anadir(punto) < 0 || ajuste.puntos->Anadir(punto) < 0) return 0;
  CVectorBloques<RegLectura> lecturas(TAM_BLOQUE_CALCULO);
  for (int i = 0; i < m; ++i) {
    if (ajuste.puntos->Anadir(*alturas.conjunto.ObtenerBase(i)) < 0) return 0;
    if (lecturas.Anadir(*alturas.conjunto.ObtenerLectura(i)) < 0) return 0;
  }
  ajuste.Linealizar(lecturas);
  if (!ajuste.Calcular(lecturas)) return 0;
  const double ajustada = ajuste.puntos->ConsultarElementoExistente(0)->z;
  if (!std::isfinite(ajustada)) return 0;
  *z = ajustada;
  return 1;
}

int CInterseccionInversa::CompletarDistancias(const RegPunto3D& estacion, double factorEscala) {
  for (int i = 0; i < conjunto.ObtenerNumObservaciones(); ++i) {
    RegLectura* l = conjunto.ModificarLectura(i);
    if (l->distancia != 0.0) continue;
    const double d = DistanciaPlana(estacion, PuntoBase(*conjunto.ObtenerBase(i)));
    if (d < DISTANCIA_NULA) return 0;
    l->distancia = d / factorEscala;
  }
  return 1;
}

void CInterseccionInversa::EscalarDistancias(double factorEscala) {
  for (int i = 0; i < conjunto.ObtenerNumObservaciones(); ++i) {
    conjunto.ModificarLectura(i)->distancia *= factorEscala;
  }
}

double CInterseccionInversa::CalcularOrientacion(const RegPunto3D& estacion) const {
  // Every difference is taken against the first, in (-200, 200], so that values either
  // side of 0/400 average to the direction between them and not to its opposite.
  int n = 0;
  double referencia = 0.0, suma = 0.0;
  for (int i = 0; i < conjunto.ObtenerNumObservaciones(); ++i) {
    if (!conjunto.ObtenerUso(i)->planimetria) continue;
    const double o = CalcularAzimut(estacion, PuntoBase(*conjunto.ObtenerBase(i))) -
                     conjunto.ObtenerLectura(i)->hz;
    if (n == 0) referencia = o;
    suma += DiferenciaAngularReducida(o - referencia);
    ++n;
  }
  return n > 0 ? NormalizarAngulo(referencia + suma / n) : 0.0;
}

int CInterseccionInversa::CalcularResiduos(RegResultadoInterseccion* r,
                                           CVectorBloques<RegResiduoBase>* residuos) const {
  const RegPunto3D estacion{r->x, r->y, r->z};
  double sumaX = 0.0, sumaY = 0.0, sumaZ = 0.0;
  int j = 0, k = 0;
  for (int i = 0; i < conjunto.ObtenerNumObservaciones(); ++i) {
    const RegBase* b = conjunto.ObtenerBase(i);
    const RegLectura* l = conjunto.ObtenerLectura(i);
    const RegUsoObservacion* uso = conjunto.ObtenerUso(i);
    RegResiduoBase fila{};
    std::snprintf(fila.nombre, sizeof(fila.nombre), "%s", b->nombre);
    fila.dX = fila.dY = fila.dZ = fila.dHz = RESIDUO_NO_CALCULADO;
    RegPunto3D p;
    // A reading that gives no point (a sight straight up or down) leaves its row empty.
    if (RadiarLectura(&p, l->distancia, l->hz, l->v, estacion, parametros.alturaInstrumento,
                      l->alturaPrisma, r->orientacion, r->factorEscala) != RADIACION_CORRECTA) {
      if (residuos->Anadir(fila) < 0) return 0;
      continue;
    }
    if (uso->planimetria) {
      fila.dX = p.X - b->x;
      fila.dY = p.Y - b->y;
      sumaX += fila.dX * fila.dX;
      sumaY += fila.dY * fila.dY;
      ++j;
    }
    if (uso->altimetria) {
      fila.dZ = p.Z - b->z;
      sumaZ += fila.dZ * fila.dZ;
      ++k;
    }
    fila.dHz = DiferenciaAngularReducida(CalcularAzimut(estacion, PuntoBase(*b)) -
                                         CalcularAzimut(estacion, p));
    if (residuos->Anadir(fila) < 0) return 0;
  }
  // A count of 0 leaves its root mean square at 0.
  r->rmsX = j > 0 ? std::sqrt(sumaX / j) : 0.0;
  r->rmsY = j > 0 ? std::sqrt(sumaY / j) : 0.0;
  r->rmsZ = k > 0 ? std::sqrt(sumaZ / k) : 0.0;
  return 1;
}

int CInterseccionInversa::FactorEscalaUtm(double x, double y, double* factor) const {
  double longitud, latitud, k, convergencia;
  if (!ConvertirUtmAGeograficas(x, y, parametros.huso, ESFEROIDE_INTERNACIONAL_1909, &longitud,
                                &latitud, &k, &convergencia))
    return 0;
  if (!(k > 0.0) || !std::isfinite(k)) return 0;
  *factor = k;
  return 1;
}
