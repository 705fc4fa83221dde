// Ids of the one-point editor (EdicionPunto.rc, tools/DlgEdicionPunto.cpp).
#pragma once

#define IDD_EDICION_PUNTO 372

#define IDC_ETIQUETA_NOMBRE 1640
#define IDC_NOMBRE 1121
#define IDC_ETIQUETA_X 1760
#define IDC_ETIQUETA_Y 1761
#define IDC_ETIQUETA_Z 1766
#define IDC_X 1077
#define IDC_Y 1078
#define IDC_Z 1079
#define IDC_ETIQUETA_CODIGO 1364
#define IDC_CODIGO 1120
#define IDC_ETIQUETA_ESCALA 1646
#define IDC_ESCALA 1027
#define IDC_UTM 1039
