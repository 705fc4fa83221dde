// The vertical alignment read from its file (project component RAS): height, grade
// and first and last chainage at one call, and the table reader and writer that the
// insertion of a vertex uses. Each call reads the file afresh.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistrosPorPk.h"

// The design height at pk (CalcularCotaRasanteEnPk on the file's vertices). When the
// file cannot be read or gives no height there: 0, with error box (0,5,61) when
// avisar is not 0.
int ObtenerCotaRasanteEnPk(const char* ruta, double pk, double* cota, int avisar);
// The grade at pk (CalcularPendienteRasanteEnPk on the file's vertices). A file or a
// vertex that cannot be read: error box (0,5,62) and 0; outside the alignment 0.
int CalcularPendienteRasanteEnPkFichero(double* pendiente, const char* ruta, double pk);
// The chainages of the first and the last vertex; 0 for a file without vertices or
// one that cannot be read.
int LeerPrimerYUltimoVerticeRasante(const char* ruta, double* pkInicial, double* pkFinal);
// The table reader and writer that the insertion of a vertex names, LeerTablaRasante and
// GrabarTablaRasante, are in project/RegistrosPorPk.h with the other tables.

// The point's height against the vertical alignment's at pk (ObtenerCotaRasanteEnPk,
// which reports a failure in its box): 1 below it, 2 level with it (within 0.0001 m),
// 0 above it and when the design height cannot be had.
int CompararCotaRasante(const char* ruta, double pk, const RegPunto3D& punto);

// Makes the configuration's curve type (acuerdoParabolico) agree with the file, run
// when a project is opened: the first interior vertex with a curve is recomputed
// under the configured type; when that does not reproduce its stored tangent and
// fifth value within the three decimals of the file but the other type does, the
// type is switched and the configuration saved (a failed save: error box (0,5,60)
// and 0). 1 when the check was made; 0 when there was nothing to check (fewer than 3
// vertices, no interior curve) or a read failed.
int DetectarTipoAcuerdoRasante(const char* fichero);
