// Ids of the vertical-alignment editor (EdicionRasante.rc, tools/DlgEdicionRasante.cpp).
#pragma once

#include "NavegacionRegistros.h"

#define IDD_EDICION_RASANTE 138

#define IDC_ETIQUETA_PK 1496
#define IDC_PK 1083
#define IDC_ETIQUETA_COTA 1490
#define IDC_COTA 1146
#define IDC_ETIQUETA_PARAMETRO 1360
#define IDC_PARAMETRO 1147
#define IDC_ETIQUETA_TANGENTE 1551
#define IDC_TANGENTE 1143
#define IDC_ETIQUETA_FLECHA 1552
#define IDC_FLECHA 1144
