// Ids of the calculation tool "Polares a Rectangulares" (PolaresRectangulares.rc,
// stakeout/DlgPolaresRectangulares.cpp and its test).
#pragma once

#define IDD_POLARES_RECTANGULARES 415

#define IDC_PR_MARCO_ENTRADA 1784
#define IDC_PR_ORIGEN 1710
#define IDC_PR_ETIQUETA_CONOCIDO 1553
#define IDC_PR_CONOCIDO 1709
#define IDC_PR_ETIQUETA_DISTANCIA 1507
#define IDC_PR_DISTANCIA 1103
#define IDC_PR_ETIQUETA_AZIMUT 1503
#define IDC_PR_AZIMUT 1149
#define IDC_PR_CALCULAR 1269
#define IDC_PR_MARCO_PUNTO 1589
#define IDC_PR_ETIQUETA_NOMBRE 1537
#define IDC_PR_NOMBRE 1355
#define IDC_PR_ETIQUETA_X 1785
#define IDC_PR_ETIQUETA_Y 1786
#define IDC_PR_ETIQUETA_Z 1787
#define IDC_PR_X 1374
#define IDC_PR_Y 1375
#define IDC_PR_Z 1376
#define IDC_PR_ETIQUETA_CODIGO 1364
#define IDC_PR_CODIGO 1120
#define IDC_PR_GRABAR 1196
