// Ids of the reading precision choice "Precisión Lectura" (PrecisionLectura.rc), shared with
// its code (setup/pantallas/DlgPrecisionLectura) and its test.
#pragma once

#define IDD_PRECISION_LECTURA 552

#define IDC_PL_ALTA_PRECISION 1616
