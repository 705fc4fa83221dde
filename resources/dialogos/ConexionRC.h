// Ids of the remote-control link screen "Comunicación..." (ConexionRC.rc), shared with its
// code (shell/DlgConexionRC).
#pragma once

#define IDD_CONEXION_RC 371

#define IDC_ENLACE_RADIO 1789
#define IDC_ENLACE_RC3 1790
#define IDC_SEGUNDO_BLUETOOTH 1792
#define IDC_SEGUNDO_CABLE 1791
#define IDC_PUERTO_RADIO 1145
#define IDC_PUERTO_BLUETOOTH 1309
#define IDC_PUERTO_CABLE 1310
