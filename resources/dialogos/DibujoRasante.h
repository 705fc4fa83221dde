// Ids of the vertical-alignment view (DibujoRasante.rc, legacy/screens/DlgDibujoRasante.cpp).
#pragma once

#define IDD_DIBUJO_RASANTE 203

#define IDC_DR_AREA 1271
#define IDC_DR_COTA_MAXIMA 1553
#define IDC_DR_COTA_MINIMA 1554
#define IDC_DR_PK_INICIAL 1552
#define IDC_DR_PK_FINAL 1450
#define IDC_DR_ETIQUETA_PK 1496
#define IDC_DR_PK 1083
#define IDC_DR_ETIQUETA_COTA 1490
#define IDC_DR_COTA 1146
#define IDC_DR_ETIQUETA_PENDIENTE 1546
#define IDC_DR_PENDIENTE 1147
#define IDC_DR_ETIQUETA_FACTOR 1540
#define IDC_DR_FACTOR 1308
#define IDC_DR_ACUERDO 1124
