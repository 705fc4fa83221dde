// Ids of the pole height screen "Altura de Jalón" (AlturaJalon.rc), shared with its code
// (setup/pantallas/DlgAlturaJalon) and its test.
#pragma once

#define IDD_ALTURA_JALON 551

#define IDC_AJ_ALTURA 1810
#define IDC_AJ_ETIQUETA 1560
