// Ids of the About screen (AcercaDe.rc), shared with its code (shell/DlgAcercaDe).
#pragma once

#define IDD_ACERCA_DE 366

#define IDC_GRUPO_APLICACION 1479
#define IDC_ETIQUETA_EJECUTABLE 1480
#define IDC_ETIQUETA_DRIVER 1481
#define IDC_FECHA_COMPILACION 1595
#define IDC_LIBRERIA_EQUIPO 1596
#define IDC_VERSION 1232
