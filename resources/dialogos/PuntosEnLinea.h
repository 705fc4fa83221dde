// Ids of the line choice screen "Puntos en Línea" (PuntosEnLinea.rc,
// legacy/screens/DlgPuntosEnLinea.cpp and its test).
#pragma once

#define IDD_PUNTOS_EN_LINEA 160

#define IDC_PL_X1 1027
#define IDC_PL_Y1 1028
#define IDC_PL_Z1 1029
#define IDC_PL_Z2 1030
#define IDC_PL_Y2 1031
#define IDC_PL_X2 1032
#define IDC_PL_DISTANCIA 1033
#define IDC_PL_NUMERO1 1034
#define IDC_PL_NUMERO2 1035
#define IDC_PL_REPLANTEAR 1215
#define IDC_PL_MEDIR1 1216
#define IDC_PL_MEDIR2 1217
#define IDC_PL_BUSCAR1 1218
#define IDC_PL_BUSCAR2 1219
#define IDC_PL_ETIQUETA_NUMERO1 1537
#define IDC_PL_ETIQUETA_DISTANCIA 1595
#define IDC_PL_ETIQUETA_NUMERO2 1596
