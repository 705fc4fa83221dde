// Ids of the main window (MenuPrincipal.rc), shared with its code (shell/DlgMenuPrincipal).
#pragma once

#define IDD_MENU_PRINCIPAL 543
#define IDI_PROGRAMA 128
