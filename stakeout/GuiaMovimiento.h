// The walking guidance: how far a person walking towards a target must go forwards or
// backwards and to the left or right, against a chosen reference direction (north, the
// sun, a reference point, the last point, or the walker's own direction). The walking
// direction keeps its state in the caller's record and in g_UltimoObjetivoGuia, shared by
// all callers (user-interface thread only). Lengths metres, angles gons.
#pragma once

#include "core/RegPunto3D.h"

// Reference kinds (tested as bits, in this order: north first).
constexpr int REFERENCIA_GUIA_NORTE = 8;
constexpr int REFERENCIA_GUIA_PUNTO = 16;
constexpr int REFERENCIA_GUIA_SOL = 32;
constexpr int REFERENCIA_GUIA_ULTIMO = 64;
constexpr int REFERENCIA_GUIA_MARCHA = 128;
// The walker must have moved this far before the walking direction counts (m).
constexpr double PASO_MINIMO_MARCHA = 0.5;

struct RegReferenciaGuia {
  int tipo = 0;
  RegPunto3D inicio{};      // walking direction: where the current leg began
  RegPunto3D referencia{};  // kind 16
  double latitud = 0;       // kind 32: degrees x 100, north positive
  double longitud = 0;      // kind 32: degrees x 100, east positive
  char hora[256] = "";      // kind 32: HHMMSS, UTC
  double azimutReferencia = -99999999.0;  // walking direction: the last one (-99999999 none)
  double azimutObjetivo = 0;
  double distancia = 0;
  RegPunto3D ultimo{};  // kind 64
};

extern RegPunto3D g_UltimoObjetivoGuia;

// The text (TAM_TEXTO_GUIA_REPLANTEO bytes) "label  lateral part  along part"; the along
// flag. An unmoved walker without a direction gets (0,8,76) and 0, the sun without a
// time of day (CalcularAzimutSolar) (2,9,20) and 0; the reference output untouched.
int FormatearGuiaMovimiento(char* texto, const RegPunto3D& actual, const RegPunto3D& objetivo,
                            double toleranciaAvance, double toleranciaLateral,
                            RegReferenciaGuia* referencia, int* avanceOk, int* lateralOk,
                            double* azimutReferencia);
