// Ids of the terminal screen "Terminal" (Terminal.rc, instrument/pantallas/DlgTerminal.cpp
// and its test).
#pragma once

#define IDD_TERMINAL 177

#define IDC_TER_LISTA 1431
#define IDC_TER_TEXTO 1055
#define IDC_TER_ENVIAR 1702
#define IDC_TER_RECIBIR 1703
#define IDC_TER_ESTADO 1710
