// Ids of the points-area screen (AreaPuntos.rc), shared with its code (tools/DlgAreaPuntos)
// and its test.
#pragma once

#define IDD_AREA_PUNTOS 241
#define IDC_AREA_VISTA 1379
#define IDC_AREA_PUNTOS 1380
#define IDC_AREA_SUPERFICIE 1381
#define IDC_AREA_PERIMETRO 1382
#define IDC_AREA_NUMEROS 1384
#define IDC_AREA_CALCULAR 1269
#define IDC_AREA_ETIQUETA_PUNTOS 1499
#define IDC_AREA_ETIQUETA_SUPERFICIE 1500
#define IDC_AREA_ETIQUETA_PERIMETRO 1501
#define IDC_AREA_EJEMPLO 1498
