// Ids of the angle-to-send screen "Ángulo a enviar" (AnguloEnviar.rc,
// legacy/screens/DlgAnguloEnviar.cpp and its test).
#pragma once

#define IDD_ANGULO_ENVIAR 322

#define IDC_ANG_GRUPO 1653
#define IDC_ANG_LECTURAS 1654
#define IDC_ANG_COORDENADAS 1655
#define IDC_ANG_TEXTO_LECTURAS 1656
#define IDC_ANG_TEXTO_COORDENADAS 1657
#define IDC_ANG_CANCELAR 1499
