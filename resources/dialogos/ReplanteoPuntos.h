// Ids of the stake-out measuring template "Replanteo de Puntos" (ReplanteoPuntos.rc), shared
// by the point, normal-point, line and line-intersection stake-out screens and their tests.
#pragma once

#define IDD_REPLANTEO_PUNTOS 375

#define IDC_RP_MEDIR 1144
#define IDC_RP_GRABAR 1143
#define IDC_RP_ESTACION 1377
#define IDC_RP_ETIQUETA_NOMBRE 1537
#define IDC_RP_NOMBRE 1136
#define IDC_RP_DESPLAZAMIENTO 1015
#define IDC_RP_LADO_IZQUIERDO 1740
#define IDC_RP_LADO_DERECHO 1741
#define IDC_RP_COPIA_GUIA 1807
#define IDC_RP_OCULTO 1813
#define IDC_RP_MAPA 1199
#define IDC_RP_ANTERIOR 1341
#define IDC_RP_SIGUIENTE 1342
#define IDC_RP_GUIA1 1806
#define IDC_RP_GUIA2 1808
#define IDC_RP_LECTURA 1710
