// Ids of the WMS service editor (EditarServicioWMS.rc,
// cartography/ventanas/DlgEditarServicioWMS.cpp).
#pragma once

#define IDD_EDITAR_SERVICIO_WMS 897

#define IDC_ETIQUETA_NOMBRE_SERVICIO 2411
#define IDC_NOMBRE_SERVICIO 2412
#define IDC_ETIQUETA_URL 2413
#define IDC_URL 2414
