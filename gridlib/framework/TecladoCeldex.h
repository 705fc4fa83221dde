// The library's build of the program's on-screen keyboard: the same keys, layout and
// behaviour, on the library's template 546 and with its own colours. Its shift state and
// off-screen picture are the library's own (they start afresh with each display).
#pragma once

#include "platform/ui/afxwin.h"
#include "shell/teclado/DlgTecladoPantalla.h"

constexpr UINT IDD_TECLADO_CELDEX = 546;

const EsquemaTeclado& EsquemaTecladoCeldex();

// Runs the keyboard on the text: 1 after OK with the edited text (at most 255 characters)
// in it, 2 after Cancel with the text untouched.
int EditarConTeclado(CString& texto);
