// Side and slope geometry of the cross sections: side ranges, platform edges, the
// segment holding an offset or reaching an elevation, and slope lines, at a section or
// interpolated between two. Points of the section plane: X offset, Y elevation, Z 0.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/CatalogoMensajes.h"
#include "core/GeometriaPlana.h"
#include "core/Textos.h"
#include "roadmodel/ConjuntoTransversales.h"
#include "roadmodel/Rasante.h"

namespace {

bool Coinciden(double a, double b) {
  return std::fabs(a - b) < TOLERANCIA_TRANSVERSAL;
}

// Horizontal run between two vertices: the difference of the magnitudes of their offsets.
template <typename Punto>
double Recorrido(const Punto& a, const Punto& b) {
  return std::fabs(std::fabs(a.desplazamiento) - std::fabs(b.desplazamiento));
}

// Rise outward per metre of run from the inner to the outer vertex; 0 for a vertical
// segment (this geometry never answers an infinite slope).
template <typename Punto>
double PendienteTramo(const Punto& interior, const Punto& exterior) {
  const double recorrido = Recorrido(interior, exterior);
  return recorrido < TOLERANCIA_TRANSVERSAL ? 0.0 : (exterior.cota - interior.cota) / recorrido;
}

// Outward: +1 on the right side, -1 on the left.
double Sentido(int lado) {
  return lado != 0 ? 1.0 : -1.0;
}

void CopiarPar(char* corto, char* largo, int nCorto, int nLargo) {
  if (corto) std::snprintf(corto, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(2, 9, nCorto));
  if (largo) std::snprintf(largo, TAM_TEXTO_TRANSVERSAL, "%s", ObtenerMensaje(2, 9, nLargo));
}

// The catalogue text with its "%s" replaced by `valor` (the text is never used as a
// printf format: "%%" gives "%", any other directive is copied as it stands).
void FormatearConValor(char* destino, const char* plantilla, const char* valor) {
  std::string resultado;
  bool sustituido = false;
  for (const char* c = plantilla; *c; ++c) {
    if (c[0] == '%' && c[1] == '%') {
      resultado += '%';
      ++c;
    } else if (!sustituido && c[0] == '%' && c[1] == 's') {
      resultado += valor;
      sustituido = true;
      ++c;
    } else {
      resultado += *c;
    }
  }
  std::snprintf(destino, TAM_TEXTO_TRANSVERSAL, "%s", resultado.c_str());
}

}  // namespace

int CConjuntoTransversales::RangoLadoSeccion(int* primero, int* ultimo, double pk, int lado) {
  *primero = -1;
  *ultimo = -1;
  int primeroIzquierdo = -1, ultimoIzquierdo = -1, eje = -1, primeroDerecho = -1,
      ultimoDerecho = -1;
  int izquierdos = 0;
  int desde, hasta;
  RangoVerticesEnPk(pk, &desde, &hasta);
  for (int i = desde; i < hasta; ++i) {
    const RegPuntoTransversal& p = Vertice(i);
    if (!Coinciden(p.pk, pk)) continue;
    if (p.desplazamiento < 0) {
      if (primeroIzquierdo < 0) primeroIzquierdo = i;
      if (++izquierdos >= 2) ultimoIzquierdo = i;
    } else if (p.desplazamiento == 0 && eje < 0) {
      eje = i;
    } else {
      // A single right vertex also makes a side, from the axis vertex to it.
      if (primeroDerecho < 0) primeroDerecho = i;
      ultimoDerecho = i;
    }
  }
  if (lado == 0) {
    if (primeroIzquierdo < 0) return 0;
    *primero = primeroIzquierdo;
    *ultimo = eje >= 0               ? eje
              : ultimoIzquierdo >= 0 ? ultimoIzquierdo
              : primeroDerecho >= 0  ? primeroDerecho
                                     : ultimoDerecho;
    if (*ultimo < 0) return 0;
  } else {
    if (primeroDerecho < 0) return 0;
    *ultimo = ultimoDerecho;
    *primero = eje >= 0 ? eje : primeroDerecho;
  }
  return *primero != *ultimo ? 1 : 0;
}

int CConjuntoTransversales::BordeSeccion(double* altura, double* cota, double* desplazamiento,
                                         double pk, int lado, char* corto, char* largo) {
  *altura = 0.0;
  const int n = vertices.ObtenerNumElementos();
  // A vertex of the section at pk on the side (the axis vertex belongs to both sides).
  auto enLado = [&](int i) {
    if (i < 0 || i >= n || !Coinciden(Valores(i).pk, pk)) return false;
    return lado != 0 ? Valores(i).desplazamiento >= 0 : Valores(i).desplazamiento <= 0;
  };
  const int haciaDentro = lado != 0 ? -1 : 1;
  int exterior;
  if (!BuscarPuntoExtremo(&exterior, pk, lado) || !enLado(exterior + haciaDentro)) {
    CopiarMensajesTransversales(corto, largo, 240);
    return 0;
  }
  int k = exterior + haciaDentro;
  *cota = Valores(k).cota;
  *desplazamiento = Valores(k).desplazamiento;
  double eje;
  if (CotaEjeSeccion(pk, &eje)) {
    *altura = *cota - eje;
    return 1;
  }
  // A section that does not reach the axis: the height above the side's innermost vertex.
  double suma = 0.0;
  while (enLado(k + haciaDentro)) {
    suma += Valores(k).cota - Valores(k + haciaDentro).cota;
    k += haciaDentro;
  }
  *altura = suma;
  return 1;
}

int CConjuntoTransversales::BordeEnPk(double* altura, double* cota, double* desplazamiento,
                                      double pk, int lado, int* interpolado, char* corto,
                                      char* largo) {
  if (PkEnSeccion(pk)) {
    *interpolado = 0;
    return BordeSeccion(altura, cota, desplazamiento, pk, lado, corto, largo);
  }
  *interpolado = 1;
  double anterior, siguiente;
  if (!PkAnteriorConMensaje(pk, &anterior, corto, largo)) return 0;
  if (!PkSiguienteConMensaje(pk, &siguiente, corto, largo)) return 0;
  double hA, cA, dA, hS, cS, dS;
  if (!BordeSeccion(&hA, &cA, &dA, anterior, lado, corto, largo)) return 0;
  if (!BordeSeccion(&hS, &cS, &dS, siguiente, lado, corto, largo)) return 0;
  *altura = Interpolar(anterior, siguiente, hA, hS, pk);
  *cota = Interpolar(anterior, siguiente, cA, cS, pk);
  *desplazamiento = Interpolar(anterior, siguiente, dA, dS, pk);
  return 1;
}

int CConjuntoTransversales::TramoEnDesplazamiento(double* altura, double* talud, double* cota,
                                                  double* desplazamiento, double pk, double x,
                                                  char* corto, char* largo) {
  *talud = 0.0;
  *desplazamiento = 0.0;
  *altura = 0.0;
  if (std::fabs(x) < TOLERANCIA_TRANSVERSAL) {
    int bandera;
    return CotaEnPkDesplazamiento(cota, pk, 0.0, &bandera, corto, largo) == 1 ? 1 : 0;
  }
  const int n = vertices.ObtenerNumElementos();
  const int lado = x > 0 ? 1 : 0;
  // Walk the side's segments from the outermost vertex inward: k is the outer vertex of
  // each segment and k + haciaDentro its inner one.
  const int haciaDentro = lado != 0 ? -1 : 1;
  int k;
  if (!BuscarPuntoExtremo(&k, pk, lado)) {
    CopiarMensajesTransversales(corto, largo, 240);
    return 0;
  }
  if (lado != 0 ? x > Valores(k).desplazamiento : x < Valores(k).desplazamiento) {
    CopiarMensajesTransversales(corto, largo, 236);
    return 0;
  }
  bool encontrado = false;
  for (int j = k + haciaDentro;
       j >= 0 && j < n && Coinciden(Valores(j).pk, pk) &&
       (lado != 0 ? Valores(j).desplazamiento >= 0 : Valores(j).desplazamiento <= 0);
       k = j, j += haciaDentro) {
    const ValoresPk exterior = Valores(k);
    const ValoresPk interior = Valores(j);
    // Once the segment is found, every segment further in adds its rise to the height.
    if (encontrado) {
      *altura += exterior.cota - interior.cota;
      continue;
    }
    const double menor = std::fmin(exterior.desplazamiento, interior.desplazamiento);
    const double mayor = std::fmax(exterior.desplazamiento, interior.desplazamiento);
    if (x < menor || x > mayor) continue;
    *talud = PendienteTramo(interior, exterior) * 100.0;
    const ValoresPk* referencia = &interior;
    if (std::fabs(std::fabs(exterior.desplazamiento) - std::fabs(x)) < TOLERANCIA_TRANSVERSAL) {
      referencia = &exterior;
      *altura += exterior.cota - interior.cota;
    }
    *cota = referencia->cota;
    *desplazamiento = referencia->desplazamiento;
    encontrado = true;
  }
  double eje;
  const bool conEje = CotaEjeSeccion(pk, &eje) != 0;
  if (!encontrado) {
    // Only a side without an axis vertex leaves a gap, between the axis and its innermost
    // vertex k: there the offset lies on the segment that crosses the axis, taken from its
    // point at offset 0 (the section's axis elevation) outward.
    if (!conEje) {
      CopiarMensajesTransversales(corto, largo, 238);
      return 0;
    }
    const ValoresPk interior = Valores(k);
    const double recorrido = std::fabs(interior.desplazamiento);
    *talud = recorrido < TOLERANCIA_TRANSVERSAL ? 0.0 : (interior.cota - eje) / recorrido * 100.0;
    if (std::fabs(std::fabs(interior.desplazamiento) - std::fabs(x)) < TOLERANCIA_TRANSVERSAL) {
      *cota = interior.cota;
      *desplazamiento = interior.desplazamiento;
    } else {
      *cota = eje;
      *desplazamiento = 0.0;
    }
  }
  // The height above the axis elevation at offset 0, whether or not the section has a
  // vertex there; in a section that does not reach offset 0, the sum above (the height
  // over the side's innermost vertex).
  if (conEje) *altura = *cota - eje;
  return 1;
}

int CConjuntoTransversales::TramoEnPkDesplazamiento(double* altura, double* talud, double* cota,
                                                    double* desplazamiento, double pk, double x,
                                                    int* interpolado, char* corto, char* largo) {
  if (PkEnSeccion(pk)) {
    *interpolado = 0;
    return TramoEnDesplazamiento(altura, talud, cota, desplazamiento, pk, x, corto, largo);
  }
  *interpolado = 1;
  double anterior, siguiente;
  if (!PkAnteriorConMensaje(pk, &anterior, corto, largo)) return 0;
  if (!PkSiguienteConMensaje(pk, &siguiente, corto, largo)) return 0;
  double hA, tA, cA, dA, hS, tS, cS, dS;
  if (!TramoEnDesplazamiento(&hA, &tA, &cA, &dA, anterior, x, corto, largo)) return 0;
  if (!TramoEnDesplazamiento(&hS, &tS, &cS, &dS, siguiente, x, corto, largo)) return 0;
  *altura = Interpolar(anterior, siguiente, hA, hS, pk);
  *talud = Interpolar(anterior, siguiente, tA, tS, pk);
  *cota = Interpolar(anterior, siguiente, cA, cS, pk);
  *desplazamiento = Interpolar(anterior, siguiente, dA, dS, pk);
  return 1;
}

int CConjuntoTransversales::TramoEnPkCodigo(double* altura, double* talud, double* cota,
                                            double* desplazamiento, double pk, const char* codigo,
                                            int lado, int* interpolado, char* corto, char* largo) {
  int i;
  if (PkEnSeccion(pk)) {
    *interpolado = 0;
    if (!BuscarPuntoPorCodigo(&i, pk, codigo, lado)) {
      CopiarMensajesTransversales(corto, largo, 244);
      return 0;
    }
    return TramoEnDesplazamiento(altura, talud, cota, desplazamiento, pk, Vertice(i).desplazamiento,
                                 corto, largo);
  }
  *interpolado = 1;
  double anterior, siguiente;
  int iAnterior, iSiguiente;
  if (!PkAnteriorConMensaje(pk, &anterior, corto, largo)) return 0;
  if (!BuscarPuntoPorCodigo(&iAnterior, anterior, codigo, lado)) {
    CopiarMensajesTransversales(corto, largo, 246);
    return 0;
  }
  if (!PkSiguienteConMensaje(pk, &siguiente, corto, largo)) return 0;
  if (!BuscarPuntoPorCodigo(&iSiguiente, siguiente, codigo, lado)) {
    CopiarMensajesTransversales(corto, largo, 248);
    return 0;
  }
  const double xA = Vertice(iAnterior).desplazamiento;
  const double xS = Vertice(iSiguiente).desplazamiento;
  double hA, tA, cA, dA, hS, tS, cS, dS;
  if (!TramoEnDesplazamiento(&hA, &tA, &cA, &dA, anterior, xA, corto, largo)) return 0;
  if (!TramoEnDesplazamiento(&hS, &tS, &cS, &dS, siguiente, xS, corto, largo)) return 0;
  *altura = Interpolar(anterior, siguiente, hA, hS, pk);
  *talud = Interpolar(anterior, siguiente, tA, tS, pk);
  *cota = Interpolar(anterior, siguiente, cA, cS, pk);
  *desplazamiento = Interpolar(anterior, siguiente, dA, dS, pk);
  return 1;
}

int CConjuntoTransversales::BuscarTramoConCota(int* interior, int* exterior, double pk, double z,
                                               int lado, char* corto, char* largo) {
  int primero, ultimo;
  if (!RangoLadoSeccion(&primero, &ultimo, pk, lado)) {
    CopiarMensajesTransversales(corto, largo, 234);
    return 0;
  }
  const RegPunto3D h1{-100.0, z, 0.0};
  const RegPunto3D h2{100.0, z, 0.0};
  // From the outside in, so that the outermost crossing wins.
  const int pasos = ultimo - primero;
  for (int s = 0; s < pasos; ++s) {
    const int iExterior = lado != 0 ? ultimo - s : primero + s;
    const int iInterior = lado != 0 ? iExterior - 1 : iExterior + 1;
    const RegPuntoTransversal& a = Vertice(iInterior);
    const RegPuntoTransversal& b = Vertice(iExterior);
    RegPunto3D p1{a.desplazamiento, a.cota, 0.0};
    RegPunto3D p2{b.desplazamiento, b.cota, 0.0};
    if (s == 0) {
      // The outermost segment stands for the slope: prolonged 100 m of run outward.
      p2.X = a.desplazamiento + Sentido(lado) * LONGITUD_PROLONGACION_TALUD;
      p2.Y = a.cota + LONGITUD_PROLONGACION_TALUD * PendienteTramo(a, b);
    }
    RegPunto3D cruce;
    if (IntersectarRectas(p1, p2, h1, h2, 1, 0, &cruce)) {
      *interior = iInterior;
      *exterior = iExterior;
      return 1;
    }
  }
  CopiarPar(corto, largo, 156, 255);
  return 0;
}

int CConjuntoTransversales::TramoConCota(RegPunto3D* p1, RegPunto3D* p2, double pk, double z,
                                         int lado, char* corto, char* largo) {
  int interior, exterior;
  if (!BuscarTramoConCota(&interior, &exterior, pk, z, lado, corto, largo)) {
    CopiarPar(corto, largo, 156, 254);
    return 0;
  }
  const RegPuntoTransversal& a = Vertice(interior);
  const double pendiente = PendienteTramo(a, Vertice(exterior));
  *p1 = RegPunto3D{a.desplazamiento, a.cota, 0.0};
  *p2 = RegPunto3D{a.desplazamiento + Sentido(lado) * LONGITUD_PROLONGACION_TALUD,
                   a.cota + LONGITUD_PROLONGACION_TALUD * pendiente, 0.0};
  return 1;
}

int CConjuntoTransversales::CotaEjeSeccion(double pk, double* cota) {
  return CotaEnSeccion(cota, pk, 0.0, nullptr, nullptr) == 1 ? 1 : 0;
}

int CConjuntoTransversales::EjeReferidoEnPk(double* eje, double ejes[2], double pk,
                                            double pkAnterior, double pkSiguiente, double rasante,
                                            double rasanteAnterior, double rasanteSiguiente,
                                            char* corto, char* largo) {
  const double pks[2] = {pkAnterior, pkSiguiente};
  for (int s = 0; s < 2; ++s) {
    if (CotaEnSeccion(&ejes[s], pks[s], 0.0, corto, largo) != 1) return 0;
  }
  if (rasante == COTA_RASANTE_NULA) {
    *eje = Interpolar(pkAnterior, pkSiguiente, ejes[0], ejes[1], pk);
  } else {
    // The axis follows the vertical alignment, shifted by the sections' misfit to it.
    *eje = rasante - Interpolar(pkAnterior, pkSiguiente, rasanteAnterior - ejes[0],
                                rasanteSiguiente - ejes[1], pk);
  }
  return 1;
}

int CConjuntoTransversales::CotaSobreEjeEnPk(double* cota, double pk, double altura,
                                             const RegVerticeRasante* rasante, int numRasante,
                                             char* corto, char* largo) {
  double anterior, siguiente;
  if (!PkAnteriorConMensaje(pk, &anterior, corto, largo)) return 0;
  if (!PkSiguienteConMensaje(pk, &siguiente, corto, largo)) return 0;
  double eje, ejes[2];
  // The sections' own axis elevations first: their failure is the road model's.
  if (!EjeReferidoEnPk(&eje, ejes, pk, anterior, siguiente, COTA_RASANTE_NULA, COTA_RASANTE_NULA,
                       COTA_RASANTE_NULA, corto, largo))
    return 0;
  if (rasante && numRasante > 0) {
    const double pks[3] = {pk, anterior, siguiente};
    double alturas[3];
    for (int k = 0; k < 3; ++k) {
      if (!CalcularCotaRasanteEnPk(numRasante, rasante, pks[k], &alturas[k])) return -1;
    }
    // The sections' axis elevations were had above: this cannot fail.
    EjeReferidoEnPk(&eje, ejes, pk, anterior, siguiente, alturas[0], alturas[1], alturas[2], corto,
                    largo);
  }
  *cota = eje + altura;
  return 1;
}

int CConjuntoTransversales::TramoConCotaEnPk(RegPunto3D* p1, RegPunto3D* p2, double pk,
                                             double pkAnterior, double pkSiguiente, double rasante,
                                             double rasanteAnterior, double rasanteSiguiente,
                                             double z, int lado, char* corto, char* largo) {
  double eje, ejes[2];
  if (!EjeReferidoEnPk(&eje, ejes, pk, pkAnterior, pkSiguiente, rasante, rasanteAnterior,
                       rasanteSiguiente, corto, largo))
    return 0;
  const double pks[2] = {pkAnterior, pkSiguiente};
  double alturas[2], taludes[2], desplazamientos[2];
  for (int s = 0; s < 2; ++s) {
    // The elevation is searched in each section as high above its axis as it lies above
    // the axis at pk: on a grade the same absolute elevation lies elsewhere on each.
    const double zSeccion = ejes[s] + (z - eje);
    int interior, exterior;
    if (!BuscarTramoConCota(&interior, &exterior, pks[s], zSeccion, lado, corto, largo)) return 0;
    double talud, cota, desplazamiento;
    desplazamientos[s] = Vertice(interior).desplazamiento;
    if (!TramoEnDesplazamiento(&alturas[s], &talud, &cota, &desplazamiento, pks[s],
                               desplazamientos[s], corto, largo)) {
      return 0;
    }
    // The slope of the segment found itself: at the axis vertex the segment query
    // answers no slope, which would turn the design line flat.
    taludes[s] = PendienteTramo(Vertice(interior), Vertice(exterior)) * 100.0;
  }
  const double altura = Interpolar(pkAnterior, pkSiguiente, alturas[0], alturas[1], pk);
  const double talud = Interpolar(pkAnterior, pkSiguiente, taludes[0], taludes[1], pk);
  const double desplazamiento =
      Interpolar(pkAnterior, pkSiguiente, desplazamientos[0], desplazamientos[1], pk);
  const double cota = eje + altura;
  // A rise of `talud` per cent over 100 m of run is `talud` metres.
  *p1 = RegPunto3D{desplazamiento, cota, 0.0};
  *p2 = RegPunto3D{desplazamiento + Sentido(lado) * LONGITUD_PROLONGACION_TALUD,
                   cota + talud * LONGITUD_PROLONGACION_TALUD / 100.0, 0.0};
  return 1;
}

int CConjuntoTransversales::LineaTaludPorCodigos(RegPunto3D* p1, RegPunto3D* p2, int* indice1,
                                                 int* indice2, double* pendiente,
                                                 const char* codigo1, const char* codigo2,
                                                 double pk, int lado, char* corto, char* largo) {
  *indice1 = -1;
  *indice2 = -1;
  *pendiente = 0.0;
  int primero, ultimo;
  if (!RangoLadoSeccion(&primero, &ultimo, pk, lado)) {
    CopiarMensajesTransversales(corto, largo, 234);
    return 0;
  }
  for (int k = primero; k <= ultimo; ++k) {
    if (TextosIguales(Vertice(k).codigo, codigo1)) *indice1 = k;
    if (TextosIguales(Vertice(k).codigo, codigo2)) *indice2 = k;
    if (*indice1 >= 0 && *indice2 >= 0) break;
  }
  if (*indice1 < 0 || *indice2 < 0) {
    char texto[TAM_TEXTO_TRANSVERSAL];
    FormatearConValor(texto, ObtenerMensaje(1, 9, 146), *indice1 < 0 ? codigo1 : codigo2);
    if (corto) std::snprintf(corto, TAM_TEXTO_TRANSVERSAL, "%s", texto);
    if (largo) std::snprintf(largo, TAM_TEXTO_TRANSVERSAL, "%s", texto);
    return 0;
  }
  const RegPuntoTransversal& a = Vertice(*indice1);
  const RegPuntoTransversal& b = Vertice(*indice2);
  *pendiente = PendienteTramo(a, b);
  *p1 = RegPunto3D{a.desplazamiento, a.cota, 0.0};
  *p2 = RegPunto3D{a.desplazamiento + Sentido(lado) * LONGITUD_PROLONGACION_TALUD,
                   a.cota + LONGITUD_PROLONGACION_TALUD * *pendiente, 0.0};
  return 1;
}

int CConjuntoTransversales::LineaTaludPorCodigosEnPk(
    RegPunto3D* p1, RegPunto3D* p2, const char* codigo1, const char* codigo2, double pk,
    double pkAnterior, double pkSiguiente, double rasante, double rasanteAnterior,
    double rasanteSiguiente, int lado, char* corto, char* largo) {
  const double pks[2] = {pkAnterior, pkSiguiente};
  double alturas[2], pendientes[2], desplazamientos[2];
  for (int s = 0; s < 2; ++s) {
    RegPunto3D q1, q2;
    int i1, i2;
    if (!LineaTaludPorCodigos(&q1, &q2, &i1, &i2, &pendientes[s], codigo1, codigo2, pks[s], lado,
                              corto, largo)) {
      return 0;
    }
    double talud, cota, desplazamiento;
    desplazamientos[s] = Vertice(i1).desplazamiento;
    if (!TramoEnDesplazamiento(&alturas[s], &talud, &cota, &desplazamiento, pks[s],
                               desplazamientos[s], corto, largo)) {
      return 0;
    }
  }
  const double altura = Interpolar(pkAnterior, pkSiguiente, alturas[0], alturas[1], pk);
  const double pendiente = Interpolar(pkAnterior, pkSiguiente, pendientes[0], pendientes[1], pk);
  const double desplazamiento =
      Interpolar(pkAnterior, pkSiguiente, desplazamientos[0], desplazamientos[1], pk);
  double eje, ejes[2];
  if (!EjeReferidoEnPk(&eje, ejes, pk, pkAnterior, pkSiguiente, rasante, rasanteAnterior,
                       rasanteSiguiente, corto, largo)) {
    return 0;
  }
  const double cota = eje + altura;
  *p1 = RegPunto3D{desplazamiento, cota, 0.0};
  *p2 = RegPunto3D{desplazamiento + Sentido(lado) * LONGITUD_PROLONGACION_TALUD,
                   cota + LONGITUD_PROLONGACION_TALUD * pendiente, 0.0};
  return 1;
}

int CConjuntoTransversales::PuntosExtremos(double* desplazamientoIzquierdo, double* cotaIzquierda,
                                           double* desplazamientoDerecho, double* cotaDerecha,
                                           double pk) {
  *desplazamientoIzquierdo = *cotaIzquierda = COTA_RASANTE_NULA;
  *desplazamientoDerecho = *cotaDerecha = COTA_RASANTE_NULA;
  int i;
  if (BuscarPuntoExtremo(&i, pk, 0)) {
    *desplazamientoIzquierdo = Vertice(i).desplazamiento;
    *cotaIzquierda = Vertice(i).cota;
  }
  if (BuscarPuntoExtremo(&i, pk, 1)) {
    *desplazamientoDerecho = Vertice(i).desplazamiento;
    *cotaDerecha = Vertice(i).cota;
  }
  return 1;
}

int CConjuntoTransversales::LimitesSeccionEnPk(double* izquierdo, double* derecho, double pk) {
  *izquierdo = 0.0;
  *derecho = 0.0;
  CConjuntoTransversales seccion;
  if (PkEnSeccion(pk)) {
    if (!CopiarSeccion(pk, &seccion)) return 0;
    *izquierdo = seccion.vertices.ObtenerElemento(0)->desplazamiento;
    *derecho = seccion.vertices.ObtenerUltimoElemento()->desplazamiento;
    return 1;
  }
  double anterior, siguiente;
  CConjuntoTransversales otra;
  if (!PkAnterior(pk, &anterior) || !PkSiguiente(pk, &siguiente)) return 0;
  if (!CopiarSeccion(anterior, &seccion) || !CopiarSeccion(siguiente, &otra)) return 0;
  *izquierdo = Interpolar(anterior, siguiente, seccion.vertices.ObtenerElemento(0)->desplazamiento,
                          otra.vertices.ObtenerElemento(0)->desplazamiento, pk);
  *derecho =
      Interpolar(anterior, siguiente, seccion.vertices.ObtenerUltimoElemento()->desplazamiento,
                 otra.vertices.ObtenerUltimoElemento()->desplazamiento, pk);
  return 1;
}
