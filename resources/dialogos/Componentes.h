// Ids of "Componentes" (Componentes.rc), shared with its code (tools/DlgComponentes) and its
// test.
#pragma once

#define IDD_COMPONENTES 132

#define IDC_COMP_ETIQUETA_PROYECTO 1059
#define IDC_COMP_PROYECTO 1049
#define IDC_COMP_LISTA 1562
#define IDC_COMP_SELECCIONAR 1339
#define IDC_COMP_SUPRIMIR 1238
