// Ids of the bases editor (EdicionBases.rc, tools/DlgEdicionBases.cpp): the navigation the
// editors share, a base's fields and "UTM". The template labels its coordinates without ids.
#pragma once

#include "CamposBase.h"
#include "NavegacionRegistros.h"

#define IDD_EDICION_BASES 134

#define IDC_UTM 1039
