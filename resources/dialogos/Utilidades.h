// Ids of the older utilities screen "Utilidades" (Utilidades.rc), shared with its code
// (legacy/screens/DlgUtilidades) and its test.
#pragma once

#define IDD_UTILIDADES 154

#define IDC_UT_INFORMACION 1096
#define IDC_UT_CALIDAD 1097
#define IDC_UT_PERFIL_ESVIADO 1098
#define IDC_UT_ACERCA_DE 1099
#define IDC_UT_POSICION 1100
#define IDC_UT_ENVIAR_ESTACION 1101
#define IDC_UT_CONFIGURACION 1102
#define IDC_UT_LECTURA 1104
#define IDC_UT_TERMINAL 1105
