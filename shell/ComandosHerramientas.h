// The commands of the calculation tools menu, the utilities menu and the configuration menu:
// calculation screens, instrument utilities, the settings screens (each followed by the
// configuration read again), the instrument configuration and the code database.
#pragma once

#include "shell/MenusPrincipales.h"

const RegEntradaTablaMenu* TablaMenuHerramientas(int* n);
const RegEntradaTablaMenu* TablaMenuConfiguracion(int* n);
const RegEntradaTablaMenu* TablaMenuUtilidades(int* n);

// Sends the current station to the instrument: the station check with coordinates, the
// instrument height (a driver that cannot take it says so and nothing more is sent), 1 s,
// then the station's coordinates; (2,8,58) only when the instrument accepted them.
void ComandoEnviarEstacion(CDlgBase* ventana, int valor);

// The code database of the project. Selecting one makes the chosen file the project's; a
// copy into the project takes a plain file name (no folder, no "..") and asks before it
// replaces a file; deleting refuses the program's default database, whether it is the
// current one or the file chosen, and takes the symbology (".smb") with the database.
void ComandoSeleccionarBaseCodigos(CDlgBase* ventana, int valor);
void ComandoTablaCodigos(CDlgBase* ventana, int valor);
void ComandoCopiarBaseCodigos(CDlgBase* ventana, int valor);
void ComandoNuevaBaseCodigos(CDlgBase* ventana, int valor);
void ComandoBorrarBaseCodigos(CDlgBase* ventana, int valor);
// The program's default code database, "lrm.bdc" of the program folder (TAM_RUTA bytes).
void RutaBaseCodigosPorDefecto(char* ruta);

// The iterative reading and the electronic level, which no menu offers.
void ComandoLecturaIterativa(CDlgBase* ventana, int valor);
void ComandoNivelElectronico(CDlgBase* ventana, int valor);
