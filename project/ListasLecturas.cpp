/*
 * Works on a field book already read into a list: it filters, searches, completes, averages,
 * merges and deletes its records, mostly by walking the list once in order. An S record governs
 * the records after it until the next S, so most searches carry the current station along as they
 * go. CompletarDatosEstaciones copies that station into the E and P records; the listings that
 * choose by station compare those copies and so need it run first. Face pairs rest on neighbouring
 * positions, so questions about them go to the unfiltered list, while the listings put copies into
 * a second list and usually sort it.
 */
#include "project/ListasLecturas.h"

#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "core/CalculosTopograficos.h"
#include "core/Rutas.h"
#include "core/Textos.h"
#include "project/CalculosLecturas.h"
#include "project/FicheroLecturas.h"
#include "project/Proyecto.h"

namespace {

// Horizontal angles of a face pair are 200 gons apart within this tolerance, gons.
constexpr double TOLERANCIA_PAR_CIRCULOS = 5.0;

// Copies at most tamano - 1 bytes of the text and ends it.
void CopiarTexto(char* destino, std::size_t tamano, const char* origen) {
  // strnlen reads no further than the room allows, so a long source is cut, and a null source
  // gives an empty text. memmove lets source and destination overlap.
  std::size_t largo = origen ? strnlen(origen, tamano - 1) : 0;
  std::memmove(destino, origen ? origen : "", largo);
  destino[largo] = '\0';
}

// The number a point's name starts with, as atof reads it; a name of digits alone (the
// usual one) is read here, the same integer without atof's pass through strtod.
double NumeroPunto(const char* nombre) {
  // "007" gives 7 here; "12A" stops at the letter and atof gives 12. Leading zeros count towards
  // the 15 digits.
  long long entero = 0;
  int cifras = 0;
  for (const char* c = nombre; *c; ++c) {
    // Up to 15 digits the integer is exact in a double, as strtod gives it; a longer
    // name goes to atof.
    if (*c < '0' || *c > '9' || ++cifras > 15) return std::atof(nombre);
    entero = entero * 10 + (*c - '0');
  }
  // An empty name runs no turn of the loop and gets 0 from atof.
  return cifras ? static_cast<double>(entero) : std::atof(nombre);
}

// qsort needs the records in one block; without that block the list keeps its order. qsort is not
// stable, so records that compare equal end in no fixed order.
void Ordenar(CVectorBloques<RegLectura>* lista, int (*comparar)(const void*, const void*)) {
  RegLectura* datos = lista->ObtenerDatosContiguos();
  if (datos) std::qsort(datos, lista->ObtenerNumElementos(), sizeof(RegLectura), comparar);
}

// Copies the records that `tomar` accepts, in list order; their count.
template <typename Tomar>
int Filtrar(CVectorBloques<RegLectura>* lista, CVectorBloques<RegLectura>* resultado, Tomar tomar) {
  // The result is emptied before the source is read, so the two must be different lists.
  resultado->Vaciar();
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegLectura* l = lista->ObtenerElemento(i);
    // `tomar` also gets the position in the source list, which the face-pair test needs. A failed
    // append ends the copy, and the count returned is then that of the records that fitted.
    if (tomar(*l, i) && resultado->Anadir(*l) < 0) break;
  }
  return resultado->ObtenerNumElementos();
}

// The position of the first E record to the base in a set-up of the station (after an S
// record with its name) that is not the second face of a pair; -1 when there is none.
// *registroEstacion gets that S record.
int BuscarPrimeraReferencia(CVectorBloques<RegLectura>* lista, const char* estacion,
                            const char* base, RegLectura* registroEstacion) {
  // Null while the walk is outside a set-up of the station; otherwise the S record in force.
  const RegLectura* actual = nullptr;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegLectura* l = lista->ObtenerElemento(i);
    if (l->tipo == TIPO_LECTURA_ESTACION) {
      actual = TextosIguales(l->nombre, estacion) ? l : nullptr;
    } else if (actual && l->tipo == TIPO_LECTURA_REFERENCIA && TextosIguales(l->nombre, base) &&
               !EsSegundaCaraDePar(lista, i)) {
      // Written only on a hit: a caller that must recognise a miss sets a mark in it beforehand.
      if (registroEstacion) *registroEstacion = *actual;
      return i;
    }
  }
  return -1;
}

int ListarReferencias(CVectorBloques<RegLectura>* lista, CVectorBloques<RegLectura>* resultado,
                      const char* estacion, double alturaInstrumento, bool conDistancia) {
  resultado->Vaciar();
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegLectura* l = lista->ObtenerElemento(i);
    // The height is compared exactly, so the caller must pass the value of the S record itself,
    // not a rounded or retyped one. Both station fields are those CompletarDatosEstaciones fills.
    if (l->tipo != TIPO_LECTURA_REFERENCIA || !TextosIguales(l->estacion, estacion) ||
        l->alturaInstrumento != alturaInstrumento || (conDistancia && l->distancia == 0.0))
      continue;
    RegLectura entrada = *l;
    // Positions below 2 are never second faces, the same limit as in MarcarParDeCirculos. The
    // first face, if it passed the filter, was entered on its own turn; the pair's average then
    // replaces it by name.
    const RegLectura* anterior = i >= 2 ? lista->ObtenerElemento(i - 1) : nullptr;
    if (anterior && anterior->tipo == TIPO_LECTURA_REFERENCIA && anterior->marcaPar)
      PromediarDosCirculos(anterior, l, &entrada);
    // One entry per base: the average of a pair, or a later observation, takes the place
    // of the base's entry wherever it stands in the result.
    int j;
    if (BuscarLecturaPorNombreEnLista(resultado, entrada.nombre, &j))
      *resultado->ObtenerElemento(j) = entrada;
    else if (resultado->Anadir(entrada) < 0)
      break;
  }
  // Base names that do not start with a number all count as 0 here and come in no fixed order
  // among themselves.
  Ordenar(resultado, CompararLecturasPorNumero);
  return resultado->ObtenerNumElementos();
}

// For merging stations: <0, 0, >0 as the first point name is lower, equal or higher, by
// number and then, for equal numbers, by text without regard to case.
int CompararNombresPunto(const char* a, const char* b) {
  // "9" comes before "10" by number, although text order would put it after; "10a" and "10B" tie
  // at 10 and the text decides.
  long na = NumeroNombreLectura(a), nb = NumeroNombreLectura(b);
  if (na != nb) return na < nb ? -1 : 1;
  return strcasecmp(a, b);
}

}  // namespace

// Takes the whole number at the start of the name: "12A" gives 12, "12.5" gives 12, "A12" and an
// empty name give 0. NumeroPunto differs in reading decimals, so the two are not interchangeable.
long NumeroNombreLectura(const char* nombre) {
  return std::strtol(nombre, nullptr, 10);
}

int CompararLecturasPorNumero(const void* a, const void* b) {
  long na = NumeroNombreLectura(static_cast<const RegLectura*>(a)->nombre);
  long nb = NumeroNombreLectura(static_cast<const RegLectura*>(b)->nombre);
  // Compared rather than subtracted, because the difference of two longs may overflow or not fit
  // the int that qsort expects.
  return na < nb ? -1 : (na > nb ? 1 : 0);
}

// Brings the readings of one station together, and within it those of one base; it needs the
// station names already completed.
int CompararLecturasPorEstacionYNombre(const void* a, const void* b) {
  auto* x = static_cast<const RegLectura*>(a);
  auto* y = static_cast<const RegLectura*>(b);
  int r = strcasecmp(x->estacion, y->estacion);
  return r ? r : strcasecmp(x->nombre, y->nombre);
}

// Changes the records in place. Records before the first S have no station and stay as they were.
// With an S that has no points yet, readings 7, 3 and 12 give first point 7, then 3, and last
// point 7, then 12, so the station ends with 3 and 12.
int CompletarDatosEstaciones(CVectorBloques<RegLectura>* lista) {
  RegLectura* estacion = nullptr;
  // The numbers of the station's first and last point as they stand: read once a station
  // and kept with every change, rather than read again at every point reading.
  double primero = 0.0, ultimo = 0.0;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    RegLectura* l = lista->ObtenerElemento(i);
    if (l->tipo == TIPO_LECTURA_ESTACION) {
      estacion = l;
      primero = NumeroPunto(estacion->primerPunto);
      ultimo = NumeroPunto(estacion->ultimoPunto);
    } else if (estacion && l->tipo == TIPO_LECTURA_PUNTO) {
      CopiarTexto(l->estacion, sizeof l->estacion, estacion->nombre);
      const double numero = NumeroPunto(l->nombre);
      // The empty test is needed because a missing first point counts as 0, and no positive number
      // would ever be lower.
      if (!estacion->primerPunto[0] || primero > numero) {
        CopiarTexto(estacion->primerPunto, sizeof estacion->primerPunto, l->nombre);
        primero = numero;
      }
      if (ultimo < numero) {
        CopiarTexto(estacion->ultimoPunto, sizeof estacion->ultimoPunto, l->nombre);
        ultimo = numero;
      }
    } else if (estacion && l->tipo == TIPO_LECTURA_REFERENCIA) {
      CopiarTexto(l->estacion, sizeof l->estacion, estacion->nombre);
      // An S record keeps its instrument height in hz, so comparisons of hz between S records
      // elsewhere are comparisons of height.
      l->alturaInstrumento = estacion->hz;
    }
  }
  return lista->ObtenerNumElementos();
}

// Only names and angles are compared, not the kinds of the records; ListarReferencias tests the
// kind of the earlier one itself.
int FormanParDeCirculos(const RegLectura* anterior, const RegLectura* lectura) {
  if (!TextosIguales(anterior->nombre, lectura->nombre)) return 0;
  // Reduced to (-200, 200]: a pair read either side of 0/400 gons is a pair too.
  double d = DiferenciaAngularReducida(NormalizarAngulo(anterior->hz + 200.0) - lectura->hz);
  // First face at 199 gons and second at 0.5: 199 + 200 = 399, less 0.5 is 398.5, which reduces to
  // -1.5, so they are a pair. A difference of exactly 5 is not.
  return std::fabs(d) < TOLERANCIA_PAR_CIRCULOS ? 1 : 0;
}

// Record n must already be filled in. The mark is only set, never cleared, so a record that is
// used again must start with marcaPar at 0.
void MarcarParDeCirculos(RegLectura* lecturas, int n) {
  if (n >= 2 && FormanParDeCirculos(&lecturas[n - 1], &lecturas[n])) lecturas[n - 1].marcaPar = 1;
}

// The mark stands on the first face, so the answer lies in the record before. Ask it of the list
// in file order: in a filtered or sorted copy the neighbour is another record. A position outside
// the list gives 0.
int EsSegundaCaraDePar(CVectorBloques<RegLectura>* lista, int i) {
  return i >= 1 && i < lista->ObtenerNumElementos() && lista->ObtenerElemento(i - 1)->marcaPar ? 1
                                                                                               : 0;
}

int ListarEstaciones(CVectorBloques<RegLectura>* lista, CVectorBloques<RegLectura>* resultado) {
  return Filtrar(lista, resultado,
                 [](const RegLectura& l, int) { return l.tipo == TIPO_LECTURA_ESTACION; });
}

// Returns 1 once the bases were read, even when no station matched; it does not return a count as
// the other listings do.
int ListarEstacionesConBase(CVectorBloques<RegLectura>* lista,
                            CVectorBloques<RegLectura>* resultado) {
  char fichero[TAM_RUTA];
  if (ObtenerComponenteProyecto(fichero, COMPONENTE_BASES, g_RutaProyecto) != 1) return 0;
  CVectorBloques<RegBase> bases(128);
  if (!LeerListaBases(&bases, fichero)) return 0;
  // Emptied only now, so that a failure to get the bases leaves the earlier result in place.
  resultado->Vaciar();
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    RegLectura* l = lista->ObtenerElemento(i);
    if (l->tipo != TIPO_LECTURA_ESTACION) continue;
    for (int j = 0; j < bases.ObtenerNumElementos(); ++j) {
      if (!TextosIguales(bases.ObtenerElemento(j)->nombre, l->nombre)) continue;
      // The position in the list of bases is stored in the source record too, before the copy is
      // made. The search stops at the first base with the name, so a set-up is listed once even
      // when the bases repeat it.
      l->indiceBase = j;
      resultado->Anadir(*l);
      break;
    }
  }
  return 1;
}

// Points read more than once keep all their readings, next to each other after the sort.
int ListarPuntosLeidos(CVectorBloques<RegLectura>* lista, CVectorBloques<RegLectura>* resultado) {
  Filtrar(lista, resultado, [](const RegLectura& l, int) { return l.tipo == TIPO_LECTURA_PUNTO; });
  Ordenar(resultado, CompararLecturasPorNumero);
  return resultado->ObtenerNumElementos();
}

int ListarPuntosDeEstacion(CVectorBloques<RegLectura>* lista, CVectorBloques<RegLectura>* resultado,
                           const char* estacion) {
  // All set-ups with this name count together, whatever their height. A point whose station was
  // not completed is not found.
  Filtrar(lista, resultado, [estacion](const RegLectura& l, int) {
    return l.tipo == TIPO_LECTURA_PUNTO && TextosIguales(l.estacion, estacion);
  });
  Ordenar(resultado, CompararLecturasPorNumero);
  return resultado->ObtenerNumElementos();
}

int ListarReferenciasDeEstacion(CVectorBloques<RegLectura>* lista,
                                CVectorBloques<RegLectura>* resultado, const char* estacion,
                                double alturaInstrumento) {
  // The true leaves out observations with a distance of 0.0, that is, those with angles only.
  return ListarReferencias(lista, resultado, estacion, alturaInstrumento, true);
}

int ListarTodasReferenciasDeEstacion(CVectorBloques<RegLectura>* lista,
                                     CVectorBloques<RegLectura>* resultado, const char* estacion,
                                     double alturaInstrumento) {
  return ListarReferencias(lista, resultado, estacion, alturaInstrumento, false);
}

int ListarReferenciasSinPar(CVectorBloques<RegLectura>* lista,
                            CVectorBloques<RegLectura>* resultado) {
  // The lambda asks the source list with the source position, since the neighbour that carries the
  // mark may not be in the result.
  Filtrar(lista, resultado, [lista](const RegLectura& l, int i) {
    return l.tipo == TIPO_LECTURA_REFERENCIA && !EsSegundaCaraDePar(lista, i);
  });
  Ordenar(resultado, CompararLecturasPorEstacionYNombre);
  return resultado->ObtenerNumElementos();
}

// Takes the first record of any kind with the name, so a station, a base and a point that share it
// are not told apart. *indice is written only on a hit.
int BuscarLecturaPorNombreEnLista(CVectorBloques<RegLectura>* lista, const char* nombre,
                                  int* indice) {
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    if (TextosIguales(lista->ObtenerElemento(i)->nombre, nombre)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

// Looks at P records alone, so a base or station with the same name does not hide the point.
int BuscarPuntoLeidoEnLista(const char* nombre, CVectorBloques<RegLectura>* lista, int* indice) {
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegLectura* l = lista->ObtenerElemento(i);
    if (l->tipo == TIPO_LECTURA_PUNTO && TextosIguales(l->nombre, nombre)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

int BuscarLecturaReferenciaEnLista(CVectorBloques<RegLectura>* lista, const char* estacion,
                                   const char* base, double* hz, double* v, double* distancia,
                                   double* alturaPrisma, RegLectura* estacionLeida) {
  int tipo;
  return BuscarLecturaReferenciaEnListaConTipo(lista, estacion, base, hz, v, distancia,
                                               alturaPrisma, estacionLeida, &tipo);
}

int BuscarLecturaReferenciaEnListaConTipo(CVectorBloques<RegLectura>* lista, const char* estacion,
                                          const char* base, double* hz, double* v,
                                          double* distancia, double* alturaPrisma,
                                          RegLectura* estacionLeida, int* tipo) {
  // Lets the caller see a miss: the type stays -1 unless the search copies an S record over it.
  estacionLeida->tipo = -1;
  int i = BuscarPrimeraReferencia(lista, estacion, base, estacionLeida);
  // On a miss the other outputs keep what they held. Position 0 counts as found, so callers must
  // test for a negative result.
  if (i < 0) return -1;
  const RegLectura* l = lista->ObtenerElemento(i);
  *hz = l->hz;
  *v = l->v;
  *distancia = l->distancia;
  *alturaPrisma = l->alturaPrisma;
  *tipo = l->tipo;
  return i;
}

int BuscarIndiceReferenciaTrasEstacion(const char* estacion, double alturaInstrumento,
                                       CVectorBloques<RegLectura>* lista, const char* base,
                                       int* indice) {
  // True only after an S record that matches in both name and exact height; the next S decides it
  // anew. Second faces are not skipped here, unlike in BuscarPrimeraReferencia.
  bool dentro = false;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegLectura* l = lista->ObtenerElemento(i);
    if (l->tipo == TIPO_LECTURA_ESTACION) {
      dentro = TextosIguales(l->nombre, estacion) && l->hz == alturaInstrumento;
    } else if (dentro && l->tipo == TIPO_LECTURA_REFERENCIA && TextosIguales(l->nombre, base)) {
      *indice = i;
      return 1;
    }
  }
  return 0;
}

// Averages all readings of the base over every set-up of the station, whatever its height.
// *lectura and *estacionLeida end with the last reading that is not a second face and its S
// record; only the angle is then replaced by the average.
double PromediarAngulosReferencia(CVectorBloques<RegLectura>* lista, const char* estacion,
                                  const char* base, RegLectura* lectura,
                                  RegLectura* estacionLeida) {
  estacionLeida->tipo = -1;
  const RegLectura* actual = nullptr;
  bool hayPrimeraCara = false;
  double origen = 0.0, sumaDiferencias = 0.0;
  int sumados = 0;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegLectura* l = lista->ObtenerElemento(i);
    if (l->tipo == TIPO_LECTURA_ESTACION) {
      actual = TextosIguales(l->nombre, estacion) ? l : nullptr;
      continue;
    }
    if (!actual || l->tipo != TIPO_LECTURA_REFERENCIA || !TextosIguales(l->nombre, base)) continue;
    double hz = l->hz;
    if (EsSegundaCaraDePar(lista, i)) {
      // Turns a second face by half a circle, so that it points the same way as the first.
      hz = NormalizarAngulo(hz + 200.0);
    } else {
      *lectura = *l;
      *estacionLeida = *actual;
      hayPrimeraCara = true;
    }
    // Differences from the first direction, reduced to (-200, 200]: 399.999 and 0.001
    // average to 0, not to 200.
    if (sumados == 0) origen = hz;
    sumaDiferencias += DiferenciaAngularReducida(hz - origen);
    ++sumados;
  }
  // Second faces alone give no result, because no reading was copied to *lectura. A hit also
  // guarantees that sumados is at least 1 for the division below.
  if (!hayPrimeraCara) {
    estacionLeida->tipo = -1;
    return -1.0;
  }
  // First face 399.998 and second 200.004: the second turns to 0.004, its difference from 399.998
  // reduces to 0.006, half of the sum is 0.003, and 400.001 comes back as 0.001.
  lectura->hz = NormalizarAngulo(origen + sumaDiferencias / sumados);
  return lectura->hz;
}

// Deletes each set-up with the same name, hz and v, not just the first. estacion is read again
// after a deletion, so it should be a copy held outside the list.
int BorrarEstacionDeLista(CVectorBloques<RegLectura>* lista, const RegLectura* estacion) {
  int i = 0;
  while (i < lista->ObtenerNumElementos()) {
    const RegLectura* l = lista->ObtenerElemento(i);
    if (l->tipo != TIPO_LECTURA_ESTACION || !TextosIguales(l->nombre, estacion->nombre) ||
        l->hz != estacion->hz || l->v != estacion->v) {
      ++i;
      continue;
    }
    // The set-up's observations go with it; its point readings and the next set-up stay.
    int fin = i + 1;
    // In S, E, E, P, E the block ends at the P: three records go, and the P and the E after it
    // stay.
    while (fin < lista->ObtenerNumElementos()) {
      int tipo = lista->ObtenerElemento(fin)->tipo;
      if (tipo == TIPO_LECTURA_PUNTO || tipo == TIPO_LECTURA_ESTACION) break;
      ++fin;
    }
    // i does not advance, because the record after the block has moved into its place and has
    // still to be tested.
    lista->EliminarElementos(i, fin - i);
  }
  return lista->ObtenerNumElementos();
}

// Merges only S records that stand next to each other, so it suits a list of stations such as
// ListarEstaciones gives; in a whole field book the observations between them keep set-ups apart.
int FusionarEstacionesRepetidas(CVectorBloques<RegLectura>* lista) {
  int i = 0;
  while (i + 1 < lista->ObtenerNumElementos()) {
    RegLectura* a = lista->ObtenerElemento(i);
    const RegLectura* b = lista->ObtenerElemento(i + 1);
    if (a->tipo != TIPO_LECTURA_ESTACION || b->tipo != TIPO_LECTURA_ESTACION ||
        !TextosIguales(a->nombre, b->nombre) || a->hz != b->hz || a->v != b->v) {
      ++i;
      continue;
    }
    // The merged range covers both: 3 to 12 with 9 to 20 gives 3 to 20. An empty end in b never
    // replaces one in a.
    if (b->primerPunto[0] &&
        (!a->primerPunto[0] || CompararNombresPunto(b->primerPunto, a->primerPunto) < 0))
      CopiarTexto(a->primerPunto, sizeof a->primerPunto, b->primerPunto);
    if (b->ultimoPunto[0] &&
        (!a->ultimoPunto[0] || CompararNombresPunto(b->ultimoPunto, a->ultimoPunto) > 0))
      CopiarTexto(a->ultimoPunto, sizeof a->ultimoPunto, b->ultimoPunto);
    // Must come after the copies, since b points at the record removed here. i stays, so a third
    // equal set-up is merged into a as well.
    lista->EliminarElementos(i + 1, 1);
  }
  // The position of the last record left, not the count: -1 for an empty list.
  return lista->ObtenerNumElementos() - 1;
}

// The new record carries no station name and no face-pair mark of its own making; it takes its
// station from its place in the list when CompletarDatosEstaciones runs.
int GuardarPuntoEnLista(CVectorBloques<RegLectura>* lista, int numero, double hz, double v,
                        double distancia, double alturaPrisma, const char* codigo) {
  RegLectura l;
  // Gives the fields not set below a defined value before the record is copied into the list.
  LimpiarLectura(&l);
  l.tipo = TIPO_LECTURA_PUNTO;
  std::snprintf(l.nombre, sizeof l.nombre, "%d", numero);
  l.hz = hz;
  l.v = v;
  l.distancia = distancia;
  l.alturaPrisma = alturaPrisma;
  CopiarTexto(l.codigo, sizeof l.codigo, codigo);
  return lista->Anadir(l) >= 0 ? 1 : 0;
}

int GuardarReferenciaEnLista(CVectorBloques<RegLectura>* lista, const char* base, double hz,
                             double v, double distancia, double alturaPrisma, const char* codigo,
                             int n) {
  RegLectura l;
  LimpiarLectura(&l);
  l.tipo = TIPO_LECTURA_REFERENCIA;
  CopiarTexto(l.nombre, sizeof l.nombre, base);
  l.hz = hz;
  l.v = v;
  l.distancia = distancia;
  l.alturaPrisma = alturaPrisma;
  CopiarTexto(l.codigo, sizeof l.codigo, codigo);
  // A position in the list replaces that record whole, its station data and pair mark included;
  // any other n, such as -1 or the count itself, appends.
  if (n >= 0 && n < lista->ObtenerNumElementos()) {
    *lista->ObtenerElemento(n) = l;
    return 1;
  }
  return lista->Anadir(l) >= 0 ? 1 : 0;
}

int ListarNombresEstacionesYBases(CVectorBloques<RegBase>* nombres) {
  // The names listed so far, folded as TextosIguales compares them (strcasecmp: byte by
  // byte through tolower), so that each name is looked up once instead of against the
  // whole list.
  auto plegado = [](const char* nombre) {
    std::string clave(nombre);
    // tolower is undefined for negative values, which accented letters have where char is signed,
    // hence the cast to unsigned char.
    for (char& c : clave) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return clave;
  };
  std::unordered_set<std::string> vistos;
  for (int i = 0; i < nombres->ObtenerNumElementos(); ++i)
    vistos.insert(plegado(nombres->ObtenerElemento(i)->nombre));
  auto anadir = [&](const char* nombre) {
    // The first spelling met is the one kept. Names already in the list on entry are never
    // removed, even if repeated there.
    if (vistos.count(plegado(nombre))) return;
    RegBase base{};
    CopiarTexto(base.nombre, sizeof base.nombre, nombre);
    if (nombres->Anadir(base) >= 0) vistos.insert(plegado(base.nombre));
  };
  char fichero[TAM_RUTA];
  if (ObtenerComponenteProyecto(fichero, COMPONENTE_LECTURAS, g_RutaProyecto) == 1) {
    CVectorBloques<RegLectura> lecturas(128);
    // The result is not needed: if the read fails, the new list is still empty and adds no names.
    LeerListaLecturas(&lecturas, fichero);
    for (int i = 0; i < lecturas.ObtenerNumElementos(); ++i) {
      const RegLectura* l = lecturas.ObtenerElemento(i);
      // Point names are left out; only stations and observed bases count.
      if (l->tipo == TIPO_LECTURA_ESTACION || l->tipo == TIPO_LECTURA_REFERENCIA) anadir(l->nombre);
    }
  }
  if (ObtenerComponenteProyecto(fichero, COMPONENTE_BASES, g_RutaProyecto) == 1) {
    CVectorBloques<RegBase> bases(128);
    LeerListaBases(&bases, fichero);
    for (int i = 0; i < bases.ObtenerNumElementos(); ++i) anadir(bases.ObtenerElemento(i)->nombre);
  }
  return nombres->ObtenerNumElementos();
}

// Points 3, 12A and 7 give 12. Names that do not start with a number count as 0, and negative ones
// never exceed the starting 0, so 0 also stands for a list without numbered points.
long UltimoNumeroPuntoLeido(CVectorBloques<RegLectura>* lista) {
  long mayor = 0;
  for (int i = 0; i < lista->ObtenerNumElementos(); ++i) {
    const RegLectura* l = lista->ObtenerElemento(i);
    if (l->tipo != TIPO_LECTURA_PUNTO) continue;
    long numero = NumeroNombreLectura(l->nombre);
    if (numero > mayor) mayor = numero;
  }
  return mayor < 1 ? 0 : mayor;
}
