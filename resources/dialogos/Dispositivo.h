// Ids of the Bluetooth device screen "Dispositivo" (Dispositivo.rc,
// legacy/screens/DlgDispositivo and its test).
#pragma once

#define IDD_DISPOSITIVO 362

#define IDC_DIS_GRUPO_DISPOSITIVOS 1521
#define IDC_DIS_GRUPO_SERVICIOS 1522
#define IDC_DIS_DISPOSITIVOS 1576
#define IDC_DIS_BUSCAR_DISPOSITIVOS 1577
#define IDC_DIS_SELECCIONAR 1578
#define IDC_DIS_ELIMINAR 1579
#define IDC_DIS_SERVICIOS 1126
#define IDC_DIS_BUSCAR_SERVICIOS 1257
#define IDC_DIS_CANCELAR 1024
