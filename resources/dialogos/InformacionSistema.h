// Ids of the system information screen (InformacionSistema.rc), shared with its code
// (shell/DlgInformacionSistema).
#pragma once

#define IDD_INFORMACION_SISTEMA 180

#define IDC_GRUPO_BATERIAS 1555
#define IDC_ETIQUETA_PRINCIPAL 1556
#define IDC_BARRA_PRINCIPAL 1100
#define IDC_PORCENTAJE_PRINCIPAL 1097
#define IDC_ETIQUETA_RESERVA 1557
#define IDC_BARRA_RESERVA 1101
#define IDC_PORCENTAJE_RESERVA 1098
#define IDC_GRUPO_ESPACIO 1558
#define IDC_ESPACIO_LIBRE 1099
