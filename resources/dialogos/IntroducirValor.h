// Ids of the value entry (IntroducirValor.rc, tools/DlgIntroducirValor.cpp).
#pragma once

#define IDD_INTRODUCIR_VALOR 358

#define IDC_ETIQUETA_VALOR 1663
#define IDC_VALOR 1664
