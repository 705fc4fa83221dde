// Ids of the line intersection "Intersección de Líneas" (InterseccionLineas.rc), shared with
// its code (stakeout/DlgInterseccionLineas) and tests.
#pragma once

#define IDD_INTERSECCION_LINEAS 309

#define IDC_IL_GRUPO_LINEA1 1586
#define IDC_IL_ETIQUETA_L1P1 1588
#define IDC_IL_ETIQUETA_L1P2 1589
#define IDC_IL_NOMBRE_L1P1 1497
#define IDC_IL_NOMBRE_L1P2 1498
#define IDC_IL_ELEGIR_L1P1 1496
#define IDC_IL_ELEGIR_L1P2 1257
#define IDC_IL_GRUPO_LINEA2 1587
#define IDC_IL_ETIQUETA_L2P1 1590
#define IDC_IL_ETIQUETA_L2P2 1591
#define IDC_IL_NOMBRE_L2P1 1499
#define IDC_IL_NOMBRE_L2P2 1500
#define IDC_IL_ELEGIR_L2P1 1501
#define IDC_IL_ELEGIR_L2P2 1258
#define IDC_IL_CODIGO 1120
