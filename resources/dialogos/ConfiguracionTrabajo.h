// Ids of the work settings summary "Configuración Trabajo" (ConfiguracionTrabajo.rc),
// shared with its code (legacy/screens/DlgConfiguracionTrabajo) and its test.
#pragma once

#define IDD_CONFIGURACION_TRABAJO 334

#define IDC_CT_ALTURA_APARATO 1541
#define IDC_CT_ESTACION 1536
#define IDC_CT_COMUNICACIONES 1737
#define IDC_CT_CORRECCION 1542
#define IDC_CT_ESCALA 1646
#define IDC_CT_ALTURA_JALON 1560
#define IDC_CT_MEDICION 1739
#define IDC_CT_MODELO 1526
#define IDC_CT_TOLERANCIA_LONGITUDINAL 1741
#define IDC_CT_TOLERANCIA_TRANSVERSAL 1742
#define IDC_CT_CONSTANTE_PRISMA 1430
#define IDC_CT_GRUPO_ACTUAL 1900
#define IDC_CT_GRUPO_ESTACION 1901
#define IDC_CT_GRUPO_LECTURAS 1902
#define IDC_CT_GRUPO_TOLERANCIA 1903
