// Ids of the coordinate entry (EntradaCoordenadas.rc, tools/DlgEntradaCoordenadas.cpp).
#pragma once

#define IDD_ENTRADA_COORDENADAS 440

#define IDC_MARCO_COORDENADAS 1561
#define IDC_X 1077
#define IDC_Y 1078
#define IDC_Z 1079
#define IDC_GRABAR 1038
#define IDC_CANCELAR 1024
