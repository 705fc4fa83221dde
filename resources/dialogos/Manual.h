// Ids of the manual reading entry "Manual" (Manual.rc), shared with its code
// (setup/pantallas/DlgManual) and its test.
#pragma once

#define IDD_MANUAL 209

#define IDC_MAN_DISTANCIA 1279
#define IDC_MAN_ETIQUETA_DISTANCIA 1763
#define IDC_MAN_HORIZONTAL 1278
#define IDC_MAN_ETIQUETA_HORIZONTAL 1339
#define IDC_MAN_VERTICAL 1277
#define IDC_MAN_ETIQUETA_VERTICAL 1341
#define IDC_MAN_ACEPTAR 1280
#define IDC_MAN_CANCELAR 1276
