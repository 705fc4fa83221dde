// Ids of the older points-on-section screen "Puntos sobre Sección"
// (PuntosSobreSeccionAnterior.rc, legacy/screens/DlgPuntosSobreSeccionAnterior.cpp and its
// test).
#pragma once

#define IDD_PUNTOS_SOBRE_SECCION_ANTERIOR 423

#define IDC_PSS_ESTACION 1377
#define IDC_PSS_DIBUJO 1199
#define IDC_PSS_PEDIR_CODIGO 1053
#define IDC_PSS_ALTA_PRECISION 1616
#define IDC_PSS_ETIQUETA_JALON 1560
#define IDC_PSS_JALON 1371
#define IDC_PSS_MEDIR 1048
#define IDC_PSS_GRABAR 1050
#define IDC_PSS_COORDENADAS 1049
#define IDC_PSS_CONFIG 1151
#define IDC_PSS_SALIR 1051
#define IDC_PSS_LINEA_PK 1612
#define IDC_PSS_LINEA_COTA 1610
#define IDC_PSS_LINEA_FALLO 1743
#define IDC_PSS_LECTURA 1710
