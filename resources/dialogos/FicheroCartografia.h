// Ids of the project cartography list (FicheroCartografia.rc,
// legacy/screens/DlgFicheroCartografia.cpp).
#pragma once

#define IDD_FICHERO_CARTOGRAFIA 253

#define IDC_LISTA_CARTOGRAFIA 1474
#define IDC_ANADIR_DIBUJO 1612
#define IDC_SUPRIMIR_CARTOGRAFIA 1258
#define IDC_VISUALIZAR_DIBUJO 1058
#define IDC_GEOREFERENCIACION 1059
#define IDC_MARCO_COMPONENTES 1514
