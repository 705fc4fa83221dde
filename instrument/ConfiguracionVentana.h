// Window settings: the colours and fonts of the base dialog's title bar, button
// bar and popup menus, read once at start-up from "dlg.ini" in the program
// folder (written with the defaults when it does not exist).
//
// Colours are red + 256 x green + 65536 x blue. The file is Windows-1252 text of
// 28 lines ending with a line feed, read strictly by position.
#pragma once

#include "platform/base/files.h"
#include "platform/ui/wintypes.h"

constexpr int MAX_TIPO_LETRA = 67;  // bytes of a font name

extern COLORREF g_ColorFondoPopup;
extern char g_TipoLetraPopup[MAX_TIPO_LETRA + 1];
extern int g_TamanoLetraPopup;
extern COLORREF g_ColorLetraPopup;
extern COLORREF g_ColorBarraTitulo;
extern COLORREF g_ColorLetraBarraTitulo;
extern char g_TipoLetraBarraTitulo[MAX_TIPO_LETRA + 1];
extern int g_TamanoLetraBarraTitulo;
extern COLORREF g_ColorFondoVentana;

// Reads "<carpeta>dlg.ini" into the globals; when it cannot be opened, writes it
// with the current values. A folder that is empty, or too long for the name to
// fit in 256 characters, makes the path the relative "windows\dlg.ini".
void CargarConfiguracionVentana(const char* carpeta);
// Writes the 28 lines from the globals; 1 when written, 0 (after a message box)
// when the file cannot be created.
int GuardarConfiguracionVentana(const char* ruta);
// One component line "X=<n>": the number after the first "=" modulo 256; 0 when the
// line is missing, has no "=" or nothing after it.
int LeerComponenteColor(platform::LineReader* lector);
// Puts back the defaults (program start; tests).
void RestablecerConfiguracionVentana();
