// The current project's title drawn at the foot of a window: the catalogue's label and the
// project file's name, through a plan view on the window.
#pragma once

class CWnd;

// Pixels between the title's top and the bottom of the window's client area, and the text
// height in pixels.
constexpr int ALTURA_TITULO_PROYECTO = 50;
constexpr int TAMANO_TEXTO_TITULO_PROYECTO = 12;

// One text at the left edge, 50 pixels above the bottom of the client area: (3,9,65) and
// the project file's name without folder and extension, or 35 blanks with no project
// open. Nothing without a window.
void DibujarTituloProyecto(CWnd* ventana);
