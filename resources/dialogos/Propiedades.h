// Ids of the map view's properties screen "Propiedades" (Propiedades.rc,
// planview/mapa/DlgPropiedades.cpp and its test).
#pragma once

#define IDD_PROPIEDADES 463

#define IDC_TAMANO_ETIQUETAS 1506
#define IDC_ESCALA_ETIQUETAS 1527
#define IDC_GRUPO_ETIQUETAS 1721
#define IDC_ETIQUETA_ESCALA 1723
#define IDC_ETIQUETA_TAMANO 2218
