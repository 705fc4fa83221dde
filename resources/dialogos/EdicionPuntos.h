// Ids of the points editor (EdicionPuntos.rc, tools/DlgEdicionPuntos.cpp).
#pragma once

#include "NavegacionRegistros.h"

#define IDD_EDICION_PUNTOS 139

#define IDC_NOMBRE 1121
#define IDC_X 1077
#define IDC_Y 1078
#define IDC_Z 1079
#define IDC_ETIQUETA_CODIGO 1364
#define IDC_CODIGO 1120
#define IDC_BOTON_EXTRA 1026
