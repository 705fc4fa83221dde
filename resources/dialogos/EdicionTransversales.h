// Ids of the cross-section editor (EdicionTransversales.rc,
// legacy/screens/DlgEdicionTransversales.cpp).
#pragma once

#include "NavegacionRegistros.h"

#define IDD_EDICION_TRANSVERSALES 137

#define IDC_ETIQUETA_PK 1496
#define IDC_PK 1083
#define IDC_ETIQUETA_DESPLAZAMIENTO 1507
#define IDC_DESPLAZAMIENTO 1028
#define IDC_ETIQUETA_COTA 1490
#define IDC_COTA 1146
#define IDC_ETIQUETA_CODIGO 1364
#define IDC_CODIGO 1120
