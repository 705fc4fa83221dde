// Ids of "Altura Remota" (AlturaRemota.rc), shared with its code (tools/DlgAlturaRemota) and
// its test.
#pragma once

#define IDD_ALTURA_REMOTA 546

#define IDC_AR_MEDIR 1347
#define IDC_AR_GRUPO_LECTURA 1646
#define IDC_AR_ETIQUETA_DISTANCIA 1763
#define IDC_AR_ETIQUETA_HZ 1764
#define IDC_AR_ETIQUETA_V 1765
#define IDC_AR_DISTANCIA 1289
#define IDC_AR_HZ 1356
#define IDC_AR_V 1357
#define IDC_AR_ALTO 1257
#define IDC_AR_ETIQUETA_JALON 1560
#define IDC_AR_JALON 1019
#define IDC_AR_GRABAR 1196
#define IDC_AR_GRUPO_RESULTADO 1563
#define IDC_AR_RESULTADO 1290
#define IDC_AR_LECTURA 1710
