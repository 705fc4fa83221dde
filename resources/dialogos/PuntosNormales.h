// Ids of the normal points set-up "Puntos Normales" (PuntosNormales.rc), shared with its code
// (stakeout/DlgPuntosNormales) and tests.
#pragma once

#define IDD_PUNTOS_NORMALES 161

#define IDC_PN_ETIQUETA_DO 1219
#define IDC_PN_DO 1230
#define IDC_PN_ETIQUETA_DR 1228
#define IDC_PN_DR 1034
#define IDC_PN_ETIQUETA_P1 1588
#define IDC_PN_ELEGIR_P1 1496
#define IDC_PN_NOMBRE_P1 1497
#define IDC_PN_ETIQUETA_P2 1589
#define IDC_PN_ELEGIR_P2 1257
#define IDC_PN_NOMBRE_P2 1498
#define IDC_PN_INFORMACION 1472
#define IDC_PN_MARCO 1265
#define IDC_PN_DIBUJO 1429
#define IDC_PN_ETIQUETA_ESPESOR 1590
#define IDC_PN_ESPESOR 1364
#define IDC_PN_CODIGO 1120
#define IDC_PN_GRAFICO 1477
#define IDC_PN_CANCELAR 1229
