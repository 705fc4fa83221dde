// Ids of the older slope control screen "Control de Talud" (ControlTaludAnterior.rc,
// legacy/screens/DlgControlTaludAnterior.cpp and its test).
#pragma once

#define IDD_CONTROL_TALUD_ANTERIOR 175

#define IDC_CTA_ESTACION 1377
#define IDC_CTA_DIBUJO 1199
#define IDC_CTA_CONFIG 1151
#define IDC_CTA_JALON 1371
#define IDC_CTA_ETIQUETA_JALON 1560
#define IDC_CTA_MEDIR 1073
#define IDC_CTA_COORDENADAS 1081
#define IDC_CTA_GRABAR 1074
#define IDC_CTA_MODO_FINO 1616
#define IDC_CTA_LINEA1 1612
#define IDC_CTA_LINEA2 1611
#define IDC_CTA_LINEA3 1610
#define IDC_CTA_LECTURA 1710
