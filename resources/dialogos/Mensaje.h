// Ids of the one-line message window (Mensaje.rc), shared with its code (shell/DlgMensaje).
#pragma once

#define IDD_MENSAJE 373

#define IDC_TEXTO_MENSAJE 1804
#define IDC_ACEPTAR_MENSAJE 1805
