// The guidance texts of the chainage stake-out screens after a reading: the turn or
// distance line, the height line with the cross falls at the measured chainage, the
// distance-and-offset line and the measured chainage and offset of the plan. Pure: the
// caller shows them. Lengths metres, angles gons.
#pragma once

#include "core/RegPunto3D.h"
#include "project/RegistroElementoEje.h"
#include "project/RegistrosPorPk.h"

constexpr int TAM_LINEA_GUIA_CARRETERA = 600;

struct RegDatosGuiaCarretera {
  RegPunto3D medido{};          // the measured point
  double zDiseno = 0.0;         // the design elevation, read only when conCota
  int conCota = 0;              // the design point has an elevation
  double distanciaDiseno = 0.0; // station to design point, horizontal
  double direccionDiseno = 0.0; // the reading that points at the design point
  double desplazamientoDiseno = 0.0;
  double distancia = 0.0;       // the reading: horizontal distance and horizontal angle
  double hz = 0.0;
  double toleranciaAngular = 0.0;   // largest lateral deviation without a turn, metres
  double toleranciaLongitud = 0.0;  // largest distance difference counted reached
  int unidadAngular = 0;
  int porCodigo = 0;  // the chainage-and-code screen: the offset part also inside tolerance
  RegElementoEje* registros = nullptr;
  int numRegistros = 0;
  const RegPeralte* peraltes = nullptr;
  int numPeraltes = 0;
};

struct RegGuiaCarretera {
  char giro[TAM_LINEA_GUIA_CARRETERA];        // control 1806
  char cota[TAM_LINEA_GUIA_CARRETERA];        // control 1807
  char desplazamiento[TAM_LINEA_GUIA_CARRETERA];  // control 1808
  char pk[128];                               // layer "TEXTOPKD"
  double pkMedido;                            // -99999999 off the alignment
  double desplazamientoMedido;
  int dentro;  // lateral and distance inside the tolerances
};

void CalcularGuiaCarretera(const RegDatosGuiaCarretera& d, RegGuiaCarretera* g);
