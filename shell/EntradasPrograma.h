// The program's own answers to the entries through which one subsystem reaches a screen or
// an operation of another that it cannot link: installed once, at the start of the
// program, before any screen runs. Entries whose screens the program does not have yet
// stay as they are (each then behaves as its own header says).
#pragma once

// The instrument choice and settings screens, the manual reading and the screens the
// station set-up opens, the menus' own screens and those of the older screens, the file
// browser, the drawing importer, the
// remote-control link screen, the value entry, the symbol chooser and the private fonts of
// the data tables, and what project opening asks of the vertical alignment, the cross
// sections and the map view.
void InstalarEntradasPrograma();
// The stake-out menu's road stake-out set-ups (part of the above).
void InstalarPantallasReplanteoCarretera();
