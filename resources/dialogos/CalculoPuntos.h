// Ids of "Cálculo de Puntos" (CalculoPuntos.rc) and "Cálculos" (Calculos.rc), shared with
// their code (tools/DlgCalculoPuntos) and test.
#pragma once

#define IDD_CALCULO_PUNTOS 165
#define IDD_CALCULOS 198

// Point at a chainage (165).
#define IDC_CP_ETIQUETA_PK 1496
#define IDC_CP_PK 1004
#define IDC_CP_ETIQUETA_DESPLAZAMIENTO 1497
#define IDC_CP_DESPLAZAMIENTO 1005
#define IDC_CP_CALCULAR 1003
#define IDC_CP_ETIQUETA_X 1760
#define IDC_CP_PUNTO_X 1006
#define IDC_CP_ETIQUETA_Y 1761
#define IDC_CP_PUNTO_Y 1007
#define IDC_CP_ETIQUETA_AZIMUT 1503
#define IDC_CP_AZIMUT 1009
#define IDC_CP_ETIQUETA_RADIO 1504
#define IDC_CP_RADIO 1010
#define IDC_CP_ETIQUETA_COTA 1208
#define IDC_CP_COTA 1008
#define IDC_CP_ETIQUETA_PENDIENTE 1546
#define IDC_CP_PENDIENTE 1011

// Height and grade at a chainage (198).
#define IDC_CR_ETIQUETA_PK 1083
#define IDC_CR_PK 1211
#define IDC_CR_CALCULAR 1212
#define IDC_CR_GRUPO 1563
#define IDC_CR_ETIQUETA_COTA 1146
#define IDC_CR_COTA 1213
#define IDC_CR_ETIQUETA_PENDIENTE 1147
#define IDC_CR_PENDIENTE 1214
