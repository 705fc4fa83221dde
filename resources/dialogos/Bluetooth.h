// Ids of the Bluetooth progress screen "Bluetooth" (Bluetooth.rc, legacy/screens/DlgBluetooth
// and its test).
#pragma once

#define IDD_BLUETOOTH 365

#define IDC_BT_LISTA 1431
#define IDC_BT_CANCELAR 2
#define IDC_BT_REINTENTAR 3
#define IDC_BT_PROGRESO 1005
#define IDC_BT_ESTADO 1006
