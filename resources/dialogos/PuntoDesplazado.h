// Ids of the offset point screen "Punto Desplazado" (PuntoDesplazado.rc,
// collection/DlgPuntoDesplazado.cpp and its test).
#pragma once

#define IDD_PUNTO_DESPLAZADO 452

#define IDC_PD_ETIQUETA_DISTANCIA 1729
#define IDC_PD_ETIQUETA_DESNIVEL 1730
#define IDC_PD_GRUPO_LECTURA 1562
#define IDC_PD_INC_DISTANCIA 1635
#define IDC_PD_ANGULO 1443
#define IDC_PD_INC_DESNIVEL 1637
#define IDC_PD_LEER_ANGULO 1638
#define IDC_PD_INFO_DISTANCIA 1507
#define IDC_PD_INFO_ANGULO 1360
#define IDC_PD_INFO_DESNIVEL 1105
