// Ids of the battery check box (ComprobarBateria.rc, legacy/screens/DlgComprobarBateria and
// its test).
#pragma once

#define IDD_COMPROBAR_BATERIA 419

#define IDC_CB_MENSAJE 1067
