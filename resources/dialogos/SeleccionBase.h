// Ids of "Selección de Base" (SeleccionBase.rc), shared with its code
// (tools/DlgSeleccionBase) and its test.
#pragma once

#define IDD_SELECCION_BASE 444

#define IDC_SB_OTRO_FICHERO 1919
#define IDC_SB_FICHERO 1920
#define IDC_SB_BASES 1474
#define IDC_SB_X 1077
#define IDC_SB_Y 1078
#define IDC_SB_Z 1079
#define IDC_SB_CANCELAR 1024
