// Ids of the older station set-up with live reading "Posicionamiento"
// (PosicionamientoAntiguo.rc), shared with its code (legacy/screens/DlgPosicionamiento) and
// its test.
#pragma once

#define IDD_POSICIONAMIENTO_ANTIGUO 228

#define IDC_PA_BASE 1376
#define IDC_PA_CREAR 1256
#define IDC_PA_ALTURA 1337
#define IDC_PA_CORRECCION 1338
#define IDC_PA_NOMBRE_OCULTO 1336
#define IDC_PA_LECTURA 1710
#define IDC_PA_GRUPO 1711
#define IDC_PA_ETIQUETA_ALTURA 1712
#define IDC_PA_ETIQUETA_CORRECCION 1713
#define IDC_PA_ETIQUETA_BASE 1359
#define IDC_PA_CANCELAR 1024
