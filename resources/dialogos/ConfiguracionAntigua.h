// Ids of the older settings screens: the hub "Configuración" (236), "Geodesia" (237),
// "Configuración Robotizada" (298) and "Comunicación" (151) (ConfiguracionAntigua.rc,
// instrument/ajustes/DlgConfiguracion.cpp, DlgGeodesia.cpp, DlgRobotizada.cpp,
// DlgComunicacion.cpp and their test).
#pragma once

#define IDD_CONFIGURACION 236
#define IDC_CFG_TOMAR_DATOS 1103
#define IDC_CFG_OPCIONES 1095
#define IDC_CFG_EQUIPO 1097
#define IDC_CFG_PRISMA_JALON 1098
#define IDC_CFG_BASE_CODIGOS 1105
#define IDC_CFG_COMUNICACIONES 1099
#define IDC_CFG_SISTEMA_COORDENADAS 1100
#define IDC_CFG_GEODESIA 1096

#define IDD_GEODESIA 237
#define IDC_GEO_ELIPSOIDE 1094
#define IDC_GEO_HUSO 1170

#define IDD_ROBOTIZADA 298
#define IDC_RBT_MODO 1623
#define IDC_RBT_VELOCIDAD 1624
#define IDC_RBT_TIEMPO 1625
#define IDC_RBT_BUSQUEDA 1616
#define IDC_RBT_PATRON 1620
#define IDC_RBT_VELOCIDAD_SEGUIMIENTO 1621
#define IDC_RBT_LUZ_SEGUIMIENTO 1622
#define IDC_RBT_RANGO_H 1057
#define IDC_RBT_RANGO_V 1058

#define IDD_COMUNICACION 151
#define IDC_COM_PUERTO_1 1028
#define IDC_COM_PUERTO_2 1032
#define IDC_COM_PUERTO_3 1033
#define IDC_COM_4800 1029
#define IDC_COM_9600 1035
#define IDC_COM_19200 1036
#define IDC_COM_DATOS_6 1038
#define IDC_COM_DATOS_7 1039
#define IDC_COM_DATOS_8 1040
#define IDC_COM_NADA 1041
#define IDC_COM_PAR 1042
#define IDC_COM_IMPAR 1043
#define IDC_COM_PARO_1 1046
#define IDC_COM_PARO_2 1047
#define IDC_COM_FLUJO_OFF 1048
#define IDC_COM_FLUJO_SOFT 1050
#define IDC_COM_FLUJO_HARD 1051
#define IDC_COM_CANCELAR 1006
