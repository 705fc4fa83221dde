/*
 * Converts between text lines and three kinds of record keyed by chainage (`pk`): grade-line
 * vertices, superelevations, and a value with free text. Each kind has a line parser and a
 * formatter, and templates build searches, whole-file reads and table writes on top of them, with
 * small public functions fixing the type. Searches and bulk reads first load the record lines of a
 * file into memory, then parse them in file order, so an index is a position among record lines,
 * not among all lines. No records are kept between calls: each one reads its file again. The two
 * position searches and the interpolations rely on records being in ascending chainage, which
 * nothing here checks or sorts.
 */
#include "project/RegistrosPorPk.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/AccesoFicheros.h"
#include "core/CatalogoMensajes.h"
#include "core/Configuracion.h"
#include "core/CuadrosMensaje.h"
#include "core/GeometriaPlana.h"
#include "core/Textos.h"
#include "platform/base/files.h"
#include "project/RegistrosFichero.h"

namespace {

// Copies at most `tamano` - 1 bytes and then terminates, so a longer text is cut: a 4-byte field
// given "-2.000" holds "-2.". A null origin gives an empty text. `tamano` must be at least 1,
// because the subtraction is unsigned and would wrap at 0. The move tolerates an origin that
// overlaps the destination.
void CopiarCampo(char* destino, std::size_t tamano, const char* origen) {
  std::size_t largo = origen ? std::strlen(origen) : 0;
  if (largo > tamano - 1) largo = tamano - 1;
  if (largo) std::memmove(destino, origen, largo);
  destino[largo] = '\0';
}

}  // namespace

// Recognises the letters and the catalogue's word, but does not look for the numeric form
// "-2.000". A side already rewritten by PonerBombeo is therefore handled as an ordinary number
// from then on.
int EsPeralteBombeo(const char* texto) {
  return TextosIguales(texto, "B") || TextosIguales(texto, "P") ||
                 TextosIguales(texto, ObtenerMensaje(0, 4, 129))
             ? 1
             : 0;
}

namespace {

// A side of a superelevation record: a number or the crown's word.
bool EsPendientePeralte(const char* texto) {
  // Only whether the text parses matters here; the number is dropped, since the record keeps the
  // side as text and ValorPeralte converts it when needed.
  double valor;
  return LeerNumeroDecimal(texto, &valor) || EsPeralteBombeo(texto);
}

}  // namespace

// Splits the line in place, so the caller must pass a writable buffer and not expect it intact
// afterwards. All five numbers are required and anything after them is ignored. On a 0 return the
// fields before the bad one have already been overwritten.
int LeerLineaVerticeRasante(RegVerticeRasante* vertice, char* linea) {
  double* campos[5] = {&vertice->pk, &vertice->cota, &vertice->parametro, &vertice->tangente,
                       &vertice->quintoValor};
  char* resto = nullptr;
  char* campo = strtok_r(linea, " \t\r\n", &resto);
  for (double* destino : campos) {
    if (!campo || !LeerNumeroDecimal(campo, destino)) return 0;
    campo = strtok_r(nullptr, " \t\r\n", &resto);
  }
  return 1;
}

// The buffer must have room for TAM_LINEA_FORMATEADA bytes. Values are rounded to three decimals,
// so a chainage of 12.3456 is written as 12.346 and reads back as that.
int FormatearVerticeRasante(char* linea, const RegVerticeRasante* vertice) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%0.3lf %0.3lf %0.3lf %0.3lf %0.3lf\n", vertice->pk,
                vertice->cota, vertice->parametro, vertice->tangente, vertice->quintoValor);
  return 1;
}

int LeerLineaPeralte(RegPeralte* peralte, char* linea) {
  char* resto = nullptr;
  char* campo = strtok_r(linea, " \t\r\n", &resto);
  if (!campo || !LeerNumeroDecimal(campo, &peralte->pk)) return 0;
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  if (!campo) return 0;
  // One letter stands for both sides, so no second field is asked for: "120.5 B" is a complete
  // record. The catalogue's word is stored in place of the letter. A line that carries the word
  // itself takes the route below and needs both sides.
  if (TextosIguales(campo, "B") || TextosIguales(campo, "P")) {
    const char* bombeo = ObtenerMensaje(0, 4, 129);
    CopiarCampo(peralte->izquierdo, sizeof peralte->izquierdo, bombeo);
    CopiarCampo(peralte->derecho, sizeof peralte->derecho, bombeo);
    return 1;
  }
  // Each side is a cross-fall or the crown's word: a side that is neither would be
  // taken for a cross-fall it does not give.
  if (!EsPendientePeralte(campo)) return 0;
  CopiarCampo(peralte->izquierdo, sizeof peralte->izquierdo, campo);
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  if (!campo || !EsPendientePeralte(campo)) return 0;
  CopiarCampo(peralte->derecho, sizeof peralte->derecho, campo);
  return 1;
}

// The left side decides for both: if it is a crown, the two sides go out as -2.000. Writing the
// number keeps the file independent of the catalogue's word, and LeerLineaPeralte reads it back as
// a plain cross-fall.
int FormatearPeralte(char* linea, const RegPeralte* peralte) {
  if (EsPeralteBombeo(peralte->izquierdo))
    std::snprintf(linea, TAM_LINEA_FORMATEADA, "%0.3lf -2.000 -2.000\n", peralte->pk);
  else
    std::snprintf(linea, TAM_LINEA_FORMATEADA, "%0.3lf %s %s\n", peralte->pk, peralte->izquierdo,
                  peralte->derecho);
  return 1;
}

int LeerLineaPkValor(RegPkValor* registro, char* linea) {
  // Emptied before any parsing, so a rejected line still leaves a terminated text in the record.
  registro->texto[0] = '\0';
  char* resto = nullptr;
  char* campo = strtok_r(linea, " \t\r\n", &resto);
  if (!campo || !LeerNumeroDecimal(campo, &registro->pk)) return 0;
  campo = strtok_r(nullptr, " \t\r\n", &resto);
  if (!campo || !LeerNumeroDecimal(campo, &registro->valor)) return 0;
  // The text is the rest of the line, blanks inside it included.
  const char* texto = resto ? resto + std::strspn(resto, " \t\r\n") : "";
  // Blanks at the end, the newline among them, are trimmed by shortening the length. "100 5.2
  // muro norte \n" gives the text "muro norte". The temporary string supplies the terminator at
  // the new end, and CopiarCampo then cuts whatever does not fit the field.
  size_t largo = std::strlen(texto);
  while (largo > 0 && std::strchr(" \t\r\n", texto[largo - 1])) --largo;
  CopiarCampo(registro->texto, sizeof registro->texto, std::string(texto, largo).c_str());
  return 1;
}

int FormatearPkValor(char* linea, const RegPkValor* registro) {
  std::snprintf(linea, TAM_LINEA_FORMATEADA, "%0.3lf %0.3lf %s\n", registro->pk, registro->valor,
                registro->texto);
  return 1;
}

// ---------------------------------------------------------------------------
// New records, comparisons, cross-fall values

namespace {

// Chainages closer than this are one chainage, metres.
constexpr double TOLERANCIA_PK = 0.0001;

// The crown's cross-fall as the files write it.
constexpr char TEXTO_BOMBEO[] = "-2.000";

// Returns the negative, zero or positive result that qsort expects. It compares instead of
// subtracting because a difference turned into int would make 10.2 and 10.7 equal. No tolerance is
// applied: chainages closer than TOLERANCIA_PK are still ordered, which keeps the ordering
// consistent across a whole sort.
template <typename T>
int CompararPorPk(const void* a, const void* b) {
  const double x = static_cast<const T*>(a)->pk;
  const double y = static_cast<const T*>(b)->pk;
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

void InicializarRegVerticeRasante(RegVerticeRasante* vertice) {
  vertice->pk = vertice->cota = vertice->parametro = vertice->tangente = vertice->quintoValor =
      SIN_VALOR_REGISTRO;
}

void InicializarRegPeralte(RegPeralte* peralte) {
  peralte->pk = SIN_VALOR_REGISTRO;
  peralte->izquierdo[0] = '\0';
  peralte->derecho[0] = '\0';
}

void InicializarRegPkValor(RegPkValor* registro) {
  registro->pk = SIN_VALOR_REGISTRO;
  registro->valor = SIN_VALOR_REGISTRO;
  registro->texto[0] = '\0';
}

int CompararVerticeRasante(const void* a, const void* b) {
  return CompararPorPk<RegVerticeRasante>(a, b);
}
int CompararPeralte(const void* a, const void* b) {
  return CompararPorPk<RegPeralte>(a, b);
}
int CompararPkValor(const void* a, const void* b) {
  return CompararPorPk<RegPkValor>(a, b);
}

// The crown test must come first, since strtod would give 0 for a word. strtod also takes just the
// leading number and reports no error here, so the text should already have passed
// EsPendientePeralte.
double ValorPeralte(const char* texto) {
  if (EsPeralteBombeo(texto)) return PERALTE_BOMBEO;
  return std::strtod(texto, nullptr);
}

// ---------------------------------------------------------------------------
// Reading records

namespace {

// These overloads share one name so that the templates below can pick the parser from the record
// type.
int LeerLinea(RegVerticeRasante* r, char* linea) {
  return LeerLineaVerticeRasante(r, linea);
}
int LeerLinea(RegPeralte* r, char* linea) {
  return LeerLineaPeralte(r, linea);
}
int LeerLinea(RegPkValor* r, char* linea) {
  return LeerLineaPkValor(r, linea);
}

// The record lines of a file, read in one pass and counted as ContarRegistros counts
// them; record n of LeerRegistro is lineas[n]. False when the file cannot be opened.
class LineasRegistro {
 public:
  // Keeps only the lines that EsLineaRegistro accepts, so indices skip the rest. An unopened file
  // and a file without records both have a count of 0; Abierto tells them apart.
  explicit LineasRegistro(const char* fichero) {
    FILE* f = platform::OpenFile(fichero, "r");
    if (!f) return;
    abierto = true;
    platform::LineReader lector(f);
    char linea[TAM_LINEA_REGISTRO];
    while (lector.ReadLine(linea, sizeof linea))
      if (EsLineaRegistro(linea)) lineas.emplace_back(linea);
    std::fclose(f);
  }
  bool Abierto() const { return abierto; }
  int Cuenta() const { return static_cast<int>(lineas.size()); }
  // Parses record n as LeerRegistro does; 0 when the parser rejects it.
  template <typename T>
  int Leer(int n, T* registro) const {
    char linea[TAM_LINEA_REGISTRO];
    // The parsers cut the line they are given, so they work on a copy and the stored line stays
    // whole. The copy fits because each stored line came out of a buffer of this same size; the
    // extra byte is the terminator. `n` is not checked and must be below Cuenta().
    std::memcpy(linea, lineas[n].c_str(), lineas[n].size() + 1);
    return LeerLinea(registro, linea);
  }

 private:
  bool abierto = false;
  std::vector<std::string> lineas;
};

// Finds the record at a chainage or, failing that, the one before it. With records at 0, 50 and
// 100, a search for 50 gives 1, 70 gives 1, 120 gives 2 and -5 gives 0. The scan ends at the
// answer, so a bad line after it goes unnoticed, while one before it makes the result 0.
template <typename T>
int BuscarEnFichero(const char* textoPk, const char* fichero, int* indice) {
  LineasRegistro lineas(fichero);
  *indice = SIN_INDICE_REGISTRO;
  if (!lineas.Abierto()) return 0;
  const double pk = std::strtod(textoPk, nullptr);
  const int n = lineas.Cuenta();
  for (int i = 0; i < n; ++i) {
    T registro;
    if (!lineas.Leer(i, &registro)) return 0;
    if (std::fabs(registro.pk - pk) < TOLERANCIA_PK) {
      *indice = i;
      return 1;
    }
    // Tested after the tolerance, so that a record a hair beyond the chainage counts as a match:
    // for 100, a record at 100.00005 is found itself and not the one before it.
    if (registro.pk > pk) {
      *indice = i > 0 ? i - 1 : 0;
      return 1;
    }
    if (i == n - 1) {
      *indice = i;
      return 1;
    }
  }
  // Reached only when there are no records, because the last record always returns from inside the
  // loop.
  return 0;
}

// `incluido` tells whether a difference of exactly 0.0001 still matches.
template <typename T>
int BuscarExacto(double pk, const char* fichero, int* indice, bool incluido) {
  // The scan takes the first match and needs no ordering. `indice` is written on a match or after
  // a full scan without one; if the file does not open or a line is rejected it keeps its old
  // value, so check the return value first.
  LineasRegistro lineas(fichero);
  if (!lineas.Abierto()) return 0;
  for (int i = 0; i < lineas.Cuenta(); ++i) {
    T registro;
    if (!lineas.Leer(i, &registro)) return 0;
    // "At most 0.0001" allows for binary rounding, so that 100.0001 matches 100.
    const double diferencia = std::fabs(registro.pk - pk);
    // The rounding allowance grows with the chainage: at 100 it is 0.0000001, making the limit
    // 0.0001001. The fmax keeps it from vanishing near chainage 0.
    if (diferencia < TOLERANCIA_PK ||
        (incluido && diferencia <= TOLERANCIA_PK + 1e-9 * std::fmax(1.0, std::fabs(pk)))) {
      *indice = i;
      return 1;
    }
  }
  *indice = SIN_INDICE_REGISTRO;
  return 0;
}

// `T` must be the record type that belongs to `tipo`; the public wrappers fix each pair. `pk` is
// written only after a successful read.
template <typename T>
int LeerPkDeRegistro(double* pk, const char* fichero, int tipo, int n) {
  T registro;
  if (!LeerRegistro(fichero, tipo, &registro, n)) return 0;
  *pk = registro.pk;
  return 1;
}

// Calls guardar(n, registro) for every record in order; 0 as soon as one cannot be read.
template <typename T, typename Guardar>
int LeerTodos(const char* fichero, Guardar guardar) {
  // A file that opens but has no records returns 1 without calling `guardar`. After a failure, the
  // records already handed over stay wherever `guardar` put them.
  LineasRegistro lineas(fichero);
  if (!lineas.Abierto()) return 0;
  for (int i = 0; i < lineas.Cuenta(); ++i) {
    T registro;
    if (!lineas.Leer(i, &registro)) return 0;
    if (!guardar(i, registro)) return 0;
  }
  return 1;
}

// One slot per record line; 0 when a record line is not a record of the kind (a header
// row, text where a number belongs): its slot would hold values the file does not give,
// and every height or value computed from the table would be silently wrong.
template <typename T>
int LeerTabla(T* tabla, const char* fichero) {
  // Unlike LeerTodos, this goes on after a rejected line, so the remaining slots are still filled
  // although the result is 0. The table's size is not passed in: the caller must provide a slot
  // for every record line.
  LineasRegistro lineas(fichero);
  if (!lineas.Abierto()) return 0;
  int correcto = 1;
  for (int i = 0; i < lineas.Cuenta(); ++i)
    if (!lineas.Leer(i, &tabla[i])) correcto = 0;
  return correcto;
}

template <typename T, typename Formatear>
int GrabarTabla(const char* fichero, const T* tabla, int n, Formatear formatear) {
  platform::AtomicFile destino;
  FILE* f = destino.Open(fichero, "w");
  if (!f) return 0;
  char linea[TAM_LINEA_FORMATEADA];
  for (int i = 0; i < n; ++i) {
    formatear(linea, &tabla[i]);
    if (!EscribirTextoRegistro(f, linea)) return 0;
  }
  // The commit comes last, after every line has been written; a failed write returns before
  // reaching it. Its result is the function's result, so success means the commit succeeded too.
  // With `n` at 0 an empty file is committed.
  return destino.Commit();
}

// Takes the first and last records in file order, not the smallest and largest chainage. The
// outputs are set together once both reads succeed, so a failure leaves both untouched. A single
// record gives the same chainage twice.
template <typename T>
int LeerPrimerYUltimo(const char* fichero, int tipo, double* pkInicial, double* pkFinal) {
  const int n = ContarRegistros(fichero);
  if (n <= 0) return 0;
  double primero, ultimo;
  if (!LeerPkDeRegistro<T>(&primero, fichero, tipo, 0) ||
      !LeerPkDeRegistro<T>(&ultimo, fichero, tipo, n - 1))
    return 0;
  *pkInicial = primero;
  *pkFinal = ultimo;
  return 1;
}

std::string Numero(double valor) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%0.3lf", valor);
  return texto;
}

void PonerBombeo(RegPeralte* peralte) {
  CopiarCampo(peralte->izquierdo, sizeof peralte->izquierdo, TEXTO_BOMBEO);
  CopiarCampo(peralte->derecho, sizeof peralte->derecho, TEXTO_BOMBEO);
}

}  // namespace

// ---------------------------------------------------------------------------
// Searches

int BuscarPkValorEnFichero(const char* textoPk, const char* fichero, int* indice) {
  return BuscarEnFichero<RegPkValor>(textoPk, fichero, indice);
}

int BuscarPeralteEnFichero(const char* textoPk, const char* fichero, int* indice) {
  return BuscarEnFichero<RegPeralte>(textoPk, fichero, indice);
}

// Follows the distance while it shrinks and stops once it no longer does and the vertex is past
// the chainage. With vertices at 0, 100 and 200, a search for 130 sees distances 130, 30 and 70,
// stops at index 2 and gives 1. On a tie, as at 150, the earlier vertex wins.
int BuscarVerticeRasanteCercano(const char* textoPk, const char* fichero, int* indice) {
  LineasRegistro lineas(fichero);
  *indice = SIN_INDICE_REGISTRO;
  // A file without vertices has no nearest vertex.
  if (!lineas.Abierto() || lineas.Cuenta() == 0) return 0;
  const double pk = std::strtod(textoPk, nullptr);
  const int n = lineas.Cuenta();
  // A first vertex this far beyond the chainage, or farther, would break at index 0; the check
  // after the loop keeps that case from giving -1.
  double mejor = 100000000.0;
  int i = 0;
  // `i` outlives the loop because the answer comes from it: one less than the index where it
  // broke, or the last vertex if it ran to `n`.
  for (; i < n; ++i) {
    RegVerticeRasante vertice;
    if (!lineas.Leer(i, &vertice)) return 0;
    const double distancia = std::fabs(vertice.pk - pk);
    if (distancia < TOLERANCIA_PK) {
      *indice = i;
      return 1;
    }
    if (distancia < mejor)
      mejor = distancia;
    else if (vertice.pk > pk)
      break;
  }
  // The scan stops at the first vertex farther than the one before it.
  *indice = i == 0 ? 0 : i - 1;
  return 1;
}

int BuscarPkValorExacto(double pk, const char* fichero, int* indice) {
  return BuscarExacto<RegPkValor>(pk, fichero, indice, true);
}

int BuscarPeralteExacto(double pk, const char* fichero, int* indice) {
  return BuscarExacto<RegPeralte>(pk, fichero, indice, true);
}

// Stricter than the other two exact searches: the vertex must be nearer than the tolerance,
// without the allowance for a difference equal to it.
int BuscarVerticeRasanteExacto(double pk, const char* fichero, int* indice) {
  return BuscarExacto<RegVerticeRasante>(pk, fichero, indice, false);
}

int LeerPkDeRegistroPkValor(double* pk, const char* fichero, int n) {
  return LeerPkDeRegistro<RegPkValor>(pk, fichero, TIPO_FICHERO_LONGITUDINAL, n);
}

int LeerPkDeRegistroPeralte(double* pk, const char* fichero, int n) {
  return LeerPkDeRegistro<RegPeralte>(pk, fichero, TIPO_FICHERO_PERALTES, n);
}

int LeerPkDeRegistroRasante(double* pk, const char* fichero, int n) {
  return LeerPkDeRegistro<RegVerticeRasante>(pk, fichero, TIPO_FICHERO_RASANTE, n);
}

// ---------------------------------------------------------------------------
// Whole files

int LeerTodosLosPkValor(RegPkValor* tabla, const char* fichero) {
  return LeerTodos<RegPkValor>(fichero, [tabla](int i, const RegPkValor& r) {
    tabla[i] = r;
    return 1;
  });
}

int LeerTodosLosPeraltes(RegPeralte* tabla, const char* fichero) {
  return LeerTodos<RegPeralte>(fichero, [tabla](int i, const RegPeralte& r) {
    tabla[i] = r;
    // The reader gives a crown as the catalogue's word: the table holds its cross-fall.
    if (EsPeralteBombeo(tabla[i].izquierdo)) PonerBombeo(&tabla[i]);
    return 1;
  });
}

// Records are appended after whatever the list already holds. A negative result from Anadir stops
// the read and gives 0, with the earlier additions left in the list.
int LeerListaPkValor(CVectorBloques<RegPkValor>* lista, const char* fichero) {
  return LeerTodos<RegPkValor>(
      fichero, [lista](int, const RegPkValor& r) { return lista->Anadir(r) >= 0 ? 1 : 0; });
}

int LeerListaPeraltes(CVectorBloques<RegPeralte>* lista, const char* fichero) {
  // Taken by value, unlike in the other readers, so that a crown can be rewritten as numbers
  // before it is appended.
  return LeerTodos<RegPeralte>(fichero, [lista](int, RegPeralte r) {
    if (EsPeralteBombeo(r.izquierdo)) PonerBombeo(&r);
    return lista->Anadir(r) >= 0 ? 1 : 0;
  });
}

int LeerListaVerticesRasante(CVectorBloques<RegVerticeRasante>* lista, const char* fichero) {
  return LeerTodos<RegVerticeRasante>(fichero, [lista](int, const RegVerticeRasante& r) {
    return lista->Anadir(r) >= 0 ? 1 : 0;
  });
}

int LeerTablaPkValor(RegPkValor* tabla, const char* fichero) {
  return LeerTabla(tabla, fichero);
}

// Crown sides stay as the catalogue's word here, whereas LeerTodosLosPeraltes and
// LeerListaPeraltes turn them into numbers. Code that compares the side texts must know which
// reader filled the table.
int LeerTablaPeraltes(RegPeralte* tabla, const char* fichero) {
  return LeerTabla(tabla, fichero);
}

int LeerTablaVerticesRasante(RegVerticeRasante* tabla, const char* fichero) {
  return LeerTabla(tabla, fichero);
}

int GrabarTablaPkValor(const char* fichero, const RegPkValor* tabla, int n) {
  return GrabarTabla(fichero, tabla, n, FormatearPkValor);
}

int GrabarTablaPeraltes(const char* fichero, const RegPeralte* tabla, int n) {
  return GrabarTabla(fichero, tabla, n, FormatearPeralte);
}

int LeerTablaRasante(RegVerticeRasante* tabla, const char* fichero) {
  return LeerTabla(tabla, fichero);
}

int GrabarTablaRasante(const char* fichero, const RegVerticeRasante* tabla, int n) {
  return GrabarTabla(fichero, tabla, n, FormatearVerticeRasante);
}

int LeerPrimerYUltimoPkValor(const char* fichero, double* pkInicial, double* pkFinal) {
  return LeerPrimerYUltimo<RegPkValor>(fichero, TIPO_FICHERO_LONGITUDINAL, pkInicial, pkFinal);
}

int LeerPrimerYUltimoPeralte(const char* fichero, double* pkInicial, double* pkFinal) {
  return LeerPrimerYUltimo<RegPeralte>(fichero, TIPO_FICHERO_PERALTES, pkInicial, pkFinal);
}

// ---------------------------------------------------------------------------
// Table texts

int LlenarCeldasPkValor(std::string celdas[3], const char* fichero, int n) {
  RegPkValor registro;
  // On failure the cells keep their previous contents; the other two cell functions behave the
  // same way.
  if (!LeerRegistro(fichero, TIPO_FICHERO_LONGITUDINAL, &registro, n)) return 0;
  celdas[0] = Numero(registro.pk);
  celdas[1] = Numero(registro.valor);
  celdas[2] = registro.texto;
  return 1;
}

int LlenarCeldasPeralte(std::string celdas[3], const char* fichero, int n) {
  RegPeralte peralte;
  if (!LeerRegistro(fichero, TIPO_FICHERO_PERALTES, &peralte, n)) return 0;
  celdas[0] = Numero(peralte.pk);
  if (peralte.izquierdo[0] && peralte.izquierdo[0] == ObtenerMensaje(1, 4, 129)[0]) {
    celdas[1] = celdas[2] = ObtenerMensaje(0, 4, 129);
  } else {
    // Going through the number gives both sides the same three decimals whatever the file has:
    // "2.5" is shown as "2.500".
    celdas[1] = Numero(ValorPeralte(peralte.izquierdo));
    celdas[2] = Numero(ValorPeralte(peralte.derecho));
  }
  return 1;
}

int LlenarCeldasVerticeRasante(std::string celdas[5], const char* fichero, int n) {
  RegVerticeRasante v;
  if (!LeerRegistro(fichero, TIPO_FICHERO_RASANTE, &v, n)) return 0;
  // Same order as the fields in the line and as the titles set by TitulosColumnasRasante; the
  // three must change together.
  const double campos[5] = {v.pk, v.cota, v.parametro, v.tangente, v.quintoValor};
  for (int i = 0; i < 5; ++i) celdas[i] = Numero(campos[i]);
  return 1;
}

void TitulosColumnasPkValor(std::string titulos[6]) {
  titulos[0] = ObtenerMensaje(0, 6, 130);
  titulos[1] = ObtenerMensaje(0, 6, 131);
  titulos[2] = ObtenerMensaje(0, 6, 132);
  // The array has six places whatever the kind of record, so the unused ones are cleared to remove
  // titles left by another kind.
  titulos[3] = titulos[4] = titulos[5] = "";
}

void TitulosColumnasPeralte(std::string titulos[6]) {
  titulos[0] = ObtenerMensaje(0, 6, 130);
  titulos[1] = ObtenerMensaje(0, 6, 133);
  titulos[2] = ObtenerMensaje(0, 6, 134);
  titulos[3] = titulos[4] = titulos[5] = "";
}

void TitulosColumnasRasante(std::string titulos[6]) {
  // A configuration that cannot be read (its reader has said so) leaves the program's copy.
  CargarConfiguracion(&g_Configuracion);
  titulos[0] = ObtenerMensaje(0, 6, 126);
  titulos[1] = ObtenerMensaje(0, 6, 140);
  // This title depends on the configuration, which is why it is loaded before the titles are set.
  titulos[2] = ObtenerMensaje(0, 6, g_Configuracion->acuerdoParabolico ? 141 : 129);
  titulos[3] = ObtenerMensaje(0, 6, 142);
  titulos[4] = ObtenerMensaje(0, 6, 143);
  titulos[5] = "";
}

// ---------------------------------------------------------------------------
// Values at a chainage

int InterpolarValorEnPk(int n, const RegPkValor* tabla, double pk, double* valor) {
  if (!tabla) return 0;
  for (int i = 0; i < n; ++i) {
    // Every record is checked for a match before any interpolation, so a chainage on a record
    // returns its stored value unchanged, the first and last records included.
    if (std::fabs(tabla[i].pk - pk) < TOLERANCIA_PK) {
      *valor = tabla[i].valor;
      return 1;
    }
  }
  for (int i = 1; i < n; ++i) {
    // Strict on both sides, so two records at the same chainage never form an interval and the
    // width passed to Interpolar is above zero. Outside the table nothing is extrapolated: the
    // result is 0 and `valor` is left alone.
    if (tabla[i - 1].pk < pk && pk < tabla[i].pk) {
      *valor = Interpolar(tabla[i - 1].pk, tabla[i].pk, tabla[i - 1].valor, tabla[i].valor, pk);
      return 1;
    }
  }
  return 0;
}

int InterpolarPeralteEnPk(double pk, double* izquierdo, double* derecho, const RegPeralte* tabla,
                          int n) {
  if (!tabla || n <= 0) return 0;
  // From chainage 0 up to the first record, that record's cross-falls hold: with the first at 50,
  // chainage 20 takes its values. There is no such extension after the last record, where the
  // function returns 0.
  if (0.0 <= pk && pk <= tabla[0].pk) {
    *izquierdo = ValorPeralte(tabla[0].izquierdo);
    *derecho = ValorPeralte(tabla[0].derecho);
    return 1;
  }
  for (int i = 1; i < n; ++i) {
    const RegPeralte& a = tabla[i - 1];
    const RegPeralte& b = tabla[i];
    // Both ends are included, so a chainage on a record is answered by the interval that ends
    // there. With records at 50, 100, 100 and 150, chainage 100 gives the first of the two equal
    // records, and anything just beyond starts from the second.
    if (a.pk <= pk && pk <= b.pk) {
      *izquierdo = Interpolar(a.pk, b.pk, ValorPeralte(a.izquierdo), ValorPeralte(b.izquierdo), pk);
      *derecho = Interpolar(a.pk, b.pk, ValorPeralte(a.derecho), ValorPeralte(b.derecho), pk);
      return 1;
    }
  }
  return 0;
}

int ObtenerPeralteEnPk(double* izquierdo, double* derecho, const char* fichero, double pk) {
  const int n = ContarRegistros(fichero);
  if (n < 0) return 0;
  // The extra slot keeps the request above zero bytes for a file without records. Such a file
  // reads correctly, but then has nothing to interpolate, so the result is 0.
  auto* tabla = static_cast<RegPeralte*>(ReservarMemoria(n + 1, sizeof(RegPeralte)));
  if (!tabla) return 0;
  // Interpolation runs only if the whole table was read. The result is held in a variable so that
  // the table is released on success and failure alike.
  const int resultado = LeerTodosLosPeraltes(tabla, fichero) &&
                        InterpolarPeralteEnPk(pk, izquierdo, derecho, tabla, n);
  LiberarMemoria(tabla);
  return resultado;
}
