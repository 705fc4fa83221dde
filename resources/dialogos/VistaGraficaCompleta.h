// Ids of the full-screen graphic view (VistaGraficaCompleta.rc,
// planview/mapa/DlgVistaGraficaCompleta.cpp and its test).
#pragma once

#define IDD_VISTA_GRAFICA_COMPLETA 472

#define IDC_VISTA_MAPA 1199
#define IDC_ESTADO_VISTA 1710
