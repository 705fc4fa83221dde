// Ids of the project drawing's progress window (ProgresoDibujo.rc,
// planview/dibujo/DlgProgresoDibujo.cpp and its test).
#pragma once

#define IDD_PROGRESO_DIBUJO 469

#define IDC_TEXTO_PROGRESO_DIBUJO 1472
#define IDC_BARRA_PROGRESO_DIBUJO 1497
