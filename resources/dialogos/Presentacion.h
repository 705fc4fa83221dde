// Ids of the timed presentation box (Presentacion.rc), shared with its code
// (legacy/screens/DlgPresentacion) and its test.
#pragma once

#define IDD_PRESENTACION 383

#define IDC_PR_NOMBRE 1355
#define IDC_PR_VERSION 1232
#define IDC_PR_LOGO 1033
#define IDC_PR_DIBUJO 1034
#define IDC_PR_BOTON_1 1035
#define IDC_PR_BOTON_2 1036

// The pictures: the logo and the instrument drawn with white left out.
#define IDB_PR_LOGO 242
#define IDB_PR_DIBUJO 326
