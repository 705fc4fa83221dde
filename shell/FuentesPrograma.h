// The program's private symbol fonts: the ".ttf" files of the "fonts" folder of the program
// folder, added to the system fonts at the first need and removed when the user quits.
#pragma once

// 1 while the private fonts are added.
extern int g_FuentesCargadas;

// Adds every "%sfonts\*.ttf" of the program folder once (later calls do nothing); a font the
// system refuses is skipped. Always 1.
int CargarFuentesPrograma();
// Removes them again, announcing each removal to the windows (WM_FONTCHANGE). Always 1.
int EliminarFuentesPrograma();
