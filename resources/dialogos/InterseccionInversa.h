// Ids of the resection screen "Intersección Inversa" (InterseccionInversa.rc). Only the
// screen's .cpp and its test include this header.
#pragma once

#define IDD_INTERSECCION_INVERSA 343

#define IDC_II_ORIENTACION 1025
#define IDC_II_RMS_X 1026
#define IDC_II_VISADAS 1027
#define IDC_II_CALCULO 1028
#define IDC_II_RMS_Y 1029
#define IDC_II_CABECERA 1030
#define IDC_II_RMS_Z 1031
#define IDC_II_ESCALA 1032
#define IDC_II_CANCELAR 1038
#define IDC_II_LECTURA 1039
#define IDC_II_DEVOLVER_TODAS 1041
#define IDC_II_ETIQUETA_VISADAS 1068
#define IDC_II_X 1077
#define IDC_II_Y 1078
#define IDC_II_Z 1079
#define IDC_II_METODO 1096
#define IDC_II_DIMENSION 1097
#define IDC_II_PASAR_TODAS 1199
#define IDC_II_PASAR 1200
#define IDC_II_DEVOLVER 1201
#define IDC_II_ETIQUETA_CALCULO 1484
#define IDC_II_ETIQUETA_METODO 1731
#define IDC_II_ETIQUETA_DIMENSION 1732
#define IDC_II_ETIQUETA_RMS 1733
