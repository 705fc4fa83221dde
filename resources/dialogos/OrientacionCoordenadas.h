// Ids of the forward and back readings screen "Orientación por Coordenadas"
// (OrientacionCoordenadas.rc), shared with its code
// (setup/pantallas/DlgOrientacionCoordenadas) and its test.
#pragma once

#define IDD_ORIENTACION_COORDENADAS 453

#define IDC_OC_ESTACION 1643
#define IDC_OC_BASE 1644
#define IDC_OC_ETIQUETA_ESTACION 1484
#define IDC_OC_ETIQUETA_BASE 1568
#define IDC_OC_GRUPO_IDA 1682
#define IDC_OC_GRUPO_VUELTA 1683
#define IDC_OC_ETIQUETA_DIST_IDA 1246
#define IDC_OC_ETIQUETA_DIST_VUELTA 1249
#define IDC_OC_ETIQUETA_AZ_IDA 1247
#define IDC_OC_ETIQUETA_AZ_VUELTA 1257
#define IDC_OC_ETIQUETA_AZ_DIF 1261
#define IDC_OC_ETIQUETA_DZ_IDA 1248
#define IDC_OC_ETIQUETA_DZ_VUELTA 1259
#define IDC_OC_ETIQUETA_DZ_DIF 1262
#define IDC_OC_ETIQUETA_DIST_DIF 1260
#define IDC_OC_HZ_VUELTA 1250
#define IDC_OC_DIST_VUELTA 1245
#define IDC_OC_DZ_VUELTA 1253
#define IDC_OC_HZ_IDA 1252
#define IDC_OC_DIST_IDA 1251
#define IDC_OC_DZ_IDA 1254
#define IDC_OC_DIF_HZ 1255
#define IDC_OC_DIF_DIST 1256
#define IDC_OC_DIF_DZ 1258
#define IDC_OC_GUARDAR 1645
