// Ids of the section value dialog (AlturaSeccion.rc).
#pragma once

#define IDD_ALTURA_SECCION 553

#define IDC_AS_ETIQUETA 1663
#define IDC_AS_VALOR 1664
#define IDC_AS_SECCION 1262
