// The instrument configuration of the menus: the driver's own settings dialog, with the
// measuring mode and the laser pointer handed over through "confeq.dat" (core/
// FicheroConfEq.h), or the program's instrument settings screen for a driver without one.
#pragma once

class CDlgBase;

// The configuration menu's entry: with a driver that has its own settings dialog, the
// configuration is read into a copy (in remote-control mode the robotic settings screen
// runs first), confeq.dat made to exist, the driver's dialog shown and what it left in
// confeq.dat stored as the prism flag and the laser setting; otherwise the instrument
// settings screen. Then the configuration is read again.
void ConfigurarInstrumentoDesdeMenu(CDlgBase* ventana, int valor);

// The same for a measuring screen with a live reading (its caller pauses the reading
// around it): the screen's tracking and station text are restored on every way out, and
// a prism flag turned off sets the target height to 0.
void ConfigurarInstrumento(CDlgBase* pantalla);

// The configuration read again from config.ini into the program's record; (2,8,97) (the
// reader's own box) and 0 when it cannot be read, the record as it was.
int RecargarConfiguracion();
