// Queries of a loaded cross-section set by chainage: navigation between sections,
// vertex lookups, profiles, elevations and slopes.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/CatalogoMensajes.h"
#include "core/CuadrosMensaje.h"
#include "core/GeometriaPlana.h"
#include "core/Textos.h"
#include "roadmodel/ConjuntoTransversales.h"

namespace {

// Answers queries on a set of cross-sections whose vertices are sorted by chainage and, within a
// section, run from left to right by offset. A lookup first narrows the list to the run of entries
// near the chainage and then filters that run, with the tolerance in some methods and with exact
// equality in others. On top of this lie the neighbour search, the profile copies and the heights
// and slopes, which use the section at the chainage or interpolate between the two around it.
// Results come back through pointers and count only when the return value reports success.
bool Coinciden(double a, double b) {
  return std::fabs(a - b) < TOLERANCIA_TRANSVERSAL;
}

// 1 when the side code admits the offset: 0 left (below 0), 1 right (above 0), else any.
bool EnLadoCodigo(double desplazamiento, int lado) {
  // Both tests are strict, so a vertex exactly on the axis belongs to neither side and is found
  // only with another side code.
  if (lado == 0) return desplazamiento < 0;
  if (lado == 1) return desplazamiento > 0;
  return true;
}

void CopiarTexto(char* destino, const char* texto) {
  if (destino) std::snprintf(destino, TAM_TEXTO_TRANSVERSAL, "%s", texto);
}

}  // namespace

int PuntoEnPk(double pk, RegPuntoTransversal punto) {
  return Coinciden(punto.pk, pk) ? 1 : 0;
}

// Searches from a starting vertex that must already belong to the section at pk; *indice is both
// that start and the result, and stays unchanged on failure. From offset 0 in a section -5, 0, 5,
// a search for 3 steps right, meets 5 and returns 0.
int PuntoEnPkDesplazamiento(double pk, double desplazamiento,
                            CVectorBloques<RegPuntoTransversal>& lista, int* indice, int n) {
  // A larger n is cut to the list size, so callers may pass a generous limit.
  if (n > lista.ObtenerNumElementos()) n = lista.ObtenerNumElementos();
  int i = *indice;
  if (i < 0 || i >= n) return 0;
  const RegPuntoTransversal* actual = lista.ObtenerElemento(i);
  if (!Coinciden(actual->pk, pk)) return 0;
  if (Coinciden(actual->desplazamiento, desplazamiento)) return 1;
  // Walk through the section toward the offset until it is met or passed.
  const int paso = desplazamiento < actual->desplazamiento ? -1 : 1;
  for (;;) {
    i += paso;
    if (i < 0 || i >= n) return 0;
    const RegPuntoTransversal* p = lista.ObtenerElemento(i);
    if (!Coinciden(p->pk, pk)) return 0;
    if (Coinciden(p->desplazamiento, desplazamiento)) {
      *indice = i;
      return 1;
    }
    // Stopping once the offset is passed relies on offsets ascending within the section.
    if (paso > 0 ? p->desplazamiento > desplazamiento : p->desplazamiento < desplazamiento)
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Navigation
//
// The index and the vertices follow the file's order, sorted by chainage: the entries and
// vertices at a chainage are one run, found by binary search (RangoPk.h), and the
// queries look at that run alone.

void CConjuntoTransversales::RangoVerticesEnPk(double pk, int* primero, int* fin) {
  // The range is half open, with fin one past the last entry. It is built with the general
  // tolerance, so callers still test each vertex by their own rule.
  RangoPkOrdenado(ordenVertices_.Tabla(vertices), vertices.ObtenerNumElementos(), pk,
                  TOLERANCIA_TRANSVERSAL, primero, fin);
}

void CConjuntoTransversales::RangoIndiceEnPk(double pk, int* primero, int* fin) {
  RangoPkOrdenado(ordenIndice_.Tabla(indice), indice.ObtenerNumElementos(), pk,
                  TOLERANCIA_TRANSVERSAL, primero, fin);
}

// A chainage counts as a section if either the index or the vertices hold it, so a positive answer
// doesn't prove that vertices exist there.
int CConjuntoTransversales::PkEnSeccion(double pk) {
  int primero, fin;
  RangoIndiceEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    if (Coinciden(indice.Leer(i).pk, pk)) return 1;
  }
  RangoVerticesEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    if (Coinciden(Valores(i).pk, pk)) return 1;
    // The tolerance test comes first, so a vertex just above pk still matches; once one is above
    // pk without matching, later ones are farther away.
    if (Valores(i).pk > pk) break;
  }
  return 0;
}

// The index takes precedence over the vertices; -1.0 means that both are empty.
double CConjuntoTransversales::PrimerPk() {
  if (indice.ObtenerNumElementos() > 0) return indice.Leer(0).pk;
  if (vertices.ObtenerNumElementos() > 0) return Vertice(0).pk;
  return -1.0;
}

double CConjuntoTransversales::UltimoPk() {
  if (indice.ObtenerNumElementos() > 0) return indice.Leer(indice.ObtenerNumElementos() - 1).pk;
  if (vertices.ObtenerNumElementos() > 0)
    return vertices.Leer(vertices.ObtenerNumElementos() - 1).pk;
  return -1.0;
}

// Returns the first matching index entry, or -1 when none matches.
int CConjuntoTransversales::EntradaIndiceEnPk(double pk, double toleranciaIndice) {
  // An exact match or one within a smaller tolerance lies in the run of the entries within
  // the general one.
  int primero, fin;
  if (toleranciaIndice <= TOLERANCIA_TRANSVERSAL) {
    RangoIndiceEnPk(pk, &primero, &fin);
  } else {
    RangoPkOrdenado(ordenIndice_.Tabla(indice), indice.ObtenerNumElementos(), pk, toleranciaIndice,
                    &primero, &fin);
  }
  for (int i = primero; i < fin; ++i) {
    const double pki = indice.Leer(i).pk;
    // A strict comparison with a tolerance of 0 would match nothing, hence the separate equality
    // test.
    const bool igual = toleranciaIndice > 0 ? std::fabs(pki - pk) < toleranciaIndice : pki == pk;
    if (igual) return i;
  }
  return -1;
}

// toleranciaIndice 0 compares the index chainages exactly. The index answers by the
// rule the vertices follow: the section before, and at the first section that section
// itself.
int CConjuntoTransversales::PkAnteriorInterno(double pk, double* anterior,
                                              double toleranciaIndice) {
  // An index match settles the answer by position. With entries 0, 20 and 40, pk 20 gives 0 and pk
  // 0 gives 0 itself. The vertices are consulted only when the index has no match.
  const int entrada = EntradaIndiceEnPk(pk, toleranciaIndice);
  if (entrada >= 0) {
    *anterior = indice.Leer(entrada == 0 ? 0 : entrada - 1).pk;
    return 1;
  }
  const int n = vertices.ObtenerNumElementos();
  // No previous section exists before the first vertex, nor is one reported past the last, where
  // the search below ends at n.
  if (n == 0 || pk < Vertice(0).pk) return 0;
  if (Coinciden(pk, Vertice(0).pk)) {
    *anterior = Vertice(0).pk;
    return 1;
  }
  // The first vertex from the second on at or past pk; the vertex before it.
  const int i = PrimeroPkMayorIgual(ordenVertices_.Tabla(vertices), 1, n, pk,
                                    [&](int k) { return Vertice(k).pk; });
  if (i >= n) return 0;
  *anterior = Valores(i - 1).pk;
  return 1;
}

int CConjuntoTransversales::PkSiguienteInterno(double pk, double* siguiente,
                                               double toleranciaIndice) {
  const int entrada = EntradaIndiceEnPk(pk, toleranciaIndice);
  // Mirror of the previous-section rule: the last index entry answers with itself, so a caller at
  // the end of the set still gets a chainage.
  if (entrada >= 0) {
    const int ultima = indice.ObtenerNumElementos() - 1;
    *siguiente = indice.Leer(entrada == ultima ? entrada : entrada + 1).pk;
    return 1;
  }
  const int n = vertices.ObtenerNumElementos();
  if (n == 0 || pk > Vertice(n - 1).pk) return 0;
  if (Coinciden(pk, Vertice(n - 1).pk)) {
    *siguiente = Vertice(n - 1).pk;
    return 1;
  }
  // The last vertex up to the last but one at or before pk; the vertex after it.
  const int i = UltimoPkMenorIgual(ordenVertices_.Tabla(vertices), n - 2, pk,
                                   [&](int k) { return Vertice(k).pk; });
  if (i < 0) return 0;
  *siguiente = Valores(i + 1).pk;
  return 1;
}

int CConjuntoTransversales::PkAnterior(double pk, double* anterior) {
  // The exact comparison matters for a pk slightly above a section. With sections at 0, 20 and 40
  // and pk a hair over 20, the index doesn't match and the vertices give 20, while
  // PkAnteriorConMensaje matches the index entry 20 and gives 0.
  return PkAnteriorInterno(pk, anterior, 0.0);
}

int CConjuntoTransversales::PkSiguiente(double pk, double* siguiente) {
  return PkSiguienteInterno(pk, siguiente, 0.0);
}

int CConjuntoTransversales::PkAnteriorConMensaje(double pk, double* anterior, char* corto,
                                                 char* largo) {
  if (PkAnteriorInterno(pk, anterior, TOLERANCIA_TRANSVERSAL)) return 1;
  CopiarMensajesTransversales(corto, largo, 230);
  return 0;
}

int CConjuntoTransversales::PkSiguienteConMensaje(double pk, double* siguiente, char* corto,
                                                  char* largo) {
  // Uses the tolerance on the index, unlike PkSiguiente, and fills the texts only on failure.
  if (PkSiguienteInterno(pk, siguiente, TOLERANCIA_TRANSVERSAL)) return 1;
  CopiarMensajesTransversales(corto, largo, 232);
  return 0;
}

double CConjuntoTransversales::PkSeccionMasCercana(double pk) {
  double otro;
  if (PkEnSeccion(pk)) return pk;
  // The previous section is taken whatever its distance: with sections at 0 and 20, pk 19 gives 0.
  // PkSeccionMenorDistancia compares distances and gives 20.
  if (PkAnterior(pk, &otro)) return otro;
  if (PkSiguiente(pk, &otro)) return otro;
  return PrimerPk();
}

double CConjuntoTransversales::PkSeccionMenorDistancia(double pk) {
  if (PkEnSeccion(pk)) return pk;
  double anterior, siguiente;
  const int hayAnterior = PkAnterior(pk, &anterior);
  const int haySiguiente = PkSiguiente(pk, &siguiente);
  if (hayAnterior && haySiguiente) {
    // The <= lets the previous section win a tie.
    return std::fabs(pk - anterior) <= std::fabs(siguiente - pk) ? anterior : siguiente;
  }
  if (hayAnterior) return anterior;
  if (haySiguiente) return siguiente;
  // Without neighbours pk comes back unchanged, so the result need not be the chainage of a
  // section.
  return pk;
}

int CConjuntoTransversales::CopiarSeccionMasCercana(double pk, CConjuntoTransversales* destino) {
  return CopiarSeccion(PkSeccionMasCercana(pk), destino);
}

// ---------------------------------------------------------------------------
// Vertex lookups

int CConjuntoTransversales::BuscarPuntoTransversalConPk(double pk,
                                                        CVectorBloques<RegPuntoTransversal>& lista,
                                                        int* indice, int primero, int ultimo) {
  // The limits are inclusive and an inverted range finds nothing.
  if (ultimo < primero) return 0;
  for (int i = primero; i <= ultimo; ++i) {
    // Positions outside the list are skipped, not treated as an error, so a range may overhang
    // either end.
    if (i < 0 || i >= lista.ObtenerNumElementos()) continue;
    if (PuntoEnPk(pk, *lista.ObtenerElemento(i))) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

int CConjuntoTransversales::BuscarPuntoEnRango(double pk, double desplazamiento, int* indice,
                                               int primero, int ultimo) {
  if (ultimo < primero) return 0;
  const int n = vertices.ObtenerNumElementos();
  for (int i = primero; i <= ultimo; ++i) {
    if (i < 0 || i >= n) continue;
    // A copy is used because the search moves its index. As it walks through the whole section,
    // the vertex found may lie outside primero to ultimo; the range limits only the starting
    // points.
    int j = i;
    if (PuntoEnPkDesplazamiento(pk, desplazamiento, vertices, &j, n)) {
      *indice = j;
      return 1;
    }
  }
  return 0;
}

int CConjuntoTransversales::BuscarPuntoPorCodigo(int* indice, double pk, const char* codigo,
                                                 int lado) {
  int primero, fin;
  RangoVerticesEnPk(pk, &primero, &fin);
  // If a code is repeated on the chosen side, the first vertex in list order wins.
  for (int i = primero; i < fin; ++i) {
    const RegPuntoTransversal& p = Vertice(i);
    if (Coinciden(p.pk, pk) && TextosIguales(p.codigo, codigo) &&
        EnLadoCodigo(p.desplazamiento, lado)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

// Depends on the left-to-right order: side 0 stops at the first vertex at or left of the axis, any
// other side keeps the last one at or right of it. With offsets -5, 0, 5 the ends are -5 and 5;
// with 2, 5 there is no left end and the result is 0. A vertex at 0 can serve as either end.
int CConjuntoTransversales::BuscarPuntoExtremo(int* indice, double pk, int lado) {
  int encontrado = -1;
  int primero, fin;
  RangoVerticesEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    const ValoresPk p = Valores(i);
    if (!Coinciden(p.pk, pk)) continue;
    if (lado != 0 && p.desplazamiento >= 0) encontrado = i;  // the last one on the right
    if (lado == 0 && p.desplazamiento <= 0) {
      encontrado = i;  // the first one on the left
      break;
    }
  }
  if (encontrado < 0) return 0;
  *indice = encontrado;
  return 1;
}

int CConjuntoTransversales::IndicePuntoEje(double pk) {
  int primero, fin;
  RangoVerticesEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    if (Vertice(i).pk > pk) break;
    // Takes the first vertex at or right of the axis, which need not be at 0: offsets -5, -1, 2
    // give the one at 2. The chainage must be equal, not merely within the tolerance.
    if (Vertice(i).pk == pk && Vertice(i).desplazamiento >= 0) return i;
  }
  return -1;
}

int CConjuntoTransversales::CodigoMasCercano(double desplazamiento, double /*noUsado*/, double pk,
                                             char* codigo) {
  // The text "0" stays when no vertex qualifies. The return value is 1 in either case, so a caller
  // has to look at the text.
  std::snprintf(codigo, TAM_TEXTO_TRANSVERSAL, "0");
  // This start value is also a limit: a vertex 1000 or more away from the offset is not chosen.
  double mejor = 1000.0;
  int primero, fin;
  RangoVerticesEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    const RegPuntoTransversal& p = Vertice(i);
    if (p.pk > pk) break;
    if (p.pk != pk) continue;
    const bool mismoLado = desplazamiento < 0 ? p.desplazamiento <= 0 : p.desplazamiento >= 0;
    if (!mismoLado) continue;
    const double distancia = std::fabs(std::fabs(p.desplazamiento) - std::fabs(desplazamiento));
    // The strict comparison keeps the first of two equally distant vertices.
    if (distancia < mejor) {
      mejor = distancia;
      std::snprintf(codigo, TAM_TEXTO_TRANSVERSAL, "%s", p.codigo);
    }
  }
  return 1;
}

double CConjuntoTransversales::CotaCodigoEnSeccion(double pk, const char* codigo,
                                                   double* desplazamiento, int lado) {
  int primero, fin;
  RangoVerticesEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    const RegPuntoTransversal& p = Vertice(i);
    if (p.pk > pk) break;
    if (p.pk != pk || !TextosIguales(p.codigo, codigo)) continue;
    *desplazamiento = p.desplazamiento;
    // The offset is stored before the side is tested, so it belongs to the returned height only
    // when this return is taken. Side codes other than 0 and 1 end in -1.0.
    if ((lado == 0 && p.desplazamiento < 0) || (lado == 1 && p.desplazamiento > 0)) return p.cota;
  }
  return -1.0;
}

double CConjuntoTransversales::CotaMediaEnPk(double pk) {
  double suma = 0.0;
  int n = 0;
  int primero, fin;
  RangoVerticesEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    if (Vertice(i).pk != pk) continue;
    suma += Vertice(i).cota;
    ++n;
  }
  // A plain mean of the vertex heights, not weighted by the width between them: 10.0, 10.2 and
  // 10.1 give 10.1. Without vertices it is 0.0.
  return n > 0 ? suma / n : 0.0;
}

int CConjuntoTransversales::ObtenerPerfilEnTabla(double (*tabla)[2], int capacidad, double pk) {
  int n = 0;
  int primero, fin;
  RangoVerticesEnPk(pk, &primero, &fin);
  for (int i = primero; i < fin; ++i) {
    if (Vertice(i).pk == pk) ++n;
  }
  // Counting first means that a table too small is left untouched instead of partly filled. The
  // result 0 therefore stands for a lack of room as well as for a chainage without vertices.
  if (n > capacidad) return 0;
  int j = 0;
  for (int i = primero; i < fin; ++i) {
    if (Vertice(i).pk != pk) continue;
    tabla[j][0] = Vertice(i).desplazamiento;
    tabla[j][1] = Vertice(i).cota;
    ++j;
  }
  return n;
}

// ---------------------------------------------------------------------------
// Profiles

int CConjuntoTransversales::PerfilSeccion(CVectorBloques<double>& desplazamientos,
                                          CVectorBloques<double>& cotas,
                                          CVectorBloques<RegCadena>* codigos, double pk) {
  int izquierdo, derecho;
  // Both ends are found before anything is added, so a failure leaves the lists as they were. The
  // section needs a vertex at or left of the axis and one at or right of it.
  if (!BuscarPuntoExtremo(&izquierdo, pk, 0) || !BuscarPuntoExtremo(&derecho, pk, 1)) return 0;
  for (int i = izquierdo; i <= derecho; ++i) {
    // Values are appended and the lists are not cleared, so a caller that wants this profile alone
    // passes empty ones. Each vertex adds one entry to each list supplied, which keeps them
    // parallel.
    desplazamientos.Anadir(Vertice(i).desplazamiento);
    cotas.Anadir(Vertice(i).cota);
    if (codigos) codigos->Anadir(RegCadena(Vertice(i).codigo));
  }
  return 1;
}

int CConjuntoTransversales::PerfilSeccionCercana(CVectorBloques<double>& desplazamientos,
                                                 CVectorBloques<double>& cotas,
                                                 CVectorBloques<RegCadena>* codigos, double pk) {
  double elegido = pk;
  // Picks a section by distance as PkSeccionMenorDistancia does, but a chainage with no neighbour
  // on either side ends in 0 instead of falling back to pk.
  if (!PkEnSeccion(pk)) {
    double anterior, siguiente;
    const int hayAnterior = PkAnterior(pk, &anterior);
    const int haySiguiente = PkSiguiente(pk, &siguiente);
    if (hayAnterior && haySiguiente) {
      // The previous section wins a tie.
      elegido = std::fabs(pk - anterior) <= std::fabs(siguiente - pk) ? anterior : siguiente;
    } else if (hayAnterior) {
      elegido = anterior;
    } else if (haySiguiente) {
      elegido = siguiente;
    } else {
      return 0;
    }
  }
  return PerfilSeccion(desplazamientos, cotas, codigos, elegido);
}

int CConjuntoTransversales::ObtenerPerfilSeccion(CVectorBloques<double>& desplazamientos,
                                                 CVectorBloques<double>& cotas, double pk) {
  // The null pointer tells the shared routine that no codes are wanted.
  return PerfilSeccion(desplazamientos, cotas, nullptr, pk);
}

int CConjuntoTransversales::ObtenerPerfilSeccionConCodigos(CVectorBloques<double>& desplazamientos,
                                                           CVectorBloques<double>& cotas,
                                                           CVectorBloques<RegCadena>& codigos,
                                                           double pk) {
  return PerfilSeccion(desplazamientos, cotas, &codigos, pk);
}

int CConjuntoTransversales::ObtenerPerfilSeccionCercana(CVectorBloques<double>& desplazamientos,
                                                        CVectorBloques<double>& cotas, double pk) {
  return PerfilSeccionCercana(desplazamientos, cotas, nullptr, pk);
}

int CConjuntoTransversales::ObtenerPerfilSeccionCercanaConCodigos(
    CVectorBloques<double>& desplazamientos, CVectorBloques<double>& cotas,
    CVectorBloques<RegCadena>& codigos, double pk) {
  return PerfilSeccionCercana(desplazamientos, cotas, &codigos, pk);
}

// ---------------------------------------------------------------------------
// Elevations and slopes

int CConjuntoTransversales::CotaEnSeccion(double* cota, double pk, double desplazamiento,
                                          char* corto, char* largo) {
  int izquierdo, derecho;
  // Returns 0 when an end of the section is missing and -1 when the offset lies outside it;
  // callers rely on that difference.
  if (!BuscarPuntoExtremo(&izquierdo, pk, 0) || !BuscarPuntoExtremo(&derecho, pk, 1)) {
    CopiarMensajesTransversales(corto, largo, 234);
    return 0;
  }
  // No tolerance is applied at the limits, so an offset slightly beyond an end vertex already
  // counts as outside.
  if (desplazamiento < Valores(izquierdo).desplazamiento ||
      desplazamiento > Valores(derecho).desplazamiento) {
    CopiarMensajesTransversales(corto, largo, 236);
    return -1;
  }
  // The loop compares only the left vertex of each pair, so the right end has to be handled here.
  if (Coinciden(desplazamiento, Valores(derecho).desplazamiento)) {
    *cota = Valores(derecho).cota;
    return 1;
  }
  for (int k = izquierdo; k < derecho; ++k) {
    const ValoresPk a = Valores(k);
    const ValoresPk b = Valores(k + 1);
    // At a vertical step, two vertices with the same offset, the first one's height is returned;
    // at the right end of the section the test above has already chosen the last.
    if (Coinciden(desplazamiento, a.desplazamiento)) {
      *cota = a.cota;
      return 1;
    }
    if (a.desplazamiento < desplazamiento && desplazamiento < b.desplazamiento) {
      *cota = Interpolar(a.desplazamiento, b.desplazamiento, a.cota, b.cota, desplazamiento);
      return 1;
    }
  }
  // Reached only when no pair encloses the offset, which requires offsets out of ascending order.
  CopiarMensajesTransversales(corto, largo, 238);
  return 0;
}

int CConjuntoTransversales::CotaEnPkDesplazamiento(double* cota, double pk, double desplazamiento,
                                                   int* interpolado, char* corto, char* largo) {
  if (PkEnSeccion(pk)) {
    *interpolado = 0;
    return CotaEnSeccion(cota, pk, desplazamiento, corto, largo);
  }
  *interpolado = 1;
  double anterior, siguiente, cotaAnterior, cotaSiguiente;
  // The previous section is evaluated completely before the next one is looked up, so the texts
  // describe the first failure met. A -1 from either section is passed on. Heights 10.0 at 20 and
  // 12.0 at 40 give 10.5 at 25.
  if (!PkAnteriorConMensaje(pk, &anterior, corto, largo)) return 0;
  int r = CotaEnSeccion(&cotaAnterior, anterior, desplazamiento, corto, largo);
  if (r != 1) return r;
  if (!PkSiguienteConMensaje(pk, &siguiente, corto, largo)) return 0;
  r = CotaEnSeccion(&cotaSiguiente, siguiente, desplazamiento, corto, largo);
  if (r != 1) return r;
  *cota = Interpolar(anterior, siguiente, cotaAnterior, cotaSiguiente, pk);
  return 1;
}

int CConjuntoTransversales::CotaEjeEnPk(double* cota, double* cotaAnterior, double* cotaSiguiente,
                                        double* pkAnterior, double* pkSiguiente, int* interpolado,
                                        double pk, char* corto, char* largo) {
  *cota = 0.0;
  *cotaAnterior = 0.0;
  *cotaSiguiente = 0.0;
  // Receives the flag of the inner queries so that they can't overwrite *interpolado, which
  // describes this query.
  int bandera;
  if (PkEnSeccion(pk)) {
    *interpolado = 0;
    // An axis outside the section, -1 in the inner query, becomes a plain 0 here. On a section
    // only *cota is filled: the neighbour heights stay 0 and the neighbour chainages are not
    // written.
    return CotaEnPkDesplazamiento(cota, pk, 0.0, &bandera, corto, largo) == 1 ? 1 : 0;
  }
  *interpolado = 1;
  double anterior, siguiente;
  if (!PkAnteriorConMensaje(pk, &anterior, corto, largo)) return 0;
  if (!PkSiguienteConMensaje(pk, &siguiente, corto, largo)) return 0;
  // The neighbour heights go straight into the caller's variables, so the first may be filled even
  // if the second fails; the two chainages are stored only at the end.
  if (CotaEnPkDesplazamiento(cotaAnterior, anterior, 0.0, &bandera, corto, largo) != 1) return 0;
  if (CotaEnPkDesplazamiento(cotaSiguiente, siguiente, 0.0, &bandera, corto, largo) != 1) return 0;
  *cota = Interpolar(anterior, siguiente, *cotaAnterior, *cotaSiguiente, pk);
  *pkAnterior = anterior;
  *pkSiguiente = siguiente;
  return 1;
}

int CConjuntoTransversales::CotaPorCodigoEnPk(double* cota, const char* codigo, double pk, int lado,
                                              int* interpolado) {
  int i;
  if (BuscarPuntoPorCodigo(&i, pk, codigo, lado)) {
    *cota = Vertice(i).cota;
    *interpolado = 0;
    return 1;
  }
  *interpolado = 1;
  double anterior, siguiente;
  // This path also serves a section that exists but lacks the code. With index entries 0, 20 and
  // 40 and the code absent at 20, the height comes from 0 and 40. At the first entry the previous
  // section is that entry itself, so the repeated search fails.
  if (!PkAnterior(pk, &anterior)) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 82));
    return 0;
  }
  if (!PkSiguiente(pk, &siguiente)) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 83));
    return 0;
  }
  int iAnterior, iSiguiente;
  if (!BuscarPuntoPorCodigo(&iAnterior, anterior, codigo, lado)) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 84));
    return 0;
  }
  if (!BuscarPuntoPorCodigo(&iSiguiente, siguiente, codigo, lado)) {
    MostrarMensajeError(ObtenerMensaje(0, 5, 85));
    return 0;
  }
  *cota = Interpolar(anterior, siguiente, Vertice(iAnterior).cota, Vertice(iSiguiente).cota, pk);
  return 1;
}

int CConjuntoTransversales::CotaPorCodigo(double* cota, const char* codigo, double pk, int lado) {
  // The flag is dropped, so the caller can't tell a vertex height from an interpolated one.
  int interpolado;
  return CotaPorCodigoEnPk(cota, codigo, pk, lado, &interpolado);
}

int CConjuntoTransversales::TaludEnSeccion(double* talud, double pk, int lado, char* corto,
                                           char* largo) {
  *talud = 0.0;
  int exterior;
  // *talud is already 0 at this point, so both failures below leave it at 0.
  if (!BuscarPuntoExtremo(&exterior, pk, lado)) {
    CopiarMensajesTransversales(corto, largo, 240);
    return 0;
  }
  // The inner end of the outermost segment: the list neighbour, which must lie in the same
  // section and on the same side (the axis vertex belongs to both sides).
  const int interior = lado != 0 ? exterior - 1 : exterior + 1;
  if (interior < 0 || interior >= vertices.ObtenerNumElementos() ||
      !Coinciden(Valores(interior).pk, pk) ||
      (lado != 0 ? Valores(interior).desplazamiento < 0 : Valores(interior).desplazamiento > 0)) {
    CopiarMensajesTransversales(corto, largo, 240);
    return 0;
  }
  const ValoresPk a = Valores(interior);
  const ValoresPk b = Valores(exterior);
  // The slope is measured outward: positive when the outer vertex is higher. From (5, 10.0) to (8,
  // 11.5) it is 1.5 / 3 * 100 = 50. A vertical segment has no run to divide by and gets
  // TALUD_INFINITO, whichever way it goes.
  const double recorrido = std::fabs(std::fabs(b.desplazamiento) - std::fabs(a.desplazamiento));
  *talud =
      recorrido < TOLERANCIA_TRANSVERSAL ? TALUD_INFINITO : (b.cota - a.cota) / recorrido * 100.0;
  return 1;
}

int CConjuntoTransversales::TaludEnPk(double* talud, double pk, int lado, int* interpolado,
                                      char* corto, char* largo) {
  if (PkEnSeccion(pk)) {
    *interpolado = 0;
    return TaludEnSeccion(talud, pk, lado, corto, largo);
  }
  *interpolado = 1;
  double anterior, siguiente, taludAnterior, taludSiguiente;
  // Both neighbour chainages are settled before either slope is computed, so a missing neighbour
  // is reported ahead of a section without a usable outer segment.
  if (!PkAnteriorConMensaje(pk, &anterior, corto, largo)) return 0;
  if (!PkSiguienteConMensaje(pk, &siguiente, corto, largo)) return 0;
  if (!TaludEnSeccion(&taludAnterior, anterior, lado, corto, largo)) return 0;
  if (!TaludEnSeccion(&taludSiguiente, siguiente, lado, corto, largo)) return 0;
  *talud = Interpolar(anterior, siguiente, taludAnterior, taludSiguiente, pk);
  // A rising and a falling slope would meet near zero somewhere between the sections, so such a
  // pair is refused whatever the interpolated value: 50 and -50 fail even close to one section. A
  // slope of exactly 0 has no opposite sign.
  const bool signosOpuestos =
      (taludAnterior > 0 && taludSiguiente < 0) || (taludAnterior < 0 && taludSiguiente > 0);
  // *talud already holds the interpolated value when this refuses it, so the return value has to
  // be checked before using it.
  if (signosOpuestos || std::fabs(*talud) < TALUD_MINIMO_INTERPOLADO) {
    CopiarTexto(corto, ObtenerMensaje(2, 9, 243));
    CopiarTexto(largo, ObtenerMensaje(2, 9, 243));
    return 0;
  }
  return 1;
}
