// Cross-section point files held in single precision: a record text file with one line per
// point, "pk offset elevation code", sorted by chainage and then by offset; the points of
// one chainage form a section. The operations read records by number, search the file by
// chainage, by chainage and code or by chainage and offset (binary searches), give the
// chainages of the neighbouring sections, the offset and elevation of a coded point on one
// side, and the plan point of a coded point through a horizontal alignment file.
//
// Each operation reads the file once and answers from what it read; a record is its record
// line as the record files count them (project/RegistrosFichero.h). A record that cannot be
// read (no such record line, a line that does not parse, no file) makes the operation
// return 0; so does an empty file for every search.
//
// Chainages and offsets are stored as float: above about 2 km two neighbouring floats lie
// more than 0.0001 apart, so a typed chainage (or offset) is rounded to float before it is
// compared with the file's, within 0.0001 (the file itself is not changed). Numbers are
// widened to double when handed out.
//
// Side (lado): LADO_IZQUIERDO an offset below 0, LADO_DERECHO above 0, LADO_EJE exactly 0;
// any other value matches no record.
#pragma once

#include "core/RegPunto3D.h"

constexpr int LADO_IZQUIERDO = 0;
constexpr int LADO_DERECHO = 1;
constexpr int LADO_EJE = 2;

constexpr int TAM_CODIGO_SECCION_SIMPLE = 260;
constexpr int MAX_CODIGO_SECCION_SIMPLE = 256;  // characters kept of a code
// Bytes a formatted line may need: three numbers of a float's range and a whole code.
constexpr int TAM_LINEA_SECCION_SIMPLE = 512;
// The value of a fresh record's numbers; no neighbouring chainage.
constexpr float SIN_VALOR_SECCION_SIMPLE = -100000000.0f;
constexpr double SIN_PK_VECINO = -99999999.0;

struct RegPuntoSeccionSimple {
  float pk;              // chainage, metres
  float desplazamiento;  // offset, metres: negative left, positive right, 0 on the axis
  float cota;            // elevation, metres
  char codigo[TAM_CODIGO_SECCION_SIMPLE];
};

// A line (its record-line form, a line end allowed): chainage, offset and elevation as
// decimal numbers separated by blanks or tabs, then the code (the next token, cut to 256
// characters; empty when none). 0 when one of the three numbers is missing or is no number
// (or does not fit a float).
int LeerLineaPuntoSeccionSimple(RegPuntoSeccionSimple* registro, char* linea);
// "%0.3f %0.3f %0.3f %s" without a line end, into a buffer of TAM_LINEA_SECCION_SIMPLE
// bytes; 1.
int FormatearPuntoSeccionSimple(char* linea, const RegPuntoSeccionSimple* registro);
// qsort order of two records: by chainage, then by offset; -1, 0 or 1.
int CompararPuntoSeccionSimple(const void* a, const void* b);
// Every number SIN_VALOR_SECCION_SIMPLE, the code empty.
void IniciarPuntoSeccionSimple(RegPuntoSeccionSimple* registro);

// The chainage of record n.
int LeerPkRegistro(double* pk, const char* fichero, int n);
// The chainages of the first and the last record.
int LeerPrimerYUltimoPk(double* pkFinal, double* pkInicial, const char* fichero);

// Record *indice into *registro; 1 when its chainage lies within 0.0001 of pk.
int ComprobarRegistroPk(double pk, const char* fichero, RegPuntoSeccionSimple* registro,
                        int* indice);
// The binary searches over records desde..hasta: halving towards pk until the record test
// passes (*indice is then that record) or fails where the chainage equals pk; on failure
// *indice is the last record tested.
int BuscarBinariaPk(double pk, const char* fichero, int* indice, int desde, int hasta);
// By chainage and code (case ignored): a record of the chainage whose code differs sends
// the search through its run of equal chainages (BuscarCodigoEnGrupoPk: back to the run's
// start, then forward to its end; *indice moves to the first record with the code).
int BuscarBinariaPkCodigo(double pk, const char* codigo, const char* fichero, int* indice,
                          int desde, int hasta);
int ComprobarRegistroPkCodigo(double pk, const char* codigo, const char* fichero,
                              RegPuntoSeccionSimple* registro, int* indice);
int BuscarCodigoEnGrupoPk(double pk, const char* codigo, const char* fichero, int* indice);
// By chainage and offset (within 0.0001): a record of the chainage at another offset walks
// the run one record at a time towards the offset (RecorrerGrupoPkDesplazamiento), down
// when the offset lies below that record's, else up, until a record has it (*indice moves
// there) or the run or the file ends.
int BuscarBinariaPkDesplazamiento(double pk, double desplazamiento, const char* fichero,
                                  int* indice, int desde, int hasta);
int ComprobarRegistroPkDesplazamiento(double pk, double desplazamiento, const char* fichero,
                                      RegPuntoSeccionSimple* registro, int* indice);
int RecorrerGrupoPkDesplazamiento(double pk, double desplazamiento, const char* fichero,
                                  int* indice);

// From record indice down (up), the first record whose chainage differs from record
// indice's by more than 0.0001: its index and chainage.
int BuscarPkAnteriorDistinto(const char* fichero, int indice, int* indiceAnterior,
                             double* pkAnterior);
int BuscarPkSiguienteDistinto(const char* fichero, int indice, int* indiceSiguiente,
                              double* pkSiguiente);
// The chainages of the sections either side of pk (both SIN_PK_VECINO first): at a
// section's chainage the previous and next distinct ones (1 only when both exist); between
// two sections those two; 0 before the first or after the last section.
int BuscarPksVecinos(const char* fichero, double pk, double* pkAnterior, double* pkSiguiente);
// The run of consecutive records around indice whose chainages each lie within 0.0001 of
// the neighbour's: its first and last index.
int ObtenerRangoGrupoPk(const char* fichero, int indice, int* primero, int* ultimo);

// The first record of pk's section (found by BuscarBinariaPk) with the code (case ignored)
// on that side.
int BuscarRegistroPkCodigoLado(double pk, const char* codigo, int lado, const char* fichero,
                               int* indice);
// That record's offset and elevation; 0 when the file does not exist or has no such point.
int ObtenerDesplazamientoYCotaCodigo(double* desplazamiento, double* cota, const char* fichero,
                                     double pk, const char* codigo, int lado);
// The plan point at chainage pk and offset d = (that record's offset + desplazamientoExtra)
// on the alignment file ficheroEje, with the record's elevation as Z; *desplazamiento = d.
// 0 when the point is not found or lies off the alignment.
int CalcularPuntoCodigoSeccion(RegPunto3D* punto, double* desplazamiento, const char* fichero,
                               const char* ficheroEje, double pk, int lado, const char* codigo,
                               double desplazamientoExtra);
