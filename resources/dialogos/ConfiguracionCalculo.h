// Ids of the calculation settings screen "Configurar Cálculo" (ConfiguracionCalculo.rc).
// Only the screen's .cpp and its test include this header.
#pragma once

#define IDD_CONFIGURACION_CALCULO 359

#define IDC_CC_CABECERA 1030
#define IDC_CC_PLANIMETRIA 1368
#define IDC_CC_ALTIMETRIA 1369
