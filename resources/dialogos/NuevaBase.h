// Ids of the new base reading screen "Nueva Base" (NuevaBase.rc). Only the screen's .cpp
// and its test include this header.
#pragma once

#define IDD_NUEVA_BASE 244

#define IDC_NB_HZ 1057
#define IDC_NB_V 1058
#define IDC_NB_CONFIGURACION 1097
#define IDC_NB_DISTANCIA 1103
#define IDC_NB_MEDIR 1257
#define IDC_NB_JALON 1371
#define IDC_NB_X 1374
#define IDC_NB_Y 1375
#define IDC_NB_Z 1376
#define IDC_NB_BASE 1378
#define IDC_NB_ETIQUETA_BASE 1536
#define IDC_NB_ELEGIR_BASE 1559
#define IDC_NB_ETIQUETA_JALON 1560
#define IDC_NB_ETIQUETA_MODO 1561
#define IDC_NB_ETIQUETA_LECTURA 1562
#define IDC_NB_MODO 1616
#define IDC_NB_LECTURA_VIVO 1710
