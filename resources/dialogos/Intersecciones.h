// Ids of the intersection screens: the line and circle input "Intersección Recta y Círculo"
// (InterseccionRectaCirculo.rc), its solutions (SolucionesInterseccion.rc) and the line
// intersection result (InterseccionEntreRectas.rc), shared with their code
// (tools/DlgInterseccionRectaCirculo, tools/DlgSolucionesInterseccion) and tests.
#pragma once

#define IDD_INTERSECCION_RECTA_CIRCULO 416
#define IDD_SOLUCIONES_INTERSECCION 417
#define IDD_INTERSECCION_ENTRE_RECTAS 414

// Line and circle input (416).
#define IDC_IRC_GRUPO_RECTA 1662
#define IDC_IRC_ETIQUETA_P1 1588
#define IDC_IRC_NOMBRE_P1 1497
#define IDC_IRC_ELEGIR_P1 1496
#define IDC_IRC_ETIQUETA_P2 1589
#define IDC_IRC_NOMBRE_P2 1498
#define IDC_IRC_ELEGIR_P2 1257
#define IDC_IRC_GRUPO_CIRCULO 1663
#define IDC_IRC_ETIQUETA_CENTRO 1510
#define IDC_IRC_NOMBRE_CENTRO 1499
#define IDC_IRC_ELEGIR_CENTRO 1718
#define IDC_IRC_ETIQUETA_RADIO 1504
#define IDC_IRC_RADIO 1145

// Both result screens (417, 414).
#define IDC_INT_NOMBRE 1355
#define IDC_INT_ETIQUETA_NOMBRE 1794
#define IDC_INT_CODIGO 1120
#define IDC_INT_GRABAR 1196

// Solutions (417).
#define IDC_SOL_ETIQUETA_CODIGO 1669
#define IDC_SOL_GRUPO 1719
#define IDC_SOL_X 1714
#define IDC_SOL_Y 1715
#define IDC_SOL_Z 1716
#define IDC_SOL_ETIQUETA_X 1305
#define IDC_SOL_ETIQUETA_Y 1306
#define IDC_SOL_ETIQUETA_Z 1307
#define IDC_SOL_GRUPO_SELECCION 1308
#define IDC_SOL_SOLUCION_1 1717
#define IDC_SOL_SOLUCION_2 1718
#define IDC_SOL_DIBUJO 1199

// Line intersection (414).
#define IDC_IER_GRUPO 1695
#define IDC_IER_ETIQUETA_CODIGO 1798
#define IDC_IER_X 1374
#define IDC_IER_Y 1375
#define IDC_IER_Z 1376
#define IDC_IER_ETIQUETA_X 1795
#define IDC_IER_ETIQUETA_Y 1796
#define IDC_IER_ETIQUETA_Z 1797
