// Ids of the longitudinal-profile view (DibujoLongitudinal.rc,
// legacy/screens/DlgDibujoLongitudinal.cpp).
#pragma once

#define IDD_DIBUJO_LONGITUDINAL 281

#define IDC_DL_AREA 1199
#define IDC_DL_VALOR_MAXIMO 1431
#define IDC_DL_VALOR_MINIMO 1435
#define IDC_DL_PK_INICIAL 1449
#define IDC_DL_PK_FINAL 1450
#define IDC_DL_LECTURA 1088
#define IDC_DL_ETIQUETA_LONGITUD 1538
#define IDC_DL_LONGITUD 1429
#define IDC_DL_ETIQUETA_FACTOR 1540
#define IDC_DL_FACTOR 1272
#define IDC_DL_RASANTE 1052
#define IDC_DL_DIFERENCIA 1555
#define IDC_DL_ETIQUETA_COTA_INICIAL 1539
#define IDC_DL_COTA_MAXIMA 1436
#define IDC_DL_COTA_MINIMA 1437
