// Ids of "Tomar Eje" (collection/DlgTomarEje.cpp and its test).
#pragma once

#define IDD_TOMAR_EJE 164

#define IDC_PK_INICIAL 1083
#define IDC_X_FINAL 1157
#define IDC_X_INICIAL 1154
#define IDC_Y_FINAL 1156
#define IDC_Y_INICIAL 1155
#define IDC_Z_FINAL 1158
#define IDC_Z_INICIAL 1082
#define IDC_ACEPTAR_EJE 1068
#define IDC_CANCELAR_EJE 1024
#define IDC_PT_FINAL 1075
#define IDC_PT_INICIAL 1153
#define IDC_TITULO_PK 1718
