// Ids of the older map screen "Cartografía" and of its layer list "Lista de Capas":
// their templates (Cartografia.rc), their code (legacy/screens/DlgCartografia,
// DlgListaCapas) and their tests. Only those include this header.
#pragma once

#define IDD_CARTOGRAFIA 422
#define IDD_LISTA_CAPAS_ANTERIOR 424

// The map: its canvas, the display line under it and the column of picture buttons.
#define IDC_LIENZO_CARTOGRAFIA 1176
#define IDC_LINEA_CARTOGRAFIA 1710
#define IDC_AMPLIAR_CARTOGRAFIA 1530
#define IDC_REDUCIR_CARTOGRAFIA 1531
#define IDC_VENTANA_CARTOGRAFIA 1532
#define IDC_EXTENSION_CARTOGRAFIA 1533
#define IDC_ANTERIOR_CARTOGRAFIA 1534
#define IDC_DESPLAZAR_CARTOGRAFIA 1538
#define IDC_INFO_CARTOGRAFIA 1535
#define IDC_CAPAS_CARTOGRAFIA 1536
#define IDC_LOCALIZAR_CARTOGRAFIA 1540
// Hidden in the template.
#define IDC_DISTANCIA_CARTOGRAFIA 1539
#define IDC_RECORRER_CARTOGRAFIA 1537
#define IDC_MEDIR_CARTOGRAFIA 1476
#define IDC_INFO_TEXTO_CARTOGRAFIA 1267

// The layer list.
#define IDC_TODAS_OCULTAS_ANTERIOR 1469
#define IDC_TODAS_VISIBLES_ANTERIOR 1257
#define IDC_LISTA_CAPAS_ANTERIOR 1722
