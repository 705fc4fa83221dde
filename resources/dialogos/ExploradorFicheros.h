// Ids of the file browser (ExploradorFicheros.rc, tools/DlgExploradorFicheros.cpp).
#pragma once

#define IDD_EXPLORADOR_FICHEROS 737

#define IDC_ARBOL 1102
#define IDC_CARPETA 2213
#define IDC_ETIQUETA_NOMBRE_FICHERO 1359
#define IDC_NOMBRE_FICHERO 1506
#define IDC_ETIQUETA_TIPO 1489
#define IDC_TIPO 1507
