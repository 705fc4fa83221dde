// Ids of a base's fields, shared by the screens that create bases and the bases editor
// (CrearBaseAPartirDePuntos.h, CrearBasesPorPkYDesp.h, EdicionBases.h;
// tools/DlgCrearBase.cpp).
#pragma once

#define IDC_ETIQUETA_BASE 1536
#define IDC_NOMBRE_BASE 1030
#define IDC_ETIQUETA_CODIGO 1364
#define IDC_CODIGO 1120
#define IDC_ETIQUETA_ESCALA 1646
#define IDC_ESCALA 1027
#define IDC_ETIQUETA_X 1080
#define IDC_ETIQUETA_Y 1081
#define IDC_ETIQUETA_Z 1082
#define IDC_X 1077
#define IDC_Y 1078
#define IDC_Z 1079
#define IDC_GRABAR 1038
