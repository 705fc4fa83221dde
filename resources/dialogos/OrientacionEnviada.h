// Ids of the sent orientation report "Orientación" (OrientacionEnviada.rc), shared with its
// code (tools/DlgOrientacionEnviada) and its test.
#pragma once

#define IDD_ORIENTACION_ENVIADA 379

#define IDC_OE_INFORME 1810
#define IDC_OE_GRUPO 1809
#define IDC_OE_ENVIADO 1811
#define IDC_OE_ACTUAL 1812
#define IDC_OE_DIFERENCIA 1813
#define IDC_OE_ACEPTAR 1187
#define IDC_OE_ANULAR 1188
#define IDC_OE_ORIENTAR 1257
#define IDC_OE_LECTURA 1710
