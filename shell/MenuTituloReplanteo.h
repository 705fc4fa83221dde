// The title-bar menu of the stake-out measuring screens: pole height, reading precision,
// tracking, the coordinates of the last design and measured points, instrument
// configuration, reference calculation and the stake-out options. Each command pauses the
// screen's live reading around its own exchange with the instrument.
#pragma once

#include "shell/MenusPrincipales.h"

// The callback a stake-out screen registers with AnadirBotonTitulo (value 0): builds and
// shows the menu on that screen.
void MostrarMenuTituloReplanteo(CDlgBase* pantalla, int valor);
// Its table, for whoever lists it.
const RegEntradaTablaMenu* TablaMenuTituloReplanteo(int* n);

// The commands that other screens' menus share (owner: the measuring screen).
// Pole height with the prism flag on (the screen's station text refreshed after OK);
// with it off only the warning (2,10,37).
void ComandoAlturaJalonReplanteo(CDlgBase* pantalla, int valor);
// Reading precision (tracking switched off first when it is on).
void ComandoPrecisionLecturaReplanteo(CDlgBase* pantalla, int valor);
// Reference calculation: pause, 2 s for the instrument to settle, the screen, resume.
void ComandoCalculoReferenciasReplanteo(CDlgBase* pantalla, int valor);
// The stake-out options screen, then the configuration read again.
void ComandoOpcionesReplanteo(CDlgBase* pantalla, int valor);
