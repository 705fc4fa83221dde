// Ids of the older on-screen keypad "Teclado" (Teclado.rc, legacy/screens/DlgTeclado and its
// test).
#pragma once

#define IDD_TECLADO 438

#define IDC_TEC_TEXTO 1506
#define IDC_TEC_BORRAR 1258
#define IDC_TEC_IZQUIERDA 1918
#define IDC_TEC_DERECHA 1919
#define IDC_TEC_JUEGO 1920
#define IDC_TEC_ESPACIO 1921

// The highlights of a pressed key: a letter key (24 x 24) and a digit key (48 x 24).
#define IDB_TEC_LETRA 212
#define IDB_TEC_NUMERO 217
