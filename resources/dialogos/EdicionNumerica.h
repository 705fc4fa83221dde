// Ids of the cross-section vertex list (EdicionNumerica.rc, legacy/screens/DlgEdicionNumerica.cpp).
#pragma once

#define IDD_EDICION_NUMERICA 212

#define IDC_ETIQUETA_PK_SECCION 1244
#define IDC_LISTA_VERTICES 1250
#define IDC_INSERTAR_VERTICE 1245
#define IDC_EDITAR_VERTICE 1246
#define IDC_BORRAR_VERTICE 1247
#define IDC_CANCELAR_LISTA 1812
