// Ids of the reference calculation screen "Cálculo de Referencias" (CalculoReferencias.rc,
// collection/DlgCalculoReferencias.cpp and its test).
#pragma once

#define IDD_CALCULO_REFERENCIAS 455

#define IDC_CR_ORIGEN 1184
#define IDC_CR_COMPROBAR 1185
#define IDC_CR_ORIENTAR 1187
#define IDC_CR_VALOR_ORIGEN 1188
#define IDC_CR_VALOR_COMPROBACION 1186
#define IDC_CR_DIFERENCIA 1554
#define IDC_CR_ETIQUETA_ORIGEN 1685
#define IDC_CR_ETIQUETA_COMPROBACION 1692
#define IDC_CR_ETIQUETA_DIFERENCIA 1686
#define IDC_CR_LECTURA 1710
