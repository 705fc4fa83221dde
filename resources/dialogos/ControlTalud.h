// Ids of the slope control set-up "Control de Talud" (ControlTalud.rc), shared with its code
// (roadstakeout/DlgControlTalud) and its test.
#pragma once

#define IDD_CONTROL_TALUD 295

#define IDC_CT_ETIQUETA_TRANSVERSAL 1760
#define IDC_CT_TRANSVERSAL 1273
#define IDC_CT_GRUPO_MANUAL 1837
#define IDC_CT_ETIQUETA_COTA_EJE 1838
#define IDC_CT_COTA_EJE 1279
#define IDC_CT_COTA_AUTO 1616
#define IDC_CT_ETIQUETA_ANCHO 1835
#define IDC_CT_ANCHO 1839
#define IDC_CT_ETIQUETA_TALUD 1836
#define IDC_CT_TALUD 1840
#define IDC_CT_GRUPO_REFERENCIA 1775
#define IDC_CT_REFERENCIA_AUTOMATICA 1947
#define IDC_CT_REFERENCIA_CODIGO 1948
#define IDC_CT_CODIGO 1949
#define IDC_CT_ELEGIR_CODIGO 1015
#define IDC_CT_CANCELAR 1284
