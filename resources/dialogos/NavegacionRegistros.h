// Ids of the controls that the three record editors share (EdicionBases.rc,
// EdicionPuntos.rc, EdicionRasante.rc; tools/DlgEdicionRegistros.cpp).
#pragma once

#define IDC_PRIMERO 1044
#define IDC_ANTERIOR 1041
#define IDC_SIGUIENTE 1042
#define IDC_ULTIMO 1043
#define IDC_BORRAR 1019
#define IDC_NUEVO 1016
#define IDC_BUSCAR_REGISTRO 1020
#define IDC_CANCELAR 1024
