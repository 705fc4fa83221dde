// Ids of "Nivel Electrónico" (collection/DlgNivelElectronico.cpp and its test).
#pragma once

#define IDD_NIVEL_ELECTRONICO 341

#define IDC_OBJETIVO_NIVEL 1199
#define IDC_INCLINACION_X 1354
#define IDC_INCLINACION_Y 1355
#define IDC_ANGULO_HZ 1356
#define IDC_ANGULO_V 1357
#define IDC_GRUPO_ANGULOS 1827
#define IDC_TITULO_AH 1764
#define IDC_TITULO_AV 1765
