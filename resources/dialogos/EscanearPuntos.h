// Ids of the point scan screen (collection/DlgEscanearPuntos.cpp and its test).
#pragma once

#define IDD_ESCANEAR_PUNTOS 337

#define IDC_PUNTO1 1496
#define IDC_PUNTO2 1257
#define IDC_ETIQUETA_PUNTO1 1588
#define IDC_ETIQUETA_PUNTO2 1589
#define IDC_INCREMENTO_HZ 1340
#define IDC_INCREMENTO_V 1341
#define IDC_INICIAR 1339
#define IDC_CONTADOR 1498
#define IDC_TITULO_INCREMENTO_HZ 1590
#define IDC_TITULO_INCREMENTO_V 1591
