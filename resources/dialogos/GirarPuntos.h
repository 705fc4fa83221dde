// Ids of the point tools "Girar Puntos" (GirarPuntos.rc) and "Trasladar Puntos"
// (TrasladarPuntos.rc), shared with their code (tools/DlgHerramientasPuntos) and test.
#pragma once

#define IDD_GIRAR_PUNTOS 430
#define IDD_TRASLADAR_PUNTOS 249

#define IDC_HP_GRUPO_ORIGEN 1488
#define IDC_HP_ORIGEN_X 1451
#define IDC_HP_ORIGEN_Y 1452
#define IDC_HP_ORIGEN_Z 1453
#define IDC_HP_ETIQUETA_X 1760
#define IDC_HP_ETIQUETA_Y 1761
#define IDC_HP_ETIQUETA_Z 1766
#define IDC_HP_DESIGNAR 1262
#define IDC_HP_CANCELAR 1499
#define IDC_HP_ETIQUETA_ANGULO 1444
#define IDC_HP_ANGULO 1443
#define IDC_HP_GRUPO_DESTINO 1575
#define IDC_HP_DESTINO_1 1454
#define IDC_HP_DESTINO_2 1455
#define IDC_HP_DESTINO_3 1456
#define IDC_HP_ETIQUETA_DESTINO_1 1457
#define IDC_HP_ETIQUETA_DESTINO_2 1458
#define IDC_HP_ETIQUETA_DESTINO_3 1459
#define IDC_HP_GRUPO_TIPO 1489
#define IDC_HP_ABSOLUTO 1145
#define IDC_HP_RELATIVO 1146
