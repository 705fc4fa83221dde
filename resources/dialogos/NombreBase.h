// Ids of the base name entry "Base" (NombreBase.rc), shared with its code
// (setup/pantallas/DlgNombreBase) and its test.
#pragma once

#define IDD_NOMBRE_BASE 344

#define IDC_NB_NOMBRE 1355
