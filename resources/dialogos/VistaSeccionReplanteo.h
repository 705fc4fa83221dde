// Ids of the cross-section view (VistaSeccionReplanteo.rc).
#pragma once

#define IDD_VISTA_SECCION_REPLANTEO 568

#define IDC_VSR_VISTA 1199
#define IDC_VSR_INFORMACION 1472
