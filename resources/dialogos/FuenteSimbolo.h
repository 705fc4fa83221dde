// Ids of the symbol chooser (shell/DlgFuenteSimbolo). Its template is the program's empty
// template 367 (TecladoPantalla.rc, shared with the on-screen keyboard); the screen creates
// its three controls itself.
#pragma once

#define IDD_FUENTE_SIMBOLO 367

#define IDC_LISTA_CARACTERES 8
#define IDC_COMBO_FUENTES 9
#define IDC_MUESTRA_SIMBOLO 10
