// Ids of the serial line settings screen "Comunicaciones" (Comunicaciones.rc,
// instrument/ajustes/DlgComunicaciones.cpp and its test).
#pragma once

#define IDD_COMUNICACIONES 225

#define IDC_COMS_ETIQUETA_PUERTO 1515
#define IDC_COMS_ETIQUETA_BAUDIOS 1516
#define IDC_COMS_ETIQUETA_DATOS 1517
#define IDC_COMS_ETIQUETA_PARIDAD 1518
#define IDC_COMS_ETIQUETA_PARADA 1519
#define IDC_COMS_ETIQUETA_FLUJO 1520
#define IDC_COMS_PUERTO 1314
#define IDC_COMS_BAUDIOS 1315
#define IDC_COMS_DATOS 1316
#define IDC_COMS_PARIDAD 1317
#define IDC_COMS_PARADA 1318
#define IDC_COMS_FLUJO 1319
#define IDC_COMS_DRIVER 1313
#define IDC_COMS_EXAMINAR 1407
#define IDC_COMS_CANCELAR 1024
