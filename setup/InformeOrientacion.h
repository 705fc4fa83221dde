// The coordinate check of an orientation: the plan distance and the height difference
// from the station to its reference, computed from their coordinates and as measured.
// Metres.
#pragma once

#include "core/RegPunto3D.h"

struct RegInformeOrientacion {
  double distanciaCalculada;   // plan distance station - reference
  double distanciaMedida;      // plan distance station - measured point
  double diferenciaDistancia;  // |measured - calculated|
  double desnivelCalculado;    // reference Z - station Z
  double desnivelMedido;       // measured Z - station Z
  double diferenciaDesnivel;   // |measured - calculated|
};

void CalcularInformeOrientacion(const RegPunto3D& estacion, const RegPunto3D& referencia,
                                const RegPunto3D& medido, RegInformeOrientacion* informe);
