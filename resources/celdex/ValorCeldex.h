// Ids of the grid library's value dialog (ValorCeldex.rc), shared with its code
// (gridlib/framework/DlgIntroducirValor).
#pragma once

#define IDD_VALOR_CELDEX 358
#define IDC_ETIQUETA_VALOR_CELDEX 1663
#define IDC_VALOR_CELDEX 1664
