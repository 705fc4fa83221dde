// The library's keyboard: the program's on-screen keyboard (the shell's) with the same keys,
// layout and behaviour, on the library's template 546 and with its own colours. The library
// reaches it through an entry that the keyboard's side installs when the module Celdex (or a
// test program of the library) is loaded. Its shift state and off-screen picture are the
// library's own (they start afresh with each display).
#pragma once

#include "platform/ui/afxwin.h"

constexpr UINT IDD_TECLADO_CELDEX = 546;

// Runs the keyboard on the text: 1 after OK with the edited text (at most 255 characters)
// in it, 2 after Cancel with the text untouched.
using EditorTecladoCeldex = int (*)(CString& texto);
// Back to the state of a fresh start: unshifted, the off-screen picture released.
using ReinicioTecladoCeldex = void (*)();
void FijarTecladoCeldex(EditorTecladoCeldex editar, ReinicioTecladoCeldex reiniciar);

// The installed keyboard on the text; none installed: 2, the text untouched.
int EditarConTeclado(CString& texto);
// The installed keyboard's fresh start; none installed: nothing.
void ReiniciarTecladoCeldex();
