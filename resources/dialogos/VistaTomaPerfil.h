// Ids of the profile-survey graphic view (VistaTomaPerfil.rc): a map view above a two-line
// status text. The cross-section survey's view shows the same template.
#pragma once

#define IDD_VISTA_TOMA_PERFIL 568

#define IDC_VTP_MAPA 1199
#define IDC_VTP_ESTADO 1472
