// Ids of the control points by chainage and offset (CrearBasesPorPkYDesp.rc,
// tools/DlgCrearBasesPorPkYDesp.cpp).
#pragma once

#include "CamposBase.h"

#define IDD_CREAR_BASES_PK 223

#define IDC_ETIQUETA_PK 1496
#define IDC_PK 1083
#define IDC_ETIQUETA_DESPLAZAMIENTO 1497
#define IDC_DESPLAZAMIENTO 1028
#define IDC_CALCULAR 1269
