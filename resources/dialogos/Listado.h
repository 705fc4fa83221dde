// Ids of the list screen "Listado" (collection/DlgListado.cpp and its test).
#pragma once

#define IDD_LISTADO 301

#define IDC_LISTA 1102
#define IDC_INSERTAR 1612
#define IDC_EDITAR 1613
#define IDC_BORRAR 1258
#define IDC_EDITAR_LECTURA 1614
#define IDC_BORRAR_LECTURA 1259
