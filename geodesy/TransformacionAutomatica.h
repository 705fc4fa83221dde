// The automatic transformation: chooses the kind by the number of pairs (one
// pair: three translations; two: Helmert 2D; three to 100: seven parameters
// when the first pair's source height is above 0, else Helmert 2D), builds it
// afresh from its own pairs, fits it and applies it; and the program's one
// automatic transformation with its two entry points.
#pragma once

#include "core/RegPunto3D.h"
#include "core/VectorBloques.h"
#include "geodesy/TransformacionSieteParametros.h"
#include "geodesy/Transformaciones.h"

constexpr int TIPO_TRASLACION = 0;
constexpr int TIPO_HELMERT_2D = 1;
constexpr int TIPO_SIETE_PARAMETROS = 2;

class CTransformacionAutomatica : public CTransformacionPares {
 public:
  CTransformacionAutomatica() : CTransformacionPares(128) {}
  ~CTransformacionAutomatica() override;
  // It owns its kinds: not copied.
  CTransformacionAutomatica(const CTransformacionAutomatica&) = delete;
  CTransformacionAutomatica& operator=(const CTransformacionAutomatica&) = delete;

  // The kind for the number of pairs in the list, used or not: −1 for none or
  // more than 100, else TIPO_TRASLACION, TIPO_HELMERT_2D or TIPO_SIETE_PARAMETROS.
  int ElegirTipo() const;
  // Builds the chosen kind anew (replacing the one of that kind it owned) with a
  // copy of every pair and returns its Calcular; 0 without a kind (elegida is
  // then none, so that Aplicar applies nothing). Its own calculada and
  // errorMedioCuadratico stay 0: the results are in the chosen object.
  int Calcular() override;
  // The chosen kind's Aplicar when the last choice was fitted; otherwise 0 and
  // destino unchanged (never a point sent to the origin by unfitted parameters).
  int Aplicar(const RegPunto3D* origen, RegPunto3D* destino) override;

  CTransformacion* elegida = nullptr;
  CTransformacionTraslacion* traslacion = nullptr;
  CTransformacionHelmert2D* helmert2D = nullptr;
  CTransformacionSieteParametros* sieteParametros = nullptr;
};

// The program's automatic transformation, built on first use and destroyed at
// exit. The user-interface thread is its only user.
CTransformacionAutomatica& g_TransformacionAutomatica();

// Fits the program's automatic transformation to these pairs alone (the pairs
// of earlier calls are dropped first). 1 and *errorMedio = the chosen kind's
// RMS residual on success; 0 with *errorMedio unchanged on failure.
int AjustarTransformacionAutomatica(double* errorMedio, CVectorBloques<CParTransformacion3D> pares);
// Aplicar of the program's automatic transformation: 0 and destino unchanged
// until a fit has succeeded (or after one has failed).
int AplicarTransformacionAutomatica(const RegPunto3D* origen, RegPunto3D* destino);
