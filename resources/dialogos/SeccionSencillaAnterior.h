// Ids of the older simple-section stake-out screen "Sección Sencilla"
// (SeccionSencillaAnterior.rc, legacy/screens/DlgSeccionSencillaAnterior.cpp and its test).
#pragma once

#define IDD_SECCION_SENCILLA_ANTERIOR 227

#define IDC_SSA_ESTACION 1377
#define IDC_SSA_ETIQUETA_COTA 1490
#define IDC_SSA_COTA 1279
#define IDC_SSA_ETIQUETA_INCREMENTO 1759
#define IDC_SSA_INCREMENTO 1280
#define IDC_SSA_APLICAR 1281
#define IDC_SSA_MEDIR_COTA 1257
#define IDC_SSA_AUTOMATICA 1123
#define IDC_SSA_DIBUJO 1199
#define IDC_SSA_ETIQUETA_JALON 1560
#define IDC_SSA_JALON 1371
#define IDC_SSA_MEDIR 1329
#define IDC_SSA_COORDENADAS 1330
#define IDC_SSA_GRABAR 1331
#define IDC_SSA_CONFIG 1151
#define IDC_SSA_ALTA_PRECISION 1616
#define IDC_SSA_LINEA1 1612
#define IDC_SSA_LINEA2 1611
#define IDC_SSA_LINEA3 1610
#define IDC_SSA_LECTURA 1710
