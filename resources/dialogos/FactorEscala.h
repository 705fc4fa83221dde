// Ids of the view factor dialog (FactorEscala.rc).
#pragma once

#define IDD_FACTOR_ESCALA 564

#define IDC_FE_ETIQUETA 1663
#define IDC_FE_FACTOR 1272
