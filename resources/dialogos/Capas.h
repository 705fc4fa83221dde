// Ids of the layers screen "Capas" (Capas.rc, planview/mapa/DlgCapas.cpp and its test).
#pragma once

#define IDD_CAPAS 462

#define IDC_TODAS_OCULTAS 1519
#define IDC_TODAS_VISIBLES 1520
#define IDC_LISTA_CAPAS 1722
