// Ids of the point selection "Seleccionar Puntos" (SeleccionarPuntos.rc), shared with its
// code (tools/DlgSeleccionarPuntos) and its test.
#pragma once

#define IDD_SELECCIONAR_PUNTOS 250

#define IDC_SEL_GRUPO_NUMEROS 1571
#define IDC_SEL_ETIQUETA_INICIAL 1572
#define IDC_SEL_INICIAL 1466
#define IDC_SEL_ETIQUETA_FINAL 1573
#define IDC_SEL_FINAL 1467
#define IDC_SEL_POR_NUMEROS 1465
#define IDC_SEL_GRUPO_CODIGOS 1574
#define IDC_SEL_ETIQUETA_CODIGO 1385
#define IDC_SEL_CODIGO 1370
#define IDC_SEL_POR_CODIGO 1462
#define IDC_SEL_LIMPIAR 1239
#define IDC_SEL_TODOS 1240
#define IDC_SEL_CUENTA 1054
