// Ids of the older orientation by coordinates screen (OrientacionCoordenadasAntigua.rc),
// shared with its code (legacy/screens/DlgOrientacionCoordenadas) and its test.
#pragma once

#define IDD_ORIENTACION_COORDENADAS_ANTIGUA 207

#define IDC_OCA_ALTURA 1246
#define IDC_OCA_ESTACION 1248
#define IDC_OCA_ORIENTACION 1249
#define IDC_OCA_ELEGIR_ESTACION 1425
#define IDC_OCA_ELEGIR_ORIENTACION 1424
#define IDC_OCA_JALON 1371
#define IDC_OCA_MEDIR 1244
#define IDC_OCA_EQUIPO 1097
#define IDC_OCA_DT 1245
#define IDC_OCA_DM 1251
#define IDC_OCA_HT 1250
#define IDC_OCA_HM 1252
#define IDC_OCA_ZT 1253
#define IDC_OCA_ZM 1254
#define IDC_OCA_DIF_D 1256
#define IDC_OCA_DIF_H 1255
#define IDC_OCA_DIF_Z 1258
#define IDC_OCA_ESTADO 1475
#define IDC_OCA_OK 1290
#define IDC_OCA_CANCELAR 1257
#define IDC_OCA_ETIQUETA_ALTURA 1564
#define IDC_OCA_ETIQUETA_ESTACION 1483
#define IDC_OCA_ETIQUETA_JALON 1560
#define IDC_OCA_ETIQUETA_ORIENTACION 1565
#define IDC_OCA_GRUPO_TEORICOS 1566
#define IDC_OCA_GRUPO_MEDIDOS 1567
#define IDC_OCA_GRUPO_DIFERENCIAS 1717
