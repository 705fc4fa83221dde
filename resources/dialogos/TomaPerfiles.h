// Ids of the older cross-section survey by chainage (TomaPerfiles.rc): the entry screen and
// the measuring screen; shared with their code (legacy/screens/DlgTomaPerfiles) and test.
#pragma once

#define IDD_TOMA_PERFILES 171
#define IDC_TP_INTERVALO 1043
#define IDC_TP_PK 1042
#define IDC_TP_CANCELAR 1041

#define IDD_MEDIR_PERFILES 170
#define IDC_MP_JALON 1371
#define IDC_MP_SIGUIENTE 1047
#define IDC_MP_ANTERIOR 1046
#define IDC_MP_MEDIR 1038
#define IDC_MP_CODIGO 1037
#define IDC_MP_INTERVALO 1045
#define IDC_MP_NUM_PUNTOS 1033
#define IDC_MP_PK 1044
#define IDC_MP_X 1034
#define IDC_MP_Y 1035
#define IDC_MP_Z 1036
#define IDC_MP_DIFERENCIA 1039
#define IDC_MP_ESTADO 1317
#define IDC_MP_LECTURA 1710
