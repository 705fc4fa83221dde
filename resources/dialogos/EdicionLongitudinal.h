// Ids of the longitudinal profile editor (EdicionLongitudinal.rc,
// legacy/screens/DlgEdicionLongitudinal.cpp).
#pragma once

#include "NavegacionRegistros.h"

#define IDD_EDICION_LONGITUDINAL 279

#define IDC_ETIQUETA_PK 1496
#define IDC_PK 1083
#define IDC_ETIQUETA_VALOR 1490
#define IDC_VALOR 1146
#define IDC_ETIQUETA_TEXTO 1364
#define IDC_TEXTO 1120
