// Ids of the older orientation menu "Orientación" (MenuOrientacion.rc), shared with its code
// (legacy/screens/DlgMenuOrientacion) and its test.
#pragma once

#define IDD_MENU_ORIENTACION 293

#define IDC_MO_ULTIMA 1389
#define IDC_MO_ANGULAR 1387
#define IDC_MO_COORDENADAS 1386
#define IDC_MO_INVERSA 1304
#define IDC_MO_EDITAR_BASES 1306
#define IDC_MO_LIBRE 1388
#define IDC_MO_CREAR_BASE 1305
#define IDC_MO_ETIQUETA_ESTACION 1687
#define IDC_MO_ESTACION 1613
#define IDC_MO_ETIQUETA_ALTURA 1688
#define IDC_MO_ALTURA 1614
#define IDC_MO_GRUPO 1689
