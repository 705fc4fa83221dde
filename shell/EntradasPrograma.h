// The program's own answers to the entries through which one subsystem reaches a screen or
// an operation of another that it cannot link: installed once, at the start of the
// program, before any screen runs. Entries whose screens the program does not have yet
// stay as they are (each then behaves as its own header says).
#pragma once

// The file browser, the drawing importer, the remote-control link screen, the value entry,
// the symbol chooser and the private fonts of the data tables, and the vertical-curve and
// cross-section checks of project opening.
void InstalarEntradasPrograma();
