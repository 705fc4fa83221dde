// The records kept one per chainage: vertices of the vertical alignment (extension
// of component RAS), superelevation (PER) and chainage values (LON), with their
// text lines, searches, whole-file readers and writers, table texts and the
// values they give at a chainage.
//
// Results are 1 for success and 0 for failure unless stated; `fichero` is a device
// path. Chainages are metres; cross-falls are per cent. A search that finds
// nothing stores SIN_INDICE_REGISTRO where it says so.
#pragma once

#include <cstddef>
#include <string>

#include "core/VectorBloques.h"

// A vertex of the vertical alignment: five doubles.
struct RegVerticeRasante {
  double pk;           // chainage of the vertex, metres
  double cota;         // height of the vertex (where the two grade lines meet), metres
  double parametro;    // vertical curve: Kv of a parabola or radius of a circle; 0: no curve
  double tangente;     // tangent length of the vertical curve, metres
  double quintoValor;  // parabola: external ordinate; circle: arc length; metres
};

static_assert(sizeof(RegVerticeRasante) == 40);

// A superelevation record: cross-falls of both sides as texts.
struct RegPeralte {
  double pk;           // chainage, metres
  char izquierdo[11];  // left cross-fall, at most 10 characters (a number such as "-2.000")
  char derecho[13];    // right cross-fall, at most 12 characters
};

static_assert(sizeof(RegPeralte) == 32);
static_assert(offsetof(RegPeralte, izquierdo) == 8);
static_assert(offsetof(RegPeralte, derecho) == 19);

// A value at a chainage.
struct RegPkValor {
  double pk;        // chainage, metres
  double valor;     // the value at that chainage
  char texto[256];  // at most 255 characters, may be empty
};

static_assert(sizeof(RegPkValor) == 272);
static_assert(offsetof(RegPkValor, texto) == 16);

// Five fields (blank or tab between them) into pk, cota, parametro, tangente and
// quintoValor; 0 when one is missing (the fields read stay).
int LeerLineaVerticeRasante(RegVerticeRasante* vertice, char* linea);
// "%0.3lf %0.3lf %0.3lf %0.3lf %0.3lf\n" (room for TAM_LINEA_FORMATEADA bytes); 1.
int FormatearVerticeRasante(char* linea, const RegVerticeRasante* vertice);

// Chainage, then "B" or "P" (standard crown: both sides take catalogue text (0,4,129))
// or the left and right texts. 0 when a field is missing.
int LeerLineaPeralte(RegPeralte* peralte, char* linea);
// "%0.3lf %s %s\n"; a standard-crown record is written "-2.000" on both sides.
int FormatearPeralte(char* linea, const RegPeralte* peralte);

// Chainage and value (both required), then an optional text: the rest of the line
// without its leading and trailing blanks (blanks inside it kept).
int LeerLineaPkValor(RegPkValor* registro, char* linea);
// "%0.3lf %0.3lf %s\n"; 1.
int FormatearPkValor(char* linea, const RegPkValor* registro);

// The value of every field of a new record, and the index a failed search stores.
constexpr double SIN_VALOR_REGISTRO = -99999999.0;
constexpr int SIN_INDICE_REGISTRO = -10;
// Cross-fall of the standard crown ("B" or "P" in a file), per cent.
constexpr double PERALTE_BOMBEO = -2.0;

// ---------------------------------------------------------------------------
// New records, comparisons and the value of a cross-fall text

void InicializarRegVerticeRasante(RegVerticeRasante* vertice);  // all five fields -99999999
void InicializarRegPeralte(RegPeralte* peralte);                // chainage -99999999, empty texts
void InicializarRegPkValor(RegPkValor* registro);  // chainage and value -99999999, empty text

// -1, 0 or 1 as a's chainage is smaller than, equal to or larger than b's (exactly).
int CompararVerticeRasante(const void* a, const void* b);
int CompararPeralte(const void* a, const void* b);
int CompararPkValor(const void* a, const void* b);

// 1 when a cross-fall text stands for the standard crown: "B", "P" or the text the
// reader puts in their place, catalogue text (0,4,129), without regard to case.
int EsPeralteBombeo(const char* texto);
// The cross-fall of a side text, per cent: the standard crown is -2.0, any other text
// its number (0 when it is none).
double ValorPeralte(const char* texto);

// ---------------------------------------------------------------------------
// Searches

// The record at or before a chainage given as text: the record within 0.0001 of it,
// else the last record below it (the first record when all lie above it).
// Missing file, no records or a record that cannot be read: -10 and 0.
int BuscarPkValorEnFichero(const char* textoPk, const char* fichero, int* indice);
int BuscarPeralteEnFichero(const char* textoPk, const char* fichero, int* indice);
// The vertex nearest to a chainage given as text (of two at the same distance, the
// one with the smaller chainage; the file is taken as sorted). Missing file, a file
// without vertices or a vertex that cannot be read: -10 and 0.
int BuscarVerticeRasanteCercano(const char* textoPk, const char* fichero, int* indice);
// The first record whose chainage differs from pk by at most 0.0001 (vertices: by
// less than 0.0001). None: -10 and 0. A missing file or a record that cannot be read
// before it is found: 0 with indice untouched.
int BuscarPkValorExacto(double pk, const char* fichero, int* indice);
int BuscarPeralteExacto(double pk, const char* fichero, int* indice);
int BuscarVerticeRasanteExacto(double pk, const char* fichero, int* indice);
// The chainage of record n.
int LeerPkDeRegistroPkValor(double* pk, const char* fichero, int n);
int LeerPkDeRegistroPeralte(double* pk, const char* fichero, int n);
int LeerPkDeRegistroRasante(double* pk, const char* fichero, int n);

// ---------------------------------------------------------------------------
// Whole files

// Every record into tabla[0 .. ContarRegistros - 1]; 0 as soon as one cannot be read
// (the records before it are stored). The superelevation reader gives a standard
// crown "-2.000" on both sides.
int LeerTodosLosPkValor(RegPkValor* tabla, const char* fichero);
int LeerTodosLosPeraltes(RegPeralte* tabla, const char* fichero);
// The same, appended to the list (which is not emptied first).
int LeerListaPkValor(CVectorBloques<RegPkValor>* lista, const char* fichero);
int LeerListaPeraltes(CVectorBloques<RegPeralte>* lista, const char* fichero);
int LeerListaVerticesRasante(CVectorBloques<RegVerticeRasante>* lista, const char* fichero);
// One record per record line in one pass, each parsed by its kind's parser, so the
// table stays aligned with ContarRegistros; the caller's table holds ContarRegistros
// records. 0 when the file cannot be opened, and 0 (every slot filled all the same) when
// a record line is not a record of the kind, whose slot would hold values the file does
// not give.
int LeerTablaPkValor(RegPkValor* tabla, const char* fichero);
int LeerTablaPeraltes(RegPeralte* tabla, const char* fichero);
int LeerTablaVerticesRasante(RegVerticeRasante* tabla, const char* fichero);
// Replaces the file with n formatted records; 0 when it cannot be written (the file
// is then as it was).
int GrabarTablaPkValor(const char* fichero, const RegPkValor* tabla, int n);
int GrabarTablaPeraltes(const char* fichero, const RegPeralte* tabla, int n);
// The vertical alignment's table reader and writer of the insertion of a vertex (the road
// model's): LeerTablaRasante as LeerTablaVerticesRasante; GrabarTablaRasante replaces the
// file with n vertices, one FormatearVerticeRasante line each.
int LeerTablaRasante(RegVerticeRasante* tabla, const char* fichero);
int GrabarTablaRasante(const char* fichero, const RegVerticeRasante* tabla, int n);
// The chainages of the first and the last record; 0 for a file without records.
int LeerPrimerYUltimoPkValor(const char* fichero, double* pkInicial, double* pkFinal);
int LeerPrimerYUltimoPeralte(const char* fichero, double* pkInicial, double* pkFinal);

// ---------------------------------------------------------------------------
// Table texts

// The cell texts of record n: chainage and value ("%0.3lf") and the text.
int LlenarCeldasPkValor(std::string celdas[3], const char* fichero, int n);
// Chainage ("%0.3lf"), then both sides: catalogue text (0,4,129) for a standard crown
// (a left text whose first character is that of catalogue text (1,4,129)), else each
// side's number with "%0.3lf".
int LlenarCeldasPeralte(std::string celdas[3], const char* fichero, int n);
// The five fields with "%0.3lf".
int LlenarCeldasVerticeRasante(std::string celdas[5], const char* fichero, int n);
// Column captions, six texts (the unused ones empty).
void TitulosColumnasPkValor(std::string titulos[6]);
void TitulosColumnasPeralte(std::string titulos[6]);
// The parameter's caption follows the configuration's vertical-curve type.
void TitulosColumnasRasante(std::string titulos[6]);

// ---------------------------------------------------------------------------
// Values at a chainage

// The value of a record within 0.0001 of pk, else interpolated between the first
// pair of records around pk; 0 beyond the records.
int InterpolarValorEnPk(int n, const RegPkValor* tabla, double pk, double* valor);
// Left and right cross-falls (per cent) at pk: the first record's for 0 <= pk <= its
// chainage, else interpolated between the records around pk; 0 beyond the last record
// or before the first one at a negative chainage.
int InterpolarPeralteEnPk(double pk, double* izquierdo, double* derecho, const RegPeralte* tabla,
                          int n);
// The same from the file.
int ObtenerPeralteEnPk(double* izquierdo, double* derecho, const char* fichero, double pk);

// ---------------------------------------------------------------------------
// Vertical-curve type of a vertical alignment file
