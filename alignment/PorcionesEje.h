// What is derived from a whole alignment (arrays or lists of layout-A records): the
// chainages a cross-section survey works at, the short straight across the alignment
// at a chainage, the alignment prolonged beyond both ends, long arcs split in two, and
// the step to the next or previous value of a chainage list.
#pragma once

#include "core/VectorBloques.h"
#include "project/RegistroElementoEje.h"

// The most chainages a list at an interval may hold.
constexpr int MAX_PKS_LISTA = 1000000;

// The chainages from pk1 to pk2 (kept within the alignment of ficheroEje) every
// `intervalo` metres, the last one pk2, descending when pk1 is not below pk2; with
// incluirElementos also the chainage of every element start and every value of `otros`
// but the last that lie strictly between them. 1 when the list ends non-empty; an
// unreadable alignment shows error (0,4,98), an empty list error (0,4,99) and an interval
// that would give more than MAX_PKS_LISTA chainages warning (2,7,98), with 0 and the list
// empty.
int GenerarListaPks(CVectorBloques<double>* lista, const char* ficheroEje, double pk1, double pk2,
                    double intervalo, int incluirElementos, CVectorBloques<double>* otros);

// A two-record straight across the alignment at chainage pk, from the point at offset
// desplazamiento1 to the point at desplazamiento2, whose chainage is the offset from the
// alignment. 0 with error (0,5,1) when a point cannot be computed.
int CrearEjeTransversal(RegElementoEje linea[2], double pk, double desplazamiento1,
                        double desplazamiento2, RegElementoEje* registros, int n);

// A new array (LiberarMemoria frees it) of *n + 2 records: a straight before the first
// record along its azimuth and one after the last along the last record's azimuth, each
// as long as the last record's chainage (factor times that for ProlongarEjeFactor); *n
// grows by 2 and the old last record gets that length. Null (nothing changed) when the
// array cannot be had or there is no record.
RegElementoEje* ProlongarEje(int* n, RegElementoEje* registros);
RegElementoEje* ProlongarEjeFactor(int* n, RegElementoEje* registros, int factor);

// Splits in place every arc that turns through more than 0.995 pi radians into two
// halves, and each half again while it still turns that far, so that the projection of a
// point, which measures angles at the centre the shorter way round, can use it. The
// records' lengths must be filled.
void DividirArcosGrandes(CVectorBloques<RegElementoEje>* lista);

// The value after (before) the value of the list nearest x (the first of equally near
// values); the first value when none lies within 1e8, the last (first) at the end of
// the list.
double BuscarValorSiguiente(CVectorBloques<double>* lista, double x);
double BuscarValorAnterior(CVectorBloques<double>* lista, double x);
