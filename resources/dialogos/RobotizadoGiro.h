// Ids of the robotic turn screen "Robotizado. Giro" (RobotizadoGiro.rc,
// instrument/pantallas/DlgRobotizadoGiro.cpp and its test).
#pragma once

#define IDD_ROBOTIZADO_GIRO 418

#define IDC_ROB_GRUPO_ANGULOS 1342
#define IDC_ROB_INC_H 1340
#define IDC_ROB_INC_V 1341
#define IDC_ROB_GIRAR 1816
#define IDC_ROB_GRUPO_BASE 1343
#define IDC_ROB_ETIQUETA_BASE 1378
#define IDC_ROB_BASE 1817
#define IDC_ROB_ELEGIR_BASE 1815
#define IDC_ROB_GIRAR_BASE 1258
#define IDC_ROB_GRUPO_PUNTO 1344
#define IDC_ROB_ETIQUETA_PUNTO 1818
#define IDC_ROB_PUNTO 1808
#define IDC_ROB_ELEGIR_PUNTO 1814
#define IDC_ROB_GIRAR_PUNTO 1257
#define IDC_ROB_PASO_H 1821
#define IDC_ROB_PASO_V 1822
#define IDC_ROB_IZQUIERDA 1238
#define IDC_ROB_DERECHA 1239
#define IDC_ROB_ARRIBA 1240
#define IDC_ROB_ABAJO 1241
#define IDC_ROB_BUSQUEDA 1819
#define IDC_ROB_DETENER 1820
#define IDC_ROB_LECTURA 1710
