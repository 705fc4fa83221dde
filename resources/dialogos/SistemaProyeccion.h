// Ids of the projection system screen "Sistema de Proyección" (SistemaProyeccion.rc). Only
// the screen's .cpp and its test include this header.
#pragma once

#define IDD_SISTEMA_PROYECCION 468

#define IDC_SP_CANCELAR 1024
#define IDC_SP_ESCALA 1027
#define IDC_SP_UTM 1097
#define IDC_SP_HUSO 1132
#define IDC_SP_PLANAS 1354
#define IDC_SP_ETIQUETA_ESCALA 1646
#define IDC_SP_ETIQUETA_HUSO 1706
#define IDC_SP_PREGUNTA 1707
