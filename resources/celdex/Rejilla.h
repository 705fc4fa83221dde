// Ids of the grid library's table editor window (Rejilla.rc), shared with its code
// (gridlib/DlgRejilla).
#pragma once

#define IDD_REJILLA 101
#define IDC_REJILLA 1001
#define IDC_INSERTAR 1002
#define IDC_ELIMINAR 1003
#define IDC_BUSCAR 1004
#define IDC_ACCION 1005
#define IDC_ACCION2 1006
#define IDC_DESHACER 1007
