// Ids of the profile survey's set-up screen (SesionPerfil.rc,
// collection/DlgSesionPerfil.cpp and its test).
#pragma once

#define IDD_SESION_PERFIL 877

#define IDC_SPF_GRABAR_RASANTE 2220
#define IDC_SPF_GRABAR_LONGITUDINAL 2221
#define IDC_SPF_ESTABLECER_ACTUAL 2222
#define IDC_SPF_TITULO_FICHERO 2223
#define IDC_SPF_FICHERO 2224
#define IDC_SPF_ELEGIR_FICHERO 1256
