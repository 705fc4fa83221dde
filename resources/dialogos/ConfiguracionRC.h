// Ids of the remote-control instrument settings screen "Configuración" (ConfiguracionRC.rc,
// instrument/ajustes/DlgConfiguracionRC.cpp and its test).
#pragma once

#define IDD_CONFIGURACION_RC 562

#define IDC_CRC_HORARIO 1001
#define IDC_CRC_ANTIHORARIO 1002
#define IDC_CRC_ALTO 1003
#define IDC_CRC_MEDIO 1004
#define IDC_CRC_BAJO 1005
#define IDC_CRC_MODELO 1006
#define IDC_CRC_RANGO_H 1007
#define IDC_CRC_RANGO_V 1008
#define IDC_CRC_ALTA_PRECISION 1009
#define IDC_CRC_CANAL 1823
#define IDC_CRC_LECTURA 1710
