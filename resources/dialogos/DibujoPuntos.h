// Ids of the points map "Dibujo de Puntos" and its two dialogs, "Opciones de Dibujo" and
// "Coordenadas del Punto": their templates (DibujoPuntos.rc, OpcionesDibujo.rc,
// CoordenadasPunto.rc), their code (planview/ventanas/) and their tests. Only those
// include this header.
#pragma once

// The points map.
#define IDD_DIBUJO_PUNTOS 342
#define IDC_AREA_DIBUJO 1176
#define IDC_AMPLIAR 1530
#define IDC_REDUCIR 1531
#define IDC_VENTANA 1532
#define IDC_ENCUADRAR 1533
#define IDC_VISTA_ANTERIOR 1534
#define IDC_DESPLAZAR 1538
#define IDC_ELEGIR_PUNTO 1535
#define IDC_OPCIONES 1536

// The drawing options.
#define IDD_OPCIONES_DIBUJO 273
#define IDC_VISIONAR 1541
#define IDC_NUMERO 1031
#define IDC_COTA 1146
#define IDC_CODIGOS 1120
#define IDC_LINEAS_ROTURA 1121
#define IDC_TIPO_PUNTO 1489
#define IDC_CUADRADO 1647
#define IDC_ASPA 1648
#define IDC_IMAGEN_CUADRADO 1649
#define IDC_IMAGEN_ASPA 1650
#define IDC_ETIQUETA_TAMANO 1542
#define IDC_TAMANO 1039

// The point information.
#define IDD_COORDENADAS_PUNTO 262
#define IDC_ETIQUETA_NUMERO 1537
#define IDC_ETIQUETA_COORD_X 1543
#define IDC_ETIQUETA_COORD_Y 1544
#define IDC_ETIQUETA_COORD_Z 1545
#define IDC_ETIQUETA_CODIGO 1364
#define IDC_VALOR_NOMBRE 1031
#define IDC_VALOR_X 1374
#define IDC_VALOR_Y 1375
#define IDC_VALOR_Z 1376
#define IDC_VALOR_CODIGO 1120

// Bitmaps of the point types.
#define BMP_PUNTO_CUADRADO 360
#define BMP_PUNTO_ASPA 361
