// Ids of the simple section stake-out template (ReplanteoSeccionSencilla.rc), shared with
// its code (roadstakeout/DlgReplanteoSeccionSencilla) and its test.
#pragma once

#define IDD_REPLANTEO_SECCION_SENCILLA 556

#define IDC_RSS_ESTACION 1377
#define IDC_RSS_GRABAR 1331
#define IDC_RSS_MEDIR 1329
#define IDC_RSS_ETIQUETA_COTA 1490
#define IDC_RSS_COTA 1279
#define IDC_RSS_ETIQUETA_INCREMENTO 1759
#define IDC_RSS_INCREMENTO 1280
#define IDC_RSS_APLICAR_COTA 1281
#define IDC_RSS_AUTO 1123
#define IDC_RSS_MEDIR_COTA 1257
#define IDC_RSS_MAPA 1199
#define IDC_RSS_PK 1612
#define IDC_RSS_GUIA 1611
#define IDC_RSS_COTAS 1610
#define IDC_RSS_LECTURA 1710
