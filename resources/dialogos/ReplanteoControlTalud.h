// Ids of the slope control measuring screen (ReplanteoControlTalud.rc), shared with its code
// (roadstakeout/DlgReplanteoControlTalud) and its test.
#pragma once

#define IDD_REPLANTEO_CONTROL_TALUD 555

#define IDC_RCT_ESTACION 1377
#define IDC_RCT_MEDIR 1073
#define IDC_RCT_GRABAR 1074
#define IDC_RCT_SECCION 1199
#define IDC_RCT_LINEA_PK 1612
#define IDC_RCT_LINEA_GUIA 1611
#define IDC_RCT_LINEA_COTA 1610
#define IDC_RCT_LECTURA 1710
