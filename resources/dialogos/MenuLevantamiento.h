// Ids of the older field-book file menu "Levantamiento" (MenuLevantamiento.rc), shared with
// its code (legacy/screens/DlgMenuLevantamiento) and its test.
#pragma once

#define IDD_MENU_LEVANTAMIENTO 233

#define IDC_ML_SELECCIONAR 1015
#define IDC_ML_NUEVO 1016
#define IDC_ML_BORRAR 1019
#define IDC_ML_POSICIONAMIENTOS 1615
#define IDC_ML_LECTURA_PUNTOS 1498
#define IDC_ML_LECTURA_ESTACIONES 1258
#define IDC_ML_DIBUJAR 1160
#define IDC_ML_EDITAR 1017
