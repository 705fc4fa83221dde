// Ids of "Bisección Inversa" (BiseccionInversa.rc), shared with its code
// (tools/DlgBiseccionInversa) and its test.
#pragma once

#define IDD_BISECCION_INVERSA 357

#define IDC_BI_ETIQUETA_ESTACION 1483
#define IDC_BI_ESTACION 1021
#define IDC_BI_ETIQUETA_LECTURAS 1484
#define IDC_BI_BASE_A 1022
#define IDC_BI_BASE_B 1023
#define IDC_BI_CALCULAR 1306
#define IDC_BI_GRABAR 1038
#define IDC_BI_ORIENTAR 1001
#define IDC_BI_GRUPO 1485
#define IDC_BI_ETIQUETA_ESCALA 1646
#define IDC_BI_X 1077
#define IDC_BI_Y 1078
#define IDC_BI_Z 1079
#define IDC_BI_CORRECCION 1025
#define IDC_BI_ESCALA 1027
