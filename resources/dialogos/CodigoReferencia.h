// Ids of the reference code dialog (CodigoReferencia.rc, legacy/screens/DlgCodigoReferencia.cpp).
#pragma once

#define IDD_CODIGO_REFERENCIA 296

#define IDC_MARCO_DATOS 1514
#define IDC_ETIQUETA_CODIGO 1364
#define IDC_CODIGO 1016
#define IDC_ETIQUETA_RETRANQUEO 1643
#define IDC_RETRANQUEO 1017
#define IDC_CANCELAR_CODIGO 1018
