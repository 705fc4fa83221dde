// Ids of the iterative reading screen "Lectura Iterativa" (LecturaIterativa.rc,
// collection/DlgLecturaIterativa.cpp and its test).
#pragma once

#define IDD_LECTURA_ITERATIVA 879

#define IDC_LI_INICIAR 1339
#define IDC_LI_ELEGIR_P1 1496
#define IDC_LI_ELEGIR_P2 1257
#define IDC_LI_FICHERO_PUNTOS 1372
#define IDC_LI_BESSEL 1373
#define IDC_LI_INTERVALO 1371
#define IDC_LI_LECTURA 1710
