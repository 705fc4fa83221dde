// Ids of the older plan views "Dibujo de bases", "Dibujo de Eje", "Dibujo de líneas",
// "Dibujo de Superficie" and of the quick profile "Perfil Rápido": their templates
// (DibujoBases.rc, DibujoEje.rc, DibujoLineas.rc, DibujoSuperficie.rc, PerfilRapido.rc),
// their code (legacy/screens/) and their tests. Only those include this header.
#pragma once

#define IDD_DIBUJO_BASES 189
#define IDD_DIBUJO_EJE 143
#define IDD_DIBUJO_LINEAS 387
#define IDD_DIBUJO_SUPERFICIE 369
#define IDD_PERFIL_RAPIDO 370

// The drawing areas (framed statics the plan is drawn into).
#define IDC_AREA_PLANO 1176
#define IDC_AREA_EJE 1307
#define IDC_AREA_LINEAS 1625
#define IDC_AREA_PERFIL 1199

// The picture buttons of the plan views, left to right.
#define IDC_AMPLIAR_PLANO 1530
#define IDC_REDUCIR_PLANO 1531
#define IDC_VENTANA_PLANO 1532
#define IDC_EXTENSION_PLANO 1533
#define IDC_ANTERIOR_PLANO 1534
#define IDC_DESPLAZAR_PLANO 1538
#define IDC_INFO_PLANO 1535
#define IDC_OCTAVO_PLANO 1536

// The alignment view's readouts.
#define IDC_GRUPO_LECTURAS_EJE 1265
#define IDC_ETIQUETA_PK_EJE 1496
#define IDC_ETIQUETA_DESP_EJE 1497
#define IDC_ETIQUETA_AZIMUT_EJE 1503
#define IDC_ETIQUETA_RADIO_EJE 1513
#define IDC_PK_EJE 1083
#define IDC_DESP_EJE 1266
#define IDC_X_EJE 1077
#define IDC_Y_EJE 1078
#define IDC_AZIMUT_EJE 1149
#define IDC_RADIO_EJE 1145

// The surface view's status line.
#define IDC_ESTADO_SUPERFICIE 1610

// The quick profile's end heights.
#define IDC_COTA_INICIAL_PERFIL 1431
#define IDC_COTA_FINAL_PERFIL 1435
