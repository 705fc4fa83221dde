// Ids of the control point from a point (CrearBaseAPartirDePuntos.rc,
// tools/DlgCrearBaseAPartirDePuntos.cpp).
#pragma once

#include "CamposBase.h"

#define IDD_CREAR_BASE_PUNTOS 135

#define IDC_ETIQUETA_NUMERO 1537
#define IDC_NUMERO 1031
#define IDC_BUSCAR 1020
#define IDC_TABLA_PUNTOS 1496
