// Ids of the reading screen "Lectura" (Lectura.rc, collection/DlgLectura.cpp and its test).
#pragma once

#define IDD_LECTURA 208

#define IDC_LEC_MEDIR 1269
#define IDC_LEC_ANGULOS 1276
#define IDC_LEC_GRUPO 1693
#define IDC_LEC_DISTANCIA 1270
#define IDC_LEC_HZ 1271
#define IDC_LEC_V 1272
#define IDC_LEC_X 1273
#define IDC_LEC_Y 1274
#define IDC_LEC_Z 1275
#define IDC_LEC_DESNIVEL 1277
#define IDC_LEC_ETIQUETA_DISTANCIA 1714
#define IDC_LEC_ETIQUETA_HZ 1715
#define IDC_LEC_ETIQUETA_V 1716
#define IDC_LEC_ETIQUETA_X 1760
#define IDC_LEC_ETIQUETA_Y 1761
#define IDC_LEC_ETIQUETA_Z 1766
#define IDC_LEC_ETIQUETA_DESNIVEL 1582
#define IDC_LEC_TEXTO_LECTURA 1710
