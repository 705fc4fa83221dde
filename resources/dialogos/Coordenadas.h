// Ids of the coordinates display screen "Coordenadas" (Coordenadas.rc,
// instrument/pantallas/DlgCoordenadas.cpp and its test).
#pragma once

#define IDD_COORDENADAS 226

#define IDC_COO_GRUPO 1657
#define IDC_COO_ETIQUETA_X 1077
#define IDC_COO_ETIQUETA_Y 1078
#define IDC_COO_ETIQUETA_Z 1079
#define IDC_COO_X 1318
#define IDC_COO_Y 1319
#define IDC_COO_Z 1320
