// Ids of the quick key screen "Tecla rápida" (TeclaRapida.rc,
// instrument/ajustes/DlgTeclaRapida.cpp and its test).
#pragma once

#define IDD_TECLA_RAPIDA 390

#define IDC_TEC_MENSAJE 1231
