// Ids of the points-on-section stake-out template (PuntosSobreSeccion.rc), shared with its
// code (roadstakeout/DlgPuntosSobreSeccion) and its test.
#pragma once

#define IDD_PUNTOS_SOBRE_SECCION 557

#define IDC_PSS_ESTACION 1377
#define IDC_PSS_GRABAR 1038
#define IDC_PSS_MEDIR 1039
#define IDC_PSS_ETIQUETA_TRANSVERSAL 1764
#define IDC_PSS_TRANSVERSAL 1273
#define IDC_PSS_PEDIR_CODIGO 1053
#define IDC_PSS_MAPA 1199
#define IDC_PSS_PK 1612
#define IDC_PSS_TEXTO_COTA 1743
#define IDC_PSS_COTAS 1610
#define IDC_PSS_LECTURA 1710
