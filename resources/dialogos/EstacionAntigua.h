// Ids of the older small station screens (EstacionAntigua.rc): angular orientation, manual
// station, base coordinates and the insert-or-replace choice; shared with their code
// (legacy/screens/PantallasEstacion) and their test.
#pragma once

#define IDD_ORIENTACION_ANGULAR 426
#define IDC_OA_ETIQUETA_ANGULO 1446
#define IDC_OA_ANGULO 1356
#define IDC_OA_ENVIAR_ANGULO 1443
#define IDC_OA_ORIENTAR_MANUAL 1445
#define IDC_OA_GRUPO_MODO 1568
#define IDC_OA_AVISO 1659

#define IDD_ORIENTACION_MANUAL 388
#define IDC_OM_ALTURA 1417
#define IDC_OM_ETIQUETA_ALTURA 1564
#define IDC_OM_CORRECCION 1415
#define IDC_OM_ETIQUETA_CORRECCION 1569
#define IDC_OM_ESTACION 1416
#define IDC_OM_ETIQUETA_ESTACION 1483
#define IDC_OM_ELEGIR_BASE 1423

#define IDD_COORDENADAS_BASE 248
#define IDC_CB_X 1374
#define IDC_CB_Y 1375
#define IDC_CB_Z 1376
#define IDC_CB_TITULO 1355

#define IDD_ESTACION_ANTIGUA 302
#define IDC_EA_INSERTAR 1640
#define IDC_EA_REEMPLAZAR 3
#define IDC_EA_CANCELAR 1641
