// Ids of the superelevation editor (EdicionPeraltes.rc, legacy/screens/DlgEdicionPeraltes.cpp).
#pragma once

#include "NavegacionRegistros.h"

#define IDD_EDICION_PERALTES 141

#define IDC_ETIQUETA_PK 1496
#define IDC_PK 1083
#define IDC_ETIQUETA_IZQUIERDO 1549
#define IDC_IZQUIERDO 1150
#define IDC_ETIQUETA_DERECHO 1550
#define IDC_DERECHO 1151
#define IDC_BOMBEO 1210
