// Ids of the alignment editor "Edición de Ejes": its template (EdicionEjes.rc), its code
// (alignment/ventanas/DlgEdicionEjes.cpp) and its test. Only those include this header.
#pragma once

#define IDD_EDICION_EJES 136

#define IDC_PK 1083
#define IDC_X 1077
#define IDC_Y 1078
#define IDC_AZIMUT 1149
#define IDC_PARAMETRO 1148
#define IDC_RADIO 1145
#define IDC_LONGITUD 1429
#define IDC_PRIMERO 1044
#define IDC_ANTERIOR 1041
#define IDC_SIGUIENTE 1042
#define IDC_ULTIMO 1043
#define IDC_BORRAR 1019
#define IDC_OCULTO 1016
#define IDC_BUSCAR 1020
#define IDC_CANCELAR 1024

#define IDC_ETIQUETA_PK 1700
#define IDC_ETIQUETA_X 1701
#define IDC_ETIQUETA_Y 1702
#define IDC_ETIQUETA_AZIMUT 1703
#define IDC_ETIQUETA_PARAMETRO 1704
#define IDC_ETIQUETA_RADIO 1705
#define IDC_ETIQUETA_LONGITUD 1706

#define BMP_BORRAR_ELEMENTO 331
#define BMP_BUSCAR_ELEMENTO 332
