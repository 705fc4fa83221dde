// Ids of the WMS screen (WMS.rc, cartography/ventanas/DlgWMS.cpp).
#pragma once

#define IDD_WMS 896

#define IDC_ETIQUETA_SERVIDOR 2408
#define IDC_SERVIDOR 1273
#define IDC_DIRECCION 2410
#define IDC_NUEVO 1256
#define IDC_EDITAR 1257
#define IDC_BORRAR 1259
#define IDC_ETIQUETA_CAPAS 2409
#define IDC_CAPAS 2415
#define IDC_ETIQUETA_SRS 2411
#define IDC_SRS 1275
#define IDC_INFO_SRS 1339
#define IDC_ETIQUETA_FORMATO 2412
#define IDC_FORMATO 1276
#define IDC_VER_MAPA 1258
