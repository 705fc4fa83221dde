// Ids of the traverse screens: "Cálculo de Estaciones" (CalculoEstaciones.rc), "Comprobación
// Cálculo" (ComprobacionCalculo.rc) and "Cálculo Coordenadas" (CalculoCoordenadas.rc),
// shared with their code (tools/DlgCalculoEstaciones, tools/DlgCalculoPoligonal) and tests.
#pragma once

#define IDD_CALCULO_ESTACIONES 448
#define IDD_COMPROBACION_CALCULO 449
#define IDD_CALCULO_COORDENADAS 450

// Station calculation (448).
#define IDC_CE_ETIQUETA_POSICIONAMIENTO 1670
#define IDC_CE_POSICIONAMIENTO 1377
#define IDC_CE_ETIQUETA_VISADA 1671
#define IDC_CE_VISADA 1378
#define IDC_CE_CALCULAR 1269

// Shared by 448 and 450: the base's coordinates.
#define IDC_CP_GRUPO_COORDENADAS 1672
#define IDC_CP_X 1374
#define IDC_CP_Y 1375
#define IDC_CP_Z 1376

// Shared by 449 and 450.
#define IDC_CP_ENCABEZADO 1446
#define IDC_CP_GRABAR 1196
#define IDC_CP_EDITAR 1613
#define IDC_CP_CANCELAR 1499

// The check (449).
#define IDC_CC_GRUPO_IDA 1673
#define IDC_CC_GRUPO_VUELTA 1674
#define IDC_CC_GRUPO_ERRORES 1675
#define IDC_CC_ETIQUETA_DIST_IDA 1676
#define IDC_CC_ETIQUETA_DIST_VUELTA 1677
#define IDC_CC_ETIQUETA_DIST_ERROR 1678
#define IDC_CC_ETIQUETA_DZ_IDA 1679
#define IDC_CC_ETIQUETA_DZ_VUELTA 1680
#define IDC_CC_ETIQUETA_DZ_ERROR 1681
#define IDC_CC_DIST_IDA 1631
#define IDC_CC_DZ_IDA 1632
#define IDC_CC_DIST_VUELTA 1634
#define IDC_CC_DZ_VUELTA 1635
#define IDC_CC_DIST_ERROR 1637
#define IDC_CC_DZ_ERROR 1638
#define IDC_CC_ANGULAR 1025
