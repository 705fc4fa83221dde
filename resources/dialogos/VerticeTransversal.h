// Ids of the cross-section vertex dialog (VerticeTransversal.rc,
// legacy/screens/DlgEdicionNumerica.cpp).
#pragma once

#define IDD_VERTICE_TRANSVERSAL 213

#define IDC_MARCO_PK_VERTICE 1261
#define IDC_DESPLAZAMIENTO_VERTICE 1258
#define IDC_COTA_VERTICE 1259
#define IDC_CODIGO_VERTICE 1260
#define IDC_ETIQUETA_DESPLAZAMIENTO_VERTICE 1507
#define IDC_ETIQUETA_COTA_VERTICE 1490
#define IDC_ETIQUETA_CODIGO_VERTICE 1364
#define IDC_BOTON_VERTICE 1256
