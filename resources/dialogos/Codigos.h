// Ids of the codes dialog (Codigos.rc, tools/DlgCodigos.cpp).
#pragma once

#define IDD_CODIGOS 474

#define IDC_MARCA_INICIO 1540
#define IDC_MARCA_FIN 1257
#define IDC_MARCA_CIERRE 1258
#define IDC_CANCELAR_CODIGOS 1024
#define IDC_ETIQUETA_CODIGO_PUNTO 1642
#define IDC_COMBO_CODIGO 1382
