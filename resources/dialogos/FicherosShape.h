// Ids of the shapefile list screen (FicherosShape.rc, cartography/ventanas/DlgFicherosShape.cpp).
#pragma once

#define IDD_FICHEROS_SHAPE 880

#define IDC_ARBOL_SHAPES 1102
#define IDC_CANCELAR_SHAPES 1256
#define IDC_PORCENTAJE_SHAPES 2314
#define IDC_PROGRESO_SHAPES 2315
