// Ids of the older resection station and result screens (InterseccionInversaAntigua.rc),
// shared with their code (legacy/screens/DlgInterseccionInversaAntigua) and their test.
#pragma once

#define IDD_BASE_ESTACION 429
#define IDC_BE_ALTURA 1449
#define IDC_BE_ETIQUETA_ALTURA 1559
#define IDC_BE_NOMBRE 1450
#define IDC_BE_ETIQUETA_NOMBRE 1684
#define IDC_BE_ELEGIR 1423

#define IDD_RESULTADO_INVERSA 456
#define IDC_RI_X 1374
#define IDC_RI_Y 1375
#define IDC_RI_Z 1376
#define IDC_RI_ESCALA 1027
#define IDC_RI_CALCULO 1028
#define IDC_RI_ANAMORFOSIS 1029
#define IDC_RI_PLANAS 1030
#define IDC_RI_CANCELAR 1499
