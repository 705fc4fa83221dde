// Ids of the instrument choice screen "Dispositivos" (Dispositivos.rc,
// instrument/ajustes/DlgDispositivos.cpp and its test).
#pragma once

#define IDD_DISPOSITIVOS 544

#define IDC_DISP_GRUPO_EQUIPO 1772
#define IDC_DISP_ETIQUETA_MARCA 1771
#define IDC_DISP_MARCA 1736
#define IDC_DISP_ETIQUETA_MODELO 1526
#define IDC_DISP_MODELO 1313
#define IDC_DISP_GRUPO_CONEXION 1527
#define IDC_DISP_CABLE 1589
#define IDC_DISP_BLUETOOTH 1590
#define IDC_DISP_PARAMETROS 1256
#define IDC_DISP_DISPOSITIVO 1238
#define IDC_DISP_CANCELAR 1024
