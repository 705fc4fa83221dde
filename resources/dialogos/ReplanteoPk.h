// Ids of the road stake-out measuring template "Replanteo de Puntos" by chainage
// (ReplanteoPk.rc), shared by the chainage-and-code and chainage-and-offset screens.
#pragma once

#define IDD_REPLANTEO_PK 558

#define IDC_RPK_ESTACION 1377
#define IDC_RPK_ETIQUETA_PK 1537
#define IDC_RPK_PK 1136
#define IDC_RPK_CODIGO 1015
#define IDC_RPK_LADO_IZQUIERDO 1740
#define IDC_RPK_LADO_DERECHO 1741
#define IDC_RPK_GRABAR 1143
#define IDC_RPK_MEDIR 1144
#define IDC_RPK_MAPA 1199
#define IDC_RPK_GUIA1 1806
#define IDC_RPK_GUIA2 1807
#define IDC_RPK_GUIA3 1808
#define IDC_RPK_LECTURA 1710
#define IDC_RPK_ANTERIOR 1341
#define IDC_RPK_SIGUIENTE 1342
