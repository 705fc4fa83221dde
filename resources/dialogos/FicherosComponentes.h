// Ids of the component file managers and the "Crear Bases" chooser (FicherosComponentes.rc,
// legacy/screens/DlgFichero*.cpp, legacy/screens/DlgCrearBases.cpp). Buttons 1015 to 1019
// are shared by every manager (legacy/screens/DlgFicheroComponente.h).
#pragma once

#define IDD_FICHERO_BASES 214
#define IDD_FICHERO_EJES 215
#define IDD_FICHERO_RASANTES 216
#define IDD_FICHERO_PERALTES 217
#define IDD_FICHERO_PUNTOS 218
#define IDD_FICHERO_LONGITUDINAL 278
#define IDD_FICHERO_RESULTADOS 378
#define IDD_FICHERO_SUPERFICIES 368
#define IDD_CREAR_BASES 222

#define IDC_SELECCIONAR 1015
#define IDC_NUEVO_FICHERO 1016
#define IDC_EDITAR 1017
#define IDC_DIBUJAR 1018
#define IDC_BORRAR_FICHERO 1019
// Bases
#define IDC_TOMAR_BASE 1304
#define IDC_CREAR_BASE 1305
#define IDC_LISTADO 1496
// Axes
#define IDC_EJE_PUNTOS 1304
#define IDC_CALCULAR_EJE 1306
#define IDC_CONVERTIR_POLILINEA 1020
// Vertical alignments and longitudinal profiles
#define IDC_CALCULAR 1306
// Points
#define IDC_CREAR_DE_BASES 1304
#define IDC_GENERAR_MALLA 1305
#define IDC_TRASLADAR_PUNTOS 1306
#define IDC_GIRAR_PUNTOS 1307
// Surfaces
#define IDC_VER 1025
// "Crear Bases"
#define IDC_BASES_PUNTOS 1267
#define IDC_BASES_PK 1268
#define IDC_BASES_LATITUD 1269
