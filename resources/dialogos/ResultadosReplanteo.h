// Ids of the stake-out results list (ResultadosReplanteo.rc).
#pragma once

#define IDD_RESULTADOS_REPLANTEO 377

#define IDC_RR_MAPA_BITS 1026
#define IDC_RR_X 1027
#define IDC_RR_Y 1028
#define IDC_RR_Z 1029
#define IDC_RR_DX 1030
#define IDC_RR_DY 1031
#define IDC_RR_DZ 1032
#define IDC_RR_HORA_FECHA 1354
#define IDC_RR_COMENTARIO 1355
#define IDC_RR_NOMBRE 1120
#define IDC_RR_OCULTO 1644
#define IDC_RR_ETIQUETA_CODIGO 1364
#define IDC_RR_GRUPO_PUNTO 1553
#define IDC_RR_GRUPO_DIFERENCIAS 1554
#define IDC_RR_PRIMERO 1044
#define IDC_RR_ANTERIOR 1041
#define IDC_RR_SIGUIENTE 1042
#define IDC_RR_ULTIMO 1043
